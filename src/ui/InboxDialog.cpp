/*
 * Builds the inbox popup in code and runs the claiming of its messages. ArrangeDialog stores the
 * caller's callback and loads the stored entries, and RebuildRows makes one row per message, in
 * the same order. While the dialog is open the rows hold the selection, which is copied back to
 * the messages when Claim is pressed. Claim then filters them by free life slots and connection,
 * locks the dialog and runs a routine that removes entries, adds lives and animates the rows,
 * after which Finish closes the dialog. Code that runs after the close works on copied pointers,
 * callbacks and a shared flag, not on the dialog.
 */
#include "ui/InboxDialog.h"

#include <algorithm>
#include <cmath>

#include "backend/NetworkHelper.h"
#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "data/LifeStatusHelper.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "app/HelperLocator.h"
#include "app/NotificationCenter.h"
#include "app/PersistedFriendsHelper.h"
#include "ui/AlertViewManager.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"
#include "ui/SharedImageLibrary.h"
#include "ui/SocialConnect.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {

// Changes just the letters A to Z, so "Free Life" becomes "free life". The bytes of accented or
// non-Latin letters in UTF-8 lie outside that range and pass through unchanged.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}
}  // namespace

// ---- One row ----------------------------------------------------------------------------

void MessageRowScript::ArrangeRow(const InboxEntity& entity, bool, std::function<void()> onClick) {
    m_entity = entity;
    // A row starts selected whatever the stored entry says; this copy is the row's own, so the
    // dialog's message list is not touched by it.
    m_entity.Selected = true;
    m_onClick = std::move(onClick);
    // Hidden first and shown again further down for a feature's gift, so a player's message is
    // left without a chest picture.
    if (ChestImage) ChestImage->gameObject()->SetActive(false);
    std::string title;
    SpritePtr picture;
    // The title chosen here also decides the layout: a message from a player leaves it empty, and
    // the code below takes an empty title to mean "show the sender".
    switch (entity.MessageOriginType) {
    case MessageOriginType::FromStarChest: title = "StarChest", picture = StarChestSprite; break;
    case MessageOriginType::FromTreasureHunt: title = "TreasureEventInfoDialogTitle", picture = TreasureChestSprite; break;
    case MessageOriginType::FromFortuneWheel: title = "WheelTitle", picture = FortuneWheelSprite; break;
    // The daily bonus's gift, where the wheel's picture would not say where the life came from.
    case MessageOriginType::FromDailyBonus: title = "DailyBonusTitle", picture = DailyBonusSprite; break;
    case MessageOriginType::FromUser: break;
    }
    const bool askForLife = entity.MessageType == MessageType::AskForLife;
    if (MessageTypeImage) {
        // The condition groups as (has a title or is not a request) ? life : mail. The envelope
        // therefore appears just for a player's request for a life, while a life sent by a player
        // or by a feature shows the life picture.
        if (const SpritePtr& kind = !title.empty() || !askForLife ? LifeSprite : MailSprite) MessageTypeImage->setSprite(kind);
        MessageTypeImage->setPreserveAspect(true);
    }
    if (!title.empty()) {
        if (MessageTitle) MessageTitle->setText(WLocalization::Get(title));
        if (MessageText) MessageText->setText(Lower(WLocalization::Get("YouHaveFreeLife")));
        if (ChestImage) {
            if (picture) ChestImage->setSprite(picture);
            ChestImage->setPreserveAspect(true);
            ChestImage->gameObject()->SetActive(true);
        }
        if (UserImage) UserImage->gameObject()->SetActive(false);
    } else {
        // MessageTitle is not set in this branch, so it keeps the text it was created with, which
        // RebuildRows takes from the message's From field.
        if (MessageText) MessageText->setText(Lower(WLocalization::Get(askForLife ? "AskedForLife" : "SentYouLife")));
        if (UserImage) {
            UserImage->gameObject()->SetActive(true);
            ShowSenderPicture();
        }
    }
    // Has to come after m_entity is filled, because Select picks the background by the message's
    // origin.
    Select(true);
    LogManager::Debug(LogTags::FB_REQUEST, "MessageRowScript > Arrange Row From:{0} Id:{1} Type:{2} Name:{3}",
                      entity.From, entity.MessageId.value_or(""),
                      entity.MessageType == MessageType::AskForLife ? "AskForLife" : "ReceiveLife",
                      WLocalization::Get("Someone"));
}

