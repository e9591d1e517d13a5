// The shooter as the balls and paths see it: the current ball (ready to fire) and the next one,
// the colours still on the paths, the predefined first balls, the booster hold, and loading a
// new ball from the shooter pool. Aiming, firing, swapping and moving between shooter places
// build on this.
#pragma once

#include <optional>
#include <vector>

#include "core/Random.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "level/WBallType.h"

namespace tamrik {

class WBall;

class WShooter : public engine::Component {
public:
    static WShooter* instance() { return s_instance.get(); }

    engine::Transform* nextBallToShootRoot = nullptr;
    engine::Transform* currentBallToShootRoot = nullptr;
    engine::Ref<WBall> currentBallToShoot;
    engine::Ref<WBall> nextBallToShoot;
    // The colours still on the paths.
    std::vector<WBallType> typeOfballsLeft;
    // The level's predefined shooter balls, taken from the front.
    std::optional<std::vector<WBallType>> predefinedShooterBalls;
    int ballsShooted = 0;
    bool tutorialAcitve = false;
    bool boosterBlocking = false;
    Random random;

    // The next ball moves up to be the current one and a new next ball is made.
    void CreateBallForShooter();
    // A new next ball from the shooter pool.
    void CreateNextBallForShooter();
    // The plain colours below 180 of every path ball, in first-seen order.
    std::vector<WBallType> GetBallsOnScreen() const;
    // A shooter ball whose colour has left the paths is replaced.
    void CheckIsMyBallInBallsLeft();
    bool CarriesBooster() const;
    bool IsShotInFlight() const;

    void Awake() override;
    void Start() override;

    static void ResetStatics() { s_instance = nullptr; }

private:
    void Hold(WBall* ball, engine::Transform* root, engine::Vector3 scale);
    static inline engine::Ref<WShooter> s_instance;
};

}  // namespace tamrik
