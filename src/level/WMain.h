// The level's main loop object: it owns the state of the level in play (its paths, the ball in
// flight, the game flow, the active power-up, the chain speeds, the combo and strike counters)
// and the small operations the balls, chains and paths use on it. Class-wide statics outlive
// the scene; ResetStatics() puts them back to their first values.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Random.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "level/LevelStatsForQuest.h"
#include "level/WBallType.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level/WLevel.h"
#include "engine/StaticState.h"

namespace tamrik {

class LevelManager;
class WBall;
class WLevelPath;
class WLevelTimer;

class WMain : public engine::Component {
public:
    enum class GameFlow : int { STANDING = 0, FORWARD = 1, BACKWARD = 2, SLOW = 3 };
    enum class PowerUpType : int { NO = 0, REVERSE = 1, SLOW = 2, STOP = 3, PLUS5 = 4 };

    // ---- Class-wide state -------------------------------------------------------------
    static inline bool isGamePaused = false;
    static inline float startRocketBoosterNextTime = 0.0f;
    static inline float startBombBoosterNextTime = 0.0f;
    static inline int lastSpecialArenaItemsSet = 0;
    static inline PowerUpType powerUpActive = PowerUpType::NO;
    static inline bool PopupTimeIsUpShown = false;
    // One entry per chain of the path being processed; renewed for each path on each tick.
    static inline std::vector<bool> collisionHandled;
    static inline int ballSizeInPath = -1;
    static inline const std::vector<std::string> boosterObjectNames = {
        "MegaPlomFireBomb", "CakraFireBomb", "ZorbelBallBomb", "TwisterBall", "ZorbelFireBomb"};

    // Chain speeds in path steps per fixed tick; the level loader sets all ten for each level.
    static inline int ForwardSpeed = 30;
    static inline int BackwardSpeed = -30;
    static inline int SlowSpeed = 15;
    static inline int RewindSpeed = -120;
    static inline int StartGameSpeed = 500;
    static inline int SpeedUpSpeed = 750;
    static inline int EndGameSpeed = 250;
    static inline int NoComboIncrease = 20;
    static inline int ComboBackwardDecreaseSpeed = 20;
    static inline int ComboBackwardMinSpeed = -275;

    // The game flow; setting FORWARD also ends the active power-up.
    static GameFlow GF() { return s_gameFlow; }
    static void GF(GameFlow flow);
    // Flow from the active power-up (NO forward, REVERSE backward, SLOW slow, STOP standing,
    // PLUS5 unchanged), then the level timer's booster block is lifted.
    static void SetGameFlowByPowerUpActive();
    // A rewind is running. Switching it on starts the ball-roll loop, switching it off stops it.
    static bool rewindActive() { return s_rewindActive; }
    static void rewindActive(bool value);
    // The ball diameter in path steps (640), worked out once.
    static int GetBallSizeInPath();
    static void ResetStatics();

    // The level's loop object, found in the scene on first use.
    static WMain* Instance();

    // ---- Level state ------------------------------------------------------------------
    bool gameIsStarted = false;
    bool firstEverDragonfly = false;
    // The first chakra fire ball of the level has come (its tutorial page has had its turn).
    bool firstCahkra = false;
    WLevel currentLevel;
    engine::Transform* DragonflyTargetTransform = nullptr;
    std::vector<WLevelPath*> levelPaths;
    int scoreInCurrentLevel = 0;
    int dragonFlyLeftToCollect = 0;
    int dragonflyEntered = 0;
    int stoneEntered = 0;
    int gemEntered = 0;
    int lavaEntered = 0;
    int fireworkEntered = 0;
    int startBombEnterd = 0;
    int startRocketEnterd = 0;
    engine::Ref<WBall> shooterFlyingBall;
    // Where the shot ball hit: written when the shot touches a chain, read while it goes in.
    std::shared_ptr<WChain> collidedBallsChain;
    engine::Ref<WBall> oppositeCollidedBall;
    WChainOfChains::NodePtr collidedBallsChainNode;
    WChain::NodePtr collidedBallsNode;
    WLevelPath* collidedLevelPath = nullptr;
    engine::Ref<WBall> collidedBallWithTheOneFromShooter;
    // Colour-run table of ball entry: row s - 1 holds, for a run of s balls, how many runs of
    // the level's list end there and how many go on.
    std::vector<std::vector<int>> randMatrix;
    int matrixLength = 0;
    int comboCounter = 0;
    int ballsCreated = 0;
    int rewindCounter = 0;
    int boosterUsedCounter = 0;
    float stepTimer = 0.0f;
    int specialArenaItemsInLevel = 0;
    std::map<std::string, float> powerUpNextTimes;
    float powerUpClock = 0.0f;
    engine::Transform* BackgroundRoot = nullptr;
    engine::GameObject* GameBackground = nullptr;
    engine::Transform* AddonsRoot = nullptr;
    engine::Transform* BallsRoot = nullptr;
    engine::GameObject* SlowBoosterBall1 = nullptr;
    engine::GameObject* SlowBoosterBall2 = nullptr;
    bool hasShowSlowBall = false;
    bool IsStartSlowDownOn = false;
    WBallType insertedBall = WBallType::any;
    const engine::Template* startAnimationTemplate = nullptr;
    // The ball object the pools make their balls from.
    const engine::Template* ballTemplate = nullptr;
    std::vector<engine::Ref<engine::GameObject>> listOfCreatedBoosters;
    LevelStatsForQuest stats;
    float powerUpTimeLeft = 0.0f;
    int SpeedUpModeSpeed = 0;
    std::map<std::string, float> duePowerUps;
    float lastSpeedUpStartTime = -1.0f;
    float StartTime = 0.0f;
    // The scene's root; the loop runs its level only inside a level scene that has one.
    LevelManager* CurrentLevelManager = nullptr;
    int strikeCounter = 0;
    bool somethingDestroyedSB = false;
    // Draws of the power-up schedule and the power-up balls.
    std::unique_ptr<RandomSource> random = std::make_unique<Random>();