// Keeps m_selected and the copy in m_entity the same and redraws the tick and background. It does
// not call m_onClick, so code that changes many rows can refresh the dialog's mark once at the
// end.
void MessageRowScript::Select(bool selected) {
    m_selected = selected;
    m_entity.Selected = selected;
    if (Toggle) Toggle->gameObject()->SetActive(selected);
    if (!FrameBg) return;
    const bool social = m_entity.MessageOriginType == MessageOriginType::FromUser;
    // Player messages and free lives have separate pairs of backgrounds. A sprite that failed to
    // load leaves the frame as it was instead of blanking it.
    if (const SpritePtr& bg = social ? (selected ? SelectedBgSprite : NotSelectedBgSprite)
                                     : (selected ? FreeLifeSelectedBgSprite : FreeLifeNotSelectedBgSprite))
        FrameBg->setSprite(bg);
}

void MessageRowScript::ShowSenderPicture() {
    // A sender known to the social network shows its picture once it is at hand; until then,
    // and for any other sender, the row's plain figure.
    const std::string& sender = m_entity.From;
    // A social id is taken to be digits and nothing else: "10203" passes, "user7" does not. The
    // empty check is needed because all_of is true for an empty string.
    const bool socialId = !sender.empty() && std::all_of(sender.begin(), sender.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!socialId) return;
    // The callback holds a reference to the image rather than to the row, since the picture may
    // arrive after the row has been destroyed; the reference then tests false and the picture is
    // dropped.
    Ref<Image> image = UserImage;
    HelperLocator::GetPersistedFriendsHelper().SetFacebookImage(sender, [image](SpritePtr sprite, const std::string&) {
        if (image && sprite) image->setSprite(std::move(sprite));
    });
}

// The state is flipped before the callback runs, because the dialog's handler reads IsSelected
// from the rows to decide whether the select-all mark stays on.
void MessageRowScript::ButtonClicked() {
    Select(!m_selected);
    if (m_onClick) m_onClick();
}

void MessageRowScript::SqueezeAndDestroy() {
    // Held as a checked reference: if the dialog and its rows are destroyed during the squeeze,
    // the completion step finds nothing left to destroy.
    Ref<GameObject> row = gameObject();
    // The row fades while it shrinks, and goes when the squeeze ends.
    for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>()) {
        Ref<Graphic> ref = g;
        // Each graphic gets its own fade with its own reference. If the graphic is gone, the
        // getter answers with a default colour and the setter does nothing.
        Tweens::ToAlpha([ref] { return ref ? ref->color() : Color(); },
                        [ref](Color c) {
                            if (ref) ref->setColor(c);
                        },
                        0.0f, SqueezeDuration)
            ->SetEase(TweenEase::OutSine);
    }
    Tweens::Scale(transform(), 0.0f, SqueezeDuration)->SetEase(TweenEase::InBack)->OnComplete([row] {
        if (row) Object::Destroy(row.get());
    });
}

// Slides the row from wherever it stands now to the given place. The tween reads and writes
// through a checked reference, so it does nothing to a row destroyed on the way.
void MessageRowScript::MoveTo(Vector2 anchored) {
    Ref<RectTransform> rect = MyRectTransform;
    Tweens::To([rect] { return rect ? rect->anchoredPosition() : Vector2{}; },
               [rect](Vector2 v) {
                   if (rect) rect->setAnchoredPosition(v);
               },
               anchored, MoveDuration)
        ->SetEase(TweenEase::OutSine);
}

// ---- The dialog -------------------------------------------------------------------------

