// The support form: a contact e-mail address and a message, sent with the current log file as
// a mail of the log service. Send is offered only while the address is valid and the message
// is not blank; one ticket goes per form, and at most one a minute.
#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/DialogScript.h"

namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui

namespace tamrik {

class DialogManager;

class SupportDialogScript : public DialogScript {
public:
    static constexpr double kForgetSeconds = 0.3;
    static constexpr int64_t kTicketIntervalSeconds = 60;
    static constexpr const char* kLastTicketKey = "LastSupportTicketTime";

    engine::Ref<engine::ui::InputField> EmailField;
    engine::Ref<engine::ui::InputField> BodyField;
    engine::Ref<engine::ui::Button> SendButton;
    engine::Ref<engine::GameObject> LoadingIndicator;

    static SupportDialogScript* Create();
    void ArrangePopup(DialogManager* manager, const std::string& email, const std::string& body);

    void OnEmailFieldValueChanged(const std::string& text);
    void OnBodyFieldValueChange(const std::string& text);
    void OnEmailFieldEndEdit();
    void OnBodyFieldEndEdit();
    void SendSupportTicket();
    void OnTicketSent(bool success);

    // The whole text must be one address: a local part, "@", dotted domain labels.
    static bool IsValidEmailAddress(const std::string& text);
    bool invalid() const { return m_invalid; }
    bool sending() const { return m_sending; }
    const std::string& emailText() const { return m_email; }
    const std::string& messageText() const { return m_message; }

    void Start() override;

private:
    void ValidateFields();
    void SetInteractable(bool on);
    void CloseAndShowPopup(bool sendFailed);
    engine::Routine ForgetPrevious();

    DialogManager* m_manager = nullptr;
    std::string m_email;
    std::string m_message;
    std::string m_previousEmail;
    std::string m_previousMessage;
    bool m_invalid = true;
    bool m_sending = false;
};

}  // namespace tamrik
