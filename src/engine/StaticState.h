// One registry of the game's class-wide state. Every class with statics registers its reset
// once, in the header that declares them:
//
//     TAMRIK_RESET_STATICS(WChain);
//
// and a fresh start of the game inside one process (each test, each level of the level runner)
// calls StaticState::ResetAll(). Run resets come first: they hold what belongs to one run of the
// engine (its random draws, its per-run services) and also run at every engine start, so a
// headless run draws the same numbers whatever ran before it. Wiring resets run after every
// plain reset: they put the links between the layers back in place once the links themselves
// were reset.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class StaticState {
public:
    using Reset = void (*)();
    enum class Phase { Run, State, Wiring };

    // Adds a reset; the name is the function's as written (tests list them). Returns true so
    // the registration can be a namespace-scope initialiser.
    static bool Register(const char* name, Reset reset, Phase phase = Phase::State);
    // Adds the reset of one object with process lifetime (a function-local static); the object
    // removes it with the id when it goes at exit.
    static int RegisterObject(const char* name, std::function<void()> reset, Phase phase = Phase::Run);
    static void Unregister(int id);
    // Runs every registered reset: the run, then the state, then the wiring, each in
    // registration order; a wiring step named in SkipWiring is left out.
    static void ResetAll();
    // The run resets alone; the engine calls it at every start.
    static void StartRun();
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
// Registers a reset of state that belongs to one engine run, run at every engine start too.
#define TAMRIK_RESET_RUN(id, fn)                                                                   \
    [[maybe_unused]] inline const bool tamrik_run_registered_##id =                                \
        ::engine::StaticState::Register(#fn, [] { fn(); }, ::engine::StaticState::Phase::Run)
// Registers a wiring step, run after every state reset.
#define TAMRIK_RESET_WIRING(id, fn)                                                                \
    [[maybe_unused]] inline const bool tamrik_wiring_registered_##id =                             \
        ::engine::StaticState::Register(#fn, [] { fn(); }, ::engine::StaticState::Phase::Wiring)