InboxDialog* InboxDialog::Create() {
    // The dialog built here holds no messages yet; ArrangeDialog has to be called to load them and
    // to set the manager and the close action.
    GameObject* dialog = DialogPanel::Create("InboxDialog", {620, 900});
    auto* d = dialog->AddComponent<InboxDialog>();
    DialogPanel::AddText(dialog, "TitleText", WLocalization::Get("Inbox"), 50, {0, 390}, {560, 80}, true);
    Button* close = DialogPanel::AddButton(dialog, "CloseButton", "X", {265, 395}, {70, 70}, "UI/ButtonRed");
    Wire(close, [d] { d->OnCloseClicked(); });

    engine::ui::ScrollRect* scroll = UiFactory::CreateScrollView("ScrollRect", DialogPanel::TopSection(dialog), {0, 20}, {560, 620});
    d->ScrollRect = scroll;
    d->ContentRect = scroll->content();

    d->NoMessage = DialogPanel::AddText(dialog, "NoMessage", WLocalization::Get("NoMessage"), 34, {0, 40}, {520, 120})
                       ->gameObject();
    Button* toggle = DialogPanel::AddButton(dialog, "SelectAllToggle", WLocalization::Get("SelectAll"), {-140, -335},
                                            {250, 80}, "UI/ButtonOrange");
    d->ToggleGo = toggle->gameObject();
    // A box with the tick at the toggle's left end; the words keep to the right of it.
    Image* box = UiFactory::CreateImage("CheckBox", toggle->transform(), "UI/Checkbox", {-83, 3}, {46, 46});
    // The box does not catch taps itself, leaving them to the toggle button it lies on.
    box->setRaycastTarget(false);
    d->CheckMarkGo = UiFactory::CreateImage("CheckMark", toggle->transform(), "UI/Checkmark", {-83, 3}, {42, 42})->gameObject();
    if (Transform* label = toggle->transform()->Find("Text"))
        if (auto* rect = label->gameObject()->GetComponent<RectTransform>())
            rect->setOffsetMin({rect->offsetMin().x + 52.0f, rect->offsetMin().y});
    Wire(toggle, [d] { d->SelectAll(); });
    Button* accept = DialogPanel::AddButton(dialog, "AcceptButton", WLocalization::Get("Claim"), {130, -335},
                                            {260, 90}, "UI/Button");
    // The caption is kept because RebuildRows changes it between "Claim" and "Close", depending on
    // whether there are messages.
    if (Transform* t = accept->transform()->Find("Text")) d->ButtonText = t->gameObject()->GetComponent<Text>();
    Wire(accept, [d] { d->OnAcceptMessageClicked(); });

    // The connect row stays hidden (see CheckFacebookConnect); its button is wired all the same.
    RectTransform* connect = UiFactory::CreateRect("FacebookConnectRect", d->ContentRect->transform(), {0, 0}, {540, 120});
    Button* connectButton = UiFactory::CreateButton("ConnectButton", connect->transform(), WLocalization::Get("Connect"),
                                                    {0, 0}, {300, 90}, "UI/Button");
    Wire(connectButton, [d] { d->OnFacebookConnectClick(); });
    d->FacebookConnectRect = connect->gameObject();
    return d;
}

void InboxDialog::ArrangeDialog(DialogManager* manager, std::function<void(bool)> closed, const std::string& source) {
    m_manager = manager;
    m_closed = closed;
    m_source = source;
    // The action runs after the dialog has gone, so the flag travels in a shared cell.
    auto accepted = m_acceptedCell;
    // Captures the shared cell and the callback but not the dialog. The flag is read when the
    // action runs, so a claim made after this point is still reported.
    m_closeAction = [accepted, closed] {
        if (closed) closed(*accepted);
    };
    AddCancelAction(m_closeAction);
    // Comes before Load because RebuildRows looks at whether the connect row is active when it
    // works out the content height.
    CheckFacebookConnect(false);
    Load();
}

