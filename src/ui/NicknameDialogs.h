// The two nickname popups and the success note after a change.
//
// TournamentNameDialogScript asks a player who has no nickname yet for one: it comes
// prefilled with a random name, refuses names the bad-word filter refuses, registers the name
// with the back end as the social user and keeps it at once. Opened without cancel it blocks
// the back key until it closes.
//
// ChangeNameDialogScript changes the nickname: the new name is typed twice, then confirmed,
// and it is kept only once the back end has accepted it.
//
// In both, cancel runs the cancel action only: the caller's OK action never runs on a cancel.
#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/DialogScript.h"

namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui

namespace tamrik {

class DialogManager;

// The name rules both popups share.
class NicknameRules {
public:
    // The standings show this many characters of a name: a longer one is refused.
    static constexpr int kMaxNameLength = 15;
    // Why a name is refused: none, too short, too long, or the bad-word filter's refusal.
    enum class Problem { None, TooShort, TooLong, Refused };
    // More than two characters.
    static bool IsNameLengthValid(const std::string& name);
    // The name's problem by its length alone.
    static Problem LengthProblem(const std::string& name);
    // By its length, then by the bad-word filter in the player's language.
    static Problem Check(const std::string& name);
    // The text key that tells the player the problem ("" for none).
    static const char* ProblemKey(Problem problem);
    // Neither too short nor too long, and accepted by the bad-word filter.
    static bool IsNameValid(const std::string& name);
    // The typed text with only the characters a name may hold.
    static std::string Clean(const std::string& text);
};

class TournamentNameDialogScript : public DialogScript {
public:
    engine::Ref<engine::ui::InputField> NameField;
    engine::Ref<engine::ui::Button> SendButton;
    // The line under the field that says why the name cannot be sent, or what to do.
    engine::Ref<engine::ui::Text> HintText;
    engine::Ref<engine::GameObject> TitleHolder;
    engine::Ref<engine::GameObject> CancelButtonHolder;

    static TournamentNameDialogScript* Create();
    // The title, the flag and the skin do not change this popup.
    void ArrangePopup(std::function<void()> onOk, std::function<void()> onCancel, engine::Camera* uiCamera,
                      const std::string& title, bool cancellable, bool flag, int skin);
    void OnNameFieldValueChange();
    void OnNameFieldEndEdit();
    void OnInputFiledPressed();
    void OnRandomNamePressed();
    void ButtonClicked();
    void OnCancelClicked() { CancelClicked(); }
    void CancelClicked() override;
    void BackButtonClicked() override { CancelClicked(); }
    static bool IsNameLengthValid(const std::string& name) { return NicknameRules::IsNameLengthValid(name); }

    bool isCancellable() const { return m_cancellable; }
    // A random entry of the game's fake player names.
    static std::string RandomName();

    // The back key on a popup without cancel: it stays, and its hint says how to go on.
    void Update() override;
    void OnDestroy() override;

private:
    void CleanNameField();
    void ShowHint(const char* key);
    static constexpr const char* kGoOnKey = "ChooseNameToGoOn";
    std::string m_hintKey;
    void DeactivateNameField();
    void ReleaseBackKey();
    engine::Camera* m_camera = nullptr;
    bool m_cancellable = true;
    bool m_holdsBackKey = false;
    std::function<void()> m_cancel;
    engine::Vector3 m_alertPosition{};
};

enum class ChangeNameDialogState : int { Default = 0, EnterName = 1, EnterNameAgain = 2, AreYouSure = 3 };

class ChangeNameDialogScript : public DialogScript {
public:
    engine::Ref<engine::ui::InputField> NameField;
    engine::Ref<engine::ui::Button> Actionbutton;
    engine::Ref<engine::GameObject> EnterNameBody;
    engine::Ref<engine::GameObject> AreYouSureBody;
    engine::Ref<engine::GameObject> LoadingAnimation;
    engine::Ref<engine::ui::Text> TitleText;
    engine::Ref<engine::ui::Text> ActionButtonText;
    engine::Ref<engine::ui::Text> BodyMessage;
    engine::Ref<engine::ui::Text> NewNameText;

    static ChangeNameDialogScript* Create();
    // The source text does not change the popup.
    void ArrangePopup(DialogManager* manager, std::function<void()> onOk, std::function<void()> onCancel,
                      engine::Camera* uiCamera, const std::string& source, bool showLoading);
    void OnNameFieldValueChange();
    void OnNameFieldEndEdit();
    void OnInputFiledPressed();
    void OnActionButtonClicked();
    void OnCancelClicked() { CancelClicked(); }
    void CancelClicked() override;
    void GoToState(ChangeNameDialogState state);
    // The back end's answer to the change (0: accepted).
    void OnChangeNicknameResult(int code);
    static bool IsNameValid(const std::string& name) { return NicknameRules::IsNameValid(name); }
    static bool IsNameLengthValid(const std::string& name) { return NicknameRules::IsNameLengthValid(name); }

    ChangeNameDialogState state() const { return m_state; }
    const std::string& firstEntry() const { return m_firstEntry; }

private:
    void ShowEnterName();
    void ShowEnterNameAgain();
    void ShowAreYouSure();
    void FillAreYouSure();
    void CheckFirstEntry();
    void CheckSecondEntry();
    void SendNewName();
    void ClearNameField();
    void ValidateNameField();
    void SwapBodyMessage(const std::string& text);
    void DeactivateNameField();
    std::string CleanedField() const;
    void Alert(const std::string& key);

    DialogManager* m_manager = nullptr;
    engine::Camera* m_camera = nullptr;
    ChangeNameDialogState m_state = ChangeNameDialogState::Default;
    std::string m_firstEntry;
    std::string m_sentName;
    bool m_showLoading = false;
    std::function<void()> m_cancel;
    engine::Vector3 m_alertPosition{};
};

// "Your name has been changed", with one OK button.
class ChangeNameSuccessDialog : public DialogScript {
public:
    static ChangeNameSuccessDialog* Create();
};

}  // namespace tamrik
