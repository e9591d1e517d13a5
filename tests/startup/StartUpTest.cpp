// The game's start from its loading scene and the scene switch behind the overlay. The
// level and the map are small stand-in scenes here that report ready when the test says so,
// so each test sees exactly what the switch waits for.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/FocusListener.h"
#include "app/GameApplicationContext.h"
#include "startup/GameStarter.h"
#include "startup/GameStarterHelper.h"
#include "app/HintController.h"
#include "app/HelperLocator.h"
#include "startup/LoadingScreen.h"
#include "app/SceneLoading.h"
#include "app/SceneManager.h"
#include "app/SplashDialogManager.h"
#include "app/ShellLinks.h"
#include "app/SondryNativeTools.h"
#include "app/VyxAnalytics.h"
#include "app/UserIdChangeListener.h"
#include "content/shell/LoadingScene.h"
#include "data/LevelHelper.h"
#include "data/SimpleDbPropertyDao.h"
#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "app/SplashImageLoader.h"
#include "engine/render/TextRenderer.h"
#include "level/WGameSettings.h"
#include "level/WMetaData.h"
#include "app/ShellTest.h"
#include "engine/StaticState.h"

namespace app_shell_test {
namespace {

using namespace tamrik;

// Whether the stand-in scenes report ready by themselves when they start.
bool g_autoReady = true;

// Placed in the root object of each registered scene. With g_autoReady on it reports ready in
// Start, so a change can finish unaided; with it off the change stays open until the test calls
// SceneLoaded itself.
class StandInScene : public engine::Component {
public:
    void Start() override {
        if (g_autoReady) SceneLoading::SceneLoaded(true);
    }
};

// The map's page loader as the overlay asks it: whether the page it needs has its pictures.
class StandInMapPages : public engine::Component, public IMapPageLoader {
public:
    // Stays false unless a test sets it, so the overlay sees a required page whose pictures are
    // missing.
    bool picturesLoaded = false;
    int removed = 0;
    void RemoveMapPages() override { ++removed; }
    bool IsRequiredMapPageSpritesLoaded() override { return picturesLoaded; }
    // An arbitrary id that the connection dialog test expects to find again in the overlay's
    // pendingMapPage.
    int GetRequiredMapPageId() override { return 7; }
};

// Counts the full syncs asked of the back end.
class RecordingBackend : public IShellBackend {
public:
    int fullSyncs = 0;
    // The reply callback is dropped, so a requested sync neither succeeds nor fails here. Whatever
    // depends on the reply, such as raising NewSyncLevelsKey, must not happen.
    void SendFullSync(std::function<void(bool, bool)>) override { ++fullSyncs; }
};

// Runs the real start-up and scene switch against small scenes and a recording back end. Each test
// prepares the player's progress and the settings first, then calls StartGame or loads the first
// scene itself when it has to step in midway.
class StartUpTest : public ShellTest {
protected:
    // The order matters: the reset comes after the base set-up and before the back end and the
    // scenes are registered, because a reset would forget the registrations. The reachability is
    // read first so that TearDown can put it back.
    void SetUp() override {
        ShellTest::SetUp();
        m_reachability = engine::Application::internetReachability();
        engine::StaticState::ResetAll();
        ShellLinks::SetBackend(&backend);
        g_autoReady = true;
        RegisterScenes();
    }
    // The loading screen and stand-ins for the scenes it hands over to; a reset of the game's
    // state forgets them.
    static void RegisterScenes() {
        LoadingScene::Register();
        // The callback runs long after the loop has ended, so it captures the name by value; a
        // reference would dangle.
        for (const char* name : {"GamePlay", SceneManager::MapEngineScene, SceneManager::RefreshingProgressScene})
            engine::SceneManager::RegisterScene(name, [name] {
                engine::GameObject::Create(std::string(name) + " root")->AddComponent<StandInScene>();
            });
    }
    // One test takes the network away, so the reachability is restored before the next test can
    // see it.
    void TearDown() override {
        engine::Application::setInternetReachability(m_reachability);
        engine::StaticState::ResetAll();
        ShellTest::TearDown();
    }


