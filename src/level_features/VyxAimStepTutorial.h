// The in-level tutorial overlays: each stops the level, darkens the screen except for a lit
// spot over the place being taught, plays its hint and waits for the confirm button; the press
// does what it teaches. VyxAimStepTutorial heads the family (aim at the press and shoot); the
// members differ in their spot and in what the press does.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Event.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace tamrik {

class VyxAimStepTutorial : public engine::Component {
public:
    static constexpr const char* kHintState = "Booster1UnlockedAnimation2";

    // The lit spot: its raw image's UV rectangle moves the hole of the dark layer.
    engine::Ref<engine::GameObject> FlashlightSpot;
    engine::Ref<engine::ui::Button> ConfirmButton;
    // The hint's animation root (its animator plays the hint).
    engine::Ref<engine::GameObject> AnimationRoot;

    // Where the press points: the mouse in the editor and on the web and desktop players,
    // else the first touch (the mouse while nothing touches the screen).
    static engine::Vector3 PointerPosition();

    // The spot's UV rectangle (x, y, width, height).
    virtual engine::Rect SpotRect() const { return {0.21f, -0.96f, 0.65f, 1.8f}; }
    // Aims at the press, resumes the level, closes the overlay and shoots.
    virtual void ConfirmButtonClicked();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The set-up: the hint plays, the spot is placed and the level stops.
    void SetUpOverlay(engine::Rect spot);
    // Turns the shooter toward the press, resumes the level and closes the overlay.
    void AimAndClose();
    // Fires the shooter's ball and loads the next one when the ball left.
    static void Shoot();
    static void Resume();
    void Close();

private:
    engine::Event<>::Token m_click{};
};

// Swap the shooter's balls: the press swaps them, no aim, no shot.
class VyxSwitchStepTutorial : public VyxAimStepTutorial {
public:
    engine::Rect SpotRect() const override { return {0.19f, -0.29f, 0.66f, 1.78f}; }
    void ConfirmButtonClicked() override;
};

// Members that only light another spot.
class VyxDragonFlyStepTutorial : public VyxAimStepTutorial {
public:
    engine::Rect SpotRect() const override { return {0.0f, -0.5f, 0.66f, 1.78f}; }
};
class VyxFrozenStepTutorial : public VyxAimStepTutorial {
public:
    engine::Rect SpotRect() const override { return {0.33f, -0.75f, 0.65f, 1.8f}; }
};
class VyxPearlStepTutorial : public VyxAimStepTutorial {
public:
    engine::Rect SpotRect() const override { return {-0.08f, 0.05f, 0.66f, 1.78f}; }
};
class VyxSkullStepTutorial : public VyxAimStepTutorial {
public:
    engine::Rect SpotRect() const override { return {0.42f, -0.35f, 0.66f, 1.78f}; }
};
class VyxColorBombTutorial : public VyxAimStepTutorial {
public:
    engine::Rect SpotRect() const override { return {0.38f, -0.35f, 0.66f, 1.78f}; }
};
class VyxFireBombTutorial : public VyxAimStepTutorial {
public:
    engine::Rect SpotRect() const override { return {0.25f, 0.15f, 0.66f, 1.78f}; }
};
class VyxMineTutorial : public VyxAimStepTutorial {
public:
    engine::Rect SpotRect() const override { return {0.1f, -0.1f, 0.66f, 1.78f}; }
};
class VyxGemTutorial : public VyxAimStepTutorial {
public:
    engine::Rect SpotRect() const override { return {0.4f, -0.8f, 0.66f, 1.78f}; }
};
class VyxLavaTutorial : public VyxAimStepTutorial {
public:
    engine::Rect SpotRect() const override { return {-0.05f, -0.7f, 0.66f, 1.78f}; }
};

// Move the shooter: the press aims, then the shooter jumps to its last replace area.
class VyxShooterTranslateTutorial : public VyxAimStepTutorial {
public:
    engine::Rect SpotRect() const override { return {0.38f, -0.32f, 0.37f, 1.17f}; }
    void ConfirmButtonClicked() override;
};

}  // namespace tamrik
