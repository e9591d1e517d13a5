// The new-version dialog of the forced update: over the map only, never over another dialog,
// at most once in a run, and never in the mainland edition or while a league runs.
#include "UiFlowTest.h"

#include "backend/BackendLinks.h"
#include "backend/InfoCommands.h"

namespace ui_flow_test {

namespace {

class ForcedUpdateTest : public UiFlowTest {
protected:
    void SetUp() override {
        UiFlowTest::SetUp();
        // The map, whose controller the forced update looks for.
        OpenMap();
        const int32_t version = BackendLinks::Get().VersionNo();
        ASSERT_GE(version, 0);
        pb::GetInfoResponseMessage answer;
        answer.mutable_clientinfo()->set_forceminandroidversion(version + 1);
        ServerInfoDataHelper::Instance().UpdateServerInfo(answer);
    }
    static int NewVersionDialogs() {
        DialogManager* map = DialogManager::MapInstance();
        return map ? map->CountOf("NewVersion") : -1;
    }
};

TEST_F(ForcedUpdateTest, AnOutdatedAppIsAskedOnceAndNeverInTheMainlandEditionOrDuringALeague) {
    ASSERT_TRUE(BackendLinks::IsSet()) << "the game's links are installed";
    WGameSettings::isMainland = true;
    GetInfoCommand::CheckForceUpdate();
    WGameSettings::isMainland = false;
    // A league season the player may join: its status is not closed.
    pb::ClStatusResponseMessage open;
    open.set_status(int32_t(ClStatusType::OPEN));
    open.set_clid(3);
    ChampionsLeagueHelper::Instance()->UpdateStatusFromBackend(open);
    GetInfoCommand::CheckForceUpdate();
    ChampionsLeagueHelper::Instance()->Reset();
    host().RunFrames(10);
    EXPECT_EQ(NewVersionDialogs(), 0);
    EXPECT_FALSE(DialogManager::DidShowNewVersionPopup);

    GetInfoCommand::CheckForceUpdate();
    host().RunFrames(30);
    EXPECT_EQ(NewVersionDialogs(), 1);
    EXPECT_TRUE(DialogManager::DidShowNewVersionPopup);
    ASSERT_TRUE(DialogManager::MapInstance()->ActiveDialog());
    DialogManager::MapInstance()->ActiveDialog()->CancelClicked();
    host().RunFrames(60);
    EXPECT_FALSE(DialogManager::MapInstance()->ActiveDialog());
    GetInfoCommand::CheckForceUpdate();
    host().RunFrames(30);
    EXPECT_EQ(NewVersionDialogs(), 1) << "once in a run";
}

TEST_F(ForcedUpdateTest, AnotherDialogOnTheMapKeepsItForALaterAnswer) {
    DialogManager::MapInstance()->ShowNewLevelsDialog(nullptr, nullptr);
    host().RunFrames(30);
    ASSERT_TRUE(DialogManager::MapInstance()->ActiveDialog());
    GetInfoCommand::CheckForceUpdate();
    host().RunFrames(30);
    EXPECT_EQ(NewVersionDialogs(), 0);
    EXPECT_FALSE(DialogManager::DidShowNewVersionPopup) << "not shown, so a later answer may still show it";
}

TEST_F(ForcedUpdateTest, WithoutTheMapNothingShows) {
    engine::Object::Destroy(engine::GameObject::FindWithTag("MapManager"));
    host().RunFrames(2);
    GetInfoCommand::CheckForceUpdate();
    host().RunFrames(30);
    EXPECT_EQ(NewVersionDialogs(), 0);
    EXPECT_FALSE(DialogManager::DidShowNewVersionPopup);
}

}  // namespace

}  // namespace ui_flow_test
