// Rebuilding the chains without destroyed balls at the end of a tick, the score tallies and the
// effects of destroyed power-up and rewind balls.
#include "LevelCoreTest.h"

#include "level/WLevelTimer.h"

namespace level_test {
namespace {

class Rechainer : public LevelCoreTest {
protected:
    void SetUp() override {
        LevelCoreTest::SetUp();
        path = level->AddPath(TestLevel::Straight(60000));
    }
    // Positions count from 1 at the rear of the chain, and those past its end are ignored. Only
    // the flag on the balls is set here: the rebuild and the score also depend on a call to
    // SomethingDestroyed, which each test makes itself.
    static void Mark(WChain* chain, std::initializer_list<int> positions) {
        int i = 1;
        for (auto* n = chain->First(); n; n = n->Next(), ++i)
            for (int p : positions)
                if (p == i) n->Value->IsForDestroying = true;
    }
    WLevelPath* path = nullptr;
};

// SomethingDestroyed is not called, so the end-of-tick call takes its short way: the path keeps
// the same container object, and the standing chain is given the forward speed and cause of the
// current flow.
TEST_F(Rechainer, ATickWithNothingDestroyedOnlyResetsTheSpeedsFromTheFlow) {
    auto first = level->AddChain(path, 1000, {1, 2}, 0, WChain::NOMOVEMENT);
    auto old = path->chainOfAllBalls;
    WRechainer::RechainWithoutDestroyedBalls_All();
    EXPECT_EQ(path->chainOfAllBalls, old) << "nothing rebuilt";
    EXPECT_EQ(first->StoredSpeed(), WMain::ForwardSpeed);
    EXPECT_EQ(first->causeOfMovement, WChain::FORWARD);
}

TEST_F(Rechainer, AChainIsMadeInTheBlockOfTheChainFreedBeforeIt) {
    if (RecycledAllocator<WChain>::kKept == 0) GTEST_SKIP() << "under the address sanitizer every block goes back to the heap";
    // The addresses are compared on purpose: the freed chain's memory is what the next one reuses.
    const void* freed = WChain::Make(path->chainOfAllBalls.get()).get();
    // The chain made in the statement above is a temporary that is released at the end of that
    // statement, so its address is kept only for comparison and must not be dereferenced. Making
    // another chain between the two statements could take the freed block and break the
    // comparison.
    const void* made = WChain::Make(path->chainOfAllBalls.get()).get();
    EXPECT_EQ(made, freed);
    const void* freedChains = WChainOfChains::Make(path).get();
    EXPECT_EQ(WChainOfChains::Make(path).get(), freedChains);
}

TEST_F(Rechainer, ARunDestroyedInsideAChainLeavesTwoChains) {
    auto chain = level->AddChain(path, 1000, {1, 2, 3, 3, 3, 4, 5, 6}, 30, WChain::FORWARD);
    // Replaces the chain's forward movement with the recoil: stored speed -60, cause
    // BACKAFTERNOCOMBO and a named update program. The rear part must inherit all three, which is
    // what tells it apart from the front part that starts from nothing.
    chain->SetSetBackwardAfterNoCOMBO(-60, 30);
    Mark(chain.get(), {3, 4, 5});
    // Stands for a shot that hit this chain earlier in the tick. The rebuild replaces the chain,
    // so this reference has to be moved to the copy or it would go on naming a chain that is no
    // longer on the path.
    main->collidedBallsChain = chain;
    WRechainer::SomethingDestroyed(3, 0, 0, {});
    WRechainer::RechainWithoutDestroyedBalls_All();
    ASSERT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{1, 2}, {4, 5, 6}}));
    WChain* rear = TestLevel::ChainAt(path, 0);
    WChain* front = TestLevel::ChainAt(path, 1);
    EXPECT_EQ(rear->causeOfMovement, WChain::BACKAFTERNOCOMBO) << "the rear part carries the old movement";
    EXPECT_EQ(rear->StoredSpeed(), -60);
    EXPECT_EQ(rear->fixedUpdateBeforeName, chain->fixedUpdateBeforeName);
    EXPECT_EQ(main->collidedBallsChain.get(), rear) << "the hit chain now names its copy";
    EXPECT_EQ(front->causeOfMovement, WChain::NOMOVEMENT);
    EXPECT_EQ(front->StoredSpeed(), 0);
    EXPECT_EQ(front->previousChain.get(), nullptr);
    // The rear part has exactly two balls, so comparing with its first and last covers it
    // completely. The remaining balls on screen must all name the front part.
    for (WBall* b : main->GetAllBallsOnScreen()) EXPECT_EQ(b->Chain(), b == rear->First()->Value || b == rear->Last()->Value ? rear : front);
}