void InboxDialog::Load() {
    m_messages.clear();
    // The entries are copied in reverse, so the last stored one becomes row 0. If the store
    // returns nothing, the list stays empty and the dialog shows its empty state.
    if (auto all = InboxDAO::Instance().GetAllEntries()) m_messages.assign(all->rbegin(), all->rend());
    m_countAtSetUp = m_messages.size();
    RebuildRows();
}

// Destroys the old rows and builds new ones from m_messages. Row i stands for message i, and
// OnAcceptMessageClicked relies on this pairing when it copies the selection back by index.
void InboxDialog::RebuildRows() {
    for (auto& row : m_rows)
        if (row) Object::Destroy(row->gameObject());
    m_rows.clear();
    Ref<InboxDialog> self = this;
    for (size_t i = 0; i < m_messages.size(); ++i) {
        const InboxEntity& m = m_messages[i];
        RectTransform* rect = UiFactory::CreateRect(std::to_string(i) + "_messageRow", ContentRect->transform(), {0, 0},
                                                    {540, 120});
        // Anchors and pivot sit at the top centre, so the row's y is the distance down from the
        // top of the content, as a negative number: row 2 stands at -260. The row is 120 high on a
        // pitch of 130, which leaves a gap of 10.
        rect->setAnchorMin({0.5f, 1});
        rect->setAnchorMax({0.5f, 1});
        rect->setPivot({0.5f, 1});
        rect->setAnchoredPosition({0, -kRowHeight * float(i)});
        auto* row = rect->gameObject()->AddComponent<MessageRowScript>();
        row->MyRectTransform = rect;
        row->FrameBg = UiFactory::CreateImage("FrameBg", rect->transform(), kFreeLifeSelectedBg, {0, 0}, {540, 120});
        Button* b = rect->gameObject()->AddComponent<Button>();
        b->setTargetGraphic(row->FrameBg.get());
        row->ChestImage = UiFactory::CreateImage("ChestImage", rect->transform(), kStarChestPicture, {-210, 0}, {92, 92});
        row->UserImage = UiFactory::CreateImage("UserImage", rect->transform(), kSenderPicture, {-210, 0}, {84, 84});
        row->MessageTitle = UiFactory::CreateText("MessageTitle", rect->transform(), m.From, 30, {-10, 22}, {280, 44},
                                                  TextAnchor::MiddleLeft, UiFactory::DarkText());
        row->MessageText = UiFactory::CreateText("MessageText", rect->transform(), "", 24, {-10, -22}, {280, 40},
                                                 TextAnchor::MiddleLeft, UiFactory::DarkText());
        row->MessageTypeImage = UiFactory::CreateImage("MessageTypeImage", rect->transform(), "UI/Heart", {158, 0}, {58, 54});
        row->Toggle = UiFactory::CreateImage("Toggle", rect->transform(), "UI/Checkmark", {228, 0}, {52, 52});
        // The pictures let taps through, so that pressing on one still reaches the row's button.
        for (Image* picture : {row->ChestImage.get(), row->UserImage.get(), row->MessageTypeImage.get()})
            picture->setRaycastTarget(false);
        // The sprites must be in place before ArrangeRow is called, since it chooses among them at
        // once.
        row->LifeSprite = SharedImageLibrary::ItemPicture(InventoryItemType::Life);
        row->MailSprite = Sprites::TryLoad(kMailPicture);
        row->StarChestSprite = Sprites::TryLoad(kStarChestPicture);
        row->TreasureChestSprite = Sprites::TryLoad(kTreasureChestPicture);
        row->FortuneWheelSprite = Sprites::TryLoad(kFortuneWheelPicture);
        row->DailyBonusSprite = Sprites::TryLoad(kDailyBonusPicture);
        row->SelectedBgSprite = Sprites::TryLoad(kSelectedBg);
        row->NotSelectedBgSprite = Sprites::TryLoad(kNotSelectedBg);
        row->FreeLifeSelectedBgSprite = Sprites::TryLoad(kFreeLifeSelectedBg);
        row->FreeLifeNotSelectedBgSprite = Sprites::TryLoad(kFreeLifeNotSelectedBg);
        Ref<MessageRowScript> rowRef = row;
        Wire(b, [rowRef] {
            if (rowRef) rowRef->ButtonClicked();
        });
        // The row reports a tap through this callback and the dialog re-checks its select-all
        // mark. The reference guards against a dialog that is already gone.
        row->ArrangeRow(m, i + 1 == m_messages.size(), [self] {
            if (self) self->RefreshSelectAllMark();
        });
        m_rows.emplace_back(row);
    }
    for (auto& row : m_rows) row->Select(true);
    // Matches the rows, which have just been selected, so the mark needs no check here.
    if (CheckMarkGo) CheckMarkGo->SetActive(true);
    if (ScrollRect) ScrollRect->setVerticalNormalizedPosition(1);
    const bool empty = m_messages.empty();
    if (ScrollRect) ScrollRect->setVertical(!empty);
    if (NoMessage) NoMessage->SetActive(empty);
    if (ToggleGo) ToggleGo->SetActive(!empty);
    // With an empty list the same button simply closes the dialog; OnAcceptMessageClicked handles
    // that case before anything else.
    if (ButtonText) ButtonText->setText(WLocalization::Get(empty ? "Close" : "Claim"));
    if (FacebookConnectRect)
        if (auto* rect = FacebookConnectRect->GetComponent<RectTransform>())
            rect->setAnchoredPosition({0, empty ? kEmptyConnectRowY : -kRowHeight * float(m_messages.size())});
    if (ContentRect) {
        const bool connect = FacebookConnectRect && FacebookConnectRect->activeSelf();
        // The content must be as tall as its rows for scrolling to reach the last one: five rows
        // give 650, more than the 620 of the view. The extra 260 is added just while the connect
        // row is active.
        ContentRect->setSizeDelta({ContentRect->sizeDelta().x, kRowHeight * float(m_rows.size()) + (connect ? 260 : 0)});
    }
}

