/*
 * Checks the linked list behind the chains, first alone with ints and then as the chain that
 * carries balls. The list part follows nodes as they are added, taken out and handed over singly,
 * as a run or as a whole list, and requires the same node, not a copy, to arrive. The chain part
 * needs a level with a path and checks what is built on the list: the link from a ball to its
 * chain and path, and the array of balls in order. The link must end with its chain, and the array
 * must match the list after each change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "support/EngineTest.h"
#include "TestLevel.h"
#include "level/WLinkedList.h"

namespace {

using tamrik::WLinkedList;

// On an empty list the lookups answer with null or false, but RemoveFirst and RemoveLast throw, so
// a caller has to check before using them.
TEST(ChainList, EmptyListHasNothing) {
    WLinkedList<int> list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Last(), nullptr);
    EXPECT_TRUE(list.ToArray().empty());
    EXPECT_TRUE(list.ToList().empty());
    EXPECT_EQ(list.Find(3), nullptr);
    EXPECT_FALSE(list.Remove(3));
    EXPECT_THROW(list.RemoveFirst(), std::logic_error);
    EXPECT_THROW(list.RemoveLast(), std::logic_error);
}

// RemoveFirst hands the node out with no list, which is what lets another list take it. A node has
// one list at most, and a refused call leaves the refusing list as it was.
TEST(ChainList, RemovedNodeKeepsItsItemAndMovesToAnotherList) {
    WLinkedList<int> a, b;
    a.AddLast(7);
    auto node = a.RemoveFirst();
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.First(), nullptr);
    EXPECT_EQ(node->Value, 7);
    EXPECT_EQ(node->List(), nullptr);
    b.AddLast(1);
    b.AddFirst(node);
    EXPECT_EQ(b.ToArray(), (std::vector<int>{7, 1}));
    EXPECT_EQ(node->List(), &b);
    // A node still in a list cannot be added again, nor used as the place of another list.
    EXPECT_THROW(a.AddFirst(node), std::logic_error);
    EXPECT_THROW(a.AddLast(node), std::logic_error);
    a.AddLast(5);
    EXPECT_THROW(a.AddBefore(node, 9), std::logic_error);
    EXPECT_EQ(a.ToArray(), (std::vector<int>{5}));
}

TEST(ChainList, InsertsAroundNodesAndFindsTheFirstCopy) {
    WLinkedList<int> list;
    list.AddLast(2);
    list.AddLast(3);
    // The list hands out raw node pointers but takes a place as a shared pointer, hence
    // shared_from_this.
    list.AddBefore(list.First()->shared_from_this(), 1);
    list.AddAfter(list.Last()->shared_from_this(), 4);
    // Turns 1, 2, 3, 4 into 1, 3, 2, 3, 4. Find and Remove then both have to take the 3 right
    // after the 1, not the one added earlier.
    list.AddAfter(list.First()->shared_from_this(), 3);
    EXPECT_EQ(list.ToList(), (std::vector<int>{1, 3, 2, 3, 4}));
    EXPECT_EQ(list.First()->Value, 1);
    EXPECT_EQ(list.Last()->Value, 4);
    auto found = list.Find(3);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Previous()->Value, 1);
    EXPECT_TRUE(list.Remove(3));
    EXPECT_EQ(list.ToList(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(list.Contains(4));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// A run moved to another list keeps its nodes and order, leaves the rest of its list joined,
// and each moved node names its new list; a run that is not whole in the list is refused
// before anything changes.
TEST(ChainList, ARunMovesToTheEndOfAnotherListAsItIs) {
    struct Case {
        const char* what;
        int from, to;  // positions of the run's ends in 1..5
        std::vector<int> left, moved;
    };
    const Case cases[] = {
        {"the middle", 2, 4, {1, 5}, {9, 2, 3, 4}},
        {"the head", 1, 2, {3, 4, 5}, {9, 1, 2}},
        {"the tail", 5, 5, {1, 2, 3, 4}, {9, 5}},
        {"all of it", 1, 5, {}, {9, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WLinkedList<int> a, b;
        for (int i = 1; i <= 5; ++i) a.AddLast(i);
        b.AddLast(9);
        auto* first = a.First();
        for (int i = 1; i < c.from; ++i) first = first->Next();
        auto* last = first;
        for (int i = c.from; i < c.to; ++i) last = last->Next();
        // Holds the run's first node across the move, to show afterwards that the node behind the
        // 9 in b is that very one.
        auto keep = first->shared_from_this();
        a.MoveRunTo(first, last, b);
        EXPECT_EQ(a.ToArray(), c.left);
        EXPECT_EQ(a.Count(), static_cast<int>(c.left.size()));
        EXPECT_EQ(b.ToArray(), c.moved);
        EXPECT_EQ(b.Count(), static_cast<int>(c.moved.size()));
        EXPECT_EQ(b.Last()->Value, c.moved.back());
        EXPECT_EQ(b.Last()->Next(), nullptr);
        EXPECT_EQ(keep.get(), b.First()->Next()) << "the same node, not a copy";
        for (auto* n = b.First(); n; n = n->Next()) EXPECT_EQ(n->List(), &b);
        // With all five moved, a has no first or last node to look at, so the check of its outer
        // links is left out.
        if (!c.left.empty()) {
            EXPECT_EQ(a.First()->Previous(), nullptr);
            EXPECT_EQ(a.Last()->Next(), nullptr);
        }
    }
    WLinkedList<int> a, b;
    a.AddLast(1);
    a.AddLast(2);
    b.AddLast(3);
    // A run must start and end in the list, go forwards and move to a different list. The checks
    // come before any relinking: both lists and the first node's owner are unchanged after the
    // three refusals.
    EXPECT_THROW(a.MoveRunTo(a.First(), b.First(), b), std::logic_error) << "the run ends outside the list";
    EXPECT_THROW(a.MoveRunTo(a.Last(), a.First(), b), std::logic_error) << "the run runs backwards";
    EXPECT_THROW(a.MoveRunTo(a.First(), a.Last(), a), std::logic_error);
    EXPECT_EQ(a.ToArray(), (std::vector<int>{1, 2}));
    EXPECT_EQ(b.ToArray(), (std::vector<int>{3}));
    EXPECT_EQ(a.First()->List(), &a);
}

// A whole list moves to the end of another as it is, each node seen once in order on the way;
// a run moved with a visitor shows it exactly the run's nodes.
TEST(ChainList, AWholeListMovesToTheEndOfAnotherAsItIs) {
    struct Case {
        const char* what;
        std::vector<int> from, to, after;
    };
    const Case cases[] = {
        {"onto a list", {1, 2, 3}, {9}, {9, 1, 2, 3}},
        {"into an empty list", {1, 2}, {}, {1, 2}},
        {"one node", {4}, {8, 9}, {8, 9, 4}},
        {"an empty list", {}, {9}, {9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WLinkedList<int> a, b;
        for (int v : c.from) a.AddLast(v);
        for (int v : c.to) b.AddLast(v);
        auto keep = a.First() ? a.First()->shared_from_this() : nullptr;
        std::vector<int> seen;
        // The visitor gets each node once, from first to last, so a caller can bring per-node data
        // up to date in the same walk.
        a.MoveAllTo(b, [&](WLinkedList<int>::Node* n) { seen.push_back(n->Value); });
        EXPECT_EQ(seen, c.from);
        EXPECT_EQ(a.Count(), 0);
        EXPECT_EQ(a.First(), nullptr);
        EXPECT_EQ(a.Last(), nullptr);
        EXPECT_EQ(b.ToArray(), c.after);
        EXPECT_EQ(b.Count(), static_cast<int>(c.after.size()));
        // Walks the Previous links from the end and inserts at the front, so a well linked list
        // comes out in forward order and a wrong link back shows up.
        std::vector<int> backwards;
        for (auto* n = b.Last(); n; n = n->Previous()) backwards.insert(backwards.begin(), n->Value);
        EXPECT_EQ(backwards, c.after) << "the links back match the links on";
        for (auto* n = b.First(); n; n = n->Next()) EXPECT_EQ(n->List(), &b);
        if (keep) {
            EXPECT_EQ(keep->List(), &b) << "the same node, not a copy";
        }
        a.AddLast(7);
        EXPECT_EQ(a.ToArray(), (std::vector<int>{7})) << "the emptied list takes nodes again";
    }
    WLinkedList<int> a, b;
    for (int i = 1; i <= 4; ++i) a.AddLast(i);
    EXPECT_THROW(a.MoveAllTo(a, [](WLinkedList<int>::Node*) {}), std::logic_error);
    EXPECT_EQ(a.ToArray(), (std::vector<int>{1, 2, 3, 4}));
    std::vector<int> seen;
    a.MoveRunTo(a.First()->Next(), a.Last()->Previous(), b, [&](WLinkedList<int>::Node* n) { seen.push_back(n->Value); });
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
    EXPECT_EQ(a.ToArray(), (std::vector<int>{1, 4}));
    EXPECT_EQ(b.ToArray(), (std::vector<int>{2, 3}));
}

// kept shares ownership of its node, so the node survives the block. The dying list has to clear
// the node's links, or List and Previous would point at freed memory.
TEST(ChainList, NodeHeldOutsideOutlivesItsList) {
    std::shared_ptr<tamrik::WLinkedListNode<int>> kept;
    {
        WLinkedList<int> list;
        list.AddLast(1);
        list.AddLast(2);
        kept = list.Last()->shared_from_this();
    }
    EXPECT_EQ(kept->Value, 2);
    EXPECT_EQ(kept->List(), nullptr);
    EXPECT_EQ(kept->Previous(), nullptr);
}

class ChainOwners : public testing_support::EngineTest {};

// A ball gets its chain when it is added, and the chain has its owner once it is in the path's
// list; a ball's Path depends on that chain.
TEST_F(ChainOwners, AddingRecordsTheOwner) {
    level_test::TestLevel level(&host());
    auto* path = level.AddPath(level_test::TestLevel::Straight(20000));
    auto chain = tamrik::WChain::Make(path->chainOfAllBalls.get());
    tamrik::WBall* ball = level.PathBall(path, tamrik::WBallType::red, 2000);
    chain->AddFirst(ball);
    EXPECT_EQ(ball->Chain(), chain.get());
    path->chainOfAllBalls->AddLast(chain);
    EXPECT_EQ(chain->Owner(), path->chainOfAllBalls.get());
    EXPECT_EQ(ball->Path(), path);
}

// A ball's link finds its chain while the chain lives and none once it is gone, also when a
// later chain is made in the freed chain's memory and takes over its place in the link table.
TEST_F(ChainOwners, ABallOfAChainThatWentFindsNoChainNotEvenTheOneMadeInItsPlace) {
    level_test::TestLevel level(&host());
    auto* path = level.AddPath(level_test::TestLevel::Straight(20000));
    tamrik::WBall* ball = level.PathBall(path, tamrik::WBallType::red, 2000);
    tamrik::WBall* other = level.PathBall(path, tamrik::WBallType::blue, 3000);
    EXPECT_EQ(ball->Chain(), nullptr) << "a ball never in a chain";
    auto chain = tamrik::WChain::Make(path->chainOfAllBalls.get());
    chain->AddLast(ball);
    path->chainOfAllBalls->AddLast(chain);
    EXPECT_EQ(ball->SharedChain(), chain);
    EXPECT_EQ(ball->Path(), path);
    // Both references have to go for the chain to die: Clear drops the list's one and reset the
    // test's own.
    path->chainOfAllBalls->Clear();
    chain.reset();
    EXPECT_EQ(ball->Chain(), nullptr);
    EXPECT_EQ(ball->SharedChain(), nullptr);
    EXPECT_EQ(ball->Path(), nullptr);
    auto next = tamrik::WChain::Make(path->chainOfAllBalls.get());
    // The speed of -7 is a marker: a ball reports the speed of its chain, so reading it shows
    // which chain the link leads to.
    next->Speed(-7);
    next->AddLast(other);
    EXPECT_EQ(ball->Chain(), nullptr) << "the chain made after it is not the ball's";
    EXPECT_EQ(other->GetBallSpeed(), -7);
    next->AddLast(ball);
    EXPECT_EQ(ball->Chain(), next.get());
    EXPECT_EQ(ball->GetBallSpeed(), -7);
}

// The chain's ball array is read each time its balls move: after any change of the list it
// must give the list's balls again, in the list's order, also when it was read just before.
TEST_F(ChainOwners, TheBallArrayFollowsEveryChangeOfTheList) {
    using tamrik::WBall;
    using tamrik::WChain;
    level_test::TestLevel level(&host());
    auto* path = level.AddPath(level_test::TestLevel::Straight(20000));
    std::vector<WBall*> balls;
    for (int i = 0; i < 8; ++i) balls.push_back(level.PathBall(path, tamrik::WBallType::red, 2000 + 640 * i));
    auto chain = WChain::Make(path->chainOfAllBalls.get());
    auto other = WChain::Make(path->chainOfAllBalls.get());
    // The steps run in this order on the same two chains, and each builds on the state left by the
    // one before. Up to AddFirst node, chain comes to hold balls 6, 0, 1, 5; TakeRun moves 6, 0 to
    // other, MoveRunTo adds 5 there, and MoveAllTo back leaves 1, 6, 0, 5 in chain.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"AddLast", [&] { chain->AddLast(balls[0]); chain->AddLast(balls[1]); }},
        {"AddFirst", [&] { chain->AddFirst(balls[2]); }},
        {"AddBefore", [&] { chain->AddBefore(chain->Find(balls[0]), balls[3]); }},
        {"AddAfter", [&] { chain->AddAfter(chain->Find(balls[1]), balls[4]); }},
        {"Remove", [&] { chain->Remove(balls[3]); }},
        {"RemoveFirst", [&] { chain->RemoveFirst(); }},
        {"RemoveLast", [&] { chain->RemoveLast(); }},
        {"AddLast node", [&] { chain->AddLast(WChain::MakeNode(balls[5])); }},
        {"AddFirst node", [&] { chain->AddFirst(WChain::MakeNode(balls[6])); }},
        {"TakeRun",
         [&] {
             // In this step the balls' own links are checked too: each has to name other after the
             // move.
             other->TakeRun(*chain, chain->First(), chain->First()->Next());
             for (WBall* ball : other->ToArray()) EXPECT_EQ(ball->Chain(), other.get());
         }},
        {"MoveRunTo", [&] { chain->MoveRunTo(chain->First()->Next(), chain->Last(), *other); }},
        {"MoveAllTo back", [&] { other->MoveAllTo(*chain, [](WChain::Node*) {}); }},
        {"Clear", [&] { chain->Clear(); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        (void)chain->BallsInOrder();
        (void)other->BallsInOrder();
        change();
        // Both arrays were read right before the change, so one that was kept without being
        // renewed would still show the old order here.
        EXPECT_EQ(chain->BallsInOrder(), chain->ToArray());
        EXPECT_EQ(other->BallsInOrder(), other->ToArray());
    }

    // A new chain fed ball by ball, never read, while the array of a chain that went waits to
    // be reused: it holds its own balls only, not the old chain's.
    {
        auto gone = WChain::Make(path->chainOfAllBalls.get());
        for (WBall* ball : balls) gone->AddLast(ball);
        (void)gone->BallsInOrder();
        gone->Clear();
    }
    auto fed = WChain::Make(path->chainOfAllBalls.get());
    // fed is not read between these calls, so the first read has to give all three additions at
    // once: 7, then 6 in front, then 5 at the end.
    fed->AddLast(balls[7]);
    fed->AddFirst(balls[6]);
    fed->AddLast(WChain::MakeNode(balls[5]));
    EXPECT_EQ(fed->BallsInOrder(), (std::vector<WBall*>{balls[6], balls[7], balls[5]}));
    fed->Clear();
}

}  // namespace
