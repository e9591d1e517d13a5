// The base of every dialog: a component on the dialog's object with its OK, cancel and close
// events. A dialog closes at most once: the first of OK, cancel, back or close wins, its
// canvas group stops taking input, and the close handlers (the dialog manager's hide) get the
// dialog's object and the action to run once the dialog has gone. A second answer does
// nothing, so a double tap never runs an action twice; a destroyed dialog counts as closed.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Canvas;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

namespace tamrik {

class DialogManager;

enum class DialogType : int { None = 0, TournamentListing = 1, TournamentInfo = 2 };

class DialogScript : public engine::Component {
public:
    using NextAction = std::function<void()>;

    // The dialog's outer object (set by its builder; the object itself when unset).
    engine::Ref<engine::GameObject> ParentGO;

    engine::Event<> OnOkButtonClickedEvents;
    engine::Event<> OnCancelButtonClickedEvents;
    // Close handlers: (the dialog's object, the action to run when it has gone).
    engine::Event<engine::GameObject*, NextAction> CloseMethod;

    virtual void OkClicked();
    virtual DialogType GetDialogType() const { return DialogType::None; }
    virtual void CancelClicked();
    // The back key; by default the cancel button.
    virtual void BackButtonClicked() { CancelClicked(); }
    virtual void Translate() {}
    virtual void ExecuteBeforeDestory() {}

    void CloseAndExecute(NextAction next);
    void CloseDialog() { CloseAndExecute(nullptr); }
    // Run the OK (or cancel) subscribers and leave the dialog up, taking no more input; the
    // caller removes the dialog (or leaves the scene).
    void OkClickedWithoutClosing();
    void CancelClickedWithoutClosing();
    void ClearEvents();
    // A parked dialog object shown again: open, not yet revealed, with no subscribers left
    // from its last showing.
    void ReopenForReuse();

    int GetDialogId();
    void RenewDialogId();

    bool AlreadyCloseAndExecute() const { return m_closed || m_destroyed; }
    bool isOpen() const { return !AlreadyCloseAndExecute(); }
    // The object's name ("LevelFailedDialog").
    const std::string& name() const;
    // The reveal animation has ended (set by the dialog manager).
    bool revealed() const { return m_revealed; }
    void setRevealed(bool v) { m_revealed = v; }

    void AddOkAction(std::function<void()> action) {
        if (action) OnOkButtonClickedEvents.Add(std::move(action));
    }
    void AddCancelAction(std::function<void()> action) {
        if (action) OnCancelButtonClickedEvents.Add(std::move(action));
    }

    // The start hook: logs, then Translate.
    void Start() override;
    void OnDestroy() override;

    // Presses of the button call `handler`.
    static void Wire(engine::ui::Button* button, std::function<void()> handler);

protected:
    engine::ui::CanvasGroup* FindCanvasGroup() const;
    void SetNonInteractable();

private:
    void Breadcrumb(const std::string& what) const;

    int m_dialogId = 0;
    bool m_closed = false;
    bool m_destroyed = false;
    bool m_revealed = false;
};

// The plain two-button dialog.
class ConfirmDialogScript : public DialogScript {
public:
    engine::Ref<engine::ui::Text> Title;
    engine::Ref<engine::ui::Text> Message;
    engine::Ref<engine::ui::Text> OkButtonText;
    engine::Ref<engine::ui::Text> CancelButtonText;
    engine::Ref<engine::ui::Image> QuitButtonActionImage;
    engine::Ref<engine::ui::Canvas> DialogCanvas;

    void ArrangePopup(std::function<void()> onOk, std::function<void()> onCancel, engine::Camera* camera);
};

}  // namespace tamrik