    // The first scene, as the game opens it, run until the start-up has left it.
    void StartGame() {
        host().LoadScene(LoadingScene::kName);
        // The loading screen writes its log to the file from here; the test reads the console.
        LogManager::SetLogToConsole(true);
        // Both conditions are needed. Before the start-up has asked for a scene nothing is loading
        // either, so the second condition alone could end the wait at once.
        ASSERT_TRUE(host().RunUntil([] { return !SceneManager::Requests().empty() && !SceneManager::IsSceneLoading(); }, 600));
    }
    static void WinLevelsUpTo(int level) {
        // Saves every level from 1 up to the given one without gaps; 0 would save nothing.
        for (int l = 1; l <= level; ++l) LevelHelper::Instance().SaveOrUpdateLevel(l, 1000, 3);
    }
    static SceneLoading& Overlay() { return SceneManager::FindLoadingSceneScript(); }

    // Owned by the fixture, so the registered pointer and the count outlive a ResetShell in the
    // middle of a test.
    RecordingBackend backend;
    engine::NetworkReachability m_reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
};

TEST_F(StartUpTest, AFreshInstallGoesStraightIntoLevelOneWithoutTheMap) {
    StartGame();
    // The host opens the loading scene directly, not through SceneManager, so the record holds
    // only the change the start-up asked for.
    EXPECT_EQ(SceneManager::Requests(), std::vector<SceneName>{SceneName::GamePlay});
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "GamePlay");
    EXPECT_EQ(WMetaData::currentLevel, 1);
    EXPECT_EQ(WMetaData::LevelStartType, "Automatic");
    // A player with at most one level won gets the key set to 1 without any sync, unlike the
    // advanced player below, whose key stays 0 until a reply.
    EXPECT_EQ(engine::SettingsStore::GetInt(LoadingScreen::NewSyncLevelsKey, 0), 1);
    EXPECT_EQ(backend.fullSyncs, 0);
    EXPECT_TRUE(SimpleDbPropertyDao::Instance().FindValueByKey(GameStarter::FirstPlayFlagKey).has_value());
    SessionDataHelper& session = HelperLocator::SessionDataHelper();
    EXPECT_TRUE(session.NewComer);
    EXPECT_TRUE(session.JumpFromLevel1ToLevel2);
    EXPECT_TRUE(session.IsFirstTimeSaveCalled) << "the first scene change's completion saves once";
    EXPECT_EQ(GameStarterHelper::Instance().GetGameStarterType(), GameStarterType::Initial);
    EXPECT_TRUE(HelperLocator::GetCrashReportHelper().started());
    EXPECT_TRUE(HelperLocator::PushNotificationHelper().started());
    // The version seen is stored for the next start.
    EXPECT_EQ(SimpleDbPropertyDao::Instance().FindValueByKey("Current_Version"),
              std::optional<std::string>(std::to_string(WGameSettings::GetVersionNo())));
    // The objects of the whole run outlive the first scene.
    engine::GameObject* context = engine::GameObject::Find(LoadingScreen::GameAppContextName);
    ASSERT_TRUE(context);
    EXPECT_TRUE(context->GetComponent<GameApplicationContext>());
    EXPECT_TRUE(engine::GameObject::Find(FocusListener::kObjectName));
    EXPECT_TRUE(SondryNativeTools::Instance().CloudService()) << "the cloud service is started";
    EXPECT_EQ(Overlay().state, TransitionState::None);
}

// The upper edge of the direct start: with one level won the game still skips the map and opens
// the next level. From two levels won it opens the map.
TEST_F(StartUpTest, APlayerWhoWonLevelOneEntersLevelTwoAndIsNotSynced) {
    WinLevelsUpTo(1);
    StartGame();
    EXPECT_EQ(SceneManager::Requests(), std::vector<SceneName>{SceneName::GamePlay});
    EXPECT_EQ(WMetaData::currentLevel, 2);
    EXPECT_EQ(engine::SettingsStore::GetInt(LoadingScreen::NewSyncLevelsKey, 0), 1);
    EXPECT_EQ(backend.fullSyncs, 0);
}

TEST_F(StartUpTest, AnAdvancedPlayerOpensTheMapAndIsFullySyncedUntilASyncSucceeds) {
    WinLevelsUpTo(2);
    StartGame();
    EXPECT_EQ(SceneManager::Requests(), std::vector<SceneName>{SceneName::Map});
    EXPECT_EQ(engine::SceneManager::activeSceneName(), SceneManager::MapEngineScene);
    EXPECT_EQ(backend.fullSyncs, 1);
    EXPECT_EQ(engine::SettingsStore::GetInt(LoadingScreen::NewSyncLevelsKey, 0), 0) << "only the sync's reply raises it";

    // Once a sync has been counted, the next start sends none.
    engine::SettingsStore::SetInt(LoadingScreen::NewSyncLevelsKey, 1);
    // Imitates a new run of the game. The reset forgets the scenes and the back end, so both are
    // registered again before the start. The count is not cleared, so a total of 1 afterwards
    // means that the second start added no sync.
    ResetShell();
    RegisterScenes();
    ShellLinks::SetBackend(&backend);
    StartGame();
    EXPECT_EQ(backend.fullSyncs, 1);
}

TEST_F(StartUpTest, AFirstLaunchRecordedBeforeMakesThePlayerKnownEvenOnTheInitialStart) {
    // No level is won, so progress alone would make this a newcomer; the stored flag overrides
    // that. The start must also keep the old value and not write a new one over it.
    SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey(GameStarter::FirstPlayFlagKey, "1700000000000");
    StartGame();
    EXPECT_FALSE(HelperLocator::SessionDataHelper().NewComer);
    EXPECT_FALSE(HelperLocator::SessionDataHelper().JumpFromLevel1ToLevel2);
    EXPECT_EQ(SimpleDbPropertyDao::Instance().FindValueByKey(GameStarter::FirstPlayFlagKey),
              std::optional<std::string>("1700000000000"));
}

TEST_F(StartUpTest, ASecondHandOverFromTheSequenceStartsNothing) {
    WinLevelsUpTo(2);
    // The steps of StartGame are written out here because the second sequence has to begin between
    // loading the scene and waiting for the change.
    host().LoadScene(LoadingScene::kName);
    LogManager::SetLogToConsole(true);
    auto* screen = engine::FindObjectOfType<LoadingScreen>();
    ASSERT_TRUE(screen);
    screen->OnResolutionSet();  // a second sequence beside the first
    ASSERT_TRUE(host().RunUntil([] { return !SceneManager::Requests().empty() && !SceneManager::IsSceneLoading(); }, 600));
    // Gives a late second start time to show itself; checking as soon as the first change ends
    // could miss it.
    host().RunFrames(30);
    EXPECT_EQ(SceneManager::Requests(), std::vector<SceneName>{SceneName::Map}) << "one start, one scene change";
}

TEST_F(StartUpTest, TheMainlandEditionMovesTheUnlockAndAdvertLevels) {
    // Set before the start, which applies the edition's levels. Compared with the next test, the
    // two boosters move from 7 to 21, the weekly offer from 22 to 100000 and the advert level from
    // 6 to 3.
    WGameSettings::isMainland = true;
    StartGame();
    EXPECT_EQ(WGameSettings::BoosterStartRocketUnlockLevel, 21);
    EXPECT_EQ(WGameSettings::BoosterStartBombUnlockLevel, 21);
    EXPECT_EQ(WGameSettings::WeelyVipUnlockLevel, 100000);
    EXPECT_EQ(WGameSettings::openGameFinishAdLevel, 3);
}

TEST_F(StartUpTest, TheOtherEditionKeepsItsOwnLevels) {
    StartGame();
    EXPECT_EQ(WGameSettings::BoosterStartRocketUnlockLevel, 7);
    EXPECT_EQ(WGameSettings::BoosterStartBombUnlockLevel, 7);
    EXPECT_EQ(WGameSettings::WeelyVipUnlockLevel, 22);
    EXPECT_EQ(WGameSettings::openGameFinishAdLevel, 6);
}

TEST_F(StartUpTest, AClockCheatRestartPassesThroughTheProgressSplashToTheMap) {
    GameStarterHelper& starter = GameStarterHelper::Instance();
    // The restart is ignored while the first scene is open, which the empty request record shows.
    // The same call works further down, once the map is current.
    starter.StarGameFromTimeCheat();  // still in the first scene: nothing happens
    EXPECT_TRUE(SceneManager::Requests().empty());

    WinLevelsUpTo(3);
    StartGame();
    ASSERT_EQ(SceneManager::CurrentSceneName(), SceneName::Map);
    starter.StarGameFromTimeCheat();
    // Three requests are expected: the map from the start, the progress scene and the map again.
    // Waiting only for loading to end could stop in the progress scene, halfway through the
    // restart.
    ASSERT_TRUE(host().RunUntil([] { return SceneManager::Requests().size() >= 3 && !SceneManager::IsSceneLoading(); }, 900));
    EXPECT_EQ(SceneManager::Requests(), (std::vector<SceneName>{SceneName::Map, SceneName::RefreshingProgress, SceneName::Map}));
    EXPECT_EQ(starter.GetGameStarterType(), GameStarterType::TimeCheat);
    EXPECT_TRUE(HelperLocator::SessionDataHelper().ShowTimeCheatDialog);
    EXPECT_FALSE(HelperLocator::SessionDataHelper().NewComer);
    EXPECT_EQ(Overlay().state, TransitionState::None) << "leaving the progress scene hides its splash";
}

TEST_F(StartUpTest, AChangedUserIdForgetsTheLastDeviceIdEvenWhenNoneWasStored) {
    engine::SettingsStore::SetString(UserIdChangeListener::LastDeviceIdKey, "old-device");
    UserIdChangeListener::UserIdChanged();
    EXPECT_FALSE(engine::SettingsStore::HasKey(UserIdChangeListener::LastDeviceIdKey));
    // The key is already gone at this second call, so removing a missing key must be harmless.
    EXPECT_NO_THROW(UserIdChangeListener::UserIdChanged());
    EXPECT_FALSE(engine::SettingsStore::HasKey(UserIdChangeListener::LastDeviceIdKey));
}

// ---- Scene switching ------------------------------------------------------------------------

TEST_F(StartUpTest, LeavingTheFirstSceneForTheMapWaitsForItsReadyReportBehindTheSplash) {
    WinLevelsUpTo(2);
    // Switched off before the scene loads, so that the map's own component does not report ready
    // and the open change can be observed.
    g_autoReady = false;
    int loadingStarted = 0;
    // Subscribed before the first scene loads, so an event raised anywhere during the start would
    // be counted.
    HelperLocator::GetNotificationCenter().OnSceneLoadingStarted.Add([&](const std::string&, const std::string&) { ++loadingStarted; });
    host().LoadScene(LoadingScene::kName);
    ASSERT_TRUE(host().RunUntil([] { return engine::SceneManager::activeSceneName() == SceneManager::MapEngineScene; }, 600));
    // The map is already the active scene by now. The extra frames show that being active is not
    // enough to end the change or to trigger the first save.
    host().RunFrames(30);
    EXPECT_TRUE(SceneManager::IsSceneLoading()) << "the map has not reported ready";
    EXPECT_EQ(Overlay().state, TransitionState::InitialSplash);
    EXPECT_FALSE(HelperLocator::SessionDataHelper().IsFirstTimeSaveCalled);

    SceneLoading::SceneLoaded(true);
    ASSERT_TRUE(host().RunUntil([] { return !SceneManager::IsSceneLoading(); }, 120));
    EXPECT_EQ(Overlay().state, TransitionState::None);
    EXPECT_TRUE(HelperLocator::SessionDataHelper().IsFirstTimeSaveCalled);
    EXPECT_EQ(loadingStarted, 0) << "the splash transition raises no event";
}

TEST_F(StartUpTest, ALevelEnteredFromTheFirstSceneIsUncoveredWithoutItsReadyReport) {
    // The level never reports ready here; the change ends all the same.
    g_autoReady = false;
    // StartGame itself waits for the change to end, so its return without a failure already shows
    // that no ready report was needed. The map, in the test above, does wait for one.
    StartGame();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "GamePlay");
    EXPECT_EQ(Overlay().state, TransitionState::None);
    EXPECT_TRUE(HelperLocator::SessionDataHelper().IsFirstTimeSaveCalled);
}