// The movement goes to the first run that survives, not to the run that holds the old first ball.
// With balls 1 to 3 gone, {4, 5} is that run and keeps the speed of 30.
TEST_F(Rechainer, TheFirstSurvivingRunIsTheCopyEvenWhenTheRearBallsGo) {
    auto chain = level->AddChain(path, 1000, {1, 1, 1, 4, 5}, 30, WChain::FORWARD);
    Mark(chain.get(), {1, 2, 3});
    WRechainer::SomethingDestroyed(3, 0, 0, {});
    WRechainer::RechainWithoutDestroyedBalls_All();
    ASSERT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{4, 5}}));
    EXPECT_EQ(TestLevel::ChainAt(path, 0)->StoredSpeed(), 30);
}

TEST_F(Rechainer, ASettledInsertionIsRebuiltAsAPlainStandingChain) {
    auto chain = level->AddChain(path, 1000, {1, 2}, 30, WChain::BALLINSERTED);
    // Zero counts tally nothing, but the call still makes the rebuild run although no ball is
    // marked. Without it the chain would keep its BALLINSERTED cause and its speed of 25 or 30.
    WRechainer::SomethingDestroyed(0, 0, 0, {});
    WRechainer::RechainWithoutDestroyedBalls_All();
    EXPECT_EQ(TestLevel::ChainAt(path, 0)->causeOfMovement, WChain::NOMOVEMENT);
    EXPECT_EQ(TestLevel::ChainAt(path, 0)->StoredSpeed(), 0);
}

TEST_F(Rechainer, ABallOffThePathGoesBackToThePoolWithoutEffectScoreOrRecord) {
    auto chain = level->AddChain(path, 1000, {1, 2, 3});
    WBall* off = chain->First()->Value;
    // A negative position puts the ball off the path. It is marked like a matched ball, yet the
    // rebuild must only return it to the pool: it stays out of the destroyed count, the statistics
    // and the score. The pointer can still be read afterwards because the ball is pooled, not
    // deleted.
    off->positionInPath = -5;
    off->IsForDestroying = true;
    WRechainer::SomethingDestroyed(0, 0, 0, {});
    WRechainer::RechainWithoutDestroyedBalls_All();
    EXPECT_TRUE(off->InPool);
    EXPECT_EQ(WRechainer::destroyedCount, 0);
    EXPECT_TRUE(main->stats.allDestroyedBalls.empty());
    EXPECT_FALSE(main->somethingDestroyedSB);
    EXPECT_EQ(main->scoreInCurrentLevel, 0);
}

