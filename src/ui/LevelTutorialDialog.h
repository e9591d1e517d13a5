// The page a tutorial level opens as its balls come in: it shows the tutorial's text and
// closes again at once with a short fade, and as it closes the display opens the level's own
// tutorial overlay (the aim, the switch, a new ball or a booster), which teaches by doing.
// While it is open the shooter and the display's booster buttons hold still.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/StaticState.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace tamrik {

class DialogManager;

class LevelTutorialDialog : public engine::Component {
public:
    static constexpr float kFadeInSeconds = 0.3f;
    static constexpr float kFadeOutSeconds = 0.2f;
    static constexpr float kPartsFadeSeconds = 0.05f;

    // True from the arrangement until the page has faded out or is destroyed.
    static inline bool IsOpen = false;

    engine::Ref<engine::ui::CanvasGroup> CanvasGroup;
    engine::Ref<engine::ui::Text> description;

    // A new page object (not yet arranged).
    static LevelTutorialDialog* Create();

    // Shows the text of `tutorialKey` and runs the page: the level stops, the page closes and
    // the level's overlay opens.
    void ArrangePopup(DialogManager* manager, engine::Camera* camera, const std::string& tutorialKey);
    void CloseDialog();
    // Opens the display's overlay of the level in play when the key is the level's first page.
    void ShowAditionalTutorialStep();

    void AddOnCloseEvent(std::function<void()> action) { m_onClose.push_back(std::move(action)); }
    const std::string& tutorialKey() const { return m_key; }

    void OnDestroy() override;

    // The text a key shows: its localized text, with the web edition's own line for the
    // marble switch.
    static std::string DescriptionOf(const std::string& tutorialKey);
    static void ResetStatics() { IsOpen = false; }

private:
    void ShowTutorial();

    std::string m_key;
    engine::Ref<DialogManager> m_manager;
    bool m_closing = false;
    std::vector<std::function<void()>> m_onClose;
};

TAMRIK_RESET_STATICS(LevelTutorialDialog);

}  // namespace tamrik