TEST_F(StartUpTest, TheHintTransitionAnnouncesTheChangeAndWaitsForTheNewScene) {
    WinLevelsUpTo(2);
    StartGame();
    // Switched off only after the start, because the opening map needs its ready report for
    // StartGame to finish.
    g_autoReady = false;
    std::vector<std::string> announced;
    HelperLocator::GetNotificationCenter().OnSceneLoadingStarted.Add(
        [&](const std::string& from, const std::string& to) { announced.push_back(from + ">" + to); });
    bool done = false;
    const int startFrame = engine::Time::frameCount();
    SceneManager::LoadLevel(SceneName::GamePlay, nullptr, [&] { done = true; });
    // The switch updates its bookkeeping inside the call: loading is on and the old and current
    // names have moved before a single frame has run, while the engine's active scene changes only
    // later.
    EXPECT_TRUE(SceneManager::IsSceneLoading());
    EXPECT_EQ(SceneManager::OldSceneName(), SceneName::Map);

    // A request while the change runs is dropped: no context change, its completion never runs.
    auto other = std::make_shared<ApplicationContext>();
    other->Set(ApplicationContextKeys::LoadedLevel, 99);
    bool droppedDone = false;
    // Cleared so that the line logged by the accepted change above is not mistaken for one from
    // the dropped request.
    m_log->Clear();
    SceneManager::LoadLevel(SceneName::Map, other, [&] { droppedDone = true; });
    EXPECT_FALSE(SceneManager::CurrentApplicationContext().Contains(ApplicationContextKeys::LoadedLevel));
    EXPECT_FALSE(Logged("SCENE IS GOING TO CHANGE"));
    EXPECT_EQ(SceneManager::CurrentSceneName(), SceneName::GamePlay);

    // The overlay covers the screen for 0.2 s before the change is announced; its spinner
    // turns clockwise meanwhile.
    engine::Transform* spinner = Overlay().LoadingSpriteGO->transform();
    const float angle = spinner->localEulerAngles().z;
    const double clock = engine::Time::time();
    host().AdvanceSeconds(0.1);
    EXPECT_TRUE(announced.empty());
    // DeltaAngle takes the shorter way round, so passing 0 degrees does no harm. At 300 degrees a
    // second, 0.1 s is a turn of about 30 degrees, far below the 180 where the direction would
    // become ambiguous. The expected turn uses the time that really passed, not the nominal 0.1 s.
    const float turned = engine::Mathf::DeltaAngle(angle, spinner->localEulerAngles().z);
    EXPECT_NEAR(turned, -300.0f * float(engine::Time::time() - clock), 0.5f);
    ASSERT_TRUE(host().RunUntil([&] { return !announced.empty(); }, 60));
    EXPECT_EQ(announced, std::vector<std::string>{"NewMapScene>GamePlayScene"});
    // A lower bound on the cover time: at 60 frames a second 0.2 s would be 12 frames, so 10
    // leaves some room for rounding.
    EXPECT_GE(engine::Time::frameCount() - startFrame, 10);

    ASSERT_TRUE(host().RunUntil([] { return engine::SceneManager::activeSceneName() == "GamePlay"; }, 60));
    host().RunFrames(20);
    EXPECT_FALSE(done) << "waits for the level's ready report";
    SceneLoading::SceneLoaded(true);
    ASSERT_TRUE(host().RunUntil([&] { return done; }, 60));
    EXPECT_FALSE(droppedDone);
    EXPECT_FALSE(SceneManager::IsSceneLoading());
    EXPECT_EQ(Overlay().state, TransitionState::None);
    EXPECT_FALSE(Overlay().SceneLoadingGO->activeSelf());
    // A finished overlay is both switched off and moved to its parking position, and the two are
    // checked separately.
    EXPECT_FLOAT_EQ(Overlay().transform()->position().x, SceneLoading::ParkedAt);
}

