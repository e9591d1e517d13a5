/*
 * Lets the player pick a nickname in one of two popups, sends it to the backend and updates the
 * locally kept name. The entry popup proposes a random name and sends on one press; the change
 * popup wants the name twice and then a yes, and its state field decides what each press does.
 * Both clean the field on every edit, apply the same name rules and pass their cancel action to
 * the no-connection dialog when offline. Create builds the widgets and has to come before
 * ArrangePopup, which supplies the actions and the camera. A third popup confirms a successful
 * change.
 */
#include "ui/NicknameDialogs.h"

#include "app/OrientationManager.h"
#include "app/PindleGame.h"
#include "backend/AccountCommands.h"
#include "backend/BackendCaller.h"
#include "backend/BadWordFilter.h"
#include "backend/NetworkHelper.h"
#include "core/LogManager.h"
#include "core/Random.h"
#include "core/StringExtensions.h"
#include "core/WLocalization.h"
#include "data/LevelHelper.h"
#include "data/UserIdHelper.h"
#include "data/UserSettings.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/RichText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level/WGameSettings.h"
#include "ui/AlertViewManager.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"
#include "ui/SocialHelper.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {
// The generator RandomName draws from. It lives at file scope, so it does not belong to any one
// popup.
RunRandom<> s_names;

// Moves the popup's panel up (out of the way of an on-screen keyboard).
void Raise(GameObject* dialog, Camera* camera, float portrait, float landscape) {
    Transform* top = DialogPanel::TopSection(dialog);
    auto* rect = top ? top->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    // The shift is added to the present position, so a second call would raise the panel again:
    // 200 in portrait becomes 400. Each ArrangePopup therefore calls this once.
    const float by = OrientationManager::IsPortrait(camera) ? portrait : landscape;
    rect->setAnchoredPosition(rect->anchoredPosition() + Vector2{0, by});
}

// A missing component gives the zero vector, so callers can pass a widget that may not exist.
Vector3 WorldPositionOf(Component* c) { return c ? c->transform()->position() : Vector3{}; }

// A floating alert at the popup's action button (through the scene's dialog manager, which
// keeps the last alert's text).
void ShowNameAlert(const std::string& key, Camera* camera, Vector3 position) {
    const std::string text = WLocalization::Get(key);
    // The camera is used only in the fallback, when the scene has no dialog manager; otherwise the
    // manager gets just the text and the position.
    if (DialogManager* dialogs = DialogManager::Instance()) dialogs->ShowAlert(text, position);
    else AlertViewManager::ShowAlert(text, camera, position);
}

void SetButtonEnabled(Button* button, bool enabled) {
    if (button) button->setInteractable(enabled);
}
}  // namespace

// Three is the shortest valid length: "Ab" (2) fails and "Abc" (3) passes. The count comes from
// utf8::Length, not from the string's byte size, so multi-byte letters don't count extra.
bool NicknameRules::IsNameLengthValid(const std::string& name) { return utf8::Length(name) > 2; }

// Looks at length alone, without the word filter, so it is cheap enough to run on every edit. A
// name of exactly kMaxNameLength still passes.
NicknameRules::Problem NicknameRules::LengthProblem(const std::string& name) {
    if (!IsNameLengthValid(name)) return Problem::TooShort;
    if (utf8::Length(name) > size_t(kMaxNameLength)) return Problem::TooLong;
    return Problem::None;
}

// The full check, made when a button is pressed. Length comes first, so the word filter, which
// works in the player's current language, sees only names of a valid length.
NicknameRules::Problem NicknameRules::Check(const std::string& name) {
    const Problem length = LengthProblem(name);
    if (length != Problem::None) return length;
    return BadWordFilter::GetFilter().IsWordValid(name, UserSettings::Instance().GetLanguage()) ? Problem::None
                                                                                               : Problem::Refused;
}

// Gives the localization key of the reason. None gives an empty key, which ShowHint turns into an
// empty line, so a result can be passed on without testing it first.
const char* NicknameRules::ProblemKey(Problem problem) {
    switch (problem) {
    case Problem::TooShort: return "NameTooShort";
    case Problem::TooLong: return "NameTooLong";
    case Problem::Refused: return "TourChooseNameInvalid";
    case Problem::None: break;
    }
    return "";
}

