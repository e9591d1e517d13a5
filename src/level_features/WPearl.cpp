/*
 * Makes pearls out of new path balls and lets them pick up the colour of destroyed neighbours.
 * AddPearlSprite draws the chance and dresses the ball; FixTypes later walks the whole path twice
 * with a colour in hand, and both end in SetPearlColor. FixTypes reads the IsForDestroying marks,
 * so it has to run after the marking and while the marked balls are still in their chains.
 */
#include "level_features/WPearl.h"

#include <cstdlib>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level/WMain.h"
#include "level/WTextureResources.h"
#include "level_features/SpecialBallScheduler.h"

namespace tamrik {

bool WPearl::AddPearlSprite(WBall* ball) {
    WMain* main = WMain::Instance();
    if (!ball || !main) return false;
    SpecialBallScheduler::Chance c{SpecialKind::Pearl, WBallType::pearl_ball};
    c.percent = main->currentLevel.pearlAverageShow;
    c.plainOnly = true;
    if (SpecialBallScheduler::DecideChance(c, *ball, SpecialBallScheduler::Draws(random)) == SpecialDecision::Decline)
        return false;
    AttachPearl(ball);
    return true;
}

void WPearl::AttachPearl(WBall* ball) {
    ball->IsSpecialEffectAttached = true;
    SetPearlColor(ball, WBallType::pearl_ball);
}

void WPearl::SetPearlColor(WBall* ball, WBallType type) {
    ball->type = WBall::UnspecialType(type);
    const WTextureResources& res = WTextureResources::Current();
    // A fresh pearl comes through here still as pearl_ball and skips the count, the effect and the
    // sound; only a pearl that took a colour gets them.
    if (ball->type != WBallType::pearl_ball) {
        if (WMain* main = WMain::Instance()) main->stats.AddDestroyedBall(WBallType::pearl_ball);
        if (res.PearlColorChangeFX) {
            engine::GameObject* fx = engine::Instantiate(*res.PearlColorChangeFX, ball->transform());
            fx->transform()->setLocalPosition({0.0f, 0.0f, -2.0f});
            engine::Object::Destroy(fx, WTextureResources::kEffectDuration);
        }
        LevelSounds::Play(AudioTag::PearBallExplode, PlayMode::Frame);
    }
    ball->material.mainTexture = res.GetTextureByBallType(WTextureResources::GetBallNameFromIndex(ball->type));
    ball->material.mask = res.GetMaskTextureByBallType(ball->type);
    ball->material.shadow = res.GetShadowBall(ball->type);
}

namespace {
// One step of the colour's walk along a path: `carried` is the colour of the destroyed ball
// just passed (0 when none).
template <typename SetColour>
void Visit(WBall* ball, int& carried, SetColour setColour) {
    // For example a destroyed ball of type 3, then two pearls, then a live ball of type 1: 3 is
    // carried over both pearls, which take it, and drops to 0 at the live ball.
    if (ball->IsForDestroying && ball->positionInPath > 0) {
        carried = ToInt(ball->type);
        return;
    }
    // A destroyed special, such as a pearl with its 605, still replaces the colour carried so far,
    // so nothing from beyond it reaches the pearls after it.
    if (carried == 0 || carried > 200) return;
    if (ball->type == WBallType::pearl_ball) setColour(ball, ToBallType(carried));
    else carried = 0;
}

bool FarApart(const WBall* a, const WBall* b) {
    return std::abs(a->positionInPath - b->positionInPath) > WMain::GetBallSizeInPath();
}
}  // namespace

void WPearl::FixTypes(WChainOfChains* chains) {
    if (!chains) return;
    // Toward the hole first, so a destroyed ball nearer the path's start colours its pearls
    // before the backward pass comes to them. Recolouring changes no chain's list, so the walks
    // read the chains' arrays.
    int carried = 0;
    for (auto* cn = chains->First(); cn; cn = cn->Next()) {
        WChain* chain = cn->Value.get();
        if (!chain) continue;
        WChain* before = cn->Previous() ? cn->Previous()->Value.get() : nullptr;
        // Gaps are looked for only between neighbouring chains. Both must hold a ball before their
        // end nodes are read.
        if (before && before->Count() > 0 && chain->Count() > 0 && FarApart(chain->First()->Value, before->Last()->Value))
            carried = 0;
        for (WBall* ball : chain->BallsInOrder()) Visit(ball, carried, SetPearlColor);
    }
    // Pearls coloured by the first pass are no longer pearl_ball, so here they stop the carried
    // colour like live balls do. With 1 destroyed, two pearls and 3 destroyed, both pearls already
    // are 1 and the 3 goes no further.
    carried = 0;
    for (auto* cn = chains->Last(); cn; cn = cn->Previous()) {
        WChain* chain = cn->Value.get();
        if (!chain) continue;
        WChain* after = cn->Next() ? cn->Next()->Value.get() : nullptr;
        if (after && after->Count() > 0 && chain->Count() > 0 && FarApart(chain->Last()->Value, after->First()->Value))
            carried = 0;
        const std::vector<WBall*>& balls = chain->BallsInOrder();
        for (auto it = balls.rbegin(); it != balls.rend(); ++it) Visit(*it, carried, SetPearlColor);
    }
}

}  // namespace tamrik