TEST_F(Rechainer, TwoMatchesInOneTickAreScoredTogetherAtTheLatestPosition) {
    auto chain = level->AddChain(path, 1000, {1, 1, 1, 2, 3, 3, 3, 3, 4});
    Mark(chain.get(), {1, 2, 3, 5, 6, 7, 8});
    // The two counts add up, 3 + 4 = 7, but the second position replaces the first. The label then
    // stands at that position divided by the total count: (14 / 7, 7 / 7) = (2, 1). Adding the
    // positions instead would give 17 / 7 for x.
    WRechainer::SomethingDestroyed(3, 0, 0, {3.0f, 0.0f, 0.0f});
    WRechainer::SomethingDestroyed(4, 0, 0, {14.0f, 7.0f, 0.0f});
    EXPECT_EQ(WRechainer::talliedCounts[WRechainer::NormalCategory], 7);
    WRechainer::RechainWithoutDestroyedBalls_All();
    ASSERT_FALSE(level->hud->score.labels.empty());
    const WHUD::ScoreLabel& label = level->hud->score.labels.back();
    EXPECT_EQ(label.points, 7 * 50);
    EXPECT_EQ(label.position, (engine::Vector3{2.0f, 1.0f, 0.0f}));
    EXPECT_EQ(main->stats.allDestroyedBalls.size(), 7u);
    EXPECT_TRUE(main->somethingDestroyedSB);
    // The tallies are emptied once scored, so the next tick cannot pay for the same balls again.
    EXPECT_EQ(WRechainer::talliedCounts[WRechainer::NormalCategory], 0);
}

// Several chains on one path in one tick: a chain cut twice, a chain that goes entirely, a
// settled insertion and a chain near the hole. Each survivor stands as a freshly rebuilt
// chain would: the first run carries its chain's movement and stands behind the survivor
// before it, later runs stand alone, and the per-tick marks (near the hole, the insertion
// push) are cleared.
TEST_F(Rechainer, EveryChainOfAPathIsRebuiltInOrderWithItsLinks) {
    // Offsets are multiples of the ball size so that the chains keep their order and do not touch.
    // The ten balls of the first chain fill slots 0 to 9, and the next chains begin at slots 12,
    // 16 and 20.
    const int size = WMain::GetBallSizeInPath();
    auto cut = level->AddChain(path, 1000, {1, 2, 3, 3, 3, 4, 5, 5, 5, 6}, 30, WChain::FORWARD);
    Mark(cut.get(), {3, 4, 5, 7, 8, 9});
    auto gone = level->AddChain(path, 1000 + 12 * size, {2, 2, 2}, -40, WChain::BACKWARD);
    Mark(gone.get(), {1, 2, 3});
    auto settled = level->AddChain(path, 1000 + 16 * size, {4, 1}, 25, WChain::BALLINSERTED);
    // A leftover insertion push on a chain that has settled. The rebuild must clear it together
    // with the speed of 25, because the insertion it belonged to is over.
    settled->ballInsertingSpeed = 7;
    auto nearHole = level->AddChain(path, 1000 + 20 * size, {6, 5}, 12, WChain::SLOW);
    nearHole->nearbyHole = true;
    nearHole->ballInsertingSpeed = 3;
    WRechainer::SomethingDestroyed(9, 0, 0, {});
    WRechainer::RechainWithoutDestroyedBalls_All();

    // The first chain loses two runs and leaves three parts, the second leaves nothing, and the
    // other two come through whole. The order along the path is kept, and the chain that vanished
    // leaves no empty entry behind.
    ASSERT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{1, 2}, {4}, {6}, {4, 1}, {6, 5}}));
    WChain* rear = TestLevel::ChainAt(path, 0);
    WChain* middle = TestLevel::ChainAt(path, 1);
    WChain* front = TestLevel::ChainAt(path, 2);
    WChain* plain = TestLevel::ChainAt(path, 3);
    WChain* last = TestLevel::ChainAt(path, 4);
    EXPECT_EQ(rear->causeOfMovement, WChain::FORWARD);
    EXPECT_EQ(rear->StoredSpeed(), 30);
    EXPECT_EQ(rear->previousChain, nullptr);
    for (WChain* part : {middle, front}) {
        EXPECT_EQ(part->causeOfMovement, WChain::NOMOVEMENT);
        EXPECT_EQ(part->StoredSpeed(), 0);
        EXPECT_EQ(part->previousChain, nullptr);
    }
    EXPECT_EQ(plain->causeOfMovement, WChain::NOMOVEMENT) << "a settled insertion stands";
    EXPECT_EQ(plain->StoredSpeed(), 0);
    EXPECT_EQ(plain->ballInsertingSpeed, 0);
    EXPECT_EQ(plain->previousChain, nullptr);
    EXPECT_EQ(last->causeOfMovement, WChain::SLOW);
    EXPECT_EQ(last->StoredSpeed(), 12);
    // The link skips the three later slots of empty path and the vanished chain alike: what counts
    // is the nearest surviving chain to the rear, here the settled insertion. The combo target has
    // to follow the same chain.
    EXPECT_EQ(last->previousChain.get(), plain) << "it stands behind the survivor before it";
    EXPECT_EQ(last->comboTargetChain.get(), plain);
    EXPECT_FALSE(last->nearbyHole);
    EXPECT_EQ(last->ballInsertingSpeed, 0);

    // Every ball left names the chain that holds it.
    int held = 0;
    for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next())
        for (auto* bn = cn->Value->First(); bn; bn = bn->Next(), ++held) {
            EXPECT_EQ(bn->Value->Chain(), cn->Value.get());
            // The fate is a working mark of the rebuild. It must be back at its initial value on
            // each surviving ball, or the next rebuild would start from the result of this one.
            EXPECT_EQ(bn->Value->rechainFate, WBall::RechainFate::Unvisited);
        }
    // The four chains held 10 + 3 + 2 + 2 = 17 balls. Nine were marked, so eight must be left, and
    // the destroyed count below has to account for the rest.
    EXPECT_EQ(held, 8);
    EXPECT_EQ(WRechainer::destroyedCount, 9);

    // A second combo on the rebuilt chains: now the run that stood alone stands behind the
    // chain whose last ball went.
    Mark(rear, {2});
    // Chain pointers taken before this rebuild are not used after it, since the chains are
    // replaced again; the checks fetch them anew by index. Chains 1 and 2 had no previous chain as
    // later runs of a cut chain, but each is now the first run of a chain of its own and so gets a
    // link.
    WRechainer::SomethingDestroyed(1, 0, 0, {});
    WRechainer::RechainWithoutDestroyedBalls_All();
    EXPECT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{1}, {4}, {6}, {4, 1}, {6, 5}}));
    EXPECT_EQ(TestLevel::ChainAt(path, 1)->previousChain.get(), TestLevel::ChainAt(path, 0));
    EXPECT_EQ(TestLevel::ChainAt(path, 2)->previousChain.get(), TestLevel::ChainAt(path, 1));
}

