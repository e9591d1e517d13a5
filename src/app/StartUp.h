// The least a run needs when it opens a scene directly instead of starting in the loading
// scene (tests and tools): the texts in the player's language and a new player's first
// balances (100 coins and five lives; an existing player's balances stay as they are). The
// game itself brings everything up in the loading screen.
#pragma once

namespace tamrik {

class StartUp {
public:
    static void InitServices();
};

}  // namespace tamrik
