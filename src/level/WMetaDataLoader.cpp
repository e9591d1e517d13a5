/*
 * Brings a level from its files into the running scene: it reads and checks the files, charges the
 * chosen boosters, adjusts the balanced level, and builds the path objects, background and
 * decorations. Awake drives it all through LoadLevelScene, where SetUpLevel must succeed before
 * LoadPaths, because the second uses the elements and sampled paths the first leaves in m_elements
 * and m_paths. The adjusted level lives in WMain's currentLevel, which the later steps read
 * instead of the file. A failure sets loadFailed, and Awake then skips the camera, the music and
 * the start events. Camera, music and the final loading step run later through Invoke.
 */
#include "level/WMetaDataLoader.h"

#include <algorithm>
#include <cmath>

#include "app/HelperLocator.h"
#include "app/PindleGame.h"
#include "app/SceneManager.h"
#include "backend/SalesData.h"
#include "core/LogManager.h"
#include "core/RandomExtension.h"
#include "core/audio/AudioManager.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "level/LevelLinks.h"
#include "level/WBall.h"
#include "level/WBallPool.h"
#include "level/WChainOfChains.h"
#include "level/WEndLevel.h"
#include "level/WGameSettings.h"
#include "level/WLevelBalanceSystem.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WPathHole.h"
#include "level/WShooter.h"
#include "level_features/SpecialBallScheduler.h"
#include "level_features/WHUD.h"
#include "level_features/WVaduvor.h"

