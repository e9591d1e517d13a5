#include "core/Statistics.h"

#include "engine/Application.h"

namespace tamrik {

namespace {
std::unique_ptr<RandomGenerator>& Shared() {
    static std::unique_ptr<RandomGenerator> generator;
    return generator;
}
int g_boot = -1;  // the engine start the shared generator belongs to
}  // namespace

// The shared generator starts afresh at every engine start, so each headless run repeats.
RandomGenerator& Statistics::Generator() {
    auto& g = Shared();
    const int boot = engine::Application::bootCount();
    if (!g || boot != g_boot) {
        g = std::make_unique<RandomGenerator>();
        g_boot = boot;
    }
    return *g;
}

void Statistics::SetGenerator(std::unique_ptr<RandomGenerator> generator) {
    Shared() = std::move(generator);
    g_boot = engine::Application::bootCount();
}

}  // namespace tamrik
