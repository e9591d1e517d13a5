// Random draws, weighted choices, random elements, shuffles and unique ids over one
// generator. Each operation takes exactly the draws its comment names, so that seeded
// generators repeat their results when their callers repeat their calls.
#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Random.h"

namespace tamrik {

class RandomGenerator {
public:
    // Unseeded: a fresh generator of its own.
    RandomGenerator();
    explicit RandomGenerator(int seed);
    // Any source (tests script the draws).
    explicit RandomGenerator(std::unique_ptr<RandomSource> source);

    RandomSource& source() { return *m_random; }

    // An int in [0, max). One draw.
    int Next(int max);
    // A float in [0, 1): the double draw in single precision. One draw.
    float NextFloat();
    float NextFloat(float max);
    float NextFloat(float min, float max);
    // True when an int draw in [0, 2) gives 0. One draw.
    bool NextBool();

    // An index into the weights: the range of weight i is [sum before i, sum before i +
    // weight i); a draw in [0, total) outside every range gives the last index (-1 for an
    // empty list). One draw.
    int ChooseWithChance(const std::vector<int>& weights);
    int ChooseWithChance(const std::vector<int>& weights, int total);

    // A key of a key-to-weight table: the pairs sorted by weight ascending, a float draw r in
    // [0, total) walks them (r < weight picks, else r -= weight), and the heaviest pair is the
    // fallback. One draw; an empty table throws std::out_of_range after the draw.
    template <typename Table>
        requires std::is_floating_point_v<typename Table::mapped_type>
    typename Table::key_type ChooseWithChance(const Table& weights) {
        float total = 0;
        for (const auto& kv : weights) total += float(kv.second);
        return ChooseWithChance(weights, total);
    }
    template <typename Table>
        requires std::is_floating_point_v<typename Table::mapped_type>
    typename Table::key_type ChooseWithChance(const Table& weights, float total) {
        std::vector<std::pair<typename Table::key_type, float>> pairs;
        for (const auto& kv : weights) pairs.emplace_back(kv.first, float(kv.second));
        std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        float r = NextFloat(total);
        if (pairs.empty()) throw std::out_of_range("ChooseWithChance: no weights");
        for (const auto& p : pairs) {
            if (r < p.second) return p.first;
            r -= p.second;
        }
        return pairs.back().first;
    }

    // list[Next(count)]. One draw; an empty list throws std::out_of_range.
    template <typename T>
    T& RandomElement(std::vector<T>& list) {
        return list.at(size_t(Next(int(list.size()))));
    }
    template <typename T>
    const T& RandomElement(const std::vector<T>& list) {
        return list.at(size_t(Next(int(list.size()))));
    }

    // Permutes parallel columns alike (Fisher-Yates from the end). length of the first - 1
    // draws; a column shorter than the first throws std::out_of_range.
    template <typename First, typename... Rest>
    void Shuffle(std::vector<First>& first, std::vector<Rest>&... rest) {
        int n = int(first.size());
        while (n > 1) {
            const int k = Next(n);
            --n;
            SwapAt(first, k, n);
            (SwapAt(rest, k, n), ...);
        }
    }
    // new[i] = old[order[i]] in every column. No draw; a short order or an index outside a
    // column throws std::out_of_range.
    template <typename... Columns>
    static void ShuffleWithOrder(const std::vector<int>& order, std::vector<Columns>&... columns) {
        (ApplyOrder(order, columns), ...);
    }
    // In-place Fisher-Yates from the end. count - 1 draws, none below two elements.
    template <typename T>
    void ShuffleList(std::vector<T>& list) {
        int n = int(list.size());
        while (n > 1) {
            const int k = Next(n);
            --n;
            std::swap(list[size_t(k)], list[size_t(n)]);
        }
    }

    // A random version-4 UUID as 32 lower-case hexadecimal digits. Draws nothing from this
    // generator; ids repeat after Random::SetSeedBase with the same base.
    static std::string GenerateUniqueID();

private:
    template <typename T>
    static void SwapAt(std::vector<T>& v, int a, int b) {
        using std::swap;
        swap(v.at(size_t(a)), v.at(size_t(b)));
    }
    template <typename T>
    static void ApplyOrder(const std::vector<int>& order, std::vector<T>& column) {
        const std::vector<T> copy = column;
        for (size_t i = 0; i < column.size(); ++i) column[i] = copy.at(size_t(order.at(i)));
    }

    std::unique_ptr<RandomSource> m_random;
};

}  // namespace tamrik