TEST_F(StartUpTest, TheSaveProgressHintShowsOnlyAfterAWinForAnAdvancedUnconnectedPlayer) {
    WinLevelsUpTo(50);
    StartGame();
    std::vector<TransitionState> states;
    // The overlay has already chosen its state when the event is raised, so reading it here
    // records the transition used for each change.
    HelperLocator::GetNotificationCenter().OnSceneLoadingStarted.Add(
        [&](const std::string&, const std::string&) { states.push_back(Overlay().state); });
    // Makes one complete change and waits for its end, since a request made while another runs
    // would be dropped and leave the count short. The lambda returns nothing because a fatal
    // assertion needs a void function.
    auto change = [&](SceneName to, bool won) {
        auto context = std::make_shared<ApplicationContext>();
        context->Set(ApplicationContextKeys::SceneLoadingHintType, HintType::EndLevel);
        context->Set(ApplicationContextKeys::IsGameWon, won);
        SceneManager::LoadLevel(to, context);
        ASSERT_TRUE(host().RunUntil([] { return !SceneManager::IsSceneLoading(); }, 200));
    };
    // The player starts on the map, so even turns go to the level and odd turns back, and each one
    // is a real change. With a fair coin, 16 changes would all fall the same way about once in
    // 32768 runs.
    for (int i = 0; i < 16; ++i) change(i % 2 ? SceneName::Map : SceneName::GamePlay, true);
    const auto saveHints = std::count(states.begin(), states.end(), TransitionState::SaveYourProgress);
    const auto plain = std::count(states.begin(), states.end(), TransitionState::Brizo);
    // The two states must account for all the changes, so no third transition may appear after a
    // level ends.
    EXPECT_EQ(saveHints + plain, 16);
    EXPECT_GT(saveHints, 0);
    EXPECT_GT(plain, 0) << "a coin decides";

    // The subscription holds the vector by reference, so after clearing it the list fills again
    // with the losses only.
    states.clear();
    for (int i = 0; i < 8; ++i) change(i % 2 ? SceneName::Map : SceneName::GamePlay, false);
    EXPECT_EQ(std::count(states.begin(), states.end(), TransitionState::Brizo), 8) << "never after a loss";
}

