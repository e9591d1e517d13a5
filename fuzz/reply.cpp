// The game's reading of a back-end answer: one batch of the commands the game sends most
// (login, ping, information, inventory, full synchronisation, leaderboards), answered with any
// bytes, each command's reply applied to the player's data.
#include <cstdlib>
#include <memory>

#include "FuzzSupport.h"
#include "backend/BackendCaller.h"
#include "backend/BackendRequestHandler.h"
#include "backend/FeatureCommands.h"
#include "backend/InfoCommands.h"
#include "backend/LoginCommand.h"
#include "backend/PingCommand.h"
#include "backend/SyncCommands.h"
#include "backend/SyncFullCommand.h"
#include "core/LogManager.h"
#include "data/PlayerData.h"
#include "engine/Application.h"
#include "engine/HeadlessHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Shut down by an exit handler, before the engine's own statics it uses are destroyed.
    static engine::HeadlessHost* host = nullptr;
    if (!host) {
        engine::Debug::SetConsoleEnabled(false);
        tamrik::LogManager::Enabled = false;
        engine::EngineConfig config;
        config.headless = true;
        host = new engine::HeadlessHost(config);
        std::atexit([] {
            delete host;
            host = nullptr;
        });
        tamrik::PlayerData::ResetStatics();
        tamrik::BackendCaller::ResetStatics();
        // Nothing the answers start (a login first, a full sync again) may leave the machine.
        tamrik::BackendCaller::SetRootPoint("http://127.0.0.1:9/");
        engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable);
    }
    static int64_t request = 0;
    auto list = std::make_shared<tamrik::CommandList>();
    list->push_back(std::make_shared<tamrik::LoginCommand>());
    list->push_back(std::make_shared<tamrik::PingCommand>());
    list->push_back(std::make_shared<tamrik::GetInfoCommand>());
    list->push_back(std::make_shared<tamrik::SyncInventoryCommand>());
    list->push_back(std::make_shared<tamrik::SyncFullCommand>([](bool, bool) {}));
    list->push_back(std::make_shared<tamrik::GetAllLeaderboardsCommand>());
    for (size_t i = 0; i < list->size(); ++i) (*list)[i]->Id = int32_t(i);
    engine::HttpResponse response;
    response.state = engine::HttpRequestState::Finished;
    response.statusCode = 200;
    response.body = fuzz::Text(data, size);
    tamrik::BackendRequestHandler(list, ++request).OnRequestFinished(response);
    // What the replies started (routines, waits) runs out before the next answer.
    host->RunFrames(2);
    return 0;
}
