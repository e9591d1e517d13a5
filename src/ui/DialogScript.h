// One open dialog, a component on the dialog's object: its name and its OK, cancel, back and
// close handling. A dialog is answered at most once: the first of OK, cancel or back wins,
// the dialog closes (its object goes) and then its action runs. A counted dialog raises the manager's open-dialog
// counter while it is up.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine::ui {
class Button;
}

namespace tamrik {

class DialogManager;

class DialogScript : public engine::Component {
public:
    // Called once by the manager that opens the dialog.
    void Init(DialogManager* owner, std::string name, bool counted);

    const std::string& name() const { return m_name; }
    bool isOpen() const { return m_open; }

    std::function<void()> onOk;
    std::function<void()> onCancel;

    // The buttons: each closes the dialog, then runs its action.
    virtual void OkClicked();
    virtual void CancelClicked();
    void BackClicked() { CancelClicked(); }
    void Close();

    void OnDestroy() override;

protected:
    // Run the action and leave the dialog up (for actions that leave the scene anyway); the
    // dialog takes no further answer.
    void OkClickedWithoutClosing();
    void CancelClickedWithoutClosing();
    // Presses of the button call `handler`.
    static void Wire(engine::ui::Button* button, std::function<void()> handler);

    DialogManager* owner() const { return m_owner; }

private:
    DialogManager* m_owner = nullptr;
    std::string m_name;
    bool m_counted = false;
    bool m_open = true;
    bool m_answered = false;  // an action ran while the dialog stays up
};

}  // namespace tamrik
