// The treasure chest popup: the hunt's progress (levels won of ten) on a bar, a message, the
// time left counting down, and either a close button or, once the chest is reached, a claim
// button that opens the treasure claim page.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/DialogScript.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace tamrik {

class DialogManager;

class TreasureRewardProgressBar : public engine::Component {
public:
    engine::Ref<engine::ui::Text> ProgressText;
    engine::Ref<engine::ui::Image> ProgressBar;
    // "done/total", and the bar filled by done / total (empty for no total).
    void UpdateBar(int total, int done);
};

class TreasureEventChestDetailDialogScript : public DialogScript {
public:
    // Popups on screens wider than this portrait aspect show a little smaller.
    static constexpr float kShrinkAboveAspect = 0.6f;
    static constexpr float kShrink = 1.08f;

    engine::Ref<engine::ui::Text> DialogMessage;
    engine::Ref<engine::ui::Text> TimeLeftText;
    engine::Ref<TreasureRewardProgressBar> ProgressBar;
    engine::Ref<engine::GameObject> CloseButton;
    engine::Ref<engine::GameObject> InfoPanel;
    engine::Ref<engine::ui::Text> InfoText;
    engine::Ref<engine::GameObject> ClaimButton;

    static TreasureEventChestDetailDialogScript* Create();
    // Opens the popup; its claim opens the claim page (when the chest can be claimed), else
    // runs `action`, which also runs when it is closed.
    static void Open(DialogManager& dialogs, const std::string& mode, std::function<void()> action);
    void ArrangePopup(engine::Camera* camera, const std::string& mode);
    // The popup's scale at a camera of this portrait aspect, against its designed scale.
    static float ScaleForAspect(float portraitAspect) { return portraitAspect > kShrinkAboveAspect ? 1.0f / kShrink : 1.0f; }
    // The message for the progress made.
    static std::string MessageFor(int total, int done);
    // Where the chest waits (none outside the map's levels).
    static std::string TargetText(int targetLevel);

private:
    engine::Routine UpdateTime();
};

}  // namespace tamrik
