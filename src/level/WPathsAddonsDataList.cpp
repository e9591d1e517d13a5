/*
 * Turns decoration records into JSON and back, and loads them for one background. Reading goes
 * down level by level: the file object, its path entries, then the decorations of each path, with
 * vectors passed through Vector3Serializer. A wrong shape is raised as an exception below, and
 * Load turns it into a logged error and an empty result. The keys written must stay the same as
 * the keys read.
 */
#include "level/WPathsAddonsDataList.h"

#include <exception>

#include "core/LogManager.h"
#include "engine/Resources.h"
#include "level/JsonFields.h"
#include "level/Vector2Serializer.h"

namespace tamrik {

using namespace json_fields;

namespace {
void ReadVector(const nlohmann::ordered_json& obj, const char* key, engine::Vector3& out) {
    // An absent key leaves the caller's value, so a decoration without "scl" keeps the zero scale
    // it was built with.
    if (const nlohmann::ordered_json* v = Find(obj, key)) out = Vector3Serializer::FromJson(*v).ToVector3();
}
nlohmann::ordered_json VectorJson(engine::Vector3 v) { return Vector3Serializer(v.x, v.y, v.z).ToJson(); }
}  // namespace

// All three arguments have the same type and scale comes before rotation, so swapped arguments
// would still compile.
void LevelAddonData::AssignRoundedParameters(engine::Vector3 position, engine::Vector3 scale, engine::Vector3 rotation) {
    pos = position;
    scl = scale;
    rot = rotation;
}

LevelAddonData LevelAddonData::FromJson(const nlohmann::ordered_json& obj) {
    RequireObject(obj, "a decoration");
    LevelAddonData d;
    Read(obj, "nme", d.nme);
    ReadVector(obj, "pos", d.pos);
    ReadVector(obj, "scl", d.scl);
    ReadVector(obj, "rot", d.rot);
    Read(obj, "sprt", d.sprt);
    Read(obj, "lyr", d.lyr);
    Read(obj, "ord", d.ord);
    return d;
}

nlohmann::ordered_json LevelAddonData::ToJson() const {
    nlohmann::ordered_json j;
    // The ordered JSON type keeps insertion order, so the order of these assignments is the order
    // of the keys in the text.
    j["nme"] = nme;
    j["pos"] = VectorJson(pos);
    j["scl"] = VectorJson(scl);
    j["rot"] = VectorJson(rot);
    j["sprt"] = sprt;
    j["lyr"] = lyr;
    j["ord"] = ord;
    return j;
}

AddonsDataList AddonsDataList::FromJson(const nlohmann::ordered_json& obj) {
    RequireObject(obj, "a path's decorations");
    AddonsDataList l;
    Read(obj, "ptId", l.ptId);
    Read(obj, "spNme", l.spNme);
    if (const nlohmann::ordered_json* a = Find(obj, "adns")) {
        // A missing list is accepted and gives a path without decorations, but a value of another
        // type rejects the whole file.
        if (!a->is_array()) throw JsonFieldError("\"adns\" must be an array");
        for (const auto& d : *a) l.adns.push_back(LevelAddonData::FromJson(d));
    }
    return l;
}

nlohmann::ordered_json AddonsDataList::ToJson() const {
    nlohmann::ordered_json j;
    j["ptId"] = ptId;
    j["spNme"] = spNme;
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const auto& d : adns) a.push_back(d.ToJson());
    j["adns"] = a;
    return j;
}

const AddonsDataList* WPathsAddonsDataList::FindLastPath(int ptId) const {
    // Walking backwards makes a later duplicate win: with ptId 4, 7, 4 a search for 4 gives the
    // third entry. The pointer refers into Paths, so it must not be kept across a change to that
    // vector.
    for (auto it = Paths.rbegin(); it != Paths.rend(); ++it)
        if (it->ptId == ptId) return &*it;
    return nullptr;
}

WPathsAddonsDataList WPathsAddonsDataList::FromJsonText(const std::string& text) {
    // Malformed text makes parse throw, so callers other than Load must handle exceptions
    // themselves.
    const nlohmann::ordered_json obj = nlohmann::ordered_json::parse(text);
    RequireObject(obj, "a decoration file");
    WPathsAddonsDataList list;
    if (const nlohmann::ordered_json* p = Find(obj, "Paths")) {
        if (!p->is_array()) throw JsonFieldError("\"Paths\" must be an array");
        for (const auto& entry : *p) list.Paths.push_back(AddonsDataList::FromJson(entry));
    }
    return list;
}

nlohmann::ordered_json WPathsAddonsDataList::ToJson() const {
    nlohmann::ordered_json j;
    nlohmann::ordered_json p = nlohmann::ordered_json::array();
    for (const auto& entry : Paths) p.push_back(entry.ToJson());
    j["Paths"] = p;
    return j;
}

std::optional<WPathsAddonsDataList> WPathsAddonsDataList::Load(int background) {
    // Background 3 gives a resource name ending in "background3".
    const std::string path = kResourcePrefix + std::to_string(background);
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        LogManager::Error(LogTags::LEVEL, "ERROR, no addons data file found: {0}", path);
        return std::nullopt;
    }
    try {
        return FromJsonText(*text);
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::LEVEL, "The addons data file {0} does not read: {1}", path, std::string(e.what()));
        return std::nullopt;
    }
}

}  // namespace tamrik
