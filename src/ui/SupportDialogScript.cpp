/*
 * Builds the support form, keeps its two texts checked while the player types, and turns them into
 * one mail. The change handlers copy each field into a member, and validation decides from the
 * fields whether Send can be pressed. A send passes the connection check and the waiting time
 * before the form is locked and the mail handed over. Both results close the form; after a failure
 * or a missing connection the texts travel through the next dialog into a new form, so nothing has
 * to be typed again.
 */
#include "ui/SupportDialogScript.h"

#include <regex>

#include "backend/NetworkHelper.h"
#include "core/DateTimeExtensions.h"
#include "core/LogManager.h"
#include "core/CoreLinks.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "core/device/SystemInfo.h"
#include "data/LevelHelper.h"
#include "data/UserIdHelper.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level/WGameSettings.h"
#include "ui/AlertViewManager.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {
// Gives an empty string for text made only of blanks, which is how validation detects a blank
// message.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}
// Changes ASCII letters only; the bytes of other UTF-8 characters pass through untouched.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}
// Returns 0 for an absent, non-numeric or out-of-range value, and the sender takes 0 as no earlier
// ticket.
int64_t LastTicketTime() {
    const auto text = CoreLinks::Properties().FindValueByKey(SupportDialogScript::kLastTicketKey);
    try {
        return text ? std::stoll(*text) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}
}  // namespace

SupportDialogScript* SupportDialogScript::Create() {
    GameObject* dialog = DialogPanel::Create("SupportDialog", {620, 760});
    auto* d = dialog->AddComponent<SupportDialogScript>();
    DialogPanel::AddText(dialog, "TitleText", WLocalization::Get("Support"), 50, {0, 320}, {560, 80}, true);
    Button* close = DialogPanel::AddButton(dialog, "CloseButton", "X", {265, 325}, {70, 70}, "UI/ButtonRed");
    Wire(close, [d] { d->CancelClicked(); });
    d->EmailField = UiFactory::CreateInputField("EmailField", DialogPanel::TopSection(dialog),
                                                WLocalization::Get("SupportEmail"), {0, 200}, {540, 80});
    d->BodyField = UiFactory::CreateInputField("BodyField", DialogPanel::TopSection(dialog),
                                               WLocalization::Get("SupportMessage"), {0, -20}, {540, 300});
    // The message is written in lines from the top of its box.
    for (Text* t : {d->BodyField->textComponent(),
                    d->BodyField->placeholder() ? dynamic_cast<Text*>(d->BodyField->placeholder()) : nullptr}) {
        // The second entry is null when the field has no placeholder or the placeholder is not a
        // Text.
        if (!t) continue;
        t->setFontSize(30);
        t->setAlignment(TextAnchor::UpperLeft);
        t->setHorizontalOverflow(HorizontalWrapMode::Wrap);
    }
    d->SendButton = DialogPanel::AddButton(dialog, "SendButton", WLocalization::Get("Send"), {0, -270}, {300, 96},
                                           "UI/Button");
    d->LoadingIndicator =
        DialogPanel::AddText(dialog, "LoadingIndicator", WLocalization::Get("Loading"), 30, {0, -200}, {400, 40})
            ->gameObject();
    d->LoadingIndicator->SetActive(false);
    // The field listeners hold a Ref and test it, so an event that comes after the form is gone
    // does nothing.
    Ref<SupportDialogScript> self = d;
    d->EmailField->onValueChanged.Add([self](const std::string& t) {
        if (self) self->OnEmailFieldValueChanged(t);
    });
    d->BodyField->onValueChanged.Add([self](const std::string& t) {
        if (self) self->OnBodyFieldValueChange(t);
    });
    d->EmailField->onEndEdit.Add([self](const std::string&) {
        if (self) self->OnEmailFieldEndEdit();
    });
    d->BodyField->onEndEdit.Add([self](const std::string&) {
        if (self) self->OnBodyFieldEndEdit();
    });
    Wire(d->SendButton.get(), [d] { d->SendSupportTicket(); });
    return d;
}

void SupportDialogScript::ArrangePopup(DialogManager* manager, const std::string& email, const std::string& body) {
    m_manager = manager;
    m_email = email;
    m_message = body;
    if (EmailField && EmailField->text() != email) EmailField->setText(email);
    if (BodyField && BodyField->text() != body) BodyField->setText(body);
    ValidateFields();
    // ValidateFields touches the button only when validity changes. An empty form is invalid from
    // the start, so without this line its button would keep the state it was created with.
    if (SendButton) SendButton->setInteractable(!m_invalid);
}

void SupportDialogScript::Start() {
    LogManager::Debug(LogTags::DIALOG, "SupportDialogScript > Started:" + gameObject()->name());
}

// Only lower-case letters match, so typed text goes through Lower first. The domain needs at least
// one dot, and no label may begin or end with a hyphen. The pattern is compiled once, on the first
// non-empty text.
bool SupportDialogScript::IsValidEmailAddress(const std::string& text) {
    if (text.empty()) return false;
    // Matched against the whole text, so no other words, spaces or line breaks come along.
    static const std::regex address(
        R"([a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*@(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)");
    return std::regex_match(text, address);
}

// Reads the fields themselves and falls back on the stored copies when a field is missing. The
// address is tested untrimmed, so a space at its end makes it invalid, while the message only has
// to contain something other than blanks. During a send the button is left alone.
void SupportDialogScript::ValidateFields() {
    const bool invalid = !IsValidEmailAddress(EmailField ? EmailField->text() : m_email) ||
                         Trim(BodyField ? BodyField->text() : m_message).empty();
    if (invalid != m_invalid) {
        m_invalid = invalid;
        if (SendButton && !m_sending) SendButton->setInteractable(!m_invalid);
    }
}

