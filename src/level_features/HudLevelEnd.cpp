/*
 * Takes a finished level to its won, lost or rewind dialog. On a win the level type decides how
 * the balls left on screen are removed, if at all, and each handled type ends in PopGroundBalls,
 * which shows the block dialog and plays the title. After the title, OpenWinDialogWithAds goes
 * through AfterEndLevelAdvert, the gate a loss uses as well, and the panel opens when the advert
 * closes, or at once without one. The ball routines span many frames, so they hold balls by Ref
 * and fetch WMain again before emptying the chains.
 */
#include "level_features/HudLevelEnd.h"

#include <algorithm>
#include <memory>

#include "app/PindleGame.h"
#include "core/LogManager.h"
#include "core/Random.h"
#include "core/audio/AudioManager.h"
#include "data/PlayerInfoManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "level/LevelManager.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WBallPool.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level/WGameSettings.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WPathHole.h"
#include "level/WSceneGame.h"
#include "level/WTextureResources.h"
#include "level_features/CanvasManager.h"
#include "level_features/EndLevelAdverts.h"
#include "level_features/WHUD.h"
#include "level_features/WinCharsAnimation.h"
#include "level/LevelLinks.h"

namespace tamrik {

namespace {
// Analytics values of the end-of-level advert shown.
enum class InterstitialType : int { Win = 1, Lost = 2, House = 4 };

constexpr float kPopInOrderSeconds = 0.05f;
constexpr float kPopAtRandomSeconds = 0.03f;
constexpr float kMinDragFactor = 0.2f;
constexpr float kMaxDragFactor = 3.0f;

// The enum's number is sent as text, so its values must stay fixed: a house advert sends "4"
// whether the level was won or lost.
void SendAdvertWatched(InterstitialType type) {
    PindleGame::instance().Event("WatchInterstitialAds", std::to_string(static_cast<int>(type)));
}

// Shows the end-of-level advert when one is due and loaded, then opens the flow; without an
// advert the flow opens at once.
void AfterEndLevelAdvert(bool won, std::function<void()> open) {
    if (PlayerInfoManager::CanShowFullAdsAtEndGame() && WMetaData::currentLevel >= WGameSettings::openGameFinishAdLevel) {
        IEndLevelAdverts& adverts = IEndLevelAdverts::Current();
        const char* position = won ? IEndLevelAdverts::POSITION_LEVEL_FINISH : IEndLevelAdverts::POSITION_LEVEL_FAIL;
        // Builds the advert's closing callback with its own copies of open and type, since it may
        // run after this function has returned. The update call sits only here, so an advert that
        // was due but not loaded skips it.
        auto closed = [open](InterstitialType type) {
            return [open, type] {
                SendAdvertWatched(type);
                open();
                PlayerInfoManager::UpdateShowFullAdsAtEndGame();
            };
        };
        if (adverts.IsInterstitialLoaded()) {
            adverts.ShowInterstitial(position, closed(won ? InterstitialType::Win : InterstitialType::Lost));
            return;
        }
        if (adverts.IsHouseAdLoaded()) {
            adverts.ShowHouseAd(position, closed(InterstitialType::House));
            return;
        }
    }
    open();
}

// Every ball leaves its chain; the balls themselves are already back in their pool.
void EmptyChains(WMain* main) {
    for (WLevelPath* path : main->levelPaths) {
        if (!path || !path->chainOfAllBalls) continue;
        for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next())
            if (cn->Value) cn->Value->Clear();
        // Cleared last, because the walk above needs the outer list's nodes.
        path->chainOfAllBalls->Clear();
    }
}

void PopBall(WBall* ball) {
    // A ball may be destroyed or pooled elsewhere during a routine's waits, and the checks keep it
    // from being added again. The explosion comes before Add because it reads the ball's position
    // and type.
    if (!ball || !ball->alive() || ball->InPool) return;
    if (WTextureResources* res = WTextureResources::instance())
        res->InstantiateExplosion(ball->transform()->position(), ball->type);
    WBallPool::InstancePath()->Add(ball);
}

std::vector<engine::Ref<WBall>> Refs(const std::vector<WBall*>& balls) {
    return std::vector<engine::Ref<WBall>>(balls.begin(), balls.end());
}
}  // namespace

