// One ball of the level: idle in a pool, on the shooter, flying after a shot, turning into its
// place after a hit, or lying in a chain on a path. Its place on a path is an index into the
// path's sample array; the matching rule and the kind tests every match and effect uses live
// here too.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "level/ChainLink.h"
#include "level/WBallType.h"
#include "level/WMaths.h"
#include "engine/StaticState.h"

namespace tamrik {

class WChain;
class WLevelPath;

// What a ball's own material shows: the texture of its kind, the mask and shadow, and the
// roll offset of the texture.
struct BallMaterial {
    // First: every move of the ball sets it.
    engine::Vector2 mainTextureOffset{0.0f, 1.0f};
    std::string mainTexture;
    std::string mask;
    std::string shadow;
    float shadowActive = 0.0f;
};

// A sprite shown over a ball (the power-up overlay, ice and gum).
struct BallOverlay {
    std::string sprite;  // empty: nothing shown
    engine::Color color = engine::Color::white();
};

class alignas(64) WBall : public engine::Component {
public:
    enum class BallState : int { WAITINGFORSHOT = 0, WAITINGFORENTERING = 1, FLYING = 2, FLYINGINPATH = 3, INPATH = 4 };

    // Names of the ball object's children, in order: the quad that draws the ball, the
    // power-up overlay, the ice and gum overlay, and the booster overlay.
    static constexpr const char* kRollTextureName = "BallRollTexture";
    static constexpr const char* kPowerUpSpriteName = "PowerUpSprite";
    static constexpr const char* kSpecialSpriteName = "SpecialBallSprite";
    static constexpr const char* kBoosterSpriteName = "BoosterSprite";
    // The corners of the ball's own quad, as a standard quad lists them.
    static const engine::Vector3 kQuadVertices[4];

    static inline int idCounter = 0;
    static void ResetStatics() { idCounter = 0; }

    // What every move along the path reads or writes comes first, so that a move touches few
    // of the ball's cache lines.
    int positionInPath = 0;
    BallState ballState = BallState::WAITINGFORENTERING;
    float textureOffsetX = 0.0f;

private:
    // The angle the ball was last turned to, and its rotation.
    float m_turn = 0.0f;
    engine::Quaternion m_turnRotation = engine::Quaternion::identity();

public:
    bool IsForDestroying = false;
    BallMaterial material;
    int myId = 0;
    // The chain the ball lies in; none once that chain is gone.
    ChainLink myChain;
    WBallType type = WBallType::any;
    // Set by the end-of-tick rebuild between its two passes over a path, else Unvisited.
    enum class RechainFate : unsigned char { Unvisited, Kept, Removed };
    RechainFate rechainFate = RechainFate::Unvisited;
    bool InPool = false;
    engine::GameObject* ballRollTexture = nullptr;
    // The ball's own renderer of its quad; off once the batch draws the ball.
    bool ballMeshRendererEnabled = true;
    engine::GameObject* powerUpSprite = nullptr;
    engine::GameObject* specialBallSprite = nullptr;
    BallOverlay powerUpOverlay;
    BallOverlay specialOverlay;
    engine::GameObject* fireflySprite = nullptr;
    engine::GameObject* ballTrail = nullptr;
    // Held by reference: a graphic put on the ball before its first frame (a mine's, say) is
    // recorded too, and is destroyed when the ball goes back to its pool.
    std::vector<engine::Ref<engine::GameObject>> defaultActive;
    engine::GameObject* swapColorRoot = nullptr;
    int frozen = 0;
    bool gummy = false;
    // The gum-break effect on the ball; it removes itself on a timer, so it is held weakly.
    engine::Ref<engine::GameObject> attachedGummyEffect;
    bool gummyInPath = false;
    bool isSwapColor = false;
    bool IsSpecialEffectAttached = false;
    bool blinkInProgress = false;
    double fitAngle = 0.0;
    double fitAngleStep = 0.0;
    // Where a turning shot ball heads for (its slot in the path).
    engine::Vector3 flyToPosition{};

    // Makes a ball object: the ball with its four children, hidden children first shown by the
    // first take from a pool. The pools make their balls from a template built with it.
    static engine::GameObject* MakeBallObject();