// A path with no ball marked is rebuilt along with the path that had the match: both paths
// below hold the same chains, the second one with a last chain that goes entirely, so its
// rebuild removes balls while the first one's removes none. Every chain of either path must
// come out the same: a new chain standing behind the survivor before it, the per-tick marks
// cleared, a settled insertion standing, and every ball naming its new chain.
TEST_F(Rechainer, APathWithNothingMarkedIsRebuiltAsAPathThatLostBalls) {
    const int size = WMain::GetBallSizeInPath();
    WLevelPath* other = level->AddPath(TestLevel::Straight(60000, {-5.0f, 3.0f}));
    // Only weak links to the old chains: a chain held from outside would be kept.
    auto lay = [&](WLevelPath* p, bool withGone) {
        // The weak pointers let the caller reach the chains before the rebuild without keeping
        // them alive. The strong handles in this lambda end when it returns, so afterwards the
        // path is what holds the chains.
        std::vector<std::weak_ptr<WChain>> made;
        auto recoiling = level->AddChain(p, 1000, {1, 2, 3}, 30, WChain::FORWARD);
        recoiling->SetSetBackwardAfterNoCOMBO(-60, 30);
        auto settled = level->AddChain(p, 1000 + 5 * size, {4, 1}, 25, WChain::BALLINSERTED);
        settled->ballInsertingSpeed = 7;
        auto slow = level->AddChain(p, 1000 + 9 * size, {6, 5}, 12, WChain::SLOW);
        slow->nearbyHole = true;
        slow->insertProgress = 0.75;
        // This link deliberately jumps over the settled chain between the two. After the rebuild
        // it must name that nearer chain, which shows that links are worked out again and not
        // copied from the old chain.
        slow->previousChain = recoiling;
        // The extra chain is marked in full, so it disappears and leaves the same three chains as
        // on the other path. The only difference between the two paths is then whether their
        // rebuild removed balls.
        if (withGone) Mark(level->AddChain(p, 1000 + 13 * size, {2, 2, 2}, 0, WChain::NOMOVEMENT).get(), {1, 2, 3});
        for (auto* c : {&recoiling, &settled, &slow}) made.push_back(*c);
        return made;
    };
    const auto plain = lay(other, false);
    // Nothing is kept from this call, because the chains of this path are looked up by index after
    // the rebuild.
    lay(path, true);
    // The links the balls held before the rebuild: a ball that leaves a chain keeps its link.
    std::vector<ChainLink> linksBefore;
    // The links are copied out of the balls, so they still refer to the old chains after the balls
    // have been given new ones. They must then resolve to null, even if a new chain happens to be
    // made in the memory of an old one.
    for (const auto& chain : plain) linksBefore.push_back(chain.lock()->First()->Value->myChain);
    // Copied into a string of its own, because the chain it is read from is gone by the time it is
    // compared. The check for an empty name below makes sure that the later comparison has
    // something to prove.
    const std::string recoilProgram(plain[0].lock()->fixedUpdateBeforeName);
    ASSERT_FALSE(recoilProgram.empty());
    WRechainer::SomethingDestroyed(3, 0, 0, {});
    WRechainer::RechainWithoutDestroyedBalls_All();

    ASSERT_EQ(TestLevel::Kinds(other), (std::vector<std::vector<int>>{{1, 2, 3}, {4, 1}, {6, 5}}));
    ASSERT_EQ(TestLevel::Kinds(path), TestLevel::Kinds(other));
    // Chains at the same index are compared field by field. For the previous chain only its
    // presence can be compared, since each path links to chain objects of its own.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        WChain* a = TestLevel::ChainAt(other, i);
        WChain* b = TestLevel::ChainAt(path, i);
        EXPECT_EQ(linksBefore[static_cast<size_t>(i)].get(), nullptr) << "a link from before finds no chain";
        EXPECT_EQ(a->causeOfMovement, b->causeOfMovement);
        EXPECT_EQ(a->StoredSpeed(), b->StoredSpeed());
        EXPECT_EQ(a->targetSpeed, b->targetSpeed);
        EXPECT_EQ(a->fixedUpdateBeforeName, b->fixedUpdateBeforeName);
        EXPECT_EQ(a->fixedUpdateAfterName, b->fixedUpdateAfterName);
        EXPECT_EQ(a->ballInsertingSpeed, b->ballInsertingSpeed);
        EXPECT_EQ(a->nearbyHole, b->nearbyHole);
        EXPECT_EQ(a->insertProgress, b->insertProgress);
        EXPECT_EQ(a->previousChain != nullptr, b->previousChain != nullptr);
        EXPECT_EQ(a->Owner(), other->chainOfAllBalls.get());
        // Both directions are checked: the ball must name its chain, and the node that carries it
        // must belong to that same list. Code that moves nodes from an old chain to a new one has
        // to update both.
        for (auto* bn = a->First(); bn; bn = bn->Next()) {
            EXPECT_EQ(bn->Value->Chain(), a);
            EXPECT_EQ(bn->List(), a);
        }
    }
    // The loop above only shows that the two paths agree, which they would also do if both were
    // wrong in the same way. These checks pin the expected values themselves.
    EXPECT_EQ(TestLevel::ChainAt(other, 0)->causeOfMovement, WChain::BACKAFTERNOCOMBO);
    EXPECT_EQ(TestLevel::ChainAt(other, 0)->fixedUpdateBeforeName, recoilProgram);
    EXPECT_EQ(TestLevel::ChainAt(other, 1)->causeOfMovement, WChain::NOMOVEMENT) << "a settled insertion stands";
    EXPECT_EQ(TestLevel::ChainAt(other, 1)->ballInsertingSpeed, 0);
    EXPECT_EQ(TestLevel::ChainAt(other, 2)->previousChain.get(), TestLevel::ChainAt(other, 1));
    EXPECT_FALSE(TestLevel::ChainAt(other, 2)->nearbyHole);
    EXPECT_EQ(TestLevel::ChainAt(other, 2)->insertProgress, 0.0);
}

