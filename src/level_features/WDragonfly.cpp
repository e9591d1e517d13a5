/*
 * Decides which new path balls become dragonfly balls, equips them, and counts them off when they
 * are collected. InitAverageShow derives the mean interval from the level and draws the first
 * creation time; AddDragonifySprite then hands that schedule to SpecialBallScheduler for each ball
 * offered and draws a new time after each dragonfly it adds. Two counters in WMain carry the
 * progress: dragonflyEntered rises on attaching, and dragonFlyLeftToCollect falls in
 * DestroyingBall.
 */
#include "level_features/WDragonfly.h"

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "level/WBall.h"
#include "level/WBallPool.h"
#include "level/WMain.h"
#include "level/WTextureResources.h"
#include "level_features/SpecialBallScheduler.h"
#include "level_features/WDragonFlyBall.h"

namespace tamrik {

RandomSource& WDragonfly::RandomGenerator() { return SpecialBallScheduler::Draws(randomGenerator); }

void WDragonfly::InitAverageShow() {
    WMain* main = WMain::Instance();
    if (!main) return;
    const WLevel& level = main->currentLevel;
    // The interval has to be set before SetNextCreationTime, which draws the first time from it.
    dragonflyAverageShow =
        SpecialBallScheduler::AverageShow(level.timeForInsertingBalls, static_cast<float>(level.dragonflyToCollect));
    SetNextCreationTime();
}

void WDragonfly::SetNextCreationTime() {
    nextCreationTime = SpecialBallScheduler::NextCreationTime(RandomGenerator(), dragonflyAverageShow);
}

void WDragonfly::ResetTimer() { nextCreationTime = 0.0f; }

bool WDragonfly::AddDragonifySprite(WBall* ball) {
    WMain* main = WMain::Instance();
    if (!ball || !main) return false;
    SpecialBallScheduler::Counted c{SpecialKind::Dragonfly, WBallType::ball_dragonFly};
    c.averageShow = dragonflyAverageShow;
    c.nextCreationTime = nextCreationTime;
    c.minimumBallsCreated = minimumBallsCreated;
    c.count = static_cast<float>(main->currentLevel.dragonflyToCollect);
    c.entered = main->dragonflyEntered;
    switch (SpecialBallScheduler::DecideCounted(c, *ball)) {
        // Declining leaves the schedule untouched, so the next ball is judged against the same
        // creation time.
        case SpecialDecision::Decline: return false;
        case SpecialDecision::OwnBall:
            AttachDragonfly(ball);
            SetNextCreationTime();
            return true;
        case SpecialDecision::NewBall:
            SetNextCreationTime();
            AttachDragonfly(ball);
            return true;
    }
    return false;
}

// Neither the ball nor WMain is checked here; AddDragonifySprite has already ruled out null for
// both.
void WDragonfly::AttachDragonfly(WBall* ball) {
    WMain* main = WMain::Instance();
    ball->IsSpecialEffectAttached = true;
    ball->type = WBallType::ball_dragonFly;
    // This count goes back into DecideCounted as the number already entered, so each attached
    // dragonfly has to raise it exactly once.
    main->dragonflyEntered += 1;
    if (ball->ballRollTexture) ball->ballRollTexture->SetActive(false);

    const WTextureResources& res = WTextureResources::Current();
    engine::GameObject* visual = nullptr;
    if (res.dragonFlyBallAddon) {
        visual = engine::Instantiate(*res.dragonFlyBallAddon, ball->transform());
    } else {
        // Without its art the dragonfly still has to ride, leave and count, or the level could
        // never end.
        LogManager::Error(LogTags::Common, "The level has no dragonfly visual; the dragonfly rides unseen");
        visual = engine::GameObject::Create("dragonFlyBallAddon", ball->transform());
        visual->AddComponent<WDragonFlyBall>();
    }
    visual->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
    visual->transform()->setLocalPosition(engine::Vector3::zero());
    // InitObject needs the ball's path, so the ball should be on its path before it gets a
    // dragonfly.
    if (auto* dragonfly = visual->GetComponent<WDragonFlyBall>()) dragonfly->InitObject(ball);

    if (main->dragonflyEntered == main->currentLevel.dragonflyToCollect)
        LogManager::Debug(LogTags::Common, "JA sam posledjni moljac!!!");
}

void WDragonfly::DestroyingBall(WBall* ball) {
    WMain* main = WMain::Instance();
    // The count stops at zero, so a further call cannot make it negative. The ball is pooled
    // whatever the count is, and a null ball only lowers the count.
    if (main && main->dragonFlyLeftToCollect > 0) {
        main->dragonFlyLeftToCollect -= 1;
        LogManager::Debug(LogTags::Common, "WDragonfly: DestroyingBall");
    }
    if (ball)
        if (WBallPool* pool = WBallPool::InstancePath()) pool->Add(ball);
}

}  // namespace tamrik
