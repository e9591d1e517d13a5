// The star chest's information popup, opened from the map's star chest button while the
// chest is still filling: the chest, how many of its 20 stars are in (a bar and "N/20"), how
// it fills, a play button (OK) and a close button (cancel).
#pragma once

#include <functional>

#include "engine/Ref.h"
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

class StarChestInfoDialog : public ConfirmDialogScript {
public:
    engine::Ref<engine::ui::Image> ProgressFill;
    engine::Ref<engine::ui::Text> ProgressText;

    static StarChestInfoDialog* Create();
    // The dialog manager's opener: the popup under "starChestInfoDialog", recorded as
    // "StarChestInfo".
    static void Open(DialogManager& manager, std::function<void()> ok, std::function<void()> cancel);
    void ArrangePopup(std::function<void()> onOk, std::function<void()> onCancel, engine::Camera* camera);
    // Shows `stars` of the chest's 20 (held between 0 and 20).
    void ShowProgress(int stars);
};

}  // namespace tamrik