bool NicknameRules::IsNameValid(const std::string& name) { return Check(name) == Problem::None; }

std::string NicknameRules::Clean(const std::string& text) { return StringExtensions::RemoveUnsupportedCharacters(text); }

// ---- The nickname entry popup ----

TournamentNameDialogScript* TournamentNameDialogScript::Create() {
    GameObject* dialog = DialogPanel::Create("TournamentNameDialog", {600, 560});
    auto* d = dialog->AddComponent<TournamentNameDialogScript>();
    // The title starts 25 units left of the middle, beside the cancel button; ArrangePopup moves
    // it to x 0 when that button is hidden.
    d->TitleHolder =
        DialogPanel::AddText(dialog, "TitleHolder", WLocalization::Get("ChooseName"), 36, {-25, 215}, {480, 70}, true)
            ->gameObject();
    DialogPanel::AddText(dialog, "InfoText", WLocalization::Get("ChooseNameInfo"), 28, {0, 120}, {520, 90});
    d->NameField = UiFactory::CreateInputField("NameField", DialogPanel::TopSection(dialog), "", {-75, 10}, {340, 84});
    d->HintText = DialogPanel::AddText(dialog, "HintText", "", 24, {0, -75}, {540, 40});
    d->HintText->setColor(engine::Color(0.72f, 0.16f, 0.12f, 1.0f));
    Button* random = DialogPanel::AddButton(dialog, "RandomButton", WLocalization::Get("RandomName"), {195, 10},
                                            {150, 84}, "UI/ButtonOrange");
    d->SendButton = DialogPanel::AddButton(dialog, "SendButton", WLocalization::Get("Ok"), {0, -170}, {300, 96},
                                           "UI/Button");
    Button* cancel = DialogPanel::AddButton(dialog, "CancelButton", "X", {255, 220}, {70, 70}, "UI/ButtonRed");
    d->CancelButtonHolder = cancel->gameObject();
    // The field's handlers hold a Ref and test it, so an edit event that comes after the popup is
    // gone does nothing.
    Ref<TournamentNameDialogScript> self = d;
    d->NameField->onValueChanged.Add([self](const std::string&) {
        if (self) self->OnNameFieldValueChange();
    });
    d->NameField->onEndEdit.Add([self](const std::string&) {
        if (self) self->OnNameFieldEndEdit();
    });
    if (Transform* t = random->transform()->Find("Text"))
        if (auto* label = t->gameObject()->GetComponent<Text>()) label->setFontSize(24);
    Wire(random, [d] { d->OnRandomNamePressed(); });
    Wire(d->SendButton.get(), [d] { d->ButtonClicked(); });
    Wire(cancel, [d] { d->OnCancelClicked(); });
    return d;
}

std::string TournamentNameDialogScript::RandomName() {
    const auto& names = WGameSettings::FakePlayerNames;
    // With no names there is nothing to index, so the proposal is an empty string and the player
    // has to type one.
    if (names.empty()) return {};
    return names[size_t(s_names.get().Next(int(names.size())))];
}

void TournamentNameDialogScript::ArrangePopup(std::function<void()> onOk, std::function<void()> onCancel,
                                              Camera* uiCamera, const std::string&, bool cancellable, bool, int) {
    Ref<TournamentNameDialogScript> self = this;
    // Added before the caller's OK action, so that the field's editing is ended ahead of whatever
    // the caller does next.
    AddOkAction([self] {
        if (self) self->DeactivateNameField();
    });
    AddOkAction(std::move(onOk));
    // Kept aside rather than registered now: it goes either to CancelClicked or, when offline, to
    // the no-connection dialog.
    m_cancel = std::move(onCancel);
    m_camera = uiCamera;
    Raise(gameObject(), uiCamera, 200, 150);
    // Send starts disabled; the proposal set at the end enables it through the field's change
    // event if its length is valid.
    SetButtonEnabled(SendButton.get(), false);
    m_cancellable = cancellable;
    // Read after Raise, so that alerts appear where the button stands now and not at its place
    // before the shift.
    m_alertPosition = WorldPositionOf(SendButton.get());
    if (!cancellable) {
        if (TitleHolder)
            if (auto* rect = TitleHolder->GetComponent<RectTransform>())
                rect->setAnchoredPosition({0, rect->anchoredPosition().y});
        if (CancelButtonHolder) CancelButtonHolder->SetActive(false);
        // Every hard disable needs its matching enable. The flag remembers that this popup owes
        // one, and both the close handler and OnDestroy pay it through ReleaseBackKey.
        DialogManager::HardDisableBackButton();
        m_holdsBackKey = true;
        CloseMethod.Add([self](GameObject*, std::function<void()>) {
            if (self) self->ReleaseBackKey();
        });
    }
    // The proposed name goes in before the field is selected, so that the field's edit starts
    // from it: the back key while editing goes back to the proposal, not to an empty field.
    if (NameField) {
        NameField->setText(RandomName());
        NameField->Select();
    }
}

