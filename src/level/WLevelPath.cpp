/*
 * Feeds balls into the start of a path and settles what each one is. ControlInsertingBalls gets an
 * index from GetPositionOfBallToInsert and, unless it is negative, passes it to
 * CreateNewBallInPath. That method takes the colour from the predefined list, the reversed balls
 * or PickNextBallType, in that order, places the ball and offers it to the special kinds. When no
 * insertion is due, RefreshShooterColours fits the shooter to the plain colours still on the
 * paths. The run state (currentStateBallInserting, runType, runColourIndex) carries over from one
 * ball to the next. The hole's face runs apart from all this, from FixedUpdate.
 */
#include "level/WLevelPath.h"

#include <algorithm>

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "level/WBall.h"
#include "level/WBallPool.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level/WEndLevel.h"
#include "level/WGameSettings.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WPathHole.h"
#include "level/WShooter.h"
#include "level/WTextureResources.h"
#include "level_features/VyxBallStartBomb.h"
#include "level_features/VyxBallStartRocket.h"
#include "level_features/WDragonfly.h"
#include "level_features/WFirefly.h"
#include "level_features/WFireworkBall.h"
#include "level_features/WFrozen.h"
#include "level_features/WGemBall.h"
#include "level_features/WGummy.h"
#include "level_features/WLavaBall.h"
#include "level_features/WMine.h"
#include "level_features/WPearl.h"
#include "level_features/WSkull.h"
#include "level_features/WStoneBall.h"
#include "level_features/WSwapColor.h"

