/*
 * Builds a small panel whose connect button and profile card swap places with the stored
 * connection state. Add creates the objects and calls Refresh, which sets the whole state; Update
 * then polls the user data and calls Refresh again only when the connection or account no longer
 * matches what is shown. The last shown account id decides whether the picture is rebuilt.
 */
#include "ui/SocialConnectPanel.h"

#include "core/PlayerNameText.h"

#include "app/UpdateFacebookSelfImage.h"
#include "backend/FacebookExecutor.h"
#include "core/WLocalization.h"
#include "data/UserIdHelper.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/DialogScript.h"

namespace tamrik {

SocialConnectPanel* SocialConnectPanel::Add(engine::Transform* parent, engine::Vector2 position,
                                            std::function<void()> onConnect) {
    using engine::ui::UiFactory;
    engine::ui::RectTransform* root = UiFactory::CreateRect("SocialConnect", parent, position, {420, 110});
    auto* panel = root->gameObject()->AddComponent<SocialConnectPanel>();
    engine::ui::Button* button =
        UiFactory::CreateButton("FacebookConnectButton", root->transform(), WLocalization::Get("SocialConnect"), {0, 0}, {300, 96}, "UI/Button");
    button->gameObject()->setName("FacebookConnectGO");
    panel->FacebookConnectGO = button->gameObject();
    DialogScript::Wire(button, std::move(onConnect));

    // A dark card behind the picture and name keeps them readable over any scene.
    engine::ui::Image* profile = UiFactory::CreateImage("SocialProfile", root->transform(), "UI/PanelDark", {0, 0}, {420, 116});
    panel->Profile = profile->gameObject();
    panel->Picture = UiFactory::CreateImage("ProfilePicture", profile->transform(), "", {-146, 0}, {88, 88});
    panel->NameText = UiFactory::CreateText("ProfileName", profile->transform(), "", 34, {55, 0}, {290, 60}, engine::TextAnchor::MiddleLeft,
                                            engine::Color::white());
    // Comes after the references are filled, so the panel is right before its first Update.
    panel->Refresh();
    return panel;
}

void SocialConnectPanel::Refresh() {
    UserIdHelper& ids = UserIdHelper::Instance();
    const bool connected = ids.IsConnectedToFb();
    if (FacebookConnectGO) FacebookConnectGO->SetActive(!connected);
    if (Profile) Profile->SetActive(connected);
    if (!connected) {
        // Forgetting the id makes a later connection, even to the same account, count as new and
        // rebuild the picture.
        m_shownId.clear();
        return;
    }
    const std::string id = ids.FacebookId().value_or("");
    PlayerNameText::Show(NameText.get(), ids.FacebookName().value_or(""));
    // The flag allows one request in the panel's life; without it, repeated refreshes would ask
    // again while the name is still missing.
    if (!ids.FacebookName() && !m_nameAsked) {
        m_nameAsked = true;
        FacebookExecutor::Instance().SetName();
    }
    // The name is already updated above, so only the picture work is skipped for an unchanged
    // account. A missing id reads as empty, which equals the initial m_shownId, so no picture is
    // requested until an id exists.
    if (id == m_shownId) return;
    m_shownId = id;
    // A fresh picture component for the account shown now.
    if (Picture) {
        if (auto* old = Picture->gameObject()->GetComponent<UpdateFacebookSelfImage>()) engine::Object::Destroy(old);
        Picture->gameObject()->AddComponent<UpdateFacebookSelfImage>();
    }
}

void SocialConnectPanel::Update() {
    // The name arrives after the panel shows; the connection can change under it too.
    UserIdHelper& ids = UserIdHelper::Instance();
    const bool connected = ids.IsConnectedToFb();
    // The profile's active flag serves as the last shown connection state: if the player
    // disconnects elsewhere, it is still on while connected is false, and Refresh runs.
    if ((Profile && Profile->activeSelf() != connected) || (connected && ids.FacebookId().value_or("") != m_shownId)) {
        Refresh();
        return;
    }
    // Compared in cleaned form, because a raw name that cleaning alters could differ from the
    // label on every frame.
    if (connected && NameText && ids.FacebookName() && NameText->text() != PlayerNameText::Clean(*ids.FacebookName()))
        PlayerNameText::Show(NameText.get(), *ids.FacebookName());
}

}  // namespace tamrik
