/*
 * Keeps the shared generator in a function-local static, so it is ready whenever first asked for,
 * and creates it on demand.
 */
#include "core/Statistics.h"

namespace tamrik {

namespace {
std::unique_ptr<RandomGenerator>& Shared() {
    static std::unique_ptr<RandomGenerator> generator;
    return generator;
}
}  // namespace

RandomGenerator& Statistics::Generator() {
    auto& g = Shared();
    if (!g) g = std::make_unique<RandomGenerator>();
    // The reference dangles once SetGenerator replaces the generator, so callers should not keep
    // it.
    return *g;
}

void Statistics::SetGenerator(std::unique_ptr<RandomGenerator> generator) { Shared() = std::move(generator); }

}  // namespace tamrik
