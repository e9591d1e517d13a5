// The rating question after certain won levels, and the one-message update popup the dialog
// manager fills for new levels, a new version and levels coming soon.
#pragma once

#include <functional>

#include "engine/Ref.h"
#include "ui/DialogScript.h"

namespace tamrik {

class DialogManager;

class RateUsDialogScript : public DialogScript {
public:
    engine::Ref<engine::ui::Text> RateUsText;
    engine::Ref<engine::GameObject> StarsPanel;

    static RateUsDialogScript* Create();
    void ArrangePopup(std::function<void()> ok, std::function<void()> cancel);

    // The rate-us job: asks only when the rules allow it at the highest won level; OK with a
    // connection counts and opens the store's rating, OK without one shows the no-connection
    // popup, cancel counts. `done` runs once the job is over.
    static void RunFlow(DialogManager& dialogs, int highestWonLevel, std::function<void()> done);
};

class UpdateDialogScript : public DialogScript {
public:
    engine::Ref<engine::ui::Text> Title;
    engine::Ref<engine::ui::Text> Message;
    engine::Ref<engine::ui::Text> OkButtonText;
    engine::Ref<engine::GameObject> TitleHolder;
    engine::Ref<engine::GameObject> CancelButton;

    static UpdateDialogScript* Create(const std::string& objectName);
    void ArrangePopup(std::function<void()> ok, std::function<void()> cancel, bool cancellable);
};

}  // namespace tamrik