// Can be called any number of times: the flag is cleared on the first call, so closing and then
// destroying the popup enables the back key once.
void TournamentNameDialogScript::ReleaseBackKey() {
    if (!m_holdsBackKey) return;
    m_holdsBackKey = false;
    DialogManager::HardEnableBackButton();
}

// Covers a popup that is destroyed without having been closed, which would otherwise leave the
// back key disabled for the rest of the game.
void TournamentNameDialogScript::OnDestroy() {
    ReleaseBackKey();
    DialogScript::OnDestroy();
}

// Runs on every change and at the end of an edit. It strips unsupported characters, then sets the
// Send button and the hint from the length of what is left: "Ab" disables the button and shows the
// too-short reason, "Abc" enables it and clears that reason.
void TournamentNameDialogScript::CleanNameField() {
    if (!NameField) return;
    const std::string text = NameField->text();
    const std::string cleaned = NicknameRules::Clean(text);
    if (cleaned != text) {
        ShowNameAlert("CharacterNotSupported", m_camera, m_alertPosition);
        // Written without notifying, since a normal setText would raise the change event and
        // re-enter this method.
        NameField->SetTextWithoutNotify(cleaned);
    }
    // A name that cannot be sent by its length says why under the field.
    const NicknameRules::Problem problem = NicknameRules::LengthProblem(cleaned);
    SetButtonEnabled(SendButton.get(), problem == NicknameRules::Problem::None);
    // A name that can be sent again clears a reason shown before, not the word on how to go on.
    if (problem != NicknameRules::Problem::None || m_hintKey != kGoOnKey) ShowHint(NicknameRules::ProblemKey(problem));
}

void TournamentNameDialogScript::ShowHint(const char* key) {
    // The key is stored, not the translated text, so that CleanNameField can tell the go-on hint
    // from a length reason in any language.
    m_hintKey = key ? key : "";
    if (HintText) HintText->setText(m_hintKey.empty() ? std::string() : WLocalization::Get(m_hintKey));
}

void TournamentNameDialogScript::Update() {
    // Acts only while the popup is open and revealed, and only when it can't be cancelled; a
    // cancellable popup leaves the key alone here.
    if (m_cancellable || !isOpen() || !revealed() || !Input::GetKeyDown(KeyCode::Escape)) return;
    // No cancel here: the popup stays and says how to go on (an edit in the field went back
    // to its start on the same key).
    ShowHint(kGoOnKey);
}

void TournamentNameDialogScript::OnNameFieldValueChange() { CleanNameField(); }
void TournamentNameDialogScript::OnNameFieldEndEdit() { CleanNameField(); }

void TournamentNameDialogScript::OnInputFiledPressed() {
    if (!NameField) return;
    NameField->Select();
    NameField->ActivateInputField();
}

void TournamentNameDialogScript::DeactivateNameField() {
    if (NameField) NameField->DeactivateInputField();
}

void TournamentNameDialogScript::OnRandomNamePressed() {
    // setText raises the change event, so CleanNameField also updates the Send button and the hint
    // for the new name.
    if (NameField) NameField->setText(RandomName());
    PindleGame::instance().Event(
        "ChangeName", "Random_" + std::to_string(LevelHelper::Instance().GetHighestLevelUserWon()));
}