    // ---- Kind tests ------------------------------------------------------------------
    // Equal kinds, or both below 200 in one colour family.
    static bool AreCompatibleTypes(WBallType a, WBallType b);
    static bool AreCompatibleTypes(const WBall* a, const WBall* b);
    static bool AreCompatibleTypes(const WBall* a, WBallType b);
    static bool AreCompatibleTypes(WBallType a, const WBall* b);
    // Both balls lie in a path and are compatible.
    static bool AreCompatibleTypesInPath(const WBall* a, const WBall* b);
    static bool AreEqualTypes(WBallType a, WBallType b) { return a == b; }
    static bool AreEqualTypes(const WBall* a, const WBall* b);
    static bool AreEqualTypes(const WBall* a, WBallType b);
    static bool AreEqualTypes(WBallType a, const WBall* b);
    // Firefly and power-up colours give their plain colour.
    static WBallType UnspecialType(WBallType t);
    // Power-up colours give their plain colour.
    static WBallType UnPowerUpType(WBallType t);
    // A plain colour with "reverse", "slow", "stop", "plus5" or "firefly"; other kinds unchanged.
    static WBallType GetPowerUpedType(WBallType t, const std::string& suffix);
    static bool IsSpecial(WBallType t) { return ToInt(t) > 20; }
    static bool IsSpecial(const WBall* b) { return b && IsSpecial(b->type); }
    static bool IsPowerup(WBallType t) { return ToInt(t) >= 21 && ToInt(t) <= 199; }
    static bool IsPowerup(const WBall* b) { return b && IsPowerup(b->type); }
    static bool IsFirefly(const WBall* b) { return b && ToInt(b->type) >= 11 && ToInt(b->type) <= 16; }
    static bool IsDestroyable(WBallType t) { return ToInt(t) <= 1000; }
    static bool IsDestroyable(const WBall* b) { return b && IsDestroyable(b->type); }
    static bool IsMatch3Destroyable(WBallType t) { return ToInt(t) >= 600; }

    // Two balls touch in space (centres at most 0.65 apart in the plane).
    static bool AreBallsCollided(const WBall* a, const WBall* b);
    // The same test on two world positions already at hand.
    static bool AreCentresTouching(engine::Vector3 p, engine::Vector3 q);
    // Two balls touch along the path (indices at most one ball size apart).
    static bool AreBallsCollidedInPath(const WBall* a, const WBall* b);

    // ---- On a path -------------------------------------------------------------------
    WBallType Type() const { return type; }
    void Type(WBallType t) { type = t; }
    WChain* Chain() const;
    // The ball's chain held, for work that must not see it go half-way (none without one).
    std::shared_ptr<WChain> SharedChain() const;
    // The path of the ball's chain, or none.
    WLevelPath* Path() const;
    // The speed of the ball's chain, or the forward speed without one.
    int GetBallSpeed() const;
    // Moves the ball along its path; false when it left the path at its start or is parked.
    bool MoveInPath(int steps);
    bool MoveInPath(int steps, WLevelPath* path);
    // The world matrix of the balls' parent, made once for a run of moves in which nothing
    // moves that parent: each ball of the run that has this parent takes its world position
    // from it instead of asking the parent again.
    // When that matrix maps points to themselves (the balls' root stands at the origin,
    // unturned and unscaled, as in the level scene), the world position is the local one and
    // the product is skipped: it would give the same numbers.
    struct ParentMatrix {
        const engine::Transform* parent = nullptr;
        const engine::Matrix4x4* world = nullptr;
        bool keepsPoints = false;
    };
    // Inline, in level/WBallMove.h.
    inline bool MoveInPath(int steps, WLevelPath* path, ParentMatrix& parentMatrix);
    // A path's samples and their count, looked up once for a run of moves along a path that
    // has samples (the run changes none of them).
    struct PathView {
        WLevelPath* path;
        const PathSample* samples;
        int length;
        // 1 / length in double precision, for the depth of a ball (see DepthAt).
        double inverseLength;
        static inline PathView Of(WLevelPath& path);
    };
    inline bool MoveOnSamples(int steps, const PathView& view, ParentMatrix& parentMatrix);
    // How many balls ahead moving a chain asks for the path sample it will need.
    static constexpr int kPrefetchBalls = 16;
    // How many balls ahead a plain run of moves asks for a ball's own lines (and half as many
    // for its object's transform).
    static constexpr size_t kPrefetchBallLines = 16;
    // What stays the same while a chain's balls, one ball size apart, move along a path's
    // samples, as long as none of them calls out: no move on the way changes it.
    struct ChainRun {
        const PathView* view;
        int speed;    // the steps every ball of the chain takes
        int spacing;  // samples from one ball to the next
        // The balls' parent whose world matrix maps points to themselves (none: only balls
        // without a parent are taken).
        const engine::Transform* pointKeepingParent;
        bool endGame;  // WEndLevel::IsEndGame()
        bool rolling;  // the chain rolls its balls' textures by rollStep
        float rollStep;
    };
    // Moves balls[from], balls[from + 1], ... as MoveOnSamples would, the first from
    // `position`, as long as each ball's move is the plain one: clear of the parking place
    // across x, inside the path, active, already turned to its sample's angle, and not
    // watched by the layout. Returns the index of the first ball it left unmoved (its place
    // not changed either), or `count`. The plain move calls nothing, so the loop keeps what it
    // needs at hand and the balls' loads overlap; the others take the full move.
    static inline size_t MovePlainRunOnSamples(WBall* const* balls, size_t from, size_t count, int position,
                                               const ChainRun& run);
    // The roll offset of the ball's texture and its depth at `position` on a path of the view's
    // length, as -position / 3000 * 4 and 3 - position * 3 / length in single precision, bit for
    // bit, without a division (a division a ball, twice a ball on every tick, was a good part of
    // the move). Both quotients are of whole numbers below 2^24; a single-precision quotient
    // n / d of such numbers lies at least 2^-25 / d of its size away from any halfway point
    // between two floats (it is never one itself), and the double-precision product with the
    // divisor's reciprocal is within 2^-52 of its size of the true quotient: with d below 2^27
    // it rounds to the same float. Longer paths (never shipped) divide.
    static inline float RollOffsetAt(int position);
    static inline float DepthAt(int position, const PathView& view);
    static constexpr int kExactQuotientLimit = 1 << 24;
    // Places a ball lying in its path on its sample point.
    void SetPositionOfBall();
    void SetPositionOfBall(WLevelPath* path);
    void SetBallTexture(WBallType t);
    // Hit by a match or an effect: ice or gum absorb it (false), else the ball is marked for
    // destroying, at once or after the delay (true).
    bool Match3DestroyBall(bool withDelay, float delay);
    void DestroyAfterTime(float delay);
    void DecrementFrozen();
    void SetFrozenSprite();
    void SpawnFrozenFX();
    void SetGummySprite(bool showBroken);
    void StartPowerUpBlink(float duration, const std::string& powerUpName);
    static double GetPowerUpAlpha(double elapsed, double duration);