namespace tamrik {

namespace {
constexpr int64_t kSecond = 1000000;

// Returns a reference, so the static empty list stands in when there is no WMain or the level has
// no colour list; callers need only test for empty.
const std::vector<WBallType>& LevelColours() {
    static const std::vector<WBallType> none;
    WMain* main = WMain::Instance();
    if (!main || !main->currentLevel.typeOfballs) return none;
    return *main->currentLevel.typeOfballs;
}

bool IsLevelColour(WBallType type) {
    const auto& colours = LevelColours();
    return std::find(colours.begin(), colours.end(), type) != colours.end();
}

// Makes a graphic of a special ball under the ball.
engine::GameObject* AddGraphic(WBall* ball, const engine::Template* tmpl, engine::Vector3 local) {
    if (!tmpl) return nullptr;
    engine::GameObject* obj = engine::Instantiate(*tmpl, ball->transform());
    obj->transform()->setLocalPosition(local);
    return obj;
}

// A mine, start rocket or start bomb: its kind, its graphic, and the graphic's piece told it
// is not being removed.
template <typename Piece>
void DressSpecial(WBall* ball, WBallType type, const engine::Template* graphic) {
    // The special type replaces the colour chosen earlier, and the rolling texture is hidden so
    // that the new graphic shows in its place. Without a graphic template the ball still becomes
    // the special type.
    ball->IsSpecialEffectAttached = true;
    ball->type = type;
    if (ball->ballRollTexture) ball->ballRollTexture->SetActive(false);
    if (engine::GameObject* obj = AddGraphic(ball, graphic, {0, 0, 0}))
        if (auto* piece = obj->GetComponent<Piece>()) piece->isDestory = false;
}
}  // namespace

void WLevelPath::ResetStatics() {
    hasReversedBalls = false;
    createdBallIsPredefined = false;
}

// ---- Entry ---------------------------------------------------------------------------------

void WLevelPath::ControlInsertingBalls(bool mayRefreshShooter) {
    // Waiting reversed balls enter even after the level has stopped inserting. While balls are due
    // but the index is negative, the tick ends without a shooter refresh, so the shooter does not
    // lose a colour merely because none of it is on a path yet.
    if (!reversedBalls.empty() || WEndLevel::CheckIfShouldInsertBalls()) {
        const int index = GetPositionOfBallToInsert();
        if (index >= 0) CreateNewBallInPath(index);
        return;
    }
    if (mayRefreshShooter) RefreshShooterColours();
}

// The index must not be negative: it becomes an unsigned subscript further down, where only the
// upper end is clamped.
WBall* WLevelPath::CreateNewBallInPath(int index) {
    WMain* main = WMain::Instance();
    WBallPool* pool = WBallPool::InstancePath();
    WBall* ball = pool ? pool->Remove() : nullptr;
    if (!main || !ball || pathCordinatesArray.empty()) return nullptr;
    if (!chainOfAllBalls) chainOfAllBalls = WChainOfChains::Make(this);

    // The type `any` means "not chosen yet": the steps below fill in a colour only while it still
    // stands.
    ball->type = WBallType::any;
    main->ballsCreated += 1;
    createdBallIsPredefined = false;
    bool forcedFirefly = false;

    // The front entry is used up even when the level does not allow it. The ball then stays `any`
    // and gets its colour below, yet createdBallIsPredefined remains true.
    if (predefinedFirstEnteringBallsForThisLevel && !predefinedFirstEnteringBallsForThisLevel->empty()) {
        createdBallIsPredefined = true;
        const WBallType t = predefinedFirstEnteringBallsForThisLevel->front();
        predefinedFirstEnteringBallsForThisLevel->erase(predefinedFirstEnteringBallsForThisLevel->begin());
        if ((ToInt(t) <= 20 && IsLevelColour(t)) || (ToInt(t) > 20 && IsSpecialTypeInLevel(t))) ball->type = t;
    }
    // A firefly is a plain ball carrying an extra, not a colour. The type goes back to `any` so
    // that a colour is still picked, and the flag asks WFirefly for the firefly later.
    if (ball->type == WBallType::firefly_ball) {
        ball->type = WBallType::any;
        forcedFirefly = true;
    }
    // If a predefined type was already taken, the reversed ball stays on the stack for a later
    // insertion, though the flag is set all the same.
    if (!reversedBalls.empty()) {
        hasReversedBalls = true;
        if (ball->type == WBallType::any) {
            WBallType t = reversedBalls.back();
            reversedBalls.pop_back();
            // Values 11 to 16 stand for colours 1 to 6 with a firefly: 13 comes back as colour 3
            // and forces a firefly. Values above 20 return as what UnspecialType makes of them,
            // and may then become special again below.
            if (ToInt(t) >= 11 && ToInt(t) <= 16) {
                t = ToBallType(ToInt(t) - 10);
                forcedFirefly = true;
            } else if (ToInt(t) > 20) {
                t = WBall::UnspecialType(t);
            }
            ball->type = t;
        }
    } else {
        hasReversedBalls = false;
        if (ball->type == WBallType::any) ball->type = PickNextBallType();
    }
    ball->SetBallTexture(ball->type);

    const int size = WMain::GetBallSizeInPath();
    // The index is already one ball size behind the first ball, so this means a gap of at least
    // two sizes. With a size of 30, a first ball at 40 gives index 10 and the new ball joins its
    // chain; one at 75 gives 45, so a new chain starts at 0.
    if (index >= size) {
        // The first ball is far from the start: a new chain begins here.
        chainOfAllBalls->AddFirst(WChain::Make(chainOfAllBalls.get()));
        WMain::GF(WMain::GameFlow::FORWARD);
        index = 0;
    }
    chainOfAllBalls->AddFirst(ball);

    ball->ballState = WBall::BallState::INPATH;
    const auto& s = pathCordinatesArray[static_cast<size_t>(std::min<int>(index, int(pathCordinatesArray.size()) - 1))];
    ball->transform()->setPosition({s[0], s[1], -3.0f});
    ball->positionInPath = index;
    // The ball comes from a pool, so its frozen and gummy state is set here, before WFrozen and
    // WGummy at the end of the list may change it.
    ball->frozen = 0;
    ball->SetFrozenSprite();
    ball->gummy = false;
    ball->gummyInPath = true;
    ball->SetGummySprite(false);

    // The special kinds are offered the ball in this order; the first that takes it ends it.
    const WTextureResources& res = WTextureResources::Current();
    if (WDragonfly::AddDragonifySprite(ball)) return ball;
    if (WFirefly::AddFireifySprite(ball, forcedFirefly)) {
        ball->fireflySprite = AddGraphic(ball, res.fireflyBallGraphic, {0, 0, -0.01f});
        return ball;
    }
    if (WMine::AddMineSprite(ball)) {
        DressSpecial<WMine>(ball, WBallType::mine_ball, res.mineGraphic);
        return ball;
    }
    if (VyxBallStartRocket::AddStartRocketSprite(ball)) {
        DressSpecial<VyxBallStartRocket>(ball, WBallType::ball_startRocket, res.startRocketGraphic);
        return ball;
    }
    if (VyxBallStartBomb::AddStartBombSprite(ball)) {
        DressSpecial<VyxBallStartBomb>(ball, WBallType::ball_startBomb, res.startBombGraphic);
        return ball;
    }
    if (WSkull::AddSkullSprite(ball)) return ball;
    if (WPearl::AddPearlSprite(ball)) return ball;
    if (WGemBall::AddGemSprite(ball)) return ball;
    if (WStoneBall::AddStoneSprite(ball)) return ball;
    if (WFireworkBall::AddFireworkSprite(ball)) return ball;
    if (WLavaBall::AddLavaSprite(ball)) return ball;
    if (WFrozen::AddFrozenSprite(ball)) return ball;
    if (WGummy::AddGummySprite(ball)) return ball;
    if (WSwapColor::SetSwapThisNewBall(ball)) ball->swapColorRoot = AddGraphic(ball, res.swapBallGraphic, {0, 0, 0});
    return ball;
}

WBallType WLevelPath::PickNextBallType() {
    // Drawn before any branch, so each ball takes exactly one NextDouble, whether or not a run is
    // open.
    const double r = random->NextDouble();
    WMain* main = WMain::Instance();
    const int s = currentStateBallInserting;
    // The state is the length of the current run, 0 before the first ball. A run that has reached
    // matrixLength always ends.
    if (main && s > 0 && s != main->matrixLength && s <= static_cast<int>(main->randMatrix.size())) {
        const auto& row = main->randMatrix[static_cast<size_t>(s - 1)];
        const double a = row.size() > 0 ? row[0] : 0, b = row.size() > 1 ? row[1] : 0;
        // The row for length s weighs ending (a) against going on (b). With a = 1 and b = 3 the
        // limit is 0.25: a draw of 0.6 repeats runType, and 0.1 starts a new run. The sum test
        // prevents a division by zero.
        if (a + b > 0 && r >= a / (a + b)) {
            currentStateBallInserting += 1;
            return runType;
        }
    }
    // A new run, always of another colour.
    const auto& colours = LevelColours();
    const int n = static_cast<int>(colours.size());
    if (n == 0) {
        LogManager::Error(LogTags::Level, "The level has no ball colours; red balls enter");
        currentStateBallInserting = 1;
        runColourIndex = 0;
        runType = WBallType::red;
        return runType;
    }
    int index = 0;
    if (n > 1) {
        const int k = random->Next(n - 1);
        // Skips the previous colour without drawing again. With four colours and a previous index
        // of 1, k = 0, 1, 2 gives 0, 2, 3. As runColourIndex starts at 0, the first run does not
        // take the first colour either.
        index = k + (k >= runColourIndex ? 1 : 0);
    }
    // With a single colour every run repeats it.
    currentStateBallInserting = 1;
    runColourIndex = index;
    runType = colours[static_cast<size_t>(index)];
    return runType;
}

void WLevelPath::RefreshShooterColours() {
    WShooter* shooter = WShooter::instance();
    if (!shooter || (!shooter->currentBallToShoot && !shooter->nextBallToShoot)) return;
    std::vector<WBallType> left;
    if (WMain* main = WMain::Instance()) {
        for (WLevelPath* path : main->levelPaths) {
            if (!path || !path->chainOfAllBalls) continue;
            for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) {
                if (!cn->Value) continue;
                for (auto* bn = cn->Value->First(); bn; bn = bn->Next()) {
                    const WBallType t = bn->Value->type;
                    // Only types up to 6 count as colours left, so a special ball on the path does
                    // not keep a colour in the shooter.
                    if (ToInt(t) <= 6 && std::find(left.begin(), left.end(), t) == left.end()) left.push_back(t);
                }
            }
        }
    }
    // With no plain ball on any path, the level's first colour is used, so the list is empty only
    // when the level has no colours.
    if (left.empty() && !LevelColours().empty()) left.push_back(LevelColours().front());
    shooter->typeOfballsLeft = left;
    // Types of 200 and above are never replaced, whatever colours are left.
    auto gone = [&left](const WBall* ball) {
        return ToInt(ball->type) < 200 && std::find(left.begin(), left.end(), ball->type) == left.end();
    };
    // The current ball stays while a booster blocks the shooter; the next ball below is exchanged
    // regardless. typeOfballsLeft is already updated when the replacements are made.
    if (WBall* current = shooter->currentBallToShoot.get(); current && gone(current) && !shooter->boosterBlocking) {
        if (WBallPool* pool = WBallPool::InstanceShooter()) pool->Add(current);
        shooter->currentBallToShoot = nullptr;
        shooter->CreateBallForShooter();
    }
    if (WBall* next = shooter->nextBallToShoot.get(); next && gone(next)) {
        if (WBallPool* pool = WBallPool::InstanceShooter()) pool->Add(next);
        shooter->nextBallToShoot = nullptr;
        shooter->CreateNextBallForShooter();
    }
}

