/*
 * Builds the connection-error popup on the shared confirm layout and fills it when it is arranged.
 * The network is asked about once per arrangement, and that one answer picks the title, the
 * fallback text and the picture, so the three cannot contradict each other.
 */
#include "ui/NoConnection.h"

#include "app/ShellLinks.h"
#include "core/WLocalization.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ConfirmDialogs.h"
#include "ui/DialogIcons.h"

namespace tamrik {

NoConnection* NoConnection::Create() {
    ConfirmLook look;
    look.objectName = "NoConnectionDialog";
    look.picture = DialogIcons::kNoSignal;
    look.okLabel = WLocalization::Get("Ok");
    ConfirmParts parts;
    NoConnection* d = ConfirmDialogs::Make<NoConnection>(look, parts);
    d->CameraCanvas = parts.canvas;
    d->TitleText = parts.title;
    d->Text = parts.message;
    d->Picture = parts.picture;
    return d;
}

void NoConnection::ArrangePopup(const std::string& message, engine::Camera* camera) {
    if (CameraCanvas && camera) CameraCanvas->setWorldCamera(camera);
    const bool connected = ShellLinks::Backend().IsThereConnection();
    if (TitleText) {
        TitleText->setText(Title(connected));
        // The fit comes after setText because it has to work on the title now shown: the two
        // titles differ in length, and so do their translations.
        ConfirmDialogs::FitToWidth(TitleText.get(), ConfirmDialogs::kTitleWidth);
    }
    if (Text) Text->setText(Message(message, connected));
    if (Picture) Picture->setSprite(engine::Sprites::TryLoad(connected ? DialogIcons::kServerError : DialogIcons::kNoSignal));
}

std::string NoConnection::Title(bool connected) {
    return WLocalization::Get(connected ? "ConnectionErrorTitle" : "NoConnection");
}

std::string NoConnection::Message(const std::string& message, bool connected) {
    // The opener's message wins with or without a network; only an empty one falls back to the
    // localized text.
    if (!message.empty()) return message;
    return WLocalization::Get(connected ? "MightProblem" : "Prob");
}

}  // namespace tamrik