    // ---- The shot ball -----------------------------------------------------------------
    void FirstRotateToPositionInPath(bool addingAfter);
    void RotateToPositionInPath(engine::Vector2 centre);
    bool IsInPlaceOnPath(engine::Vector2 centre, engine::Vector2 target) const;
    // One flight step along the ball's facing.
    void Fly();

    void Awake() override;
    void Start() override;

    // The children the ball object shows when it is on play.
    void ShowDefaultChildren();

    // The world position, without rebuilding the ball's own matrix.
    engine::Vector3 WorldPositionFast() const;
    // The same for a walk over many balls, which mostly share one parent: defined below, inline,
    // as the walks (the shot's collision test, the views) read it for every ball.
    inline engine::Vector3 WorldPositionFast(ParentMatrix& parentMatrix) const;

private:
    // Whether the ball stands where the pools park dead balls. These run for every ball on
    // every tick: inline, defined beside the move in level/WBallMove.h.
    inline bool AtDeadPosition(ParentMatrix& parentMatrix) const;
    inline void TurnTo(float degrees);
    inline void PlaceAt(const PathSample& s, float depth);
    inline void PlaceOnSample(const WLevelPath& path);
    // The move's rare turns: past the path's end, back into play, out at the path's start.
    void LeaveAtPathEnd(int length);
    void ComeBackIntoPlay();
    void PushOutAtStart(WLevelPath& path);
    static ParentMatrix MatrixOf(const engine::Transform* parent);
    void RestoreSkullSprite();
    void UncountEnteredSpecial();
    bool m_defaultsRecorded = false;
};

TAMRIK_RESET_STATICS(WBall);

inline engine::Vector3 WBall::WorldPositionFast(ParentMatrix& parentMatrix) const {
    // The ball itself moved since its matrix was last made, its parent (the balls' root) did
    // not: one product with the parent's matrix instead of rebuilding the ball's own. The
    // ball's own object is always there: its transform is read in place, without a call.
    const engine::Transform* t = gameObject()->transform();
    const engine::Transform* parent = t->parent();
    if (!parent) return t->localPosition();
    if (parent != parentMatrix.parent) parentMatrix = MatrixOf(parent);
    return parentMatrix.world->MultiplyPoint(t->localPosition());
}

}  // namespace tamrik