// On a path with nothing marked, a chain that something outside holds stays as it is with its
// balls, and the rebuilt path gets a chain of new nodes for them, as on a path that lost balls.
TEST_F(Rechainer, AChainHeldElsewhereOnAPathWithNothingMarkedKeepsItsBalls) {
    WLevelPath* other = level->AddPath(TestLevel::Straight(60000, {-5.0f, 3.0f}));
    // This handle lives to the end of the test, so the chain is held from outside the path during
    // the rebuild. That rules out taking its nodes over for the new chain.
    auto held = level->AddChain(other, 1000, {1, 2, 3}, 30, WChain::FORWARD);
    auto doomed = level->AddChain(path, 1000, {2, 2, 2});
    Mark(doomed.get(), {1, 2, 3});
    main->collidedBallsChain = held;
    // Remembered to tell the two lists apart: the held chain must still begin with this very node,
    // while the rebuilt chain must hold the same balls in different nodes.
    auto* heldFirstNode = held->First();
    WRechainer::SomethingDestroyed(3, 0, 0, {});
    WRechainer::RechainWithoutDestroyedBalls_All();
    ASSERT_EQ(TestLevel::Kinds(other), (std::vector<std::vector<int>>{{1, 2, 3}}));
    WChain* rebuilt = TestLevel::ChainAt(other, 0);
    EXPECT_NE(rebuilt, held.get());
    EXPECT_EQ(held->Count(), 3) << "the held chain keeps its balls";
    EXPECT_EQ(held->First(), heldFirstNode);
    EXPECT_NE(rebuilt->First(), heldFirstNode) << "the rebuilt chain has nodes of its own";
    // The reference moves to the rebuilt chain although the old one is still alive. Otherwise the
    // code that handles the hit would work on a chain the path no longer contains.
    EXPECT_EQ(main->collidedBallsChain.get(), rebuilt);
    EXPECT_EQ(rebuilt->causeOfMovement, WChain::FORWARD);
    // The balls are now in two lists at once, but each names a single chain, and that has to be
    // the one on the path.
    for (auto* bn = rebuilt->First(); bn; bn = bn->Next()) EXPECT_EQ(bn->Value->Chain(), rebuilt);
    EXPECT_TRUE(TestLevel::Kinds(path).empty());
}

