// One registry of the game's class-wide state. Every class with statics registers its reset
// once, in the header that declares them:
//
//     TAMRIK_RESET_STATICS(WChain);
//
// and a fresh start of the game inside one process (each test, each level of the level runner)
// calls StaticState::ResetAll(). Wiring resets run after every plain reset: they put the
// links between the layers back in place once the links themselves were reset.
#pragma once

#include <string>
#include <vector>

namespace engine {

class StaticState {
public:
    using Reset = void (*)();
    enum class Phase { State, Wiring };

    // Adds a reset; the name is the function's as written (tests list them). Returns true so
    // the registration can be a namespace-scope initialiser.
    static bool Register(const char* name, Reset reset, Phase phase = Phase::State);
    // Runs every registered reset: first the state, then the wiring, each in registration order;
    // a wiring step named in SkipWiring is left out.
    static void ResetAll();
    // Wiring steps (by registered name) that ResetAll leaves out from now on: a suite that tests
    // a layer on its own keeps out the links a higher layer installs, whether or not the
    // program happens to hold that layer's code (a shared library brings all of it). Replaces
    // the previous list; an empty list runs every step again.
    static void SkipWiring(std::vector<std::string> names);
    // The names registered so far.
    static std::vector<std::string> Names();
    // How many times ResetAll ran (tests check that fixtures call it).
    static int ResetCount();
};

}  // namespace engine

// Registers Class::ResetStatics, at namespace scope in the class's header, after the class (an
// inline variable: every program that includes the header registers the reset exactly once).
#define TAMRIK_RESET_STATICS(Class) TAMRIK_RESET_WITH(Class, Class::ResetStatics)
// Registers another reset function under a name of its own (an identifier).
#define TAMRIK_RESET_WITH(id, fn)                                                                  \
    [[maybe_unused]] inline const bool tamrik_reset_registered_##id =                              \
        ::engine::StaticState::Register(#fn, [] { fn(); })
// Registers a wiring step, run after every state reset.
#define TAMRIK_RESET_WIRING(id, fn)                                                                \
    [[maybe_unused]] inline const bool tamrik_wiring_registered_##id =                             \
        ::engine::StaticState::Register(#fn, [] { fn(); }, ::engine::StaticState::Phase::Wiring)
