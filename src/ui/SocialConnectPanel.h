// The social-network corner of a dialog: a Connect button while the player is not connected,
// the player's own picture and name once connected. The name is asked of the network when
// none is stored; the picture comes through the profile-picture cache.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace tamrik {

class SocialConnectPanel : public engine::Component {
public:
    // Adds "FacebookConnectGO" (the button) and "SocialProfile" (picture and name) under the
    // parent at `position`; `onConnect` runs when the button is pressed.
    static SocialConnectPanel* Add(engine::Transform* parent, engine::Vector2 position, std::function<void()> onConnect);

    // Shows the button or the profile by the player's state now.
    void Refresh();
    void Update() override;

    engine::Ref<engine::GameObject> FacebookConnectGO;
    engine::Ref<engine::GameObject> Profile;
    engine::Ref<engine::ui::Image> Picture;
    engine::Ref<engine::ui::Text> NameText;

private:
    std::string m_shownId;
    bool m_nameAsked = false;
};

}  // namespace tamrik