void InboxDialog::RefreshSelectAllMark() {
    // Rows that no longer exist count as selected, so they cannot keep the mark off.
    const bool all = std::all_of(m_rows.begin(), m_rows.end(), [](const auto& r) { return !r || r->IsSelected(); });
    if (CheckMarkGo) CheckMarkGo->SetActive(all);
}

// Works as a switch: if one of three rows is off, all three are turned on; if all three are on,
// they are turned off.
void InboxDialog::SelectAll() {
    if (m_rows.empty()) return;
    const bool all = std::all_of(m_rows.begin(), m_rows.end(), [](const auto& r) { return !r || r->IsSelected(); });
    for (auto& r : m_rows)
        if (r) r->Select(!all);
    RefreshSelectAllMark();
}

void InboxDialog::OnCloseClicked() {
    AudioManager::Play(AudioTag::UiClose, PlayMode::Multiple);
    // The close action passes on the shared flag, which is false unless a claim has been started.
    CloseAndExecute(m_closeAction);
}

int InboxDialog::FreeLifeSlots() {
    LifeStatusHelper& lives = LifeStatusHelper::Instance();
    if (lives.GetUnlimitedLifeTime() > 0) return 0;
    // With a maximum of 5 and 3 lives left, for example, this gives 2. The lower bound of 0 covers
    // a player who holds more lives than the maximum.
    return std::max(0, LifeStatusHelper::MaximumLifes - lives.CurrentLifeData().LivesCount);
}

// Requests for a life are taken without using a slot, while gifts are taken until the slots run
// out. With one free slot and the selected list gift A, request B, gift C, the result is A and B.
// The order is kept, so the gifts nearest the top win.
std::vector<InboxEntity> InboxDialog::AcceptedMessages(const std::vector<InboxEntity>& messages, int freeSlots) {
    std::vector<InboxEntity> accepted;
    int taken = 0;
    for (const InboxEntity& m : messages) {
        if (!m.Selected) continue;
        if (m.MessageType == MessageType::AskForLife) {
            accepted.push_back(m);
        } else if (m.MessageType == MessageType::ReceiveLife && taken < freeSlots) {
            accepted.push_back(m);
            ++taken;
        }
    }
    return accepted;
}

