// HTTP requests for the game: POST with a raw body or form fields, HEAD and GET, with headers,
// a connect time-out and a total time-out each. One worker thread runs every transfer on a
// libcurl multi handle (at most MaxConnectionsPerServer connections to one host); each
// completion is handed to the main thread (engine::MainThread) and its callback runs there,
// exactly once, at a frame start.
//
// TLS peers and host names are always verified. A plain "http://" address is refused unless its
// host is a loopback address, or the request is a HEAD (a probe that carries no body).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Where a request stands; a finished request ends in one of Finished .. TimedOut.
// Finished means an HTTP answer arrived, whatever its status code.
enum class HttpRequestState : int {
    Initial = 0,
    Processing = 1,
    Finished = 2,
    Error = 3,
    Aborted = 4,
    ConnectionTimedOut = 5,
    TimedOut = 6,
};

enum class HttpMethod : int { Get, Head, Post };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    // The raw body of a POST; ignored when formFields is not empty.
    std::string body;
    // Sent as "application/x-www-form-urlencoded" when present.
    std::vector<std::pair<std::string, std::string>> formFields;
    double connectTimeoutSeconds = 20.0;
    double timeoutSeconds = 60.0;
    bool keepAlive = true;
    bool disableCache = false;
};

struct HttpResponse {
    HttpRequestState state = HttpRequestState::Initial;
    // The HTTP status of an answer (0 when none arrived).
    int statusCode = 0;
    std::string body;
    // For Error: what went wrong ("" when nothing was recorded).
    std::string error;
};

// Where the client's own log lines go (a division names the part of the client that logs).
class IHttpLogger {
public:
    virtual ~IHttpLogger() = default;
    virtual void Verbose(const std::string& division, const std::string& message) = 0;
    virtual void Information(const std::string& division, const std::string& message) = 0;
    virtual void Warning(const std::string& division, const std::string& message) = 0;
    virtual void Error(const std::string& division, const std::string& message) = 0;
    virtual void Exception(const std::string& division, const std::string& message, const std::string& exception) = 0;
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    // Queues the request and returns its id at once (never 0). The callback runs on the main
    // thread; a request refused before it starts (bad or plain address) ends as Error.
    static uint64_t Send(HttpRequest request, Callback callback);
    // Ends a request still running as Aborted; its callback still runs once.
    static void Abort(uint64_t id);

    // Limit of simultaneous connections to one host (4 unless set); applies to new transfers.
    static void SetMaxConnectionsPerServer(int count);
    static int MaxConnectionsPerServer();
    // The logger takes Warning/Error lines of the client; null sets none. The caller keeps it.
    static void SetLogger(IHttpLogger* logger);

    // Requests queued or running whose callback has not been handed to the main thread yet.
    static int Pending();
    // Whether the request's address may be used (https, or http within the rule above).
    static bool IsAddressAllowed(const HttpRequest& request, std::string* why = nullptr);
    static bool IsLoopbackHost(const std::string& host);

    // Ends the worker; queued and running requests end as Aborted. A later Send starts it again.
    static void Shutdown();
};

}  // namespace engine