void HudLevelEnd::ShowWinDialog() {
    switch (WMetaData::GetCurrentLevelType()) {
        case LevelType::DESTROY_ALL:
            LogManager::Debug(LogTags::Common, "DESTROY ALL LEVEL ending.");
            PopGroundBalls(1.0f);
            break;
        case LevelType::DRAGONFLY:
            LogManager::Debug(LogTags::Common, "DRAGONFLY LEVEL ending.");
            m_hud.StartRoutine(DragAllBallsToTheHole());
            break;
        case LevelType::TIMED:
            LogManager::Debug(LogTags::Common, "TIME LEVEL ending.");
            m_hud.StartRoutine(PopAllBallsInOrder());
            break;
        case LevelType::VADUVOR:
            LogManager::Debug(LogTags::Common, "VADUVOR LEVEL ending");
            m_hud.StartRoutine(PopAllBallsOnScreen());
            break;
        default: break;
    }
}

engine::Routine HudLevelEnd::DragAllBallsToTheHole() {
    co_yield engine::WaitEndOfFrame();
    WMain* main = WMain::Instance();
    std::vector<engine::Ref<WBall>> balls = main ? Refs(main->GetAllBallsOnScreen()) : std::vector<engine::Ref<WBall>>{};
    WPathHole* hole = main && !main->levelPaths.empty() && main->levelPaths[0] ? main->levelPaths[0]->pathHole : nullptr;
    // With nothing to drag, or no hole on the first path, the title must still be started, or the
    // win would never reach its panel.
    if (balls.empty() || !hole) {
        PopGroundBalls(0.5f);
        co_return;
    }
    LevelSounds::Play(AudioTag::DragonflyDragAllBallsToHole, PlayMode::Frame);
    Random random;
    std::vector<float> factors;
    for (const engine::Ref<WBall>& ball : balls) {
        ball->transform()->SetParent(nullptr, true);
        // One factor per ball at the same index, so balls must not be reordered or shortened
        // during the drag. A draw of 0.5 gives 0.2 + 0.5 * 2.8 = 1.6.
        factors.push_back(kMinDragFactor + static_cast<float>(random.NextDouble()) * (kMaxDragFactor - kMinDragFactor));
    }
    const engine::Vector3 target = hole->transform()->position();
    float elapsed = 0.0f;
    while (elapsed <= kDragSeconds) {
        for (size_t i = 0; i < balls.size(); ++i) {
            WBall* ball = balls[i].get();
            if (!ball) continue;
            // A share of the gap still left, not of the whole way, as each tick starts from the
            // ball's current position. Halfway through, factor 1.6 gives 0.8, so that tick covers
            // 80% of the remaining x and y distance; from 1 on the ball sits on the hole.
            const float t = std::clamp(elapsed / kDragSeconds * factors[i], 0.0f, 1.0f);
            const engine::Vector3 at = ball->transform()->position();
            ball->transform()->setPosition(
                {at.x + (target.x - at.x) * t, at.y + (target.y - at.y) * t, target.z * t});
        }
        co_yield engine::WaitFixedTick();
        elapsed += engine::Time::fixedDeltaTime();
    }
    // The balls go back to their pool with the chains emptied.
    if ((main = WMain::Instance())) main->DestroyAllBalls();
    PopGroundBalls(0.5f);
}

engine::Routine HudLevelEnd::PopAllBallsInOrder() {
    WMain* main = WMain::Instance();
    std::vector<engine::Ref<WBall>> balls = main ? Refs(main->GetAllBallsOnScreen()) : std::vector<engine::Ref<WBall>>{};
    for (const engine::Ref<WBall>& ball : balls) {
        // One wait before each ball, so 40 balls take about 2 seconds.
        co_yield engine::WaitSeconds(kPopInOrderSeconds);
        PopBall(ball.get());
    }
    if ((main = WMain::Instance())) EmptyChains(main);
    PopGroundBalls(0.5f);
}