// Checks the name, then the connection, and only then sends. An invalid name leaves the popup open
// for another try, while a missing connection closes it.
void TournamentNameDialogScript::ButtonClicked() {
    if (AlreadyCloseAndExecute() || !NameField) return;
    const std::string name = NameField->text();
    // The live check covers only length, so a name refused by the word filter is first noticed
    // here.
    const NicknameRules::Problem problem = NicknameRules::Check(name);
    if (problem != NicknameRules::Problem::None) {
        LogManager::Debug(LogTags::USER_INFO, "Invalid name entered! name: \"{0}\", language: {1}", name,
                          UserSettings::Instance().GetLanguage());
        // The alert floats away; the line under the field keeps saying why.
        ShowNameAlert(NicknameRules::ProblemKey(problem), m_camera, m_alertPosition);
        ShowHint(NicknameRules::ProblemKey(problem));
        return;
    }
    if (!NetworkHelper::IsThereConnection()) {
        // Copied to a local before the close, so that the follow-up dialog doesn't depend on this
        // popup's members.
        std::function<void()> cancel = m_cancel;
        CloseAndExecute(nullptr);
        if (DialogManager* dialogs = DialogManager::Instance()) dialogs->ShowNoConnectionDialog(cancel);
        return;
    }
    SetButtonEnabled(SendButton.get(), false);
    // The reply is only reported as an event and the callback captures nothing, so it can arrive
    // after the popup is gone. The local name and the OK below don't wait for it.
    BackendCaller::Instance().Send(CommandList{CreateSocialUserCommand(name, [](int code) {
        PindleGame::instance().Event("ChangeName", "CreateName_" + std::to_string(code));
    })});
    UserIdHelper::Instance().UpdateNickName(name);
    SocialHelper::RefreshUser();
    OkClicked();
}

void TournamentNameDialogScript::CancelClicked() {
    // A popup that must be answered ignores cancel, and one that is already closing doesn't cancel
    // a second time.
    if (!m_cancellable || AlreadyCloseAndExecute()) return;
    DeactivateNameField();
    // Only the cancel action: a cancelled name choice is not an OK.
    AddCancelAction(m_cancel);
    m_cancel = nullptr;
    DialogScript::CancelClicked();
}

// ---- The change-name popup ----

ChangeNameDialogScript* ChangeNameDialogScript::Create() {
    GameObject* dialog = DialogPanel::Create("ChangeNameDialog", {600, 560});
    auto* d = dialog->AddComponent<ChangeNameDialogScript>();
    Transform* top = DialogPanel::TopSection(dialog);
    d->TitleText = DialogPanel::AddText(dialog, "TitleText", WLocalization::Get("ChangeName"), 44, {0, 215},
                                        {460, 70}, true);
    Button* cancel = DialogPanel::AddButton(dialog, "CancelButton", "X", {255, 220}, {70, 70}, "UI/ButtonRed");

    // The two bodies share one place and size and take turns: this one is shown first, and
    // FillAreYouSure swaps it for the other.
    RectTransform* enter = UiFactory::CreateRect("EnterNameBody", top, {0, 40}, {560, 260});
    d->EnterNameBody = enter->gameObject();
    d->BodyMessage = UiFactory::CreateText("BodyMessage", enter->transform(), "", 30, {0, 80}, {520, 70},
                                           TextAnchor::MiddleCenter, UiFactory::DarkText());
    d->NameField = UiFactory::CreateInputField("NameField", enter->transform(), "", {0, -30}, {460, 84});

    RectTransform* sure = UiFactory::CreateRect("AreYouSureBody", top, {0, 40}, {560, 260});
    d->AreYouSureBody = sure->gameObject();
    d->NewNameText = UiFactory::CreateText("NewNameText", sure->transform(), "", 44, {0, 0}, {520, 90},
                                           TextAnchor::MiddleCenter, UiFactory::DarkText());
    // With rich text off, a name that contains markup is shown exactly as typed, which matters on
    // a page that asks the player to confirm it.
    d->NewNameText->setSupportRichText(false);
    d->AreYouSureBody->SetActive(false);

    d->Actionbutton = DialogPanel::AddButton(dialog, "Actionbutton", WLocalization::Get("Ok"), {0, -170}, {300, 96},
                                             "UI/Button");
    // The label is kept because the same button reads Ok while names are typed and Yes on the
    // confirmation page.
    if (Transform* t = d->Actionbutton->transform()->Find("Text"))
        d->ActionButtonText = t->gameObject()->GetComponent<Text>();
    d->LoadingAnimation =
        DialogPanel::AddText(dialog, "LoadingAnimation", WLocalization::Get("Loading"), 28, {0, -100}, {400, 40})
            ->gameObject();
    d->LoadingAnimation->SetActive(false);

    Ref<ChangeNameDialogScript> self = d;
    d->NameField->onValueChanged.Add([self](const std::string&) {
        if (self) self->OnNameFieldValueChange();
    });
    d->NameField->onEndEdit.Add([self](const std::string&) {
        if (self) self->OnNameFieldEndEdit();
    });
    Wire(d->Actionbutton.get(), [d] { d->OnActionButtonClicked(); });
    Wire(cancel, [d] { d->OnCancelClicked(); });
    return d;
}

