/*
 * Turns raw build settings into the endpoints the game uses. The values are looked up again on
 * each call, and the socket list is split, trimmed and completed here.
 */
#include "core/Constants.h"

#include "core/BuildSettings.h"

namespace tamrik {

std::string Constants::StoreUrlString() { return BuildSettings::GetString(StoreUrlSetting); }

std::vector<std::string> Constants::SocketAdresses() {
    static const std::string kPath = "/socket.io/";
    std::vector<std::string> out;
    const std::string list = BuildSettings::GetString(SocketAdressesSetting);
    size_t start = 0;
    // The end position is included, so an empty list or a trailing comma gives one more, empty
    // entry, which is dropped below.
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        std::string address = list.substr(start, end - start);
        const size_t first = address.find_first_not_of(" \t"), last = address.find_last_not_of(" \t");
        address = first == std::string::npos ? std::string() : address.substr(first, last - first + 1);
        if (!address.empty()) {
            if (address.size() < kPath.size() || address.compare(address.size() - kPath.size(), kPath.size(), kPath) != 0) {
                while (!address.empty() && address.back() == '/') address.pop_back();
                // "host//" first loses its slashes and becomes "host/socket.io/".
                address += kPath;
            }
            out.push_back(address);
        }
        start = end + 1;
    }
    return out;
}

}  // namespace tamrik