// The counts are looked at from left to right and only the first non-zero one is used. {0, 2, 5}
// adds 2 to category 1 and drops the 5, {0, 0, 3} adds 3 to category 2, and the call with three
// zeros changes neither a count nor a position, so (9, 9) is not stored.
TEST_F(Rechainer, TheFirstNonZeroCountDecidesTheCategory) {
    WRechainer::TallyDestroyed(0, 2, 5, {1, 1, 0});
    WRechainer::TallyDestroyed(0, 0, 3, {2, 2, 0});
    WRechainer::TallyDestroyed(0, 0, 0, {9, 9, 0});
    EXPECT_EQ(WRechainer::talliedCounts, (std::array<int, 3>{0, 2, 3}));
    EXPECT_EQ(WRechainer::talliedPositions[2], (engine::Vector3{2, 2, 0}));
}

TEST_F(Rechainer, TalliesOfATickThatRemovedNoBallAreDropped) {
    level->AddChain(path, 1000, {1, 2});
    // Three balls are announced but none is marked, so the rebuild removes nothing. The tally must
    // neither be scored nor stay behind, where it would be added to the next real match.
    WRechainer::SomethingDestroyed(3, 0, 0, {1, 0, 0});
    WRechainer::RechainWithoutDestroyedBalls_All();
    EXPECT_EQ(main->scoreInCurrentLevel, 0);
    EXPECT_EQ(WRechainer::talliedCounts[0], 0);
}