namespace tamrik {

// Clears what the previous level left before loading: the failure text, the ball pools and the
// ball id counter, so ids count from 0 again. Everything after LoadLevelScene assumes a level that
// was set up.
void WMetaDataLoader::Awake() {
    WMetaData::levelPlayedinSession = true;
    WMetaData::levelLoadFailure.clear();
    WEndLevel::Initialize();
    if (WBallPool* pool = WBallPool::InstancePath()) pool->Clear();
    if (WBallPool* pool = WBallPool::InstanceShooter()) pool->Clear();
    WBallPool::DropPools();
    WBall::idCounter = 0;
    LoadLevelScene();
    // A level that could not be set up never started: no music, and no start for the events.
    if (loadFailed) return;
    Invoke("DelaySetMainCamera", [] { SetMainCamera(); }, 1.0f);
    // Reset before the call is scheduled, because StartLevelMusic does nothing while the flag is
    // set.
    musicStarted = false;
    Invoke("DelayStartMusic", [this] { StartLevelMusic(); }, 1.92f);
    PindleGame::instance().StartLevel(std::to_string(WMetaData::currentLevel));
    LevelLinks::Meta().LevelStarted();
    bool replay = false;
    if (WMetaData::currentLevel == 2340) {
        LevelHelper::Instance().GetLevelEntity(2340);
        replay = true;
    }
    HelperLocator::GetNotificationCenter().TriggerLevelStarted(LevelProgressType::Default, WMetaData::currentLevel, replay);
    LevelLinks::Meta().LeagueLevelStarted();
}

// Does not stop the caller: each caller must return false right after it, so that LoadLevelScene
// goes no further and Awake sees loadFailed. The reason is also stored in
// WMetaData::levelLoadFailure, where it stays readable after this loader has gone, until the next
// Awake or a reset of the statics.
void WMetaDataLoader::FailLoading(const std::string& what) {
    loadFailed = true;
    WMetaData::levelLoadFailure = what;
    HelperLocator::GetCrashReportHelper().RecordCustomException("WMetaData", what, "");
    LogManager::Error(LogTags::LevelLoader, "Level {0} cannot be played: {1}", WMetaData::currentLevel, what);
    SceneManager::LeaveLoadingSceneFor(SceneName::Map);
}

void WMetaDataLoader::LoadLevelScene() {
    // The short circuit matters: LoadPaths would otherwise run without elements and report a
    // second failure over the first.
    if (!SetUpLevel() || !LoadPaths()) return;
    LoadBackground();
    LoadPathAddons();
    PrepareShooterColours();
    Invoke("FinishLoading", [this] { FinishLoading(); }, 0.02f);
}

// Scheduled only after a successful load, so a failed one does not set GamePlayLoaded. The quarter
// turn applies to the whole decoration root, which turns the groups LoadAddons hung under it in
// one go.
void WMetaDataLoader::FinishLoading() {
    if (newAddonRoot) newAddonRoot->setLocalEulerAngles({0.0f, 0.0f, -90.0f});
    WMetaData::GamePlayLoaded = true;
}

// Works in a fixed order: read and check the files, spend boosters, balance, apply league and boss
// changes, cap the speed, then derive timetables, HUD time, the run matrix and speeds. The derived
// values are computed once from the level as it stands at that point, so a change to the level
// made after them would not reach them.
bool WMetaDataLoader::SetUpLevel() {
    // Done first because the level file and the chapter table are both looked up by this number.
    if (WMetaData::currentLevel == 0) WMetaData::currentLevel = 1;
    WMain* main = WMain::Instance();
    if (!main) {
        FailLoading("the scene has no level loop");
        return false;
    }

    // The level's files are read before anything is spent on it: a level that cannot start
    // costs the player nothing.
    std::optional<WLevel> file = WLevel::LoadLevel(WMetaData::currentLevel);
    if (!file) {
        FailLoading("its level file is missing or cannot be played");
        return false;
    }
    // This check also reads the chapter into the level table when needed, so GetCurrentLevelType
    // below finds an entry with a type from 1 to 4.
    if (const std::string problem = WMetaData::LevelDataProblem(WMetaData::currentLevel); !problem.empty()) {
        FailLoading(problem);
        return false;
    }
    m_elements = WMetaData::LoadLevelElements(file->pathIndex);
    // The loader holds its own share of the sampled paths, so they stay alive even if WMetaData
    // drops them from its kept list.
    if (m_elements) m_paths = WMetaData::LevelPaths(file->pathIndex, *m_elements);
    if (!m_elements || !m_paths) {
        FailLoading("its path file is missing or cannot be played");
        return false;
    }

    // Boosters chosen before the level: each is spent from the inventory. One the player no
    // longer holds is dropped from the list, so it neither counts as used nor reaches the level.
    std::vector<InventoryItemType> spent;
    // Each list element is spent separately, so a type chosen twice takes two spends. The use is
    // reported only after the spend succeeded.
    for (InventoryItemType type : WMetaData::SelectedInGameBoosters) {
        if (!InventoryHelper::Instance().SpendItemIfPossible(type, 1, true)) {
            LogManager::Warning(LogTags::LevelLoader, "Booster {0} is no longer held; the level starts without it",
                                InventoryItemTypeName(type));
            continue;
        }
        PindleGame::instance().UMUse(InventoryItemTypeName(type), 1, SalesData::GetBoosterPackage(type).UnitPrice());
        spent.push_back(type);
    }
    WMetaData::SelectedInGameBoosters = spent;
    // Added after the spending loop, so these start items are not charged to the inventory here.
    for (InventoryItemType item : LevelLinks::Meta().StartItems()) WMetaData::SelectedInGameBoosters.push_back(item);

    // The record is moved in: its power-up table cannot be copied over another.
    main->currentLevel = std::move(WLevelBalanceSystem::GetBalancedLevel(*file));
    WLevel& level = main->currentLevel;

    if (WMetaData::levelProgressType == LevelProgressType::League) {
        if (const std::optional<LeagueLevel> league = LevelLinks::Meta().League()) {
            level.speedOfBallInPath += league->MoveCount;
            // A timed level gets the extra amount as time; an untimed one gets it as insertion
            // time instead.
            if (level.timeToCompleteLevel > 0.0f) level.timeToCompleteLevel += static_cast<float>(league->BallCount);
            else level.timeForInsertingBalls += league->BallCount;
            const int s = league->StageNumber;
            if (s >= 0) {
                // The added share grows by 8 a stage, and the sum stops at 20: an average of 9 at
                // stage 2 would be 25 and becomes 20. Even levels raise the pearl average while it
                // is below 10; odd levels, and even ones already at 10 or more, raise the gummy
                // average under the same limit.
                const float add = static_cast<float>(8 * s);
                if (WMetaData::currentLevel % 2 == 0 && level.pearlAverageShow < 10.0f)
                    level.pearlAverageShow = std::min(level.pearlAverageShow + add, 20.0f);
                else if (level.gummyAverageShow < 10.0f)
                    level.gummyAverageShow = std::min(level.gummyAverageShow + add, 20.0f);
                // Only odd levels without a snowball setting of their own (a negative average) and
                // without freeze percentages get one. Stage 0 gives 10, stage 9 gives 19, and
                // stage 10 onwards gives 20.
                if (WMetaData::currentLevel % 2 != 0 && level.SnowBallHoleAverage < 0.0f &&
                    (!level.freezeAveragePercents || level.freezeAveragePercents->empty())) {
                    level.SnowBallHoleAverage = s < 10 ? static_cast<float>(s + 10) : 20.0f;
                    level.SnowBallHoleLevel = 2;
                }
                level.speedOfBallInPath += 1;
            }
        }
    }
    // The increase is strongest on early levels and fades out: from level 300 on it stays as it
    // was. The booster factor below multiplies on top, so level 50 with the booster ends at 1.6 *
    // 1.2 = 1.92 times its value.
    if (WMetaData::GetCurrentLevelType() == LevelType::VADUVOR) {
        const int n = WMetaData::currentLevel;
        if (n >= 1 && n <= 99) level.chakraSpeedIncrease *= 1.6f;
        else if (n >= 100 && n <= 199) level.chakraSpeedIncrease *= 1.4f;
        else if (n >= 200 && n <= 299) level.chakraSpeedIncrease *= 1.2f;
    }
    // The cap comes after the league additions and before SetSpeed, so no speed derived there
    // starts from more than 23.
    if (level.speedOfBallInPath >= 23) level.speedOfBallInPath = 23;
    if (WMetaData::HasWatchAdsBooster1) level.chakraSpeedIncrease *= 1.2f;

    // The special balls' timetables from the level as it now stands; the start bombs and rockets
    // the level carries are the ones chosen (so the list is emptied only at the end).
    SpecialBallScheduler::InitAverageShow();

    if (WHUD* hud = WHUD::instance()) {
        // Taken after the league change, so both HUD values include any added time.
        hud->tempTimeInLevel = level.timeToCompleteLevel;
        hud->maxAmount = level.timeToCompleteLevel;
    }
    WMain::PopupTimeIsUpShown = false;
    main->dragonFlyLeftToCollect = level.dragonflyToCollect;
    main->dragonflyEntered = 0;
    WLevel::FixSpeedUpParams(level);
    // A level without a run list gets {1}, which makes a single row holding {1, 0}.
    BuildRandomMatrix(level.randomesFactorForBallsInPath ? *level.randomesFactorForBallsInPath : std::vector<int>{1});
    SetSpeed(false);
    WMetaData::SelectedInGameBoosters.clear();
    return true;
}

// Derives WMain's speeds from the level's ball speed; the argument has no effect. Integer division
// and the cast drop fractions: a speed of 20 gives 20 forward, -33 backward (33.33 cut), 10 slow,
// 300 at the start, 440 sped up, 240 at the end and 12 for both combo values. Without a level
// loop, or with a speed of 0, fixed values are used.
void WMetaDataLoader::SetSpeed(bool) {
    WMain* main = WMain::Instance();
    const int s = main ? main->currentLevel.speedOfBallInPath : 0;
    if (s != 0) {
        WMain::ForwardSpeed = s;
        WMain::BackwardSpeed = -static_cast<int>(static_cast<float>(s) * 5.0f / 3.0f);
        WMain::SlowSpeed = s / 2;
        WMain::StartGameSpeed = 15 * s;
        WMain::SpeedUpSpeed = 22 * s;
        WMain::EndGameSpeed = 12 * s;
        // The division comes first, so the result moves in steps of 2 for every 3 of speed: 18 to
        // 20 give 12, 21 to 23 give 14.
        WMain::NoComboIncrease = (s / 3) * 2;
        WMain::ComboBackwardDecreaseSpeed = (s / 3) * 2;
    } else {
        WMain::ForwardSpeed = 30;
        WMain::BackwardSpeed = -45;
        WMain::SlowSpeed = 15;
        WMain::StartGameSpeed = 500;
        WMain::SpeedUpSpeed = 500;
        WMain::EndGameSpeed = 375;
        WMain::NoComboIncrease = 20;
        WMain::ComboBackwardDecreaseSpeed = 20;
    }
    // These two do not scale with the level's speed.
    WMain::RewindSpeed = -160;
    WMain::ComboBackwardMinSpeed = -275;
}

// Turns a list of run lengths into one row per length: column 0 counts how often the length
// occurs, column 1 counts the entries with a greater length. For {1, 1, 2, 3} the rows are {2, 2},
// {1, 1} and {1, 0}. The last factor sets the number of rows, so the list is expected to end with
// its largest value; a greater one earlier is skipped.
void WMetaDataLoader::BuildRandomMatrix(const std::vector<int>& factors) {
    WMain* main = WMain::Instance();
    if (!main) return;
    // The level reader refuses run lists that do not fit; keep to the rows that exist anyway.
    const int length = factors.empty() ? 1 : std::max(1, factors.back());
    main->matrixLength = length;
    main->randMatrix.assign(static_cast<size_t>(length), std::vector<int>(2, 0));
    for (int v : factors)
        if (v >= 1 && v <= length) main->randMatrix[static_cast<size_t>(v - 1)][0] += 1;
    int running = 0;
    // Runs from the longest length down, storing the total before adding its own count, so a row
    // leaves itself out of column 1.
    for (int r = length - 1; r >= 0; --r) {
        main->randMatrix[static_cast<size_t>(r)][1] = running;
        running += main->randMatrix[static_cast<size_t>(r)][0];
    }
}

void WMetaDataLoader::PrepareShooterColours() {
    WMain* main = WMain::Instance();
    WShooter* shooter = WShooter::instance();
    if (!main || !shooter) return;
    // The shooter's list is shuffled apart from the level's, whose order GetRandomBallForPath
    // depends on through its remembered index.
    shooter->typeOfballsLeft = main->currentLevel.typeOfballs ? *main->currentLevel.typeOfballs : std::vector<WBallType>{};
    Random fresh;
    RandomExtension::Shuffle(fresh, shooter->typeOfballsLeft);
}

// Builds one WLevelPath object for each path of the file and gives it the samples and crossings
// from m_paths. The two lists are matched by index, which is why their sizes must agree.
bool WMetaDataLoader::LoadPaths() {
    WMain* main = WMain::Instance();
    std::optional<LevelElements>& elements = m_elements;
    if (!elements || !m_paths || m_paths->size() != elements->paths.size()) {
        FailLoading("its path file is missing or cannot be played");
        return false;
    }
    if (WShooter* shooter = WShooter::instance()) shooter->SetShooterPositions(elements->shooterPositions);
    WMetaData::shooterCordinates.clear();
    for (const auto& p : elements->shooterPositions) WMetaData::shooterCordinates.push_back(WMetaData::ShooterPlaceToWorld(p));
    WMetaData::flowerCordinates.clear();
    for (const auto& p : elements->flowerCoordinates) WMetaData::flowerCordinates.push_back(WMetaData::FlowerPlaceToWorld(p));

    // Sized in full before the loop so that each path can be stored at its own index.
    main->levelPaths.assign(elements->paths.size(), nullptr);
    engine::Transform* parent = main->BackgroundRoot ? main->BackgroundRoot->parent() : nullptr;
    for (size_t i = 0; i < elements->paths.size(); ++i) {
        engine::GameObject* obj =
            levelPathTemplate ? engine::Instantiate(*levelPathTemplate, parent) : engine::GameObject::Create("", parent);
        obj->setName("LevelPath" + std::to_string(i + 1));
        obj->transform()->setPosition(engine::Vector3::zero());
        WLevelPath* path = obj->GetComponent<WLevelPath>();
        if (!path) path = obj->AddComponent<WLevelPath>();
        main->levelPaths[i] = path;
        const WMetaData::LevelPath& sampled = (*m_paths)[i];
        // The samples must be assigned before the hole loops below, which place the holes from
        // this array.
        path->pathCordinatesArray = sampled.samples;
        path->pathCrossesBackward = sampled.crossings.later;
        path->pathCrosses = sampled.crossings.earlier;
        // The holes were placed when the path object was made, before it had its samples.
        for (WPathHole* hole : obj->GetComponentsInChildren<WPathHole>(true)) {
            hole->levelPath = path;
            hole->PlaceOnPath(path->pathCordinatesArray);
            path->pathHole = hole;
        }
        for (VyxPathStartHole* hole : obj->GetComponentsInChildren<VyxPathStartHole>(true)) {
            hole->levelPath = path;
            hole->PlaceOnPath(path->pathCordinatesArray);
        }
        // Runs once for each path, so a level with two paths asks for 200 path balls and 20
        // shooter balls.
        WBallPool::InstancePath()->InstantiateNewDeadBalls(100);
        WBallPool::InstanceShooter()->InstantiateNewDeadBalls(10);
    }
    // The boss stands from the path file's stand places and the level's boss settings.
    const WLevel& level = main->currentLevel;
    WVaduvor::LoadData(elements->vaduvorCoordinates, level.vaduvorPositionUsed, level.vaduvorHealth,
                       level.vaduvorJumpTime, level.vaduvorJumpOnEveryHit);
    return true;
}

void WMetaDataLoader::LoadBackground() {
    WMain* main = WMain::Instance();
    // Backgrounds repeat in fives: index 5 gives 5, 6 gives 1 and 7 gives 2.
    const int index = ((main->currentLevel.backgroundIndex - 1) % 5) + 1;
    engine::SpritePtr sprite = engine::Sprites::TryLoad("GameData/GameBackground/Background" + std::to_string(index));
    if (sprite && gameBackground) gameBackground->setSprite(sprite);
    const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(std::max(1, engine::Screen::height()));
    // Only views outside the range from 9:16 to 16:9 are rescaled. A portrait view with an aspect
    // of 0.5 gives 2 / 1.778, about 1.125, so the picture grows to cover the extra height.
    if ((aspect > 1.7777778f || aspect < 0.5625f) && gameBackground) {
        const float q = (1.0f / aspect) / 1.778f;
        gameBackground->transform()->setLocalScale({q, q, 1.0f});
    }
}

void WMetaDataLoader::LoadPathAddons() {
    WMain* main = WMain::Instance();
    LoadAddons(main->currentLevel.backgroundIndex, main->currentLevel.pathIndex);
}

// Decorations are optional: a missing file, no entry for the path or an empty entry leaves the
// level without them and does not fail the load. Places are local to the group under newAddonRoot,
// which FinishLoading turns later.
void WMetaDataLoader::LoadAddons(int background, int path) {
    const std::shared_ptr<const VyxPathsAddonsDataList> data = WMetaData::SharedAddonsData(background, useBridges);
    if (!data) return;
    const VyxLevelAddonsDataList* entry = data->FindPath(path);
    if (!entry || entry->adns.empty()) return;
    engine::GameObject* group =
        engine::GameObject::Create(std::to_string(path) + "_" + std::to_string(background) + "pathAddons", newAddonRoot);
    for (size_t j = 0; j < entry->adns.size(); ++j) {
        const VyxLevelAddonsData& d = entry->adns[j];
        engine::GameObject* obj = engine::GameObject::Create(std::to_string(j), group->transform());
        obj->transform()->setLocalPosition(d.position.ToVector3());
        obj->transform()->setLocalScale(d.scale.ToVector3());
        obj->transform()->setLocalEulerAngles(d.rotation.ToVector3());
        const std::string sprite = useBridges ? "GameData/BridgesImage/" + d.name
                                              : "GameData/AddonsImage/Chapter" + std::to_string(background) + "/" + d.name;
        // A picture that cannot be loaded leaves its placed object without a renderer, and the
        // remaining decorations still follow.
        if (engine::SpritePtr s = engine::Sprites::TryLoad(sprite)) {
            auto* sr = obj->AddComponent<engine::SpriteRenderer>();
            sr->setSprite(s);
            sr->setSortingLayerName(d.layer);
            sr->setSortingOrder(d.order);
        }
    }
}

void WMetaDataLoader::TurnAddonRoot() {
    if (addonRoot) addonRoot->setLocalEulerAngles({0.0f, 0.0f, -90.0f});
}

// Runs its body once per Awake, so a call made before the delayed one does not advance the song
// counter twice.
void WMetaDataLoader::StartLevelMusic() {
    if (musicStarted) return;
    musicStarted = true;
    AudioManager::IncreaseSongCounter();
    AudioManager::PlaySong();
}

void WMetaDataLoader::SetMainCamera() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    LogManager::Debug(LogTags::Common, "SetMainCamera\nScreen.width: {0}, Screen.height: {1}", w, h);
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // Projects the top right corner of the screen. Its absolute coordinates are half the view's
    // size only while the camera is centred on the world origin. Without a main camera the earlier
    // sizes stay.
    const engine::Vector3 p = camera->ScreenToWorldPoint({static_cast<float>(w), static_cast<float>(h), 0.0f});
    WMetaData::ScreenWorldWidth = std::fabs(p.x);
    WMetaData::ScreenWorldHeight = std::fabs(p.y);
    LogManager::Debug(LogTags::Common, "SetMainCamera1 - ScreenWorldWidth: {0}, ScreenWorldHeight: {1}",
                      WMetaData::ScreenWorldWidth, WMetaData::ScreenWorldHeight);
}