bool WLevelPath::IsSpecialTypeInLevel(WBallType type) {
    WMain* main = WMain::Instance();
    if (!main) return false;
    const WLevel& level = main->currentLevel;
    const int v = ToInt(type);
    // These kinds are tied to a colour and are allowed only if the colour from UnspecialType
    // belongs to the level. The other kinds depend on the level's own settings, and unlisted ones
    // are refused.
    const bool powerUp = (v >= 101 && v <= 106) || (v >= 121 && v <= 126) || (v >= 141 && v <= 146) || (v >= 181 && v <= 186);
    if (powerUp) return IsLevelColour(WBall::UnspecialType(type));
    switch (type) {
        case WBallType::rewind_ball: return IsLevelColour(WBall::UnspecialType(type));
        case WBallType::firefly_ball: return level.fireflyAverageShow != 0.0f;
        case WBallType::fire_ball:
        case WBallType::thunder_ball:
        case WBallType::light_ball: return true;
        case WBallType::firechakra_ball: return level.chakraSpeedIncrease != 0.0f;
        case WBallType::skull_ball: return level.skullAverageShow != 0.0f;
        case WBallType::pearl_ball: return level.pearlAverageShow != 0.0f;
        case WBallType::mine_ball: return level.mineAverageShow != 0.0f;
        case WBallType::ball_firework: return level.fireworkPercent != 0.0f;
        case WBallType::ball_dragonFly: return WDragonfly::dragonflyAverageShow != 0.0f;
        case WBallType::ball_stone: return level.stoneCount != 0;
        case WBallType::ball_gem: return level.gemCount != 0;
        case WBallType::ball_lava: return level.lavaCount != 0;
        default: return false;
    }
}