void InboxDialog::OnAcceptMessageClicked() {
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    // Ignores further presses while a claim is being played, so the same messages are not handed
    // to a second routine.
    if (m_locked) return;
    // The rows hold the selection.
    for (size_t i = 0; i < m_messages.size() && i < m_rows.size(); ++i)
        if (m_rows[i]) m_messages[i].Selected = m_rows[i]->IsSelected();
    const bool anySelected = std::any_of(m_messages.begin(), m_messages.end(), [](const auto& m) { return m.Selected; });
    // With nothing selected there is nothing to claim, and the button closes the dialog instead.
    if (m_messages.empty() || !anySelected) {
            CloseAndExecute(m_closeAction);
        return;
    }
    const std::vector<InboxEntity> accepted = AcceptedMessages(m_messages, FreeLifeSlots());
    // Reached when the selected gifts find no free slot. The dialog stays open and unlocked, so
    // the player can change the selection or close it.
    if (accepted.empty()) {
        RectTransform* area = ScrollRect ? ScrollRect->GetComponent<RectTransform>() : nullptr;
        AlertViewManager::ShowUIAlert(area, WLocalization::Get("LifesFull"));
        if (m_manager) m_manager->lastAlert = WLocalization::Get("LifesFull");
        return;
    }
    // Messages from players need a connection and the game's own gifts do not, so the two are
    // separated before the connection is looked at.
    std::vector<InboxEntity> social, others;
    for (const auto& m : accepted) (m.MessageOriginType == MessageOriginType::FromUser ? social : others).push_back(m);
    Ref<InboxDialog> self = this;
    // The routine calls this at its end; the checked reference makes the call harmless if the
    // dialog has gone by then.
    auto done = [self](bool success) {
        if (self) self->Finish(success);
    };
    // With a connection and at least one player message, the whole accepted list goes through, the
    // game's own gifts included.
    if (NetworkHelper::IsThereConnection() && !social.empty()) {
        Lock(true);
        StartRoutine(PlayMessageSentAnimation(accepted, done));
        return;
    }
    // Accepted is not empty here, so an empty "others" means there were just player messages and
    // no connection. The manager and action are copied because the function runs after the dialog
    // has closed.
    if (others.empty()) {
        DialogManager* manager = m_manager;
        auto action = m_closeAction;
            CloseAndExecute([manager, action] {
            if (manager) manager->ShowNoConnectionDialog(action);
        });
        return;
    }
    // What remains is the game's own gifts. Offline, with one player message and two chest gifts
    // accepted, the two gifts are claimed and the player's message stays stored for later.
    Lock(true);
    StartRoutine(PlayMessageSentAnimation(others, done));
}

void InboxDialog::Lock(bool locked) {
    // A repeated call with the same state does nothing, which keeps the disabling and enabling of
    // the back button in pairs.
    if (locked == m_locked) return;
    m_locked = locked;
    if (ScrollRect) ScrollRect->setVertical(!locked);
    if (CanvasGroup* group = FindCanvasGroup()) group->setInteractable(!locked);
    if (locked) DialogManager::HardDisableBackButton();
    else DialogManager::HardEnableBackButton();
}

void InboxDialog::Finish(bool success) {
    HelperLocator::GetNotificationCenter().TriggerInboxUpdated();
    // Unlocks before closing, so the back button is enabled again here and OnDestroy finds no lock
    // left to undo.
    Lock(false);
    if (success) {
        CloseAndExecute(m_closeAction);
        return;
    }
    DialogManager* manager = m_manager;
    auto action = m_closeAction;
    CloseAndExecute([manager, action] {
        if (manager) manager->ShowNoConnectionDialog(action);
    });
}

