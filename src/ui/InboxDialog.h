// The inbox: the free lives waiting to be taken, newest first, each row selectable. Claim
// turns the selected messages into lives as far as the free life slots allow and removes each
// accepted message with a short squeeze; the caller learns whether lives were taken.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/InboxDAO.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "ui/DialogScript.h"

namespace engine::ui {
class Image;
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

namespace tamrik {

class DialogManager;

class MessageRowScript : public engine::Component {
public:
    static constexpr float SqueezeDuration = 0.4f;
    static constexpr float MoveDuration = 0.4f;

    engine::Ref<engine::ui::Text> MessageTitle;
    engine::Ref<engine::ui::Text> MessageText;
    // The kind of message (a life, or the envelope of a request), the sender's picture of a
    // social message, and the picture of the feature that sent a free life.
    engine::Ref<engine::ui::Image> MessageTypeImage;
    engine::Ref<engine::ui::Image> UserImage;
    engine::Ref<engine::ui::Image> ChestImage;
    engine::Ref<engine::ui::Image> FrameBg;
    engine::Ref<engine::ui::Image> Toggle;
    engine::Ref<engine::ui::RectTransform> MyRectTransform;
    // The sprites the row picks from (a missing one leaves its image as it is).
    engine::SpritePtr LifeSprite, MailSprite, SelectedBgSprite, NotSelectedBgSprite, FreeLifeSelectedBgSprite,
        FreeLifeNotSelectedBgSprite, StarChestSprite, TreasureChestSprite, FortuneWheelSprite, DailyBonusSprite;

    void ArrangeRow(const InboxEntity& entity, bool isLast, std::function<void()> onClick);
    void Select(bool selected);
    void ButtonClicked();
    bool IsSelected() const { return m_selected; }
    const InboxEntity& Entity() const { return m_entity; }
    std::string MessageId() const { return m_entity.MessageId.value_or(""); }
    void SqueezeAndDestroy();
    void MoveTo(engine::Vector2 anchored);

private:
    void ShowSenderPicture();

    InboxEntity m_entity;
    std::function<void()> m_onClick;
    bool m_selected = true;
};

class InboxDialog : public DialogScript {
public:
    static constexpr float kRowHeight = 130.0f;
    static constexpr float kEmptyConnectRowY = -160.0f;
    // The rows' pictures, drawn by the content layer under these names.
    static constexpr const char* kStarChestPicture = "Inbox/StarChest";
    static constexpr const char* kTreasureChestPicture = "Inbox/TreasureChest";
    static constexpr const char* kFortuneWheelPicture = "Inbox/FortuneWheel";
    static constexpr const char* kDailyBonusPicture = "Inbox/DailyBonus";
    static constexpr const char* kMailPicture = "Inbox/Mail";
    static constexpr const char* kSenderPicture = "Inbox/Sender";
    static constexpr const char* kSelectedBg = "Inbox/RowSelected";
    static constexpr const char* kNotSelectedBg = "Inbox/RowNotSelected";
    static constexpr const char* kFreeLifeSelectedBg = "Inbox/FreeLifeSelected";
    static constexpr const char* kFreeLifeNotSelectedBg = "Inbox/FreeLifeNotSelected";

    engine::Ref<engine::ui::Text> ButtonText;
    engine::Ref<engine::GameObject> ToggleGo;
    engine::Ref<engine::GameObject> CheckMarkGo;
    engine::Ref<engine::GameObject> NoMessage;
    engine::Ref<engine::GameObject> FacebookConnectRect;
    engine::Ref<engine::ui::ScrollRect> ScrollRect;
    engine::Ref<engine::ui::RectTransform> ContentRect;

    static InboxDialog* Create();
    void ArrangeDialog(DialogManager* manager, std::function<void(bool)> closed, const std::string& source);

    void OnCloseClicked();
    void OnAcceptMessageClicked();
    void SelectAll();
    void OnFacebookConnectClick();
    void RefreshSelectAllMark();
    void CheckFacebookConnect(bool) { if (FacebookConnectRect) FacebookConnectRect->SetActive(false); }
    bool IsLivesAccepted() const { return m_livesAccepted; }
    const std::vector<InboxEntity>& Messages() const { return m_messages; }
    const std::vector<engine::Ref<MessageRowScript>>& Rows() const { return m_rows; }
    // Free life slots: none while unlimited lives run, else the lives missing to the maximum.
    static int FreeLifeSlots();
    // Which of the selected messages Claim takes, newest first, within the free slots.
    static std::vector<InboxEntity> AcceptedMessages(const std::vector<InboxEntity>& messages, int freeSlots);

private:
    void Load();
    void RebuildRows();
    void Lock(bool locked);
    engine::Routine PlayMessageSentAnimation(std::vector<InboxEntity> accepted, std::function<void(bool)> done);
    void Finish(bool success);
    void OnDestroy() override;

    DialogManager* m_manager = nullptr;
    std::function<void(bool)> m_closed;
    std::function<void()> m_closeAction;
    std::string m_source;
    std::vector<InboxEntity> m_messages;
    std::vector<engine::Ref<MessageRowScript>> m_rows;
    bool m_livesAccepted = false;
    std::shared_ptr<bool> m_acceptedCell = std::make_shared<bool>(false);
    bool m_locked = false;
    size_t m_countAtSetUp = 0;
};

}  // namespace tamrik