// ---- Queries -------------------------------------------------------------------------------

int WLevelPath::GetPositionOfBallToInsert() const {
    // An empty path gives 0, so the first ball enters at once. Otherwise, with a size of 30, a
    // first ball at 20 gives -10 (wait) and one at 30 gives 0 (enter).
    if (!chainOfAllBalls || chainOfAllBalls->Count() == 0) return 0;
    WChain* first = chainOfAllBalls->First()->Value.get();
    if (!first || first->Count() == 0) return 0;
    return first->First()->Value->positionInPath - WMain::GetBallSizeInPath();
}

WBall* WLevelPath::GetLastBallInPath() const {
    if (!chainOfAllBalls) return nullptr;
    // Empty chains at the end are passed over, so the result is the last ball of the last chain
    // that has one.
    for (auto* cn = chainOfAllBalls->Last(); cn; cn = cn->Previous())
        if (cn->Value && cn->Value->Last()) return cn->Value->Last()->Value;
    return nullptr;
}

int WLevelPath::GetPositionOfLastBallInPath() const {
    WBall* ball = GetLastBallInPath();
    return ball ? ball->positionInPath : 0;
}

int WLevelPath::GetPositionOfLastBall() const {
    // Unlike GetPositionOfLastBallInPath, this looks at the last chain only and answers -1 when it
    // is empty, even if earlier chains hold balls.
    if (!chainOfAllBalls || !chainOfAllBalls->Last()) return -1;
    WChain* last = chainOfAllBalls->Last()->Value.get();
    if (!last || !last->Last()) return -1;
    return last->Last()->Value->positionInPath;
}