class PowerUpBalls : public Rechainer {
protected:
    void SetUp() override {
        Rechainer::SetUp();
        // The speed-up mode could otherwise start (the balls are near the path's start), and
        // power-ups wait while it could.
        main->currentLevel.percentageForStartingSpeedUp = 0.0f;
    }
};

TEST_F(PowerUpBalls, AStopBallStopsEveryFirstChainForSixSecondsOfLevelTime) {
    auto chain = level->AddChain(path, 1000, {1, 141, 2}, 30, WChain::FORWARD);
    chain->First()->Next()->Value->IsForDestroying = true;
    WRechainer::SomethingDestroyed(1, 0, 0, {});
    WRechainer::RechainWithoutDestroyedBalls_All();
    EXPECT_EQ(WMain::powerUpActive, WMain::PowerUpType::STOP);
    EXPECT_EQ(WMain::GF(), WMain::GameFlow::STANDING);
    // The end of the stop is a point on the level's own clock, not a duration: the current reading
    // plus 6. Comparing against a different clock would break as soon as the two run apart.
    EXPECT_FLOAT_EQ(main->powerUpTimeLeft, main->TimerInstance()->TimeNoBoosterBlocking() + 6.0f);
    // Read from the rebuilt chain, which would have inherited 30 from the old one. The zero shows
    // that the effect reaches the chains that are on the path after the rebuild.
    EXPECT_EQ(TestLevel::ChainAt(path, 0)->StoredSpeed(), 0);
    EXPECT_EQ(LevelSounds::CountOf("play:RewersePowerup"), 1);
}

TEST_F(PowerUpBalls, ADestroyedPowerUpBallDoesNothingWhileAnotherPowerUpRuns) {
    // The active power-up and the flow are set together, as a running slow-down would leave them.
    // The marked ball is still destroyed, but neither the power-up type nor the speed of 15 may
    // change.
    WMain::powerUpActive = WMain::PowerUpType::SLOW;
    WMain::GF(WMain::GameFlow::SLOW);
    auto chain = level->AddChain(path, 1000, {1, 141, 2}, 15, WChain::SLOW);
    chain->First()->Next()->Value->IsForDestroying = true;
    WRechainer::SomethingDestroyed(1, 0, 0, {});
    WRechainer::RechainWithoutDestroyedBalls_All();
    EXPECT_EQ(WMain::powerUpActive, WMain::PowerUpType::SLOW);
    EXPECT_EQ(TestLevel::ChainAt(path, 0)->StoredSpeed(), 15);
}