// Gives the colour of the next path ball. A positive runLeft repeats the last colour and counts
// down: with 2 left, two calls repeat and the third draws anew. A draw leaves runLeft at -1, so
// calls keep drawing until it is set above 0 again. No colours at all gives red.
WBallType WMetaDataLoader::GetRandomBallForPath() {
    WMain* main = WMain::Instance();
    // The conditional yields a temporary that the reference keeps alive, so each call works on a
    // copy of the list.
    const auto& colours = main && main->currentLevel.typeOfballs ? *main->currentLevel.typeOfballs : std::vector<WBallType>{};
    if (colours.empty()) return WBallType::red;
    if (runLeft <= 0) {
        runLeft = -1;
        // With one colour there is no other to draw: the one colour repeats.
        if (colours.size() > 1) {
            Random draw;
            // Redraws until the colour differs from the last one, so two draws in a row never give
            // the same index. The loop can end because the list holds at least two entries here.
            int index = lastColourIndex;
            while (index == lastColourIndex) index = draw.Next(0, static_cast<int>(colours.size()));
            lastColourIndex = index;
        } else {
            lastColourIndex = 0;
        }
    } else {
        runLeft -= 1;
    }
    // The clamp covers a remembered index that does not fit the current list, for example when a
    // run continues before any draw was made from it.
    return colours[static_cast<size_t>(std::clamp(lastColourIndex, 0, static_cast<int>(colours.size()) - 1))];
}

}  // namespace tamrik
