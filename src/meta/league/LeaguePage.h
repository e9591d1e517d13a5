// The page above the last map page: the player's way into the champions league. Its big
// button shows "Stage" with the league level while the player plays a running league and
// opens that level's pre-level dialog; once the league is over it shows "Results" and opens
// the league listing. It plays the button's appear animation when the player joins and its
// level-up animation after a won league level.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
namespace engine::ui {
class Text;
class RectTransform;
}  // namespace engine::ui

namespace tamrik {

class DialogManager;
class LeaguePage;
class MapPlayer;

enum class LeagueButtonState : int { Default = 0, LevelUp = 1, Appear = 2 };

class LeaguePageButton : public engine::Component {
public:
    static constexpr float kPortraitScale = 0.8f;
    static constexpr float kLandscapeScale = 0.55f;

    engine::Ref<LeaguePage> CurrentLeaguePage;
    engine::Ref<engine::ui::Text> LeagueButtonText;
    engine::Ref<engine::ui::Text> LeagueButtonLevelText;
    engine::Ref<engine::ui::Text> LeagueButtonLevelAnimText;
    // The object shown and hidden, and the one the orientation scales.
    engine::Ref<engine::GameObject> ButtonObject;
    engine::Ref<engine::GameObject> ScaledParent;
    engine::Vector2 stageTextOffset{-37.5f, 0};
    engine::Vector2 resultsTextOffset{0, 0};
    LeagueButtonState ButtonState = LeagueButtonState::Default;
    // Set while the level-up animation runs, so the refresh does not show the new number early.
    bool HoldText = false;

    void PrepareForAppear();
    void PrepareForLevelUp();
    void PlayAppear();
    void PlayLevelUp();
    void UpdateButtonText();
    // The level text takes the animation's number.
    void SetLevelToNew();
    bool ShowsStage() const { return m_mode == Mode::Stage; }
    bool ShowsResults() const { return m_mode == Mode::Results; }
    // Portrait or landscape when last checked (the uniform scale follows it).
    bool portrait() const { return m_portrait; }

    void Awake() override;
    void Update() override;

private:
    enum class Mode { None, Stage, Results };
    void StageMode(int levelNo);
    void ResultsMode();
    void CheckOrientation(bool force);
    Mode m_mode = Mode::None;
    double m_lastTextUpdate = -1;
    bool m_portrait = true;
};

class LeaguePage : public engine::Component {
public:
    engine::Ref<DialogManager> CurrentDialogManager;
    engine::Ref<LeaguePageButton> LeagueButton;
    std::vector<engine::Ref<engine::SpriteRenderer>> TournamentStarRenderers;

    // The league level's pre-level dialog.
    void OpenPrelevelPopup(std::function<void()> onCancel);
    void OnButtonClicked();
    void PrepareForAppear();
    // After the avatar's walk: the button appears, then the league level's pre-level dialog.
    void PlayButtonAppearAnimation(std::function<void()> onCancel);
    void PrepareForLevelUp();
    void PlayLevelUpAnimation(std::function<void()> onComplete);
    void UpdateButtonText();
    float ButtonPositionY() const;
    std::vector<engine::Ref<engine::SpriteRenderer>> GetTournamentStars(int count) const;
    engine::Vector3 GetLeagueCenterPosition() const;
    void SetButtonsInteractable(bool interactable);
    void DestroyMap();
    // The avatar walks to the page, then `then` runs.
    void RunAppear(engine::Ref<MapPlayer> player, engine::Ref<engine::GameObject> pageObject, std::function<void()> then);

    // The page object the map pages place above the last page.
    static engine::GameObject* Build();
    // Registers the page's template under the name the map pages look for (once).
    static void RegisterTemplate();

private:
    engine::Routine AppearRoutine(std::function<void()> onCancel);
    engine::Routine LevelUpRoutine(std::function<void()> onComplete);
    engine::Routine WalkRoutine(engine::Ref<MapPlayer> player, engine::Ref<engine::GameObject> pageObject,
                                std::function<void()> then);
};

}  // namespace tamrik