TEST_F(StartUpTest, APreLevelHintShowsOneOfTheHintPicturesOrTheRotor) {
    WinLevelsUpTo(10);
    StartGame();
    std::vector<TransitionState> states;
    std::vector<std::string> pictures;
    HelperLocator::GetNotificationCenter().OnSceneLoadingStarted.Add([&](const std::string&, const std::string&) {
        states.push_back(Overlay().state);
        const auto& sprite = Overlay().HintSpriteGO->sprite();
        // Only the Hint state shows a picture; with the rotor, the sprite could be left over from
        // an earlier change.
        if (Overlay().state == TransitionState::Hint && sprite) pictures.push_back(sprite->name());
    });
    for (int i = 0; i < 12; ++i) {
        auto context = std::make_shared<ApplicationContext>();
        // Stored as a plain int, while the save hint test stores the enum itself; between them
        // both forms are used.
        context->Set(ApplicationContextKeys::SceneLoadingHintType, static_cast<int>(HintType::PreLevel));
        SceneManager::LoadLevel(i % 2 ? SceneName::Map : SceneName::GamePlay, context);
        ASSERT_TRUE(host().RunUntil([] { return !SceneManager::IsSceneLoading(); }, 200));
    }
    ASSERT_EQ(states.size(), 12u);
    for (TransitionState s : states) EXPECT_TRUE(s == TransitionState::Hint || s == TransitionState::RandomRotor);
    // rfind with position 0 looks only at the very start, so this checks the prefix.
    for (const std::string& p : pictures) EXPECT_EQ(p.rfind("Images/Transition/hint_", 0), 0u) << p;
    EXPECT_FALSE(Overlay().RotorHintScript->IsActive()) << "the rotor is put away after the change";
}

