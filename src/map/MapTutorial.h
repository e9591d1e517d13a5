// The map's one-time tutorials around its event buttons: whether each was completed (a flag
// in the player's property table, done once any value is stored), whether three of them are
// due, and the overlay that shows one: a dark backdrop, a message panel with a continue
// button and a bobbing arrow.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace engine
namespace engine::ui {
class Text;
}

namespace tamrik {

class MapTutorial : public engine::Component {
public:
    static constexpr const char* KeyStarChestStartTutorial = "TutorialStarChestStart";
    static constexpr const char* KeyStarChestOpenTutorial = "TutorialStarChestOpen";
    static constexpr const char* KeyDailyBonusTutorial = "TutorialDailyBonus";
    static constexpr const char* KeyTeamChestTutorial = "TutorialTeamChest";
    static constexpr const char* KeyTeamTournamentTutorial = "TutorialTeamTournament";
    static constexpr float kBackdropAlpha = 0.8f;
    static constexpr float kFadeSeconds = 0.3f;

    static void CompleteStarChestStartTutorial();
    static void CompleteStarChestOpenTutorial();
    static void CompleteDailyBonusTutorial();
    static void CompleteTeamChestTutorial();
    static void CompleteTeamTournamentTutorial();
    static bool IsDone(const char* key);

    // The first star chest tutorial: not done, and level 2 is the highest won.
    static bool ShouldDisplayStarChestStarTutorial();
    // The chest's opening: due while the chest is full and the highest won level is below 19;
    // past level 18 it counts as done for good.
    static bool ShouldDisplayStarChestOpenTutorial();
    // The daily bonus: due at highest won level 26 with a bonus waiting; done for good past 26.
    static bool ShouldDisplayDailyBonusTutorial();
    static bool ShouldDisplayMirlChestOpenTutorial();

    // ---- The overlay ----
    std::vector<engine::Ref<engine::SpriteRenderer>> SpriteRenderers;
    engine::Ref<engine::GameObject> Content;
    engine::Ref<engine::ui::Text> MessageText;
    engine::Ref<engine::SpriteRenderer> BlackBackground;
    engine::Ref<engine::GameObject> UpArrow;
    engine::Ref<engine::GameObject> ArrowContainer;
    engine::Ref<engine::GameObject> MessagePanel;
    engine::Ref<engine::GameObject> ContinueButton;
    bool BackgroundCanBeClicked = true;

    // The overlay's parts are set by its template; a missing part is skipped. The content is
    // scaled to the camera's width over 7.2 and the backdrop to the camera's view.
    // Create builds the plain template: a dark backdrop that takes the taps behind it, a
    // message panel with its continue button, and an arrow, on the interface camera's layer
    // above the map. Its message panel is seen by `camera` (the map's interface camera when
    // none is given).
    static MapTutorial* Create(engine::Camera* camera = nullptr);
    void Init(const std::string& message, engine::Vector3 position, std::function<void()> removed,
              std::function<void()> hidden, float cameraWidth, float cameraHeight);
    void ShowArrow(engine::Vector3 position, float angle, float distance);
    void ShowDialog(bool showContinue);
    void ShowContinueButton(bool show);
    void EnableBackgroundButton(bool enable) { BackgroundCanBeClicked = enable; }
    void FadeInBackground();
    void OnClick();
    void BackgroundClicked();
    void HideTutorial();
    void Remove(bool immediately, float duration);
    bool removing() const { return m_removing; }

    void OnDestroy() override;

private:
    void SetBackdropAlpha(float alpha);
    std::function<void()> m_removed;
    std::function<void()> m_hidden;
    bool m_removing = false;
    std::vector<engine::Tween::Ptr> m_tweens;
};

// The highlight frame of a tutorial: its four corner pieces fade in together.
class TutorialCellDisplayer : public engine::Component {
public:
    static constexpr float kCornerAlpha = 160.0f / 255.0f;
    static constexpr float kFadeSeconds = 0.3f;

    engine::Ref<engine::SpriteRenderer> Mask;
    engine::Ref<engine::SpriteRenderer> TopLeft;
    engine::Ref<engine::SpriteRenderer> TopRight;
    engine::Ref<engine::SpriteRenderer> BottomLeft;
    engine::Ref<engine::SpriteRenderer> BottomRight;

    // Each corner starts white and clear and fades to the frame's alpha.
    void FadeIn();
};

}  // namespace tamrik
