// What the game brings up before its first scene shows, until the loading screen takes this
// over: the texts in the player's language and a new player's first balances (100 coins and
// five lives; an existing player's balances stay as they are).
#pragma once

namespace tamrik {

class StartUp {
public:
    static void InitServices();
};

}  // namespace tamrik