TEST_F(StartUpTest, TheProgressSplashStaysUpUntilTheChangeThatLeavesTheProgressScene) {
    WinLevelsUpTo(2);
    StartGame();
    bool done = false;
    SceneManager::LoadLevel(SceneName::RefreshingProgress, nullptr, [&] { done = true; });
    ASSERT_TRUE(host().RunUntil([&] { return done; }, 200));
    // The change is complete and its callback has run, yet the splash remains. Completion and
    // hiding the overlay are separate steps for this scene.
    EXPECT_EQ(Overlay().state, TransitionState::ProgressSplash);
    EXPECT_TRUE(Overlay().SplashImageLoader->RefreshingProgressGO->gameObject()->activeSelf());

    // Subscribed after the progress scene is reached, so only the change that leaves it can be
    // counted.
    int announced = 0;
    HelperLocator::GetNotificationCenter().OnSceneLoadingStarted.Add([&](const std::string&, const std::string&) { ++announced; });
    SceneManager::LoadLevel(SceneName::Map);
    ASSERT_TRUE(host().RunUntil([] { return !SceneManager::IsSceneLoading(); }, 200));
    EXPECT_EQ(Overlay().state, TransitionState::None);
    EXPECT_EQ(announced, 0) << "leaving the progress scene uses the splash again";
}

