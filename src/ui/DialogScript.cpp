#include "ui/DialogScript.h"

#include "ui/DialogManager.h"

namespace tamrik {

DialogScript::DialogScript(DialogManager* owner, std::string name, bool counted)
    : m_owner(owner), m_name(std::move(name)), m_counted(counted) {
    if (m_counted && m_owner) m_owner->ActiveDialogCounter += 1;
}

void DialogScript::Close() {
    if (!m_open) return;
    m_open = false;
    if (m_counted && m_owner) m_owner->ActiveDialogCounter -= 1;
    if (m_owner) m_owner->DialogClosed(this);
}

void DialogScript::OkClicked() {
    if (!m_open) return;
    auto action = onOk;
    Close();
    if (action) action();
}

void DialogScript::CancelClicked() {
    if (!m_open) return;
    auto action = onCancel;
    Close();
    if (action) action();
}

}  // namespace tamrik
