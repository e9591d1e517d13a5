// One row of a friends' score list: the friend's circular picture (a turning spinner until it
// arrives), short name, score and place; the player's own row is framed and says "You!".
// Nothing in this game fills a list with friends' scores yet; a list would make one row per
// score.
#pragma once

#include <string>

#include "backend/Command.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
namespace engine::ui {
class Text;
}

namespace tamrik {

class HighscoreFriendDisplay : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> FacebookImage, BackgroundImage, FrameImage;
    engine::SpritePtr HighlightFrame, DefaultFrame;
    engine::Ref<engine::GameObject> LoadingIndicator;
    engine::Ref<engine::ui::Text> NameText, ScoreText, NoText;

    void Init(const pb::FriendScore& score, int order);
    void OnDestroy() override { m_destroyed = true; }

    const std::string& facebookId() const { return m_id; }

private:
    void OnPicture(engine::SpritePtr sprite, const std::string& id);

    pb::FriendScore m_score;
    std::string m_id;
    bool m_destroyed = false;
    engine::Tween::Ptr m_spin;
};

class FacebookFriendItem {
public:
    FacebookFriendItem(engine::Ref<HighscoreFriendDisplay> display, pb::FriendScore friendScore, int order, float posX)
        : Display(std::move(display)), FriendScore(std::move(friendScore)), Order(order), PosX(posX) {}
    engine::Ref<HighscoreFriendDisplay> Display;
    pb::FriendScore FriendScore;
    bool IsVisible = false;
    int Order = 0;
    float PosX = 0;
};

}  // namespace tamrik
