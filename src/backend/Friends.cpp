/*
 * Holds friend data in memory behind two shared instances that are created on first use and
 * dropped on reset, and converts names and leaderboard rows to and from text. Lookups answer from
 * what is already stored and start no request. The text reader tolerates damage: a bad row is
 * logged and left out while its neighbours are kept.
 */
#include "backend/Friends.h"

#include <filesystem>
#include <memory>
#include <sstream>

#include "core/LogManager.h"
#include "engine/Application.h"

namespace tamrik {

namespace {
// The slot is a function-local static, so it exists before its first use whatever the order in
// which static objects are set up.
std::unique_ptr<FBFriendsManager>& ManagerSlot() {
    static std::unique_ptr<FBFriendsManager> s;
    return s;
}
std::unique_ptr<FacebookFriendsHelper>& HelperSlot() {
    static std::unique_ptr<FacebookFriendsHelper> s;
    return s;
}
// Compares characters directly, because std::isspace is undefined for the negative char values
// that UTF-8 bytes can have.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

// ---- FBFriendsManager ----

FBFriendsManager& FBFriendsManager::Instance() {
    if (!ManagerSlot()) ManagerSlot() = std::make_unique<FBFriendsManager>();
    return *ManagerSlot();
}

// References obtained earlier from Instance() dangle after this; the next Instance() call builds a
// fresh object.
void FBFriendsManager::ResetStatics() { ManagerSlot().reset(); }

void FBFriendsManager::GetOrRequestGameFriendList(const std::function<void(const std::vector<FacebookFriend>&)>& callback) {
    // A list that is present but empty still reaches the callback; only an absent one ends here.
    if (!gameFriends) return;
    LogManager::Debug(LogTags::FBFriendsManager, "GetOrRequestGameFriendList: Returning cached friends");
    if (callback) callback(*gameFriends);
}

void FBFriendsManager::GetOrRequestInvitableFriendList(
    const std::function<void(const std::vector<FacebookFriend>&)>& callback) {
    if (!invitableFriends) return;
    LogManager::Debug(LogTags::FBFriendsManager, "GetOrRequestInvitableFriendList: Returning cached friends");
    if (callback) callback(*invitableFriends);
}

std::string FBFriendsManager::GetFullNameWithFacebookId(const std::string& id) const {
    auto it = fullNames.find(id);
    return it == fullNames.end() ? "No Name" : it->second;
}

std::string FBFriendsManager::GetShortNameWithFacebookId(const std::string& id) const {
    auto it = shortNames.find(id);
    return it == shortNames.end() ? "No Name" : it->second;
}

void FBFriendsManager::Reset() {
    shortNames.clear();
    fullNames.clear();
    // Back to absent, not to an empty list, so the list getters stop calling back.
    gameFriends.reset();
    invitableFriends.reset();
}

std::string FBFriendsManager::FormatFacebookName(const std::optional<std::string>& name) {
    if (!name) return "";
    size_t b = 0, e = name->size();
    while (b < e && IsBlank((*name)[b])) ++b;
    while (e > b && IsBlank((*name)[e - 1])) --e;
    if (b == e) return "";
    // Every run of whitespace becomes one blank (a single tab or newline splits too).
    std::vector<std::string> parts;
    std::string current;
    for (size_t i = b; i < e; ++i) {
        if (IsBlank((*name)[i])) {
            // Moved only when not empty, so a run of blanks adds no empty parts.
            if (!current.empty()) parts.push_back(std::move(current));
            current.clear();
        } else {
            current += (*name)[i];
        }
    }
    // The text was trimmed and is not blank, so the last part is still pending here and parts ends
    // up with at least one element.
    if (!current.empty()) parts.push_back(std::move(current));
    if (parts.size() >= 2) {
        // The first character of the last part, whole when it is a multi-byte letter.
        const std::string& last = parts.back();
        size_t len = 1;
        const unsigned char lead = static_cast<unsigned char>(last[0]);
        // The lead byte of a UTF-8 character tells its length. For "Anna Émile" the last part
        // starts with 0xC3, so two bytes are taken and the result is "Anna É.". The min below
        // keeps a cut-off character within the string.
        if (lead >= 0xF0) len = 4;
        else if (lead >= 0xE0) len = 3;
        else if (lead >= 0xC0) len = 2;
        return parts.front() + " " + last.substr(0, std::min(len, last.size())) + ".";
    }
    return parts.front() + " ";
}

// ---- FacebookFriendsHelper ----

FacebookFriendsHelper::FacebookFriendsHelper() {
    // An earlier version kept the friends' latest levels in this file; nothing reads it now.
    std::error_code ec;
    const std::filesystem::path old = std::filesystem::path(engine::Application::persistentDataPath()) / "latestlevels.cache";
    // With the error code these calls do not throw for file-system errors, so a file that cannot
    // be checked or removed does not stop the construction.
    if (std::filesystem::exists(old, ec)) std::filesystem::remove(old, ec);
}

FacebookFriendsHelper& FacebookFriendsHelper::Instance() {
    // The constructor is private, so std::make_unique could not call it.
    if (!HelperSlot()) HelperSlot().reset(new FacebookFriendsHelper());
    return *HelperSlot();
}

void FacebookFriendsHelper::ResetStatics() { HelperSlot().reset(); }

void FacebookFriendsHelper::Reset() {
    try {
        // Looks at the slot directly, as Instance() would create a helper just to empty it.
        if (HelperSlot()) HelperSlot()->m_cache.Clear();
        HelperSlot().reset();
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::FacebookFriendsHelper, "Could not reset Facebook Friends : {0}", e.what());
        throw;
    }
}

void FacebookFriendsHelper::AddScores(int level, std::vector<pb::FriendScore> scores) { m_cache.Put(level, std::move(scores)); }

// The cached value is itself an optional, so a level not in the cache gives none, while a level
// stored with no scores gives an empty list.
std::optional<std::vector<pb::FriendScore>> FacebookFriendsHelper::GetScores(int level) const { return m_cache.Get(level); }

// ---- WLeaderboardEntry ----

std::string WLeaderboardEntry::SerializeLeaderboard(const std::optional<std::vector<WLeaderboardEntry>>& entries) {
    // An absent list and an empty one both become empty text, which reads back as none.
    if (!entries) return "";
    std::string out;
    for (const WLeaderboardEntry& e : *entries) {
        std::string name;
        for (char c : e.publicName)
            if (c != ',') name += c;
        // With id "u1", score 250, name "Doe, Jane" and fbid "77" the line is "u1,250,Doe
        // Jane,77". The comma separates fields, so the name loses its own and does not come back
        // unchanged.
        out += e.id + "," + std::to_string(e.score) + "," + name + "," + e.fbid + "\n";
    }
    return out;
}

std::optional<std::vector<WLeaderboardEntry>> WLeaderboardEntry::DeserializeLeaderboard(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    std::vector<WLeaderboardEntry> out;
    std::stringstream lines(*text);
    std::string line;
    while (std::getline(lines, line, '\n')) {
        if (line.size() <= 1) continue;
        std::vector<std::string> fields;
        std::stringstream parts(line);
        std::string field;
        while (std::getline(parts, field, ',')) fields.push_back(field);
        // std::getline yields no empty field after a final comma. "u1,250,Jane," splits into
        // three, and the one added here keeps a row whose fbid is empty.
        if (!line.empty() && line.back() == ',') fields.emplace_back();
        // A broken line is skipped; the rest of the text is still read.
        if (fields.size() < 4) {
            LogManager::Warning(LogTags::FBFriendsManager, "Leaderboard line skipped: it has {0} fields, 4 needed", fields.size());
            continue;
        }
        WLeaderboardEntry e;
        try {
            size_t used = 0;
            e.score = std::stoi(fields[1], &used);
            // std::stoi stops at the first character that does not fit: "12x" gives 12 with 2 of 3
            // characters used, which is refused here. Empty or out-of-range scores make it throw
            // by itself and end in the same handler.
            if (used != fields[1].size()) throw std::invalid_argument("trailing characters");
        } catch (const std::exception&) {
            LogManager::Warning(LogTags::FBFriendsManager, "Leaderboard line skipped: its score is not a number");
            continue;
        }
        e.id = fields[0];
        e.publicName = fields[2];
        e.fbid = fields[3];
        out.push_back(std::move(e));
    }
    // Text in which no line was usable gives an empty list, not none.
    return out;
}

}  // namespace tamrik
