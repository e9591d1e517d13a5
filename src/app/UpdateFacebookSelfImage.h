// Puts the player's own social-network picture on its object's sprite renderer and interface
// image when it starts (nothing when the player is not connected).
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace tamrik {

class UpdateFacebookSelfImage : public engine::Component {
public:
    void Start() override;
};

}  // namespace tamrik
