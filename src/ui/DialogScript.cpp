#include "ui/DialogScript.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "ui/DialogManager.h"

namespace tamrik {

void DialogScript::Init(DialogManager* owner, std::string name, bool counted) {
    m_owner = owner;
    m_name = std::move(name);
    m_counted = counted;
    if (m_counted && m_owner) m_owner->ActiveDialogCounter += 1;
}

void DialogScript::Close() {
    if (!m_open) return;
    m_open = false;
    if (m_counted && m_owner) m_owner->ActiveDialogCounter -= 1;
    engine::Object::Destroy(gameObject());
}

void DialogScript::OnDestroy() {
    // Torn down with its scene while still open: the counter belongs to that scene too, so
    // only the flag changes.
    m_open = false;
}

void DialogScript::OkClicked() {
    if (!m_open || m_answered) return;
    auto action = onOk;
    Close();
    if (action) action();
}

void DialogScript::CancelClicked() {
    if (!m_open || m_answered) return;
    auto action = onCancel;
    Close();
    if (action) action();
}

void DialogScript::OkClickedWithoutClosing() {
    if (!m_open || m_answered) return;
    m_answered = true;
    if (auto action = onOk) action();
}

void DialogScript::CancelClickedWithoutClosing() {
    if (!m_open || m_answered) return;
    m_answered = true;
    if (auto action = onCancel) action();
}

void DialogScript::Wire(engine::ui::Button* button, std::function<void()> handler) {
    if (button) button->onClick.Add(std::move(handler));
}

}  // namespace tamrik