TEST_F(PowerUpBalls, ReverseRollsTheLastChainBackAndSlowSlowsTheFirst) {
    WMain::BackwardSpeed = -45;
    level->AddChain(path, 1000, {1, 2}, 30, WChain::FORWARD);
    level->AddChain(path, 8000, {3, 4});
    // The effect is called directly, without destroying a ball. Only the last chain gets the
    // backward speed of -45; the first one, which was rolling at 30, has to stop.
    WRechainer::HandleSpecialBehaviour(WBallType::blue_reverse);
    EXPECT_EQ(WMain::powerUpActive, WMain::PowerUpType::REVERSE);
    EXPECT_EQ(WMain::GF(), WMain::GameFlow::BACKWARD);
    EXPECT_EQ(TestLevel::ChainAt(path, 0)->StoredSpeed(), 0);
    EXPECT_EQ(TestLevel::ChainAt(path, 1)->StoredSpeed(), -45);
    // The reverse is still registered as running, and a second power-up is ignored in that state.
    // It has to be cleared by hand before the slow-down can take effect.
    WMain::powerUpActive = WMain::PowerUpType::NO;
    WRechainer::HandleSpecialBehaviour(WBallType::green_slow);
    EXPECT_EQ(WMain::GF(), WMain::GameFlow::SLOW);
    EXPECT_EQ(TestLevel::ChainAt(path, 0)->causeOfMovement, WChain::SLOW);
}

TEST_F(PowerUpBalls, PlusFiveOnlyAddsTimeOnTimedLevels) {
    level->hud->tempTimeInLevel = 10.0f;
    WRechainer::HandleSpecialBehaviour(WBallType::red_plus5);
    EXPECT_FLOAT_EQ(level->hud->tempTimeInLevel, 10.0f);
    EXPECT_EQ(WMain::powerUpActive, WMain::PowerUpType::NO);
    // The first call ran before the level was timed and added nothing. After the switch the same
    // ball gives 10 + 5 = 15. No power-up is registered either way, so this ball does not block a
    // later one.
    WMetaData::GetAllLevelsData()[1].levelType = LevelType::TIMED;
    WRechainer::HandleSpecialBehaviour(WBallType::red_plus5);
    EXPECT_FLOAT_EQ(level->hud->tempTimeInLevel, 15.0f);
    EXPECT_FLOAT_EQ(level->hud->maxAmount, 20.0f);
    EXPECT_EQ(WMain::powerUpActive, WMain::PowerUpType::NO);
}

TEST_F(PowerUpBalls, TheRewindRollsEveryPathBackAndGivesTheLevelBack) {
    WMain::RewindSpeed = -160;
    level->AddChain(path, 1000, {1, 2}, 30, WChain::FORWARD);
    level->AddChain(path, 8000, {3, 4});
    // Puts the level into the state after a ball has reached the end, with the game paused. The
    // rewind must work from here and clear all three flags, or the level would stay ended while
    // its balls roll back.
    WEndLevel::endReached = true;
    WEndLevel::BallLeftPath = true;
    WMain::isGamePaused = true;
    WRechainer::HandleSpecialBehaviour(WBallType::rewind_ball);
    EXPECT_EQ(WMain::GF(), WMain::GameFlow::BACKWARD);
    EXPECT_TRUE(WMain::rewindActive());
    EXPECT_EQ(main->rewindCounter, 1);
    EXPECT_FALSE(WEndLevel::endReached);
    EXPECT_FALSE(WEndLevel::BallLeftPath);
    EXPECT_FALSE(WMain::isGamePaused);
    // The last chain rolls at the rewind speed of -160, which is set apart from the backward speed
    // used by the reverse power-up.
    EXPECT_EQ(TestLevel::ChainAt(path, 1)->StoredSpeed(), -160);
    EXPECT_EQ(LevelSounds::CurrentLoop(), "BallRollIn");
}

TEST_F(PowerUpBalls, NothingHappensWhileTheSpeedUpModeMayStart) {
    // The balls are far from the hole: the speed-up rule holds.
    main->currentLevel.percentageForStartingSpeedUp = 50.0f;
    level->AddChain(path, 1000, {1, 2}, 30, WChain::FORWARD);
    WRechainer::HandleSpecialBehaviour(WBallType::red_stop);
    EXPECT_EQ(WMain::powerUpActive, WMain::PowerUpType::NO);
}

}  // namespace
}  // namespace level_test
