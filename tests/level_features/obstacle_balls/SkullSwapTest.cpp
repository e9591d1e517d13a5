// Skull balls: a shot landing right beside skulls destroys them as one special tally, once per
// shot and never before the first; a skull further away is untouched; the removal bursts.
// Swap-colour balls: the partner table, all marked balls swapping together at the overlay's
// swap moment on the level clock, and which new balls get marked.
#include <tuple>

#include "SpecialBallsTest.h"
#include "engine/anim/Animator.h"
#include "level/WBallPool.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level/WRechainer.h"
#include "level/WShooter.h"
#include "level_features/WSkullBall.h"
#include "level_features/WSwapColorFromAnimation.h"

namespace special_balls_test {
namespace {

// Fixture for skulls near a shot. The tests call CheckSkull directly, and its result depends on
// shared state prepared here: the shot flag, the flying ball and the ball waiting in the shooter.
class Skull : public SpecialBallsTest {
protected:
    void SetUp() override {
        SpecialBallsTest::SetUp();
        main->currentLevel.skullAverageShow = 10.0f;
        path = level->AddPath(TestLevel::Straight(20000));
    }
    // Two chains side by side, the skulls (604) dressed with their visual; `shotAt` of the first
    // or second chain's balls is the shot ball, flying as the check sees it.
    void Chains(std::initializer_list<int> first, std::initializer_list<int> second) {
        c = level->AddChain(path, 2000, first);
        // The extra 100 keeps the chains from touching. Three balls of 640 starting at 2000 put
        // the second chain at 2000 + 1920 + 100 = 4020.
        n = level->AddChain(path, 2000 + 640 * static_cast<int>(first.size()) + 100, second);
        for (WChain* chain : {c.get(), n.get()})
            for (auto* bn = chain->First(); bn; bn = bn->Next())
                if (bn->Value->type == WBallType::skull_ball) {
                    EXPECT_TRUE(WSkull::AddSkullSprite(bn->Value));
                }
        WSkull::ShotHappend = true;
        // The check tallies nothing without a ball waiting in the shooter, so one is supplied
        // here. The test that wants the shooter empty takes it away again afterwards.
        waiting = WBallPool::InstanceShooter()->Remove();
        level->shooter->currentBallToShoot = waiting;
    }
    // The check is given the first chain's node and reaches the second chain through it.
    WChainOfChains::ChainNode* Node() { return path->chainOfAllBalls->First(); }
    // Counts links from the chain's first ball, so i must be less than the chain's count.
    static WBall* At(const std::shared_ptr<WChain>& chain, int i) {
        auto* bn = chain->First();
        while (i-- > 0) bn = bn->Next();
        return bn->Value;
    }

    WLevelPath* path = nullptr;
    std::shared_ptr<WChain> c, n;
    WBall* waiting = nullptr;
};

TEST_F(Skull, AShotLandingBetweenTwoSkullsDestroysBothAsOneSpecialTally) {
    Chains({2, 604, 1}, {604, 3});
    WBall* left = At(c, 1);
    WBall* right = At(n, 0);
    EXPECT_NE(OnBall<WSkullBall>(left), nullptr);
    // The shot is the last ball of the first chain. Its neighbours are the skull behind it and the
    // first ball of the second chain, so one shot touches skulls in two chains.
    main->shooterFlyingBall = At(c, 2);
    // The tally keeps the sum of the positions, not their average. It is computed before the tick
    // that removes the skulls.
    const engine::Vector3 sum = left->transform()->position() + right->transform()->position();

    EXPECT_TRUE(WSkull::CheckSkull(Node(), false));
    EXPECT_TRUE(left->IsForDestroying);
    EXPECT_TRUE(right->IsForDestroying);
    EXPECT_EQ(WRechainer::talliedCounts[WRechainer::SpecialCategory], 2);
    EXPECT_EQ(WRechainer::talliedPositions[WRechainer::SpecialCategory], sum);
    EXPECT_FALSE(WSkull::ShotHappend);
    // The successful check has used up the shot flag, so repeating it within the same shot finds
    // nothing to do.
    EXPECT_FALSE(WSkull::CheckSkull(Node(), false)) << "one shot destroys skulls once";

    level->Tick();
    EXPECT_EQ(LevelSounds::CountOf("play:SkullBallExplode"), 2);
    EXPECT_NE(engine::GameObject::Find("BallSkullExplodeFx(Clone)"), nullptr);
    // Removing the skull from the middle of the first chain splits it, so 2 and 1 end up in chains
    // of their own.
    EXPECT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{2}, {1}, {3}}));
}

