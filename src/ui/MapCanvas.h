// The map canvas's facade: the after-level jobs, the map pages and the dialog manager reach
// the side panels' event buttons through it without knowing their classes. Each button
// registers itself here (`MapCanvas::Current()->StarChestMapButton = this`) and implements
// the small interface below that matches it; a button that is missing or not shown leaves a
// call without effect, and a call that takes a completion runs it at once then, so no job
// waits on a button that is not there.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/StaticState.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace tamrik {

class IFortuneWheelMapButton {
public:
    virtual ~IFortuneWheelMapButton() = default;
    virtual void ShowTutorial() = 0;
    virtual bool IsTutorialActive() = 0;
    virtual void StartOrStopAnimation() = 0;
};

class IStarChestMapButton {
public:
    virtual ~IStarChestMapButton() = default;
    virtual void ShowTutorial(std::function<void()> onClose) = 0;
    virtual void ShowFirstTutorial(std::function<void()> onClose) = 0;
    // `stars`: the star sprites that fly (the won stop's shown stars, or the league page's).
    virtual void PlayCollectStarAnimation(const std::vector<engine::Ref<engine::SpriteRenderer>>& stars,
                                          std::function<void()> onComplete) = 0;
};

class ITournamentMapButton {
public:
    virtual ~ITournamentMapButton() = default;
    virtual void PlayTournamentCollectStarAnimation(int starCount, std::function<void()> onComplete) = 0;
};

class ILeagueMapButton {
public:
    virtual ~ILeagueMapButton() = default;
    virtual void SetVisible(bool visible) = 0;
};

class ITreasureMapButton {
public:
    virtual ~ITreasureMapButton() = default;
    virtual void StopAnimation() = 0;
    virtual void PlayLevelWin(std::function<void()> onComplete) = 0;
};

class IDailyChallengeMapButton {
public:
    virtual ~IDailyChallengeMapButton() = default;
    virtual void PlayChallengeCollectAnimation(int type, int count, float duration, std::function<void()> onComplete) = 0;
    virtual void ShowTutorial(engine::Camera* camera, std::function<void()> onClose) = 0;
    // Drops the collect state the button held and refreshes at its next frame.
    virtual void UpdateAfterDialogClose() = 0;
};

class MapCanvas : public engine::Component {
public:
    // The buttons, each a component that implements its interface above.
    engine::Ref<engine::Component> FortuneWheelGO;
    engine::Ref<engine::Component> StarChestMapButton;
    engine::Ref<engine::Component> TournamentButton;
    engine::Ref<engine::Component> LeagueButton;
    engine::Ref<engine::Component> TreasureButton;
    engine::Ref<engine::Component> DailyChallengeMapButton;

    // The map scene's canvas while it lives; none elsewhere.
    static MapCanvas* Current() { return s_current.get(); }

    void ShowFortuneWheelTutorial();
    bool IsFortuneWheelTutorialActive();
    void StartOrStopFortuneWheelAnimation();
    void ShowStarChestTutorial(std::function<void()> onClose);
    void ShowStarChestFirstTutorial(std::function<void()> onClose);
    void SendStarsToStarChestButton(const std::vector<engine::Ref<engine::SpriteRenderer>>& stars,
                                    std::function<void()> onComplete);
    void SendStarsToTournamentButton(int starCount, std::function<void()> onComplete);
    void StopTreasureButtonAnimation();
    void PlayLevelWinForTreasureButton(std::function<void()> onComplete);
    void SendCollectToDailyChallengeButton(int type, int count, float duration, std::function<void()> onComplete);
    void ShowDailyChallengeTutorial(engine::Camera* camera, std::function<void()> onClose);
    void RefreshDailyChallengeButton();
    void SetLeagueButtonVisible(bool visible);
    void OnPlayClickSound();

    void Awake() override;
    void OnDestroy() override;
    static void ResetStatics() { s_current = nullptr; }

private:
    template <typename I>
    I* As(const engine::Ref<engine::Component>& c) {
        return c ? dynamic_cast<I*>(c.get()) : nullptr;
    }
    static inline engine::Ref<MapCanvas> s_current;
};

TAMRIK_RESET_STATICS(MapCanvas);

}  // namespace tamrik
