// Writes the built-in word lists: reads a source file {"version": N, "lists": {...}} and
// writes the lists' JSON text with its version as one RemoteConfigData record behind a 4-byte
// big-endian length, the form the game reads. Refuses a source that is not such an object.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "messages.pb.h"

namespace {
// Valid looks up only these keys, and of them only "dflt" must be present. An entry under another
// key is not checked, yet it is still written, since main dumps the whole object.
const char* const kLanguages[] = {"en", "tr", "it", "fr", "pt", "de", "es", "dflt"};
const char* const kLists[] = {"justWord", "wholeSentence", "regex", "whitelist"};

// Every language entry is an object whose lists are arrays of text.
bool Valid(const nlohmann::json& lists, std::string& why) {
    // The comma expression sets why first and then yields false, so each refusal carries its
    // reason to main.
    if (!lists.is_object()) return why = "\"lists\" is not an object", false;
    if (!lists.contains("dflt")) return why = "\"lists\" has no \"dflt\" entry", false;
    for (const char* language : kLanguages) {
        // An absent language is allowed. The skip also keeps the const operator[] below from being
        // used on a missing key, which is undefined.
        if (!lists.contains(language)) continue;
        const auto& node = lists[language];
        if (!node.is_object()) return why = std::string(language) + " is not an object", false;
        for (const char* list : kLists) {
            if (!node.contains(list)) continue;
            if (!node[list].is_array()) return why = std::string(language) + "." + list + " is not an array", false;
            for (const auto& item : node[list])
                if (!item.is_string()) return why = std::string(language) + "." + list + " holds a non-text", false;
        }
    }
    return true;
}
}  // namespace

// Exits with 2 for wrong usage, 1 for a failed read, check or write, and 0 once the output is in
// place.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tamrik-wordlists SOURCE.json OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "tamrik-wordlists: cannot read " << argv[1] << "\n";
        return 1;
    }
    // With exceptions off, malformed JSON comes back as a discarded value, which the next check
    // catches.
    nlohmann::json source = nlohmann::json::parse(in, nullptr, false);
    std::string why;
    // The order matters: the type is tested before the key is looked up. A version of 3 passes;
    // 3.0 and "3" do not.
    if (source.is_discarded() || !source.is_object() || !source.contains("version") ||
        !source["version"].is_number_integer()) {
        std::cerr << "tamrik-wordlists: " << argv[1] << " needs a whole \"version\" and \"lists\"\n";
        return 1;
    }
    // On this non-const object a missing "lists" is inserted as null, which Valid then refuses as
    // not an object.
    if (!Valid(source["lists"], why)) {
        std::cerr << "tamrik-wordlists: " << argv[1] << ": " << why << "\n";
        return 1;
    }
    zorbel::protobuf::message::RemoteConfigData record;
    record.set_version(source["version"].get<int>());
    // The dump is compact with sorted keys, so spacing and key order in the source do not change
    // the output.
    record.set_jsondata(source["lists"].dump());
    std::string body;
    if (!record.SerializeToString(&body)) {
        std::cerr << "tamrik-wordlists: the record cannot be written\n";
        return 1;
    }
    const uint32_t n = uint32_t(body.size());
    // Highest byte first: a body of 300 bytes gives 0, 0, 1, 44.
    const char prefix[4] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
    const std::string temporary = std::string(argv[2]) + ".tmp";
    {
        // The inner block closes the stream, flushing it, before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(prefix, 4);
        out.write(body.data(), std::streamsize(body.size()));
        if (!out) {
            std::cerr << "tamrik-wordlists: cannot write " << temporary << "\n";
            return 1;
        }
    }
    // Until this point an existing output is untouched, so an earlier failure leaves it as it was.
    if (std::rename(temporary.c_str(), argv[2]) != 0) {
        std::cerr << "tamrik-wordlists: cannot replace " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