// If the shot joined the second chain, it is that chain's first ball, and its neighbours are the
// first chain's last ball and the second chain's second: 1, 604 and 2, 604, 3 lose both skulls.
// Otherwise it is the first chain's last ball: in 604, 2, 1 its neighbours are 2 and 3, so the
// skull two places away stays.
TEST_F(Skull, TheBallsBesideTheShotDependOnWhichChainItJoined) {
    // (first chain, second chain, shot joined the second chain's front, skulls destroyed)
    for (auto [first, second, addingAfter, destroyed] : {
             std::tuple{std::vector<int>{1, 604}, std::vector<int>{2, 604, 3}, true, 2},
             std::tuple{std::vector<int>{604, 2, 1}, std::vector<int>{3, 3}, false, 0},
             std::tuple{std::vector<int>{1, 1}, std::vector<int>{2, 3, 604}, true, 0},
             std::tuple{std::vector<int>{1, 2}, std::vector<int>{604}, false, 1},
         }) {
        // A fresh path for each case.
        path = level->AddPath(TestLevel::Straight(20000));
        c = level->AddChain(path, 2000, {});
        for (int t : first) c->AddLast(level->PathBall(path, ToBallType(t), 2000 + 640 * c->Count()));
        // The chains lie thousands of steps apart, yet the last case still destroys the skull
        // across them. Neighbours are found by order along the path, not by distance.
        n = level->AddChain(path, 9000, {});
        for (int t : second) n->AddLast(level->PathBall(path, ToBallType(t), 9000 + 640 * n->Count()));
        // A successful case clears the flag, so it is raised again for each one.
        WSkull::ShotHappend = true;
        level->shooter->currentBallToShoot = WBallPool::InstanceShooter()->Remove();
        main->shooterFlyingBall = addingAfter ? n->First()->Value : c->Last()->Value;
        int marked = 0;
        EXPECT_EQ(WSkull::CheckSkull(Node(), addingAfter), destroyed > 0);
        for (WChain* chain : {c.get(), n.get()})
            for (auto* bn = chain->First(); bn; bn = bn->Next()) marked += bn->Value->IsForDestroying ? 1 : 0;
        EXPECT_EQ(marked, destroyed) << "case with " << first.size() << "+" << second.size() << " balls";
    }
}

TEST_F(Skull, NoCheckBeforeTheFirstShotNorInALevelWithoutSkulls) {
    Chains({2, 604, 1}, {604, 3});
    main->shooterFlyingBall = At(c, 2);
    WSkull::ShotHappend = false;
    EXPECT_FALSE(WSkull::CheckSkull(Node(), false));
    EXPECT_FALSE(At(c, 1)->IsForDestroying);

    WSkull::ShotHappend = true;
    // The flag is raised again here, so the refusal comes from the level's skull average of 0
    // alone.
    main->currentLevel.skullAverageShow = 0.0f;
    EXPECT_FALSE(WSkull::CheckSkull(Node(), false));
    EXPECT_FALSE(At(n, 0)->IsForDestroying);
    EXPECT_FALSE(WSkull::CheckSkull(nullptr, false));
}

TEST_F(Skull, WithoutABallWaitingInTheShooterTheSkullsStayMarkedButNothingIsTallied) {
    Chains({2, 604, 1}, {3});
    main->shooterFlyingBall = At(c, 2);
    level->shooter->currentBallToShoot = nullptr;
    EXPECT_FALSE(WSkull::CheckSkull(Node(), false));
    // Marking comes before the tally. The skull is therefore already due for removal although the
    // check reports false, and the shot flag stays raised because no tally was made.
    EXPECT_TRUE(At(c, 1)->IsForDestroying);
    EXPECT_EQ(WRechainer::talliedCounts[WRechainer::SpecialCategory], 0);
    EXPECT_TRUE(WSkull::ShotHappend);
}

// Fixture for swap-colour balls. The swap time is compared with the level clock, which the tests
// step by hand, while the overlay's animation advances with the host's frames. Both have to move
// before a colour changes.
class Swap : public SpecialBallsTest {
protected:
    void SetUp() override {
        SpecialBallsTest::SetUp();
        main->currentLevel.SwapColorAverageChange = 5.0f;
        main->currentLevel.SwapColorBallPercentage = 100.0f;
        path = level->AddPath(TestLevel::Straight(20000));
        timer = main->TimerInstance();
        // The level clock starts with the first frame.
        host().RunFrames(1);
    }
    // Marks the ball and gives it the overlay, as the ball entry does.
    void Mark(WBall* ball) {
        // The overlay is created as a child of the ball and so follows it along the path.
        ball->isSwapColor = true;
        ball->swapColorRoot = engine::Instantiate(*resources->swapBallGraphic, ball->transform());
    }
    std::string Texture(WBallType type) const {
        return resources->GetTextureByBallType(WTextureResources::GetBallNameFromIndex(type));
    }

    WLevelPath* path = nullptr;
    WLevelTimer* timer = nullptr;
};

