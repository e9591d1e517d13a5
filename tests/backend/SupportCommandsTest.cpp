// The player's own requests against the loopback back end: a support ticket cut to its
// lengths, and the daily-bonus claim with its age and the server's answer.
#include <string>

#include "BackendTestFixture.h"
#include "backend/BackendCaller.h"
#include "backend/CommandManager.h"
#include "backend/SupportCommands.h"
#include "core/SondryDateTime.h"

namespace backend_test {

namespace {
// Test double for the daily-bonus link. ClaimDailyBonus records each answer and clears waiting
// whatever the answer was, so one reply ends the wait.
struct RecordingDailyBonus : tamrik::IDailyBonusLink {
    std::vector<bool> answers;
    int displays = 0;
    bool waiting = true;
    bool IsDailyBonusWaitingForClaim() override { return waiting; }
    int64_t GetClaimDuration() override { return 90; }
    void ClaimDailyBonus(bool available) override {
        answers.push_back(available);
        waiting = false;
    }
    void PrepareDailyBonusDisplay() override { ++displays; }
};
}  // namespace

using SupportCommandsTest = BackendTest;

TEST_F(SupportCommandsTest, ATicketIsCutToItsLengthsAndCallsBackOnce) {
    // The body is 3000 characters and must arrive as its first 2048. The address has 120 + 12 =
    // 132 characters; its first 100 are all 'e', so the cut drops the domain as well.
    LogIn();
    std::vector<bool> results;
    const std::string body(3000, 'b');
    const std::string email = std::string(120, 'e') + "@example.com";
    tamrik::BackendCaller::Instance().Send(tamrik::CommandList{std::make_shared<tamrik::SupportCommand>(
        email, body, "", [&](bool ok) { results.push_back(ok); })});
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<bool>{true});
    const auto uploads = server->Uploads(pb::SEND_TICKET_MSG);
    ASSERT_EQ(uploads.size(), 1u);
    pb::SendTicketMessage ticket;
    ASSERT_TRUE(ticket.ParseFromString(uploads[0]));
    EXPECT_EQ(ticket.body(), body.substr(0, 2048));
    EXPECT_EQ(ticket.email(), email.substr(0, 100));
    EXPECT_EQ(ticket.subject(), "Zorbel Ticket");
    EXPECT_FALSE(ticket.has_nick_name());
}

// With the network reported as unreachable, the callback must still run, once and with false, so
// whoever waits for the ticket's result is not left hanging.
TEST_F(SupportCommandsTest, ATicketWithoutAConnectionFails) {
    engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable);
    std::vector<bool> results;
    tamrik::BackendCaller::Instance().Send(tamrik::CommandList{
        std::make_shared<tamrik::SupportCommand>("a@b.c", "x", "", [&](bool ok) { results.push_back(ok); })});
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(SupportCommandsTest, TheDailyClaimCarriesItsAgeAndTheAnswerEndsTheWait) {
    RecordingDailyBonus bonus;
    tamrik::DailyBonusLink::Set(&bonus);
    LogIn();
    auto claim = std::make_shared<tamrik::DailyClaimCommand>();
    tamrik::BackendCaller::Instance().Send(tamrik::CommandList{claim});
    ASSERT_TRUE(RunUntil([&] { return !bonus.answers.empty(); }));
    // The 90 comes from GetClaimDuration of the double, so this checks that the command asks the
    // link for the age and does not work it out itself.
    EXPECT_EQ(claim->sentDuration, 90);
    EXPECT_EQ(bonus.answers, std::vector<bool>{false}) << "no second bonus after the claim";
    EXPECT_EQ(bonus.displays, 1);
    // The link points to a local of this test, so it is detached before that object goes out of
    // scope.
    tamrik::DailyBonusLink::Set(nullptr);
}

TEST_F(SupportCommandsTest, AWaitingClaimGoesWithTheGameStartBatch) {
    RecordingDailyBonus bonus;
    tamrik::DailyBonusLink::Set(&bonus);
    links.mapCurrent = true;
    // A game-start batch needs a known server time; without one it shrinks to the information and
    // a ping, and the claim could not be seen in it.
    tamrik::SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(1767607200000LL, std::nullopt);
    // Builds the batch anew on each call and sends nothing. Changing bonus.waiting between two
    // calls is therefore enough to see the claim come and go.
    auto names = [] {
        bool send = false;
        std::vector<std::string> out;
        for (auto& c : tamrik::CommandManager::BuildGameStartCommands(send)) out.push_back(c->TypeName());
        return out;
    };
    auto has = [](const std::vector<std::string>& v) {
        return std::find(v.begin(), v.end(), "DailyClaimCommand") != v.end();
    };
    EXPECT_TRUE(has(names()));
    bonus.waiting = false;
    EXPECT_FALSE(has(names()));
    tamrik::DailyBonusLink::Set(nullptr);
}

}  // namespace backend_test
