/*
 * Gives touching chains that the collision pass left alone a combo test, then lets WEndLevel test
 * for and handle the end of the level. CheckOrder first collects the seams that qualify and only
 * then runs DoCombo on them, because a combo can move balls between the very chains the walk is
 * still reading.
 */
#include "level/WChainChecker.h"

#include <vector>

#include "level/WBall.h"
#include "level/WChainOfChains.h"
#include "level/WEndLevel.h"
#include "level/WMain.h"

namespace tamrik {

void WChainChecker::CheckEverything(WChainOfChains* chains) {
    if (chains && chains->Count() > 0) CheckOrder(chains, false);
    WEndLevel::CheckIfEndGame();
    WEndLevel::HandleEndGame();
}

void WChainChecker::CheckOrder(WChainOfChains* chains, bool ignoreHandled) {
    if (!chains) return;
    const int size = WMain::GetBallSizeInPath();
    const bool endReached = WEndLevel::IsEndGame();
    auto inserting = [](const WChain* c) {
        return c->causeOfMovement == WChain::BALLINSERTING || c->causeOfMovement == WChain::BALLINSERTED;
    };
    std::vector<WChainOfChains::ChainNode*> touching;
    int i = 0;
    for (auto* node = chains->First(); node; node = node->Next(), ++i) {
        auto* next = node->Next();
        if (!next) continue;
        WChain* rear = node->Value.get();
        WChain* front = next->Value.get();
        if (!rear || !front || rear->Count() == 0 || front->Count() == 0) continue;
        // Centres less than one ball size apart count as touching: with size 40 and a rear ball at
        // 100, a front ball at 139 passes and one at 140 does not.
        if (front->First()->Value->positionInPath - rear->Last()->Value->positionInPath >= size) continue;
        if (inserting(rear)) continue;
        if (inserting(front) && !endReached) continue;
        const bool handled = i < static_cast<int>(WMain::collisionHandled.size()) && WMain::collisionHandled[i];
        if (!ignoreHandled && handled) continue;
        touching.push_back(node);
    }
    for (auto* node : touching)
        if (node->Next()) chains->DoCombo(node, true, false);
}

}  // namespace tamrik