TEST_F(StartUpTest, TheMapWithoutItsPicturesOffersTheConnectionDialogUntilItIsReady) {
    // Takes the place of the fixture's map scene. Its object has a page loader but nothing that
    // reports ready, so although g_autoReady is on the change stays open until the test ends it.
    engine::SceneManager::RegisterScene(SceneManager::MapEngineScene, [] {
        engine::GameObject* go = engine::GameObject::Create("MapManager");
        go->setTag("MapManager");
        go->AddComponent<StandInMapPages>();
    });
    // Taken away before the start, so the overlay finds no network the first time it checks the
    // map's pictures.
    engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable);
    WinLevelsUpTo(2);
    host().LoadScene(LoadingScene::kName);
    ASSERT_TRUE(host().RunUntil([] { return engine::SceneManager::activeSceneName() == SceneManager::MapEngineScene; }, 600));
    SceneLoading& overlay = Overlay();
    SplashDialogManager& dialogs = *overlay.SplashDialogManager;
    host().RunFrames(6);
    ASSERT_TRUE(overlay.internetDialogShown()) << "no network and the page's pictures are missing";
    EXPECT_EQ(overlay.reason, InternetRequiredShowReason::NoConnection);
    EXPECT_EQ(overlay.pendingMapPage, 7);
    ASSERT_TRUE(dialogs.internetDialog);
    EXPECT_FLOAT_EQ(dialogs.internetDialog->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(dialogs.BlackBackground->activeSelf());
    EXPECT_FALSE(overlay.SplashImageLoader->LoadingGO->activeSelf()) << "the dialog stands in for the spinner";

    // The network comes back: the dialog goes and the map gets another ten seconds.
    engine::Application::setInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    host().RunFrames(2);
    EXPECT_FALSE(overlay.internetDialogShown());
    EXPECT_FALSE(dialogs.BlackBackground->activeSelf());
    // -1 means that no page is being waited for; the 7 from the page loader is dropped together
    // with the dialog.
    EXPECT_EQ(overlay.pendingMapPage, -1);
    // The ten seconds count from the return of the network. After 9 s the dialog must still be
    // hidden, and 1.5 s later, at about 10.5 s, it must be back.
    host().AdvanceSeconds(9.0);
    EXPECT_FALSE(overlay.internetDialogShown());
    host().AdvanceSeconds(1.5);
    EXPECT_TRUE(overlay.internetDialogShown()) << "a slow connection shows it after the deadline";
    // The pictures are still missing but the network is there, so the reason differs from the
    // first time.
    EXPECT_EQ(overlay.reason, InternetRequiredShowReason::PoorConnectionTimeout);
    EXPECT_TRUE(SceneManager::IsSceneLoading()) << "the dialog never cancels the change";

    // The ready report alone ends the change, even with the dialog open and the pictures still
    // missing; the dialog is then taken down with the overlay.
    SceneLoading::SceneLoaded(true);
    ASSERT_TRUE(host().RunUntil([] { return !SceneManager::IsSceneLoading(); }, 120));
    EXPECT_FALSE(overlay.internetDialogShown());
    EXPECT_FALSE(dialogs.internetDialog);
}

TEST_F(StartUpTest, AnUnknownSceneIsRefusedAndTheCurrentOneStays) {
    WinLevelsUpTo(2);
    StartGame();
    // No scene is registered for this name. The refusal has to come before the bookkeeping moves,
    // otherwise the current name would no longer be the map.
    SceneManager::LoadLevel(SceneName::ForcedUpdate);
    EXPECT_FALSE(SceneManager::IsSceneLoading());
    EXPECT_EQ(SceneManager::CurrentSceneName(), SceneName::Map);
    EXPECT_TRUE(Logged("is not part of this build"));
}

TEST_F(StartUpTest, EverySceneHasItsName) {
    // These are the names used in the scene events, as in "NewMapScene>GamePlayScene", and they
    // differ from the engine's scene names such as "GamePlay". None and the value 42 share the
    // fallback name "MapScene", which is not the name of the Map scene.
    const std::vector<std::pair<SceneName, std::string>> names = {
        {SceneName::GamePlay, "GamePlayScene"},          {SceneName::Map, "NewMapScene"},
        {SceneName::Loader, "LoaderScene"},              {SceneName::OnlineLoader, "OnlineLoaderScene"},
        {SceneName::InitialLoading, "LoadingScreenScene"}, {SceneName::ForcedUpdate, "ForceUpdate"},
        {SceneName::ForcedRestart, "ForceRestart"},      {SceneName::RefreshingProgress, "RefreshingProgress"},
        {SceneName::MarketingLoaderScene, "MarketingLoaderScene"}, {SceneName::None, "MapScene"},
        {static_cast<SceneName>(42), "MapScene"}};
    for (const auto& [scene, name] : names) EXPECT_EQ(SceneManager::GetSceneName(scene), name);
}

}  // namespace
}  // namespace app_shell_test