TEST_F(Swap, ThePartnerTableCoversEveryVariantBothWays) {
    const auto& m = WSwapColor::swapMatrix();
    // The pairs below come from six groups, starting after 0, 10, 100, 120, 140 and 180. Six
    // groups of six colours make 36 entries, with each pair stored in both directions.
    EXPECT_EQ(m.size(), 36u);
    for (auto [a, b] : {std::pair{1, 2}, {3, 5}, {4, 6}, {11, 12}, {13, 15}, {101, 102}, {124, 126}, {143, 145},
                        {181, 182}, {184, 186}}) {
        EXPECT_EQ(ToInt(m.at(ToBallType(a))), b);
        EXPECT_EQ(ToInt(m.at(ToBallType(b))), a);
    }
    EXPECT_EQ(m.count(WBallType::pearl_ball), 0u);
    EXPECT_EQ(m.count(ToBallType(350)), 0u);
}

TEST_F(Swap, MarkedBallsSwapTogetherAtTheOverlaysSwapMomentAndSwapBackNextTime) {
    auto chain = level->AddChain(path, 2000, {1, 101, 3});
    WBall* red = chain->First()->Value;
    WBall* reversed = chain->First()->Next()->Value;
    WBall* green = chain->Last()->Value;
    Mark(red);
    Mark(reversed);
    ScriptedRandom* draws = Script(WSwapColor::random);
    // The first draw sets the first swap: 0.5 of twice the mean of 5 is 5 after the start. The
    // second sets the wait after that swap: 0.0 leaves just the added 1.
    draws->doubles = {0.5, 0.0};

    const float start = timer->Time();
    WSwapColor::InitSwapColor();
    EXPECT_FLOAT_EQ(WSwapColor::nextCreationTime, start + 5.0f) << "0 to twice the mean";
    timer->Step(4.9f);
    WSwapColor::SwapColor();
    host().AdvanceSeconds(0.6);
    EXPECT_EQ(red->type, WBallType::red) << "not due yet";

    // 4.9 and 0.2 bring the clock past the 5 that was scheduled, so this call starts the swap.
    timer->Step(0.2f);
    WSwapColor::SwapColor();
    auto* overlay = red->swapColorRoot->GetComponent<WSwapColorFromAnimation>();
    EXPECT_EQ(overlay->ball.get(), red);
    EXPECT_EQ(red->type, WBallType::red) << "the colour changes at the animation's swap moment";
    // Taken before the host runs on, because the next swap is scheduled from the moment this one
    // started, not from when the colour changed.
    const float swappedAt = timer->Time();
    EXPECT_FLOAT_EQ(WSwapColor::nextCreationTime, swappedAt + 1.0f) << "then 1 to twice the mean plus one";
    host().AdvanceSeconds(0.6);
    EXPECT_EQ(red->type, WBallType::blue);
    EXPECT_EQ(ToInt(reversed->type), 102) << "a power-up keeps its kind";
    EXPECT_EQ(green->type, WBallType::green) << "unmarked balls keep theirs";
    EXPECT_EQ(red->material.mainTexture, Texture(WBallType::blue));
    EXPECT_EQ(red->material.mask, resources->maskRegular);
    EXPECT_EQ(red->material.shadow, resources->GetShadowBall(WBallType::blue));

    // Steps to 0.1 past the scheduled time, wherever the clock stands after the animation.
    timer->Step(WSwapColor::nextCreationTime - timer->Time() + 0.1f);
    WSwapColor::SwapColor();
    host().AdvanceSeconds(0.6);
    EXPECT_EQ(red->type, WBallType::red);
    EXPECT_EQ(ToInt(reversed->type), 101);
}

TEST_F(Swap, ABallIsMarkedOnlyWhenItsPartnerIsOneOfTheLevelsColours) {
    // The level's colours are red, blue and green: green's partner, purple, is not among them.
    auto chain = level->AddChain(path, 2000, {1, 3, 2, 604});
    int i = 0;
    for (auto* bn = chain->First(); bn; bn = bn->Next(), ++i) {
        const bool marked = WSwapColor::SetSwapThisNewBall(bn->Value);
        // At 100 percent the partner alone decides. Red and blue are each other's partners and
        // both are in the level; green's partner is not, and a skull has no partner at all.
        EXPECT_EQ(marked, i == 0 || i == 2) << "ball " << i;
        EXPECT_EQ(bn->Value->isSwapColor, marked);
    }
    main->currentLevel.SwapColorBallPercentage = 0.0f;
    EXPECT_FALSE(WSwapColor::IsSwapColorLevel());
    WBall* red = level->PathBall(path, WBallType::red, 9000);
    EXPECT_FALSE(WSwapColor::SetSwapThisNewBall(red));
}

TEST_F(Swap, TheOverlayStaysUprightWhileTheBallTurns) {
    auto chain = level->AddChain(path, 2000, {1});
    WBall* ball = chain->First()->Value;
    Mark(ball);
    ball->transform()->setLocalRotation(engine::Quaternion::AngleAxis(70.0f, {0, 0, 1}));
    // The overlay would inherit the ball's 70 degrees as its child, so it has to correct its own
    // rotation during these frames.
    host().RunFrames(2);
    const engine::Quaternion q = ball->swapColorRoot->transform()->rotation();
    // The absolute value is used because q and -q are the same rotation. An uncorrected turn of 70
    // degrees would give cos 35°, about 0.82, instead of 1.
    EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace special_balls_test
