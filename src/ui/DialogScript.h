// One open dialog: its name and its OK, cancel, back and close handling. Closing runs the
// close action once; a counted dialog raises the manager's open-dialog counter while it is up.
#pragma once

#include <functional>
#include <string>

namespace tamrik {

class DialogManager;

class DialogScript {
public:
    DialogScript(DialogManager* owner, std::string name, bool counted);
    virtual ~DialogScript() = default;

    const std::string& name() const { return m_name; }
    bool isOpen() const { return m_open; }

    std::function<void()> onOk;
    std::function<void()> onCancel;

    // The buttons: each closes the dialog, then runs its action.
    void OkClicked();
    void CancelClicked();
    void BackClicked() { CancelClicked(); }
    void Close();

private:
    DialogManager* m_owner;
    std::string m_name;
    bool m_counted;
    bool m_open = true;
};

}  // namespace tamrik
