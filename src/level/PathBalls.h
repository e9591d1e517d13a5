#pragma once

#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"

namespace tamrik {

// Calls `f` with every ball of every path's chains: the paths in order, each path's chains from
// its rear chain forward, each chain's balls in order. The chains are walked where they are kept
// (no list is made), and each next ball is taken after `f` returns, as a plain loop takes it.
template <class F>
void ForEachPathBall(const WMain& main, F&& f) {
    for (WLevelPath* path : main.levelPaths) {
        if (!path || !path->chainOfAllBalls) continue;
        for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) {
            if (!cn->Value) continue;
            for (auto* bn = cn->Value->First(); bn; bn = bn->Next())
                if (WBall* ball = bn->Value) f(ball);
        }
    }
}

}  // namespace tamrik