void ChangeNameDialogScript::ArrangePopup(DialogManager* manager, std::function<void()> onOk,
                                          std::function<void()> onCancel, Camera* uiCamera, const std::string&,
                                          bool showLoading) {
    // May be null; the methods that open a follow-up dialog then use DialogManager::Instance().
    m_manager = manager;
    m_camera = uiCamera;
    m_showLoading = showLoading;
    Ref<ChangeNameDialogScript> self = this;
    AddOkAction([self] {
        if (self) self->DeactivateNameField();
    });
    AddOkAction(std::move(onOk));
    m_cancel = std::move(onCancel);
    Raise(gameObject(), uiCamera, 100, 50);
    // As in the entry popup, the position is taken after the panel has been raised.
    m_alertPosition = WorldPositionOf(Actionbutton.get());
    // Coming from the Default state, this clears the field, disables the button and sets the first
    // message without an animation.
    ShowEnterName();
}

// Cleans the text again on reading, so the comparison and the checks never see an unsupported
// character, and gives an empty string when there is no field.
std::string ChangeNameDialogScript::CleanedField() const {
    return NameField ? NicknameRules::Clean(NameField->text()) : std::string();
}

void ChangeNameDialogScript::Alert(const std::string& key) {
    ShowNameAlert(key, m_camera, m_alertPosition);
}

void ChangeNameDialogScript::ValidateNameField() {
    if (!NameField) return;
    const std::string text = NameField->text();
    const std::string cleaned = NicknameRules::Clean(text);
    if (cleaned != text) {
        Alert("CharacterNotSupported");
        NameField->SetTextWithoutNotify(cleaned);
    }
    // Once enabled, shorter text does not disable the button again; the check on the press
    // refuses a short name.
    if (NicknameRules::IsNameLengthValid(cleaned)) SetButtonEnabled(Actionbutton.get(), true);
}

void ChangeNameDialogScript::OnNameFieldValueChange() { ValidateNameField(); }
void ChangeNameDialogScript::OnNameFieldEndEdit() { ValidateNameField(); }

void ChangeNameDialogScript::OnInputFiledPressed() {
    if (!NameField) return;
    NameField->Select();
    NameField->ActivateInputField();
}

void ChangeNameDialogScript::DeactivateNameField() {
    if (NameField) NameField->DeactivateInputField();
}

// Clearing doesn't notify, so no validation runs and the button has to be disabled here. Typing a
// third character enables it again.
void ChangeNameDialogScript::ClearNameField() {
    if (!NameField) return;
    NameField->SetTextWithoutNotify("");
    NameField->Select();
    SetButtonEnabled(Actionbutton.get(), false);
}

// Shrinks the message to nothing in 0.15 s, changes the text while it can't be seen, and grows it
// back in another 0.15 s. The text may be destroyed meanwhile, so the callback tests its Ref
// first.
void ChangeNameDialogScript::SwapBodyMessage(const std::string& text) {
    if (!BodyMessage) return;
    Ref<Text> body = BodyMessage;
    Transform* t = body->transform();
    Tweens::Scale(t, 0.0f, 0.15f)->OnComplete([body, text] {
        if (!body) return;
        body->setText(text);
        Tweens::Scale(body->transform(), 1.0f, 0.15f)->SetEase(TweenEase::OutBack);
    });
}

