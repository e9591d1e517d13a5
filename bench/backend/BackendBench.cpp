// Costs of the back-end road: one batch round trip to the loopback back end through the game's
// caller and frame loop (beside it, the same POST made with a bare libcurl handle), and
// encoding and decoding a full synchronisation answer (beside it, the bare serializer).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "LoopbackBackend.h"
#include "backend/BackendCaller.h"
#include "backend/BackendLinks.h"
#include "backend/Command.h"
#include "core/LogManager.h"
#include "data/PlayerData.h"
#include "data/UserIdHelper.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/HeadlessHost.h"
#include "engine/net/HttpClient.h"

namespace {

namespace pb = zorbel::protobuf::message;

struct PingCommand : tamrik::Command {
    bool done = false;
    pb::GenericMessage CreateBackendGenericMessage() override { return NewGenericMessage(pb::PING_MSG); }
    int32_t ResponseMessageType() const override { return pb::PING_RESPONSE_MSG; }
    std::unique_ptr<google::protobuf::Message> ResponseType() const override { return std::make_unique<pb::PingResponseMessage>(); }
    void CreateReply(std::unique_ptr<google::protobuf::Message>, int32_t code) override {
        reply = std::make_shared<tamrik::Reply>(this, tamrik::ResultCodesExtension::AsReplyReason(code));
    }
    void FailedAndNoReply(bool) override { done = true; }
    std::string TypeName() const override { return "PingCommand"; }
};

struct Fixture {
    Fixture() {
        engine::Debug::SetConsoleEnabled(false);
        tamrik::LogManager::Enabled = false;
        char pattern[] = "/tmp/tamrik-bench-backend-XXXXXX";
        dir = ::mkdtemp(pattern);
        engine::EngineConfig cfg;
        cfg.dataDir = dir;
        host = std::make_unique<engine::HeadlessHost>(cfg);
        tamrik::PlayerData::ResetStatics();
        tamrik::BackendCaller::ResetStatics();
        engine::Application::setInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        server = std::make_unique<loopback::LoopbackBackend>(dir + "/server.db");
        server->Start();
        tamrik::BackendCaller::SetRootPoint(server->RootPoint());
        RoundTrip();  // logs in
    }
    ~Fixture() {
        engine::HttpClient::Shutdown();
        server.reset();
        tamrik::BackendCaller::ResetStatics();
        tamrik::PlayerData::ResetStatics();
        host.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        tamrik::LogManager::Enabled = true;
    }
    // One batch of one ping, sent and answered; frames run as fast as they can meanwhile.
    bool RoundTrip() {
        auto ping = std::make_shared<PingCommand>();
        tamrik::BackendCaller::Instance().Send(tamrik::CommandList{ping});
        for (int i = 0; i < 2000000 && !(ping->reply || ping->done); ++i) host->RunFrame();
        return ping->reply && ping->reply->IsSuccessfull();
    }
    std::string dir;
    std::unique_ptr<engine::HeadlessHost> host;
    std::unique_ptr<loopback::LoopbackBackend> server;
};

void BM_BatchRoundTrip(benchmark::State& state) {
    Fixture f;
    for (auto _ : state)
        if (!f.RoundTrip()) state.SkipWithError("the batch failed");
}
BENCHMARK(BM_BatchRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

size_t Discard(char*, size_t size, size_t n, void*) { return size * n; }

// The same request body posted with one bare, kept-alive libcurl handle.
void BM_BarePostRoundTrip(benchmark::State& state) {
    Fixture f;
    PingCommand ping;
    const std::string body = tamrik::BackendCaller::BuildRequest(tamrik::CommandList{std::make_shared<PingCommand>()});
    const std::string url = tamrik::BackendCaller::CommonActionPoint();
    CURL* curl = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/x-protobuf");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(body.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
    for (auto _ : state)
        if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("the post failed");
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
}
BENCHMARK(BM_BarePostRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

// A full synchronisation answer for a player who won every one of the 2,340 levels.
pb::SyncFullResponseMessage FullSync() {
    pb::SyncFullResponseMessage m;
    for (int i = 1; i <= 2340; ++i) {
        auto* l = m.add_levelprogress();
        l->set_levelno(i);
        l->set_score(10000 + i * 37);
        l->set_stars(1 + i % 3);
    }
    auto* inv = m.mutable_inventory();
    inv->set_coins(12345);
    inv->set_lifetime("2026-01-05 10:00:00");
    m.mutable_chests()->set_chest(3);
    m.set_servertime(1767607200000);
    m.set_clientchosen(1);
    return m;
}

// Through the game's packing (a copy, every number written, then serialized).
void BM_EncodeFullSync(benchmark::State& state) {
    pb::SyncFullResponseMessage m = FullSync();
    pb::GenericMessage target;
    for (auto _ : state) {
        tamrik::Command::PackMessage(m, target);
        benchmark::DoNotOptimize(target.data().data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(target.data().size()));
}
BENCHMARK(BM_EncodeFullSync);

void BM_EncodeFullSyncBare(benchmark::State& state) {
    const pb::SyncFullResponseMessage m = FullSync();
    std::string out;
    for (auto _ : state) {
        m.SerializeToString(&out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}
BENCHMARK(BM_EncodeFullSyncBare);

// Through the reply matching of a command that reads a full synchronisation answer.
struct FullSyncReader : PingCommand {
    int32_t ResponseMessageType() const override { return pb::SYNC_FULL_RESPONSE_MSG; }
    std::unique_ptr<google::protobuf::Message> ResponseType() const override {
        return std::make_unique<pb::SyncFullResponseMessage>();
    }
};

void BM_DecodeFullSync(benchmark::State& state) {
    tamrik::LogManager::Enabled = false;
    pb::GenericMessage answer;
    answer.set_type(pb::SYNC_FULL_RESPONSE_MSG);
    answer.set_id(0);
    answer.set_resultcode(0);
    answer.set_data(FullSync().SerializeAsString());
    FullSyncReader reader;
    for (auto _ : state) {
        reader.PopulateReplyFromGenericMessage(&answer);
        benchmark::DoNotOptimize(reader.reply.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(answer.data().size()));
    tamrik::LogManager::Enabled = true;
}
BENCHMARK(BM_DecodeFullSync);

void BM_DecodeFullSyncBare(benchmark::State& state) {
    const std::string bytes = FullSync().SerializeAsString();
    pb::SyncFullResponseMessage m;
    for (auto _ : state) {
        m.ParseFromString(bytes);
        benchmark::DoNotOptimize(m.levelprogress_size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_DecodeFullSyncBare);

}  // namespace

BENCHMARK_MAIN();