void InboxDialog::OnDestroy() {
    // Covers a dialog destroyed in the middle of a claim: without this the back button would stay
    // disabled after it.
    if (m_locked) DialogManager::HardEnableBackButton();
    m_locked = false;
    DialogScript::OnDestroy();
}

// Takes the list and the callback by value, because the routine is suspended at its waits and goes
// on after the caller has returned; references to the caller's locals would dangle.
Routine InboxDialog::PlayMessageSentAnimation(std::vector<InboxEntity> accepted, std::function<void(bool)> done) {
    // Set before the first entry is removed, so a close action that runs while the routine is
    // still under way already reports true.
    m_livesAccepted = true;
    *m_acceptedCell = true;
    double waited = 0;
    InboxDAO& inbox = InboxDAO::Instance();
    for (const InboxEntity& m : accepted) {
        // A message that stays stored (the database refused the change) gives no life now: it
        // can be accepted again later.
        if (m.Id && !inbox.RemoveEntry(*m.Id)) continue;
        LifeStatusHelper::Instance().IncreaseLife(true);
        // The loop walks its own copy of the list, so erasing from m_messages does not disturb it.
        std::erase_if(m_messages, [&](const InboxEntity& e) { return e.Id == m.Id; });
        auto it = std::find_if(m_rows.begin(), m_rows.end(),
                               [&](const auto& r) { return r && r->MessageId() == m.MessageId.value_or(""); });
        if (it != m_rows.end()) {
            // The reference is copied out first, as erasing makes the iterator invalid. Taking the
            // row out of m_rows at once also keeps the closing-up pass below from moving a row
            // that is shrinking.
            Ref<MessageRowScript> row = *it;
            m_rows.erase(it);
            row->SqueezeAndDestroy();
            co_yield WaitSeconds(0.1);
            waited += 0.1;
        }
    }
    // Tops the pause up to 0.4 seconds, the length of a squeeze, so the first row has shrunk
    // before the others move up. Two removed rows have used 0.2 and wait 0.2 more; with four or
    // more there is no real pause left.
    if (waited > 0 && waited < 0.4) co_yield WaitSeconds(0.4 - waited);
    waited = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // Ends the closing-up after seven moves: six have taken 0.48 seconds, the seventh brings
        // it to 0.56 and the next pass stops. A long list therefore does not hold up the end of
        // the claim.
        if (waited > 0.5) break;
        if (!m_rows[i] || !m_rows[i]->MyRectTransform) continue;
        const Vector2 target{0, -kRowHeight * float(i)};
        // Rows above the first gap are already in place and are passed over without a wait. If
        // rows 0 and 1 of four were removed, the old row 2 slides from -260 to 0.
        if (std::fabs(m_rows[i]->MyRectTransform->anchoredPosition().y - target.y) > 0.1f) {
            m_rows[i]->MoveTo(target);
            co_yield WaitSeconds(0.08);
            waited += 0.08;
        }
    }
    if (waited > 0 && waited < 0.4) co_yield WaitSeconds(0.4 - waited);
    if (done) done(true);
}

void InboxDialog::OnFacebookConnectClick() {
    // Everything the later steps need is copied to locals, because they run after this dialog has
    // closed.
    DialogManager* manager = m_manager;
    const std::string source = m_source;
    auto closed = m_closed;
    auto action = m_closeAction;
    CloseAndExecute([manager, source, closed, action] {
        if (!manager) return;
        if (!NetworkHelper::IsThereConnection()) {
            manager->ShowNoConnectionDialog(action);
            return;
        }
        Ref<DialogManager> ref = manager;
        // The inbox is opened again whether or not the login succeeded. The original callback goes
        // to the new inbox instead of being called here, so the caller gets its answer when that
        // one closes.
        SocialConnect::Get().StartLogin("inbox", true, [ref, source, closed](bool) {
            if (ref) ref->ShowInboxDialog(source, closed);
        }, manager);
    });
}

}  // namespace tamrik