void WLevelPath::MoveAllBalls() {
    if (chainOfAllBalls) chainOfAllBalls->MoveAllBalls();
}

// ---- The path's look -----------------------------------------------------------------------

void WLevelPath::BallInHole() {
    WMain* main = WMain::Instance();
    // Only the plain hole reacts; the other kinds keep the looping animation chosen in Start.
    // Without a WMain the hole counts as plain.
    if (main && WPathHole::HoleKindFor(main->currentLevel) != WPathHole::HoleKind::Plain) return;
    holeAnimation = "jindong";
    holeAnimationLoops = false;
    holeAnimationQueued = "idle";
}

void WLevelPath::SetPathTexture() {
    if (pathTextures.empty()) return;
    const int chapter = WGameSettings::GetMapPart(WMetaData::currentLevel);
    // The second modulo keeps the slot within 0 to 4 for chapters below 1 too: chapter 7 gives 1,
    // chapter 0 gives 4. The next line wraps it again in case fewer textures are listed.
    const int slot = ((chapter - 1) % 5 + 5) % 5;
    pathPatternTexture = pathTextures[static_cast<size_t>(slot) % pathTextures.size()];
}

// These timers belong to the kinds, not to the path, so the Awake of any path restarts them for
// all paths.
void WLevelPath::ResetSpecialTimers() {
    WDragonfly::ResetTimer();
    WStoneBall::ResetTimer();
    WLavaBall::ResetTimer();
    WGemBall::ResetTimer();
    WFireworkBall::ResetTimer();
    VyxBallStartBomb::ResetTimer();
    VyxBallStartRocket::ResetTimer();
}

void WLevelPath::Awake() {
    SetPathTexture();
    if (!chainOfAllBalls) chainOfAllBalls = WChainOfChains::Make(this);
    eyesChangeTime = engine::WallClock::UtcNowMicros() + static_cast<int64_t>(random->Next(0, 5)) * kSecond;
    ResetSpecialTimers();
}

void WLevelPath::Start() {
    WMain* main = WMain::Instance();
    const WPathHole::HoleKind kind = main ? WPathHole::HoleKindFor(main->currentLevel) : WPathHole::HoleKind::Plain;
    holeAnimation = kind == WPathHole::HoleKind::SnowBall ? "idle-ice"
                    : kind == WPathHole::HoleKind::Gummy  ? "idle-tengman"
                                                          : "idle";
    holeAnimationLoops = true;
}

void WLevelPath::FixedUpdate() {
    if (WEndLevel::IsEndGame()) return;
    UpdateHoleFace();
}

void WLevelPath::UpdateHoleFace() {
    const int64_t now = engine::WallClock::UtcNowMicros();
    if (eyesShown) {
        // eyesChangeTime does not move when the eyes appear, so they show for about half a second.
        // Set at 100 s, they appear after 105 s, hide after 105.5 s, and that moment starts the
        // next wait.
        if (now > eyesChangeTime + 5 * kSecond + kSecond / 2) {
            if (levo_oko) levo_oko->SetActive(false);
            if (desno_oko) desno_oko->SetActive(false);
            eyesShown = false;
            eyesChangeTime = now;
        }
    } else if (now > eyesChangeTime + 5 * kSecond) {
        if (levo_oko) levo_oko->SetActive(true);
        if (desno_oko) desno_oko->SetActive(true);
        eyesShown = true;
    }

    stepTimer += engine::Time::fixedDeltaTime();
    if (stepTimer < stepInterval) return;
    stepTimer = 0.0f;
    lastBallPosition = GetPositionOfLastBallInPath();
    const float length = static_cast<float>(pathCordinatesArray.size());
    if (static_cast<float>(lastBallPosition) < length && usta) {
        // The height falls in a straight line as the last ball advances. On a path of 1000
        // samples, position 0 gives 0.52, 800 gives -0.2 and 900 gives -0.29. A path with no
        // samples and no balls fails the test above, which avoids dividing by zero.
        const float y = -0.2f - 0.18f * (static_cast<float>(lastBallPosition) - 0.8f * length) / (0.2f * length);
        const engine::Vector3 p = usta->transform()->localPosition();
        usta->transform()->setLocalPosition({p.x, y, p.z});
    }
}

}  // namespace tamrik
