/*
 * Fills one row of a high score list and swaps its loading spinner for the player's picture once
 * that arrives. Init writes the texts and frame at once, then starts a download whose answer comes
 * back through a processor to OnPicture. The id stored by Init ties the two together: a picture
 * for another id is dropped.
 */
#include "ui/HighscoreFriendDisplay.h"

#include "core/PlayerNameText.h"

#include "app/FacebookCircularImages.h"
#include "backend/Friends.h"
#include "core/WLocalization.h"
#include "data/UserIdHelper.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace tamrik {

void HighscoreFriendDisplay::Init(const pb::FriendScore& score, int order) {
    m_score = score;
    m_id = score.facebookid();
    // Odd places get the background, so rows 1, 3 and 5 are striped.
    if (BackgroundImage) BackgroundImage->gameObject()->SetActive(order % 2 == 1);
    if (FacebookImage) FacebookImage->gameObject()->SetActive(false);
    if (LoadingIndicator) {
        LoadingIndicator->SetActive(true);
        engine::Transform* spinner = LoadingIndicator->transform();
        // Init can run again on the same row; without this, two tweens would turn the same
        // spinner.
        if (m_spin) m_spin->Kill();
        // 360 degrees a second, for 1000 turns.
        m_spin = engine::Tweens::To([spinner] { return spinner->localEulerAngles().z; },
                                    [spinner](float z) {
                                        engine::Vector3 e = spinner->localEulerAngles();
                                        spinner->setLocalEulerAngles({e.x, e.y, z});
                                    },
                                    spinner->localEulerAngles().z + 360000.0f, 1000.0f)
                     ->SetEase(engine::TweenEase::Linear)
                     ->SetTarget(LoadingIndicator.get());
    }
    const auto& own = UserIdHelper::Instance().FacebookId();
    // The player's own id may be absent, and then no row counts as theirs. This one test decides
    // both the "You" text and the highlighted frame.
    const bool mine = own && *own == m_id;
    // A friend's name comes from the social network: shown as typed, never read as markup.
    if (NameText && mine) NameText->setText(WLocalization::Get("You") + "!");
    else PlayerNameText::Show(NameText.get(), FBFriendsManager::Instance().GetShortNameWithFacebookId(m_id));
    if (ScoreText) ScoreText->setText(std::to_string(score.score()));
    if (NoText) NoText->setText(std::to_string(order));
    if (FrameImage) FrameImage->setSprite(mine ? HighlightFrame : DefaultFrame);

    // The download callback holds a shared pointer to the processor, which keeps it alive after
    // Init returns.
    auto processor = std::make_shared<FacebookCircularImageProcessor>();
    engine::Ref<HighscoreFriendDisplay> self = this;
    processor->OnSuccess = [self](engine::SpritePtr sprite, const std::string& id) {
        // The row is tested again here because the answer may come after it is gone.
        if (self) self->OnPicture(std::move(sprite), id);
    };
    processor->OnFail = [self] {
        if (self && self->FacebookImage) self->FacebookImage->gameObject()->SetActive(false);
    };
    FBImagesManager::Instance().DownloadUserImage(
        m_id, std::nullopt, [processor](const std::string& id, bool ok) { processor->OnDownloadComplete(id, ok); }, true, false);
}

void HighscoreFriendDisplay::OnPicture(engine::SpritePtr sprite, const std::string& id) {
    // A row given a new score in the meantime has another m_id, so a late picture of the earlier
    // friend cannot appear beside the wrong name.
    if (m_destroyed || id != m_id) return;
    // The spin is ended before its object is hidden; otherwise the 1000-second tween would go on
    // turning an unseen spinner.
    if (m_spin) m_spin->Kill();
    if (LoadingIndicator) LoadingIndicator->SetActive(false);
    if (FacebookImage) {
        // The sprite is set before the object is shown, so the image does not appear with its
        // earlier content.
        FacebookImage->setSprite(std::move(sprite));
        FacebookImage->gameObject()->SetActive(true);
        FacebookImage->transform()->setLocalScale({1, 1, 1});
    }
}

}  // namespace tamrik