    // The level timer on this object, fetched and reset on first use.
    WLevelTimer* TimerInstance();

    // The speed-up mode runs; switching it on starts the ball-roll loop, off stops it.
    bool IsInSpeedUpMode() const { return m_speedUpMode; }
    void IsInSpeedUpMode(bool value);

    // ---- Operations -------------------------------------------------------------------
    // Flow FORWARD, no power-up, rewind and speed-up mode off.
    void SetDefaultForwardMovement();
    // Applies the flow to every path's chains once the entry slow-down is over, then settles
    // the combo reward when no chain is rolling back any more.
    void SetSpeedByGameFlow();
    // A combo of 3 puts a colour bomb on the shooter's ball, 4 or more the fire ball.
    void HandleComboConunter();
    // One more consecutive shot that destroyed balls, with the strike bonus at its milestones.
    void IncrementStrikeBonus(engine::Vector3 point);
    // After a shot settled: the strike series ends 0.1 s later unless the shot destroyed balls.
    void CheckShouldResetStrikeBonus();
    void ResetStrikeCounter() { strikeCounter = 0; }
    // Every ball of every chain of every path, from the first path's start toward its hole.
    std::vector<WBall*> GetAllBallsOnScreen() const;
    // Every path ball back to its pool and every chain emptied; the shot and the shooter's
    // balls back to the shooter pool.
    void DestroyAllBalls();
    // The first chain's forward speed: the speed-up mode's while it runs.
    int GetForwardSpeed() const;

    // Reward and booster objects on the shooter's current ball.
    void CreateColorBomb();
    void DeactivateColorBomb();
    void CreateFireBall();
    void CreateBombBallNew();
    void CreateShockWave();
    void CreateTwisterBall();
    engine::GameObject* CreateChakraFireBall();
    void DestroyMegaPloms(const std::string& keep);
    // The bomb booster going off at the flying ball.
    void Booster3anim(engine::GameObject* effect);

    // Speed-up mode tests shared with the power-ups.
    bool SpeedUpModeCondition();
    float GetMaxPositionOfLastBallInPathPercentage() const;
    bool AreAllChainsSimpleMovement() const;

    // ---- The level's course --------------------------------------------------------------
    // One start animation per path.
    void PlayStartAnimation();
    // Sends the player to the map without lives, uses the level's life and shows the goal banner.
    void StartLevelSession();
    // The first chains roll in (the first call of a level; later calls only restart the roll sound).
    void InitStartGame();
    // One fixed tick of play in its order of work.
    void LevelTick();
    // Whether the flying ball is still in the field; a ball that left it goes back to its pool.
    bool CheckIsBallOnMap(WBall* ball);
    // Clears the level and leaves for the map.
    void IdiUMapu();

    // ---- Power-ups, the speed-up mode and the bonus routines --------------------------------
    void SchedulePowerUps();
    void SpawnDuePowerUps();
    void AttachPowerUpToRandomBall(const std::string& name);
    void StopPowerUp();
    void UpdateLevelTimers();
    void UpdateSpeedUpMode();
    void SetSlowBoosterInPath();
    void StartCurveClearBonus();
    engine::Routine CurveClearBonusRoutine();
    engine::Routine LevelTutorialRoutine();

    void Start() override;
    void FixedUpdate() override;

private:
    // The rewind has rolled every path's nearest ball back into the first half of its path.
    bool RewindEndTestPasses() const;
    void EndRewind();
    // A uniform draw between a power-up's shortest and longest interval.
    float NextPowerUpInterval(const std::vector<float>& entry);

    static inline GameFlow s_gameFlow = GameFlow::STANDING;
    static inline bool s_rewindActive = false;
    static inline engine::Ref<WMain> s_instance;

    engine::GameObject* AttachToCurrentBall(engine::GameObject* obj, const std::string& name, engine::Vector3 localPos);

    bool m_speedUpMode = false;
    WLevelTimer* m_timer = nullptr;
};

TAMRIK_RESET_STATICS(WMain);

}  // namespace tamrik
