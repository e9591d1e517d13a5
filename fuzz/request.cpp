// The loopback back end's reading of a batch (and its answers to every message in it), on any
// bytes, against a database in memory made anew now and then so that it stays small.
#include <memory>

#include "FuzzSupport.h"
#include "LoopbackBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<loopback::LoopbackBackend> server;
    static int runs = 0;
    if (!server || ++runs % 5000 == 0) {
        loopback::ServerOptions options;
        options.keptRequests = 0;
        server.reset();
        server = std::make_unique<loopback::LoopbackBackend>(":memory:", options);
    }
    int status = 0;
    (void)server->Handle(fuzz::Text(data, size), &status);
    return 0;
}
