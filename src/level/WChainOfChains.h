// The chains of one path, first the chain at the path's start (the one new balls enter and
// that pushes the others), last the chain nearest the hole. Lays out and moves every ball each
// fixed tick, resets the chains' speeds from the game flow, splits and joins chains, tests the
// seams between chains for matches, and hits and inserts the shot ball.
#pragma once

#include <memory>
#include <vector>

#include "engine/Math.h"
#include "core/Random.h"
#include "level/WChain.h"
#include "level/WLinkedList.h"
#include "engine/StaticState.h"

namespace tamrik {

class WBall;
class WLevelPath;

class WChainOfChains : public WLinkedList<std::shared_ptr<WChain>>,
                       public std::enable_shared_from_this<WChainOfChains> {
public:
    using ChainNode = WLinkedListNode<std::shared_ptr<WChain>>;

    // A shot ball has hit a chain and is not yet settled in the path.
    static inline bool isBallCollided = false;
    // The shot ball goes in after the hit ball (on the hole's side).
    static inline bool addingAfter = false;
    // Serves GetRandomNonspecialBall; made once, unseeded.
    static Random& random();

    WLevelPath* myLevelPath = nullptr;
    // The front chain made by the latest split.
    std::shared_ptr<WChain> newChainRight;

    explicit WChainOfChains(WLevelPath* path) : myLevelPath(path) {}
    static std::shared_ptr<WChainOfChains> Make(WLevelPath* path) { return MakeRecycled<WChainOfChains>(path); }

    // Puts the ball at the rear end of the first chain (a new chain when there is none).
    void AddFirst(WBall* ball);
    // Puts the ball at the front end of the last chain (a new chain when there is none).
    void AddLast(WBall* ball);

    // The chain list, recording this chain of chains as the chain's owner.
    using WLinkedList<std::shared_ptr<WChain>>::AddFirst;
    using WLinkedList<std::shared_ptr<WChain>>::AddLast;
    void AddLast(std::shared_ptr<WChain> item) override;
    void AddFirst(const NodePtr& node) override;
    void AddFirst(std::shared_ptr<WChain> item) override;
    void AddLast(const NodePtr& node) override;

    // ---- Structure and movement ---------------------------------------------------------
    // Lays every chain out again from its first ball, one ball size apart, and moves it.
    void MoveAllBalls();
    // Resets the speeds of the simply moving chains from the game flow.
    void SetSpeedByGameFlow();
    // Every ball after `ball` moves into newChainRight (not added to the list).
    void SplitRightAfter(WChain* chain, WBall* ball);
    // The same, with `ball` itself when it ends up last.
    void SplitRightBefore(WChain* chain, WBall* ball);
    bool SplitOver(ChainNode* node, WBall* leftBall, WBall* rightBall);
    // The next chain's balls join the end of the node's chain.
    void CombineWithNext(ChainNode* node);
    // The previous chain's balls join the front of the node's chain.
    void CombineWithPrevious(ChainNode* node);
    // Balls of the chains short of the hole.
    int CountOfBalls() const;
    WBall* GetRandomNonspecialBall();
    WBall* GetRandomBall();

    // ---- Matching ----------------------------------------------------------------------
    // The combo test at the seam between the node's chain and the next one.
    void DoCombo(ChainNode* node, bool isRejoin, bool shotAtSeam);
    // The collision table over every touching pair of chains.
    void CheckComboAndCollision(bool joinOnly);

    // ---- The shot ball -----------------------------------------------------------------
    void CheckIfFlyingBallStartedColiding(bool advanceFlight);
    bool SetCollidedWith(WBall* shot);
    static bool IsAwayFromCrossings(int pathIndex, const std::vector<int>& crossings);
    int ChooseInsertSide();
    void CheckIfFlyingBallEndedFitting();
    static void ThawMatchingNeighbours(WBall* ball);

    // Whether the node's chain is this path's first or last chain.
    bool IsFirst(const WChain* chain) const { return First() && First()->Value.get() == chain; }
    bool IsLast(const WChain* chain) const { return Last() && Last()->Value.get() == chain; }

    static void ResetStatics();

private:
    void InsertShot(WBall* shot, WBall* hit);
    // Backward speed of the chain that rolls back in BACKWARD flow.
    static int BackwardFlowSpeed();
    bool PassesComboTest(const WChain* behind, const WChain* chain) const;
};

TAMRIK_RESET_STATICS(WChainOfChains);

}  // namespace tamrik
