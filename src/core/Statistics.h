// The game's one shared unseeded generator, for the draws of dialogs, celebrations, the
// map's effects and scene loading. Tests put a generator of their own in its place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/RandomGenerator.h"
#include "engine/StaticState.h"

namespace tamrik {

class Statistics {
public:
    static RandomGenerator& Generator();
    // Replaces the shared generator; none puts a fresh unseeded one back.
    static void SetGenerator(std::unique_ptr<RandomGenerator> generator);
    // Every run starts with a fresh one, made at its first draw.
    static void ResetStatics() { SetGenerator(nullptr); }

    static int Next(int max) { return Generator().Next(max); }
    static float NextFloat() { return Generator().NextFloat(); }
    static float NextFloat(float max) { return Generator().NextFloat(max); }
    static float NextFloat(float min, float max) { return Generator().NextFloat(min, max); }
    static bool NextBool() { return Generator().NextBool(); }
    static int ChooseWithChance(const std::vector<int>& weights) { return Generator().ChooseWithChance(weights); }
    static int ChooseWithChance(const std::vector<int>& weights, int total) {
        return Generator().ChooseWithChance(weights, total);
    }
    template <typename T>
    static T& RandomElement(std::vector<T>& list) { return Generator().RandomElement(list); }
    template <typename T>
    static const T& RandomElement(const std::vector<T>& list) { return Generator().RandomElement(list); }
    template <typename First, typename... Rest>
    static void Shuffle(std::vector<First>& first, std::vector<Rest>&... rest) { Generator().Shuffle(first, rest...); }
    template <typename... Columns>
    static void ShuffleWithOrder(const std::vector<int>& order, std::vector<Columns>&... columns) {
        RandomGenerator::ShuffleWithOrder(order, columns...);
    }
    template <typename T>
    static void ShuffleList(std::vector<T>& list) { Generator().ShuffleList(list); }
    static std::string GenerateUniqueID() { return RandomGenerator::GenerateUniqueID(); }
};

TAMRIK_RESET_RUN(Statistics, Statistics::ResetStatics);

}  // namespace tamrik
