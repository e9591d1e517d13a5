#include "app/OrientationManager.h"

#include <algorithm>

#include "engine/Application.h"

namespace tamrik {

bool OrientationManager::IsUltraWide(int width, int height) {
    const int shortSide = std::min(width, height), longSide = std::max(width, height);
    if (shortSide <= 0) return false;
    return static_cast<float>(longSide) / static_cast<float>(shortSide) >= 2.0f;
}

bool OrientationManager::IsUltraWide() { return IsUltraWide(engine::Screen::width(), engine::Screen::height()); }

}  // namespace tamrik