void ChangeNameDialogScript::GoToState(ChangeNameDialogState state) {
    switch (state) {
    case ChangeNameDialogState::EnterName: ShowEnterName(); break;
    case ChangeNameDialogState::EnterNameAgain: ShowEnterNameAgain(); break;
    case ChangeNameDialogState::AreYouSure: ShowAreYouSure(); break;
    case ChangeNameDialogState::Default: break;
    }
}

// What happens depends on the state being left. After a failed second entry both the stored name
// and the field are cleared, so the player starts over; after a refused first entry the state is
// already EnterName, and the typed text stays to be corrected.
void ChangeNameDialogScript::ShowEnterName() {
    if (m_state == ChangeNameDialogState::EnterNameAgain) {
        m_firstEntry.clear();
        ClearNameField();
        SwapBodyMessage(WLocalization::Get("EnterNewName"));
    } else if (m_state == ChangeNameDialogState::Default) {
        m_firstEntry.clear();
        ClearNameField();
        if (BodyMessage) BodyMessage->setText(WLocalization::Get("EnterNewName"));
    }
    m_state = ChangeNameDialogState::EnterName;
}

// The first entry stays in m_firstEntry for the comparison, while the field is emptied so that the
// name really has to be typed again.
void ChangeNameDialogScript::ShowEnterNameAgain() {
    SwapBodyMessage(WLocalization::Get("EnterNewNameAgain"));
    ClearNameField();
    m_state = ChangeNameDialogState::EnterNameAgain;
}

void ChangeNameDialogScript::ShowAreYouSure() {
    m_state = ChangeNameDialogState::AreYouSure;
    // The name confirmed is the one typed twice.
    m_sentName = m_firstEntry;
    DeactivateNameField();
    Ref<ChangeNameDialogScript> self = this;
    // Without the entry body there is nothing to shrink, so the page is filled at once with no
    // animation.
    if (!EnterNameBody) {
        FillAreYouSure();
        return;
    }
    // The pages change at the moment the entry body has shrunk away: 0.15 s out, then 0.3 s for
    // the confirmation to grow in.
    Tweens::Scale(EnterNameBody->transform(), 0.0f, 0.15f)->OnComplete([self] {
        if (!self) return;
        self->FillAreYouSure();
        if (self->AreYouSureBody) {
            // FillAreYouSure has just activated this body, so it is set to zero size before its
            // tween; otherwise it would show at full size first.
            self->AreYouSureBody->transform()->setLocalScale({0, 0, 1});
            Tweens::Scale(self->AreYouSureBody->transform(), 1.0f, 0.3f)->SetEase(TweenEase::OutBack);
        }
    });
}

void ChangeNameDialogScript::FillAreYouSure() {
    if (TitleText) TitleText->setText(WLocalization::Get("AreYouSure"));
    if (ActionButtonText) ActionButtonText->setText(WLocalization::Get("Yes"));
    if (NewNameText) NewNameText->setText(m_firstEntry);
    if (EnterNameBody) EnterNameBody->SetActive(false);
    if (AreYouSureBody) AreYouSureBody->SetActive(true);
}

// Stores the entry before checking it; a refused one is simply overwritten on the next press. Any
// problem, whether length or word filter, gives the same alert.
void ChangeNameDialogScript::CheckFirstEntry() {
    m_firstEntry = CleanedField();
    if (NicknameRules::IsNameValid(m_firstEntry)) {
        ShowEnterNameAgain();
        return;
    }
    Alert("Error_InvalidName");
    ShowEnterName();
}

void ChangeNameDialogScript::CheckSecondEntry() {
    const std::string second = CleanedField();
    // The match is exact, including case: "Anna" then "anna" fails. Because ShowEnterName is then
    // called from EnterNameAgain, both entries must be typed again.
    if (!m_firstEntry.empty() && m_firstEntry == second) {
        ShowAreYouSure();
        return;
    }
    LogManager::Debug(LogTags::USER_INFO, "Name not matched! first: \"{0}\", second: \"{1}\"", m_firstEntry, second);
    Alert("ChangeNameSame");
    ShowEnterName();
}

