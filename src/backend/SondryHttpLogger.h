// Routes the HTTP client's warnings and errors into the game's log under the HttpClient tag;
// its verbose and information lines are dropped.
#pragma once

#include <string>

#include "engine/net/HttpClient.h"

namespace tamrik {

class SondryHttpLogger : public engine::IHttpLogger {
public:
    // Everything is passed to the adapter until changed (0 is the lowest level).
    int Level = 0;
    std::string FormatVerbose, FormatInfo, FormatWarn, FormatErr, FormatEx;

    void Verbose(const std::string&, const std::string&) override {}
    void Information(const std::string&, const std::string&) override {}
    void Warning(const std::string& division, const std::string& message) override;
    void Error(const std::string& division, const std::string& message) override;
    void Exception(const std::string& division, const std::string& message, const std::string& exception) override;

    // Sets the client's limit of 4 connections per server, then installs the one adapter.
    static void Install();
};

}  // namespace tamrik
