// The map tutorials' text panel: a copy of the long panel template over the map, its message,
// its continue button and its arrow arranged, shown at once or with its pop-in.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace tamrik {

class TutorialManager;

// The panel's pop-in: the panel grows from its small scale to its full one, then shows.
class TutorialPanelShow : public engine::Component {
public:
    static constexpr float kSeconds = 0.25f;
    static constexpr float kFullScale = 0.015f;
    void OnEnable() override { m_elapsed = 0; }
    void Update() override;

private:
    float m_elapsed = 0;
};

class TutorialPanelFactory {
public:
    static constexpr const char* kLongPanel = "Tutorial/LongPanel";
    // The continue action, the shape and the extra value are taken for the callers' sake and
    // not used: the panel's continue button raises the panel's own event.
    static engine::GameObject* CreateMapTutorialPanel(TutorialManager* manager, const std::string& textKey,
                                                      engine::Vector3 position, std::function<void()> onContinue,
                                                      bool showContinueButton, bool instant, int shape, bool showArrow,
                                                      engine::Vector3 arrowPosition, float arrowAngle, int extra);
};

}  // namespace tamrik