engine::Routine HudLevelEnd::PopAllBallsOnScreen() {
    WMain* main = WMain::Instance();
    std::vector<engine::Ref<WBall>> balls = main ? Refs(main->GetAllBallsOnScreen()) : std::vector<engine::Ref<WBall>>{};
    Random random;
    while (!balls.empty()) {
        co_yield engine::WaitSeconds(kPopAtRandomSeconds);
        // With 8 balls left, a draw of 0.4 gives 3.2 and picks index 3. The picked ball is erased
        // below, so none is drawn twice and the loop ends after one round per ball.
        const int count = static_cast<int>(balls.size());
        // A draw of exactly the count picks the last ball.
        const int pick = std::min(static_cast<int>(random.NextDouble() * count), count - 1);
        PopBall(balls[static_cast<size_t>(pick)].get());
        balls.erase(balls.begin() + pick);
    }
    if ((main = WMain::Instance())) EmptyChains(main);
    PopGroundBalls(0.5f);
}

// Pops no ball itself: it leads from the cleared board to the won panel. The block dialog opened
// here is cancelled by finished, with a title or without.
void HudLevelEnd::PopGroundBalls(float delay) {
    LevelLinks::Dialogs().ShowBlockDialog();
    // The member has the same name as the type and hides it here, hence the tamrik:: prefix. An
    // unset member falls back to a scene search.
    tamrik::WinCharsAnimation* title = WinCharsAnimation ? WinCharsAnimation.get()
                                                         : engine::FindObjectOfType<tamrik::WinCharsAnimation>();
    // The title may finish after the display is gone; the callback then finds the Ref empty and
    // does nothing.
    engine::Ref<WHUD> self = &m_hud;
    auto finished = [self] {
        if (!self) return;
        LevelLinks::Dialogs().CancelCurrentDialog();
        self->levelEnd.OpenWinDialogWithAds();
    };
    if (!title) {
        LogManager::Error(LogTags::Common, "The level scene has no level-completed title; the won panel opens at once");
        finished();
        return;
    }
    title->StartWinChars(finished, delay);
}

void HudLevelEnd::OpenWinDialogWithAds() {
    AfterEndLevelAdvert(true, [] {
        if (CanvasManager* canvas = CanvasManager::Instance()) {
            canvas->OnGameWon(0);
        } else {
            LogManager::Error(LogTags::Common, "The level scene has no canvas manager; the won level goes back to the map");
            // OnGameWon does not run on this branch, so the win is recorded here before the level
            // is left.
            LevelManager::LastPlayedLevelWon = true;
            LevelLinks::Dialogs().LevelExitConfirmed(true);
        }
        // Stopping everything has to come first, or it would cut off the stinger started next.
        AudioManager::ForceStopAll();
        AudioManager::PlayStinger(Stingers::StingerLevelComplete, false);
    });
}

// The lost panel opens within this call when no advert is shown, else from the advert's closing
// callback.
void HudLevelEnd::ShowLostDialog() { AfterEndLevelAdvert(false, [this] { OpenLostDialog(); }); }

void HudLevelEnd::OpenLostDialog() {
    if (CanvasManager* canvas = CanvasManager::Instance()) {
        canvas->OnGameLost();
        return;
    }
    LogManager::Error(LogTags::Common, "The level scene has no canvas manager; the lost level goes back to the map");
    LevelLinks::Dialogs().LevelExitConfirmed(false);
}

void HudLevelEnd::ShowRewindDialog() {
    WSceneGame::isEndGame = true;
    // The offer's stinger, then the level's song again under the offer (and the coin store or
    // the lost panel that may follow it), so the player never waits in silence.
    AudioManager::PlayStinger(Stingers::StingerEndGameOfferIntro, true);
    // Raised before the dialog opens, so code that reads it during opening sees the new value.
    m_hud.EgoDialogIndex += 1;
    LevelLinks::Dialogs().ShowOutOfMovesDialog();
}

}  // namespace tamrik
