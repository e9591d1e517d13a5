// The standard pseudo-random generator every random choice of the game stands on, behind a
// small interface so that tests can put scripted draws in its place.
#pragma once

#include <memory>

#include "engine/StaticState.h"

#include <cstdint>
#include <random>

namespace tamrik {

// One draw per call: an int in [0, max), an int in [min, max) or a double in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // max 0 gives 0; a negative max throws std::invalid_argument.
    virtual int Next(int max) = 0;
    // min == max gives min; min > max throws std::invalid_argument.
    virtual int Next(int min, int max) = 0;
    virtual double NextDouble() = 0;
};

// A seedable generator: the same seed always gives the same sequence; one made without a
// seed takes a fresh one of its own.
class Random : public RandomSource {
public:
    Random();
    explicit Random(int seed);

    int Next(int max) override;
    int Next(int min, int max) override;
    double NextDouble() override;

    // Seeds of generators made without one come from a sequence started at `base`; headless
    // runs and tests set it so that their draws repeat. By default the sequence starts from
    // the engine's seed (fixed in headless runs), or from the operating system's entropy in a
    // windowed run without one.
    static void SetSeedBase(uint64_t base);
    // The sequence starts again from the engine's seed at the next draw (every run start).
    static void ResetStatics();
    // The next seed of that sequence (unique ids draw their bits from a generator seeded so),
    // and how many times the base was set.
    static uint64_t NextFreshSeed();
    static uint64_t SeedBaseGeneration();

private:
    std::mt19937_64 m_engine;
};
TAMRIK_RESET_RUN(Random, Random::ResetStatics);

// A process-wide generator that starts afresh with every run of the engine (the registry's run
// reset drops it), so that a headless run draws the same numbers whatever ran before it in the
// same process. T is Random or any type made without arguments from the unseeded sequence.
template <typename T = Random>
class RunRandom {
public:
    RunRandom() : m_registration(engine::StaticState::RegisterObject("RunRandom", [this] { m_value.reset(); })) {}
    ~RunRandom() { engine::StaticState::Unregister(m_registration); }
    RunRandom(const RunRandom&) = delete;
    RunRandom& operator=(const RunRandom&) = delete;

    T& get() {
        if (!m_value) m_value = std::make_unique<T>();
        return *m_value;
    }

private:
    std::unique_ptr<T> m_value;
    int m_registration;
};

}  // namespace tamrik