void ChangeNameDialogScript::SendNewName() {
    // Disabled while the request is under way, so that a second press can't send the name twice.
    SetButtonEnabled(Actionbutton.get(), false);
    if (m_showLoading && LoadingAnimation) LoadingAnimation->SetActive(true);
    Ref<ChangeNameDialogScript> self = this;
    // The reply can come after the popup has been destroyed; the Ref is then empty and the result
    // is dropped.
    BackendCaller::Instance().Send(CommandList{ChangeNicknameCommand(m_sentName, [self](int code) {
        if (self) self->OnChangeNicknameResult(code);
    })});
}

void ChangeNameDialogScript::OnActionButtonClicked() {
    if (AlreadyCloseAndExecute()) return;
    // Tested on every press, not only before sending, so losing the connection at any step closes
    // the popup and offers the no-connection dialog.
    if (!NetworkHelper::IsThereConnection()) {
        std::function<void()> cancel = m_cancel;
        DialogManager* dialogs = m_manager ? m_manager : DialogManager::Instance();
        CloseAndExecute(nullptr);
        if (dialogs) dialogs->ShowNoConnectionDialog(cancel);
        return;
    }
    switch (m_state) {
    case ChangeNameDialogState::EnterName: CheckFirstEntry(); break;
    case ChangeNameDialogState::EnterNameAgain: CheckSecondEntry(); break;
    case ChangeNameDialogState::AreYouSure: SendNewName(); break;
    case ChangeNameDialogState::Default: break;
    }
}

void ChangeNameDialogScript::OnChangeNicknameResult(int code) {
    // Reported before the check below, so the event goes out for failures and for popups already
    // closed as well.
    PindleGame::instance().Event("ChangeName", "ChangeName");
    if (AlreadyCloseAndExecute()) return;
    DialogManager* dialogs = m_manager ? m_manager : DialogManager::Instance();
    // Zero means success. Any other code closes the popup and passes the cancel action on to the
    // no-connection dialog.
    if (code != 0) {
        if (m_showLoading && LoadingAnimation) LoadingAnimation->SetActive(false);
        LogManager::Debug(LogTags::USER_INFO, "Change name failed");
        std::function<void()> cancel = m_cancel;
        CloseAndExecute(nullptr);
        if (dialogs) dialogs->ShowNoConnectionDialog(cancel);
        return;
    }
    // Logged before UpdateNickName, while the helper still holds the old name.
    LogManager::Debug(LogTags::USER_INFO, "Name changed from \"{0}\" to \"{1}\"",
                      UserIdHelper::Instance().NickName().value_or(""), m_sentName);
    // The name and the manager are taken into locals before OkClicked closes the popup, since both
    // are still needed after it.
    const std::string name = m_sentName;
    OkClicked();
    if (dialogs) dialogs->ShowChangeNameSuccessDialog(nullptr);
    UserIdHelper::Instance().UpdateNickName(name);
}

void ChangeNameDialogScript::CancelClicked() {
    if (AlreadyCloseAndExecute()) return;
    LogManager::Debug(LogTags::USER_INFO, "Change name aborted");
    DeactivateNameField();
    // The cancel action is registered only now, so no other way of closing can run it as a cancel;
    // the member is then emptied because the base class holds it.
    AddCancelAction(m_cancel);
    m_cancel = nullptr;
    DialogScript::CancelClicked();
}

// ---- The success note ----

ChangeNameSuccessDialog* ChangeNameSuccessDialog::Create() {
    GameObject* dialog = DialogPanel::Create("ChangeNameSuccessDialog", {560, 400});
    auto* d = dialog->AddComponent<ChangeNameSuccessDialog>();
    DialogPanel::AddText(dialog, "TitleText", WLocalization::Get("ChangeName"), 44, {0, 130}, {500, 70}, true);
    DialogPanel::AddText(dialog, "MessageText", WLocalization::Get("ChangeNameSuccess"), 32, {0, 20}, {500, 110});
    Button* ok = DialogPanel::AddButton(dialog, "OkButton", WLocalization::Get("Ok"), {0, -120}, {260, 96},
                                        "UI/Button");
    // OkClicked is what leads to the actions ShowChangeNameSuccessDialog adds; the note itself has
    // no arranging step.
    Wire(ok, [d] { d->OkClicked(); });
    return d;
}

}  // namespace tamrik
