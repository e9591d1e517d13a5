/*
 * Sends HTTP requests from one background thread and gives their outcomes back through the main
 * thread's queue. Callers put new transfers and aborts on lists under a mutex and wake the worker,
 * which alone touches the running transfers. A transfer is checked against the address rules,
 * driven by libcurl's multi handle and ended by Complete, which queues the log line and callback
 * and then lowers the pending count. The worker is made at first use. Shutdown reports what is
 * left as aborted, while a plain process exit drops it without calling back.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

#include "engine/Debug.h"
#include "engine/MainThread.h"
#include "engine/net/CurlGlobal.h"

namespace engine {

namespace {

std::atomic<int> g_maxPerHost{4};
std::atomic<IHttpLogger*> g_logger{nullptr};
// Starts at 1, so the 0 a Transfer holds by default is not handed out as an id.
std::atomic<uint64_t> g_nextId{1};
std::atomic<int> g_pending{0};

const char* MethodName(HttpMethod m) {
    switch (m) {
        case HttpMethod::Head: return "HEAD";
        case HttpMethod::Post: return "POST";
        default: return "GET";
    }
}

// Stays at one heap address while its ownership moves from Send to the worker to Complete. libcurl
// needs that: it keeps bare pointers to body, postFields, headers and errorBuffer until the
// transfer ends.
struct Transfer {
    uint64_t id = 0;
    HttpRequest request;
    HttpClient::Callback callback;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string postFields;
    std::string body;
    char errorBuffer[CURL_ERROR_SIZE] = {0};

    ~Transfer() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

// The data has no terminating zero, so the length counts. Returning anything other than size *
// count would make libcurl end the transfer with a write error.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Hands the outcome to the main thread: the logger's line first, then the callback.
void Complete(std::unique_ptr<Transfer> t, HttpResponse response) {
    // Built before the reset below, which destroys the request it reads.
    std::string what = std::string(MethodName(t->request.method)) + " " + t->request.url;
    auto callback = std::move(t->callback);
    // Frees the easy handle on the calling thread, so a handle that was added to the multi handle
    // must be removed from it before Complete is called.
    t.reset();
    // The count drops only once the callback is queued: a caller that sees no transfer
    // pending can run the main thread's queue and know every answer was delivered.
    MainThread::post([callback = std::move(callback), response = std::move(response), what = std::move(what)] {
        // Loaded when the queued work runs, not when the request was sent, so a logger set in
        // between still gets the line.
        if (IHttpLogger* logger = g_logger.load()) {
            switch (response.state) {
                case HttpRequestState::Error: logger->Warning("HttpRequest", what + " failed: " + response.error); break;
                case HttpRequestState::ConnectionTimedOut: logger->Warning("HttpRequest", what + " timed out while connecting"); break;
                case HttpRequestState::TimedOut: logger->Warning("HttpRequest", what + " timed out"); break;
                case HttpRequestState::Aborted: logger->Information("HttpRequest", what + " aborted"); break;
                default: logger->Verbose("HttpRequest", what + " answered " + std::to_string(response.statusCode)); break;
            }
        }
        if (!callback) return;
        // An exception derived from std::exception stops here and is logged, so a failing callback
        // does not break out into the main thread's queue.
        try {
            callback(response);
        } catch (const std::exception& e) {
            if (IHttpLogger* logger = g_logger.load()) logger->Exception("HttpRequest", what + ": the completion failed", e.what());
            else Debug::LogError(std::string("HTTP completion failed: ") + e.what());
        }
    });
    g_pending.fetch_sub(1);
}

HttpResponse Failed(HttpRequestState state, std::string error = {}) {
    HttpResponse r;
    r.state = state;
    r.error = std::move(error);
    return r;
}

class Worker {
public:
    Worker() {
        // Made before the thread, whose first pass already uses it.
        m_multi = curl_multi_init();
        m_thread = std::thread([this] { Run(); });
    }
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        // Cuts short the wait in Run so the stop is seen at once. The join must come before the
        // cleanup, because Run still takes handles out of m_multi on its way out.
        curl_multi_wakeup(m_multi);
        if (m_thread.joinable()) m_thread.join();
        curl_multi_cleanup(m_multi);
    }

    void Add(std::unique_ptr<Transfer> t) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_incoming.push_back(std::move(t));
        }
        // Waking is the one multi call libcurl allows from another thread. It is remembered if the
        // worker is not waiting yet, so a transfer added just before the poll does not sit out the
        // time out.
        curl_multi_wakeup(m_multi);
    }
    // Set before an orderly shutdown, so that what is left still ends as Aborted.
    std::atomic<bool> reportOnStop{false};

    void Abort(uint64_t id) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_aborts.push_back(id);
        }
        curl_multi_wakeup(m_multi);
    }

private:
    void Run() {
        // No real limit is below 1, so the first pass always sets it. Later changes are applied
        // here too, since the multi handle must not be set up from another thread.
        int appliedLimit = -1;
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> incoming;
            std::vector<uint64_t> aborts;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_stop) break;
                // Swapping keeps the lock short: callers of Add and Abort do not wait while
                // transfers are started or completed.
                incoming.swap(m_incoming);
                aborts.swap(m_aborts);
            }
            if (const int limit = g_maxPerHost.load(); limit != appliedLimit) {
                curl_multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS, long(limit));
                appliedLimit = limit;
            }
            // New transfers start before aborts are looked up. With a Send and its Abort taken in
            // the same pass, the other order would find nothing to abort and the request would run
            // on.
            for (auto& t : incoming) Start(std::move(t));
            for (uint64_t id : aborts) {
                auto it = std::find_if(m_running.begin(), m_running.end(), [id](auto& p) { return p.second->id == id; });
                // An id that has already finished, or was refused in Start, is no longer running,
                // so its abort does nothing.
                if (it == m_running.end()) continue;
                std::unique_ptr<Transfer> t = std::move(it->second);
                m_running.erase(it);
                curl_multi_remove_handle(m_multi, t->easy);
                Complete(std::move(t), Failed(HttpRequestState::Aborted));
            }
            int still = 0;
            curl_multi_perform(m_multi, &still);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = m_running.find(msg->easy_handle);
                if (it == m_running.end()) continue;
                std::unique_ptr<Transfer> t = std::move(it->second);
                m_running.erase(it);
                // Read before the handle is removed, because removing it makes msg invalid.
                const CURLcode code = msg->data.result;
                curl_multi_remove_handle(m_multi, t->easy);
                Finish(std::move(t), code);
            }
            // Waits at most 200 ms, less when a socket is ready or a wakeup comes. A new
            // connection limit wakes nobody, so it may wait that long to be applied.
            curl_multi_poll(m_multi, nullptr, 0, 200, nullptr);
        }
        // At process exit the main thread's queue may be gone: the transfers are only dropped.
        for (auto& [easy, t] : m_running) {
            curl_multi_remove_handle(m_multi, easy);
            if (reportOnStop) Complete(std::move(t), Failed(HttpRequestState::Aborted));
            else g_pending.fetch_sub(1);
        }
        m_running.clear();
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& t : m_incoming) {
            if (reportOnStop) Complete(std::move(t), Failed(HttpRequestState::Aborted));
            else g_pending.fetch_sub(1);
        }
        m_incoming.clear();
    }

    void Start(std::unique_ptr<Transfer> t) {
        std::string why;
        // A refusal ends through Complete like any other failure, so Send can always return an id
        // and the caller learns of it in the callback.
        if (!HttpClient::IsAddressAllowed(t->request, &why)) {
            Complete(std::move(t), Failed(HttpRequestState::Error, why));
            return;
        }
        t->easy = curl_easy_init();
        if (!t->easy) {
            Complete(std::move(t), Failed(HttpRequestState::Error, "the transfer could not be created"));
            return;
        }
        CURL* e = t->easy;
        const HttpRequest& r = t->request;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps libcurl from using signals for its time outs, which does not suit a program with
        // several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // The two go together: the first checks the certificate's chain, the second that the
        // certificate names the host asked for.
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // A redirect comes back as its own 3xx answer. Followed by libcurl, its target would not
        // pass through IsAddressAllowed.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        // At least 1 ms, because libcurl does not take 0 as an immediate time out: 0.0004 s gives
        // 0.4, which would be cut to 0, and is raised to 1.
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(std::max(1.0, r.connectTimeoutSeconds * 1000.0)));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(std::max(1.0, r.timeoutSeconds * 1000.0)));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->body);
        if (!r.keepAlive) {
            curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
            curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
        }
        // No "Expect: 100-continue" round trip before larger bodies.
        t->headers = curl_slist_append(t->headers, "Expect:");
        if (r.disableCache) {
            t->headers = curl_slist_append(t->headers, "Cache-Control: no-cache");
            t->headers = curl_slist_append(t->headers, "Pragma: no-cache");
        }
        for (const auto& [name, value] : r.headers) t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        switch (r.method) {
            case HttpMethod::Head: curl_easy_setopt(e, CURLOPT_NOBODY, 1L); break;
            case HttpMethod::Post:
                // Form fields win over the raw body. Escaping keeps separators inside values apart
                // from those between fields: a = "1 2" and b = "x&y" become "a=1%202&b=x%26y".
                if (!r.formFields.empty()) {
                    for (const auto& [name, value] : r.formFields) {
                        if (!t->postFields.empty()) t->postFields += '&';
                        char* n = curl_easy_escape(e, name.c_str(), int(name.size()));
                        char* v = curl_easy_escape(e, value.c_str(), int(value.size()));
                        t->postFields += std::string(n ? n : "") + "=" + (v ? v : "");
                        curl_free(n);
                        curl_free(v);
                    }
                } else {
                    t->postFields = r.body;
                }
                curl_easy_setopt(e, CURLOPT_POST, 1L);
                // libcurl does not copy these bytes, so postFields must not change from here on.
                // The explicit size lets a body contain zero bytes.
                curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postFields.data());
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t->postFields.size()));
                break;
            default: curl_easy_setopt(e, CURLOPT_HTTPGET, 1L); break;
        }
        if (curl_multi_add_handle(m_multi, e) != CURLM_OK) {
            Complete(std::move(t), Failed(HttpRequestState::Error, "the transfer could not be started"));
            return;
        }
        // Stored only once libcurl has accepted the handle, so whatever is in m_running can be
        // removed from m_multi.
        m_running[e] = std::move(t);
    }

    void Finish(std::unique_ptr<Transfer> t, CURLcode code) {
        HttpResponse r;
        // An error status such as 404 is still Finished here: the state tells whether an answer
        // came, statusCode what it was.
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            r.state = HttpRequestState::Finished;
            r.statusCode = int(status);
            r.body = std::move(t->body);
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            // No connection was made (none new, none reused): the connect phase ran out.
            // Otherwise the answer did.
            curl_off_t connectUs = 0, pretransferUs = 0;
            // A reused connection can show a connect time of 0 but a pretransfer time above it, so
            // both are tested.
            curl_easy_getinfo(t->easy, CURLINFO_CONNECT_TIME_T, &connectUs);
            curl_easy_getinfo(t->easy, CURLINFO_PRETRANSFER_TIME_T, &pretransferUs);
            r.state = connectUs == 0 && pretransferUs == 0 ? HttpRequestState::ConnectionTimedOut : HttpRequestState::TimedOut;
        } else {
            r.state = HttpRequestState::Error;
            r.error = curl_easy_strerror(code);
            if (t->errorBuffer[0]) r.error += std::string(": ") + t->errorBuffer;
        }
        Complete(std::move(t), std::move(r));
    }

    CURLM* m_multi = nullptr;
    std::thread m_thread;
    std::mutex m_mutex;
    bool m_stop = false;
    // m_incoming, m_aborts and m_stop are shared with callers and guarded by m_mutex.
    std::vector<std::unique_ptr<Transfer>> m_incoming;
    std::vector<uint64_t> m_aborts;
    // Keyed by easy handle, which is what libcurl's messages carry. Only the worker's thread uses
    // it, so it needs no lock.
    std::map<CURL*, std::unique_ptr<Transfer>> m_running;
};

std::mutex g_workerMutex;
// libcurl is started before the slot is made, so that at exit the slot ends first: the worker,
// which sends over TLS, is stopped before libcurl and its TLS library clean up.
std::unique_ptr<Worker>& WorkerSlot() {
    StartCurl();
    static std::unique_ptr<Worker> worker;
    return worker;
}
Worker& TheWorker() {
    std::lock_guard<std::mutex> lock(g_workerMutex);
    auto& w = WorkerSlot();
    if (!w) w = std::make_unique<Worker>();
    return *w;
}

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The host part of an address ("" when there is none).
std::string HostOf(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    size_t start = scheme + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The path was cut off first, so an @ in it does not count. The last @ ends the user part:
    // "user@LocalHost:8080" gives "localhost".
    if (const size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    if (!authority.empty() && authority[0] == '[') {
        // An IPv6 host holds colons itself, so it is taken from its brackets before the port is
        // looked for: "[::1]:8080" gives "::1". An unclosed bracket gives no host.
        const size_t close = authority.find(']');
        return close == std::string::npos ? std::string{} : authority.substr(1, close - 1);
    }
    if (const size_t colon = authority.find(':'); colon != std::string::npos) authority = authority.substr(0, colon);
    return Lower(authority);
}

}  // namespace

bool HttpClient::IsLoopbackHost(const std::string& host) {
    const std::string h = Lower(host);
    if (h == "localhost" || h == "::1") return true;
    // 127.0.0.0/8 in dotted decimal.
    int parts = 0, value = -1, first = -1;
    // Runs one step past the end so the last part is checked like those before a dot. A value of
    // -1 means no digit yet, so "127..0.1" fails, and "127.1" fails for having two parts.
    for (size_t i = 0; i <= h.size(); ++i) {
        if (i == h.size() || h[i] == '.') {
            if (value < 0 || value > 255) return false;
            if (parts == 0) first = value;
            ++parts;
            value = -1;
        } else if (std::isdigit(static_cast<unsigned char>(h[i]))) {
            value = (value < 0 ? 0 : value * 10) + (h[i] - '0');
            if (value > 255) return false;
        } else {
            return false;
        }
    }
    return parts == 4 && first == 127;
}

bool HttpClient::IsAddressAllowed(const HttpRequest& request, std::string* why) {
    const std::string url = Lower(request.url.substr(0, std::min<size_t>(request.url.size(), 8)));
    const std::string host = HostOf(request.url);
    auto refuse = [&](const char* text) {
        if (why) *why = text;
        return false;
    };
    if (host.empty()) return refuse("the address has no host");
    if (url.rfind("https://", 0) == 0) return true;
    if (url.rfind("http://", 0) != 0) return refuse("only http and https addresses are used");
    if (IsLoopbackHost(host) || request.method == HttpMethod::Head) return true;
    return refuse("plain http is used only for this machine and for probes");
}

uint64_t HttpClient::Send(HttpRequest request, Callback callback) {
    auto t = std::make_unique<Transfer>();
    t->id = g_nextId.fetch_add(1);
    t->request = std::move(request);
    t->callback = std::move(callback);
    const uint64_t id = t->id;
    // Raised before the worker gets the transfer, which could otherwise complete and lower the
    // count first.
    g_pending.fetch_add(1);
    TheWorker().Add(std::move(t));
    return id;
}

void HttpClient::Abort(uint64_t id) { TheWorker().Abort(id); }

void HttpClient::SetMaxConnectionsPerServer(int count) { g_maxPerHost = std::max(1, count); }
int HttpClient::MaxConnectionsPerServer() { return g_maxPerHost.load(); }
void HttpClient::SetLogger(IHttpLogger* logger) { g_logger = logger; }
int HttpClient::Pending() { return g_pending.load(); }

void HttpClient::Shutdown() {
    std::unique_ptr<Worker> w;
    {
        std::lock_guard<std::mutex> lock(g_workerMutex);
        // Only the move is done under the lock. The worker's thread is joined by the reset below,
        // outside it, and a later Send finds the slot empty and makes a new worker.
        w = std::move(WorkerSlot());
    }
    if (w) w->reportOnStop = true;
    w.reset();
}

}  // namespace engine