void SupportDialogScript::OnEmailFieldValueChanged(const std::string& text) {
    m_previousEmail = m_email;
    const std::string lower = Lower(text);
    // Corrects the field without notifying, so this handler does not run a second time for its own
    // change.
    if (EmailField && lower != text) EmailField->SetTextWithoutNotify(lower);
    m_email = lower;
    if (isActiveAndEnabled()) StartRoutine(ForgetPrevious());
    ValidateFields();
}

// The message is stored as typed; it is trimmed only for the blank check and when the mail is put
// together.
void SupportDialogScript::OnBodyFieldValueChange(const std::string& text) {
    m_previousMessage = m_message;
    m_message = text;
    if (isActiveAndEnabled()) StartRoutine(ForgetPrevious());
    ValidateFields();
}

// Every change starts its own wait, and each wait clears both previous texts, whichever field
// started it. A previous text therefore lives 0.3 s at most, and less when an earlier wait ends
// first: after changes at 0 s and 0.2 s, the second one's previous text is gone at 0.3 s.
Routine SupportDialogScript::ForgetPrevious() {
    co_yield WaitSeconds(kForgetSeconds);
    m_previousEmail.clear();
    m_previousMessage.clear();
}

void SupportDialogScript::OnEmailFieldEndEdit() {
    // A field emptied just as editing ends gets back the text it had before the last change. If it
    // was cleared longer ago, the previous text has been forgotten and the field stays empty.
    if (EmailField && Trim(EmailField->text()).empty() && !m_previousEmail.empty()) EmailField->setText(m_previousEmail);
    ValidateFields();
}

void SupportDialogScript::OnBodyFieldEndEdit() {
    if (BodyField && Trim(BodyField->text()).empty() && !m_previousMessage.empty()) BodyField->setText(m_previousMessage);
    ValidateFields();
}

// Used here only to lock the form: both results of a send close it, so it is not unlocked again.
void SupportDialogScript::SetInteractable(bool on) {
    if (LoadingIndicator) LoadingIndicator->SetActive(!on);
    if (CanvasGroup* group = FindCanvasGroup()) group->setInteractable(on);
}

void SupportDialogScript::SendSupportTicket() {
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    // m_sending is not reset once set, which limits a form to one ticket; a reopened form is a new
    // object and starts with false.
    if (m_sending || m_invalid) return;
    // Tested before the ticket time is stored, so a try without a connection does not start the
    // minute's wait.
    if (!NetworkHelper::IsThereConnection()) {
        CloseAndShowPopup(false);
        return;
    }
    const int64_t now = DateTimeExtensions::NowInTotalSeconds();
    const int64_t last = LastTicketTime();
    // With a last ticket at 1000, a try at 1059 is refused and one at 1060 goes through. A stored
    // time ahead of the clock, as after the clock is set back, is ignored instead of blocking the
    // player until that time.
    if (last > 0 && now >= last && now - last < kTicketIntervalSeconds) {
        const std::string wait = WLocalization::Get("SupportWait");
        if (m_manager) m_manager->lastAlert = wait;
        AlertViewManager::ShowUIAlert(DialogPanel::TopSection(gameObject())->gameObject()->GetComponent<RectTransform>(),
                                      wait);
        return;
    }
    SetInteractable(false);
    m_sending = true;
    // Stored before the result is known, so a mail that fails also counts for the minute's wait.
    CoreLinks::Properties().UpdateOrCreateValueByKey(kLastTicketKey, std::to_string(now));
    const std::string subject = SystemInfo::Current().deviceModel + "_" +
                                std::to_string(LevelHelper::Instance().GetMaxReachedCoreLevel()) + "_" +
                                std::to_string(WGameSettings::GetVersionNo());
    const std::string body =
        Trim(m_email) + "_" + std::to_string(UserIdHelper::Instance().UserId()) + "_" + Trim(m_message);
    // The mail finishes later, when the form may already be destroyed; the result is then dropped.
    Ref<SupportDialogScript> self = this;
    LogManager::SendMailAsync(subject, body, [self](bool success) {
        if (self) self->OnTicketSent(success);
    }, true);
}

void SupportDialogScript::OnTicketSent(bool success) {
    Debug::Log(std::string("Send Support Ticket: ") + (success ? "True" : "False"));
    if (success) {
        DialogManager* manager = m_manager;
        CloseAndExecute([manager] {
            if (manager) manager->ShowSupportSentDialog();
        });
        return;
    }
    CloseAndShowPopup(true);
}

void SupportDialogScript::CloseAndShowPopup(bool sendFailed) {
    Ref<DialogManager> manager = m_manager;
    // The texts are copied because the callbacks run when this form is closing or gone. The
    // manager is held by Ref and tested again in the reopen step, which waits for the player.
    const std::string email = m_email, message = m_message;
    CloseAndExecute([manager, email, message, sendFailed] {
        if (!manager) return;
        Ref<DialogManager> again = manager;
        auto reopen = [again, email, message] {
            if (again) again->ShowSupportDialog(email, message);
        };
        // A mail that could not go is said as such, not as a missing connection.
        manager->ShowNoConnectionDialog(reopen, sendFailed ? WLocalization::Get("SupportSendFailed") : "");
    });
}

}  // namespace tamrik
