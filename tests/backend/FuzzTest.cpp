// Random and mutated answer bodies fed to the reply handling: nothing crashes and every
// command of the batch ends exactly once.
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "BackendTestFixture.h"

using namespace tamrik;
using backend_test::BackendTest;

namespace {

// Builds a well-formed answer with result code 0 and one ping reply per command, numbered from 0,
// the same ids the test below gives its commands.
std::string ValidAnswer(int commands) {
    pb::BaseResponse r;
    r.set_resultcode(0);
    r.set_syncid(3);
    r.set_lastdeviceid("x");
    for (int i = 0; i < commands; ++i) {
        pb::GenericMessage* m = r.add_messages();
        m->set_id(i);
        m->set_type(pb::PING_RESPONSE_MSG);
        m->set_resultcode(0);
        pb::PingResponseMessage ping;
        ping.set_servertime(1767607200000);
        ping.set_syncid(3);
        ping.set_lastdeviceid("x");
        ping.set_command(11);
        // The ping is serialized on its own and carried as bytes, so a changed byte can spoil the
        // inner message while the outer one still parses.
        m->set_data(ping.SerializeAsString());
    }
    return r.SerializeAsString();
}

TEST_F(BackendTest, GarbageAnswersNeverCrashAndEndEveryCommand) {
    // The wipe of a deleted-account answer and the re-sends must not touch a real server.
    BackendCaller::SetRootPoint("https://unused.invalid/");
    engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable);
    // The fixed seed gives round n the same body in each run, so the round number in a failure
    // message is enough to find its input. Only the number of rounds depends on the machine's
    // speed.
    std::mt19937 rng(20260105);
    const std::string seed = ValidAnswer(3);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    int rounds = 0;
    while (std::chrono::steady_clock::now() < end && rounds < 4000) {
        std::string body;
        // Remainders 1 and 2 both go to the default case, so two rounds in three use a mutated
        // answer.
        switch (rounds % 3) {
            case 0: {  // random bytes
                // Lengths run from 0 to 63, so an empty body is also tried.
                body.resize(rng() % 64);
                for (char& c : body) c = char(rng());
                break;
            }
            default: {  // a valid answer with a few bytes flipped, cut or inserted
                body = seed;
                const int edits = 1 + int(rng() % 4);
                // A cut at position 0 empties the body. Without the second condition the next edit
                // would compute a remainder by zero.
                for (int e = 0; e < edits && !body.empty(); ++e) {
                    const size_t at = rng() % body.size();
                    switch (rng() % 3) {
                        case 0: body[at] = char(rng()); break;
                        case 1: body.resize(at); break;
                        default: body.insert(body.begin() + std::ptrdiff_t(at), char(rng())); break;
                    }
                }
            }
        }
        std::vector<std::shared_ptr<backend_test::TestCommand>> cmds{Cmd(), Cmd(), Cmd()};
        auto list = std::make_shared<CommandList>();
        for (size_t i = 0; i < cmds.size(); ++i) {
            cmds[i]->Id = int32_t(i);
            list->push_back(cmds[i]);
        }
        engine::HttpResponse response;
        response.state = engine::HttpRequestState::Finished;
        response.statusCode = 200;
        response.body = body;
        BackendRequestHandler(list, rounds).OnRequestFinished(response);
        // Both a lost command (0 ends) and one ended twice fail here.
        for (auto& c : cmds) ASSERT_EQ(c->ends(), 1) << "round " << rounds;
        ++rounds;
    }
    EXPECT_GT(rounds, 100);
}

}  // namespace
