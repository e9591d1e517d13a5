// One run of touching balls on a path, first ball the rearmost (nearest the path's start).
// All balls of a chain move together at the chain's speed (signed path steps per fixed tick,
// positive toward the hole). Two small speed programs may ride on a chain: a before-program run
// before the chains move and an after-program run after the move and the collision checks;
// each changes the chain's speed and cause of movement tick by tick and ends itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "level/ChainLink.h"
#include "level/WBallType.h"
#include "level/Recycled.h"
#include "level/WLinkedList.h"
#include "engine/StaticState.h"

namespace tamrik {

class WBall;
class WChainOfChains;

class WChain : public WLinkedList<WBall*>, public std::enable_shared_from_this<WChain> {
public:
    // Why a chain moves (flags).
    enum CauseOfMovement : int {
        NOMOVEMENT = 0,
        FORWARD = 1,
        SLOW = 2,
        BACKWARD = 4,
        BALLINSERTING = 8,
        BACKAFTERNOCOMBO = 16,
        COMBOBACKWARD = 32,
        BALLINSERTED = 64,
        FORDESTROYING = 128,
    };

    using UpdateDelegate = std::function<void()>;

    static constexpr int StartSlowDownStep = 10;

    // False from a level's start until the first start slow-down has ended.
    static inline bool ballsEntered = false;
    static void ResetStatics() { ballsEntered = false; }

    std::weak_ptr<WChainOfChains> myChainOfChains;
    int ballInsertingSpeed = 0;
    int causeOfMovement = NOMOVEMENT;
    int MaxSpeed = 0;
    bool insertingRight = false;
    UpdateDelegate fixedUpdateBefore;
    UpdateDelegate fixedUpdateAfter;
    int targetSpeed = 0;
    std::shared_ptr<WChain> previousChain;
    int speedStep = 0;
    std::shared_ptr<WChain> comboTargetChain;
    // The names of the programs in the two slots: each one of the program table's names, which
    // last as long as the program (so binding a program, on every new or rebuilt chain and
    // every change of movement, copies no text).
    std::string_view fixedUpdateAfterName;
    std::string_view fixedUpdateBeforeName;
    double insertProgress = 0.0;
    bool nearbyHole = false;

    // An empty, standing chain of `owner`.
    explicit WChain(WChainOfChains* owner);
    // A rebuilt chain taking over `source`'s movement and programs (no balls), behind which
    // `previous` stands.
    WChain(WChainOfChains* owner, const WChain& source, std::shared_ptr<WChain> previous);

    static std::shared_ptr<WChain> Make(WChainOfChains* owner) { return MakeRecycled<WChain>(owner); }
    // Goes on, balls and all, as the chain a rebuild would make in its place behind `previous`:
    // a settled insertion stands as a new chain does, any other movement and its programs are
    // kept; the per-tick marks are cleared; the links given out before find no chain, and this
    // chain's balls are linked to it again.
    void ContinueAsRebuilt(const std::shared_ptr<WChain>& previous);
    // Hands the chain's ball array on to the chains made later.
    ~WChain() override;

    // The slow speed while the chain is marked near the hole in forward flow, else its own.
    int Speed() const;
    void Speed(int v) { speed = v; }
    int StoredSpeed() const { return speed; }

    void SetSetSpeedForward(int v);
    void SetStop();
    void SetSetSpeedSlow();
    void SetSetSpeedBackward(int v);
    void RemoveAllDelegates();
    bool IsSimpleMovement() const { return causeOfMovement < 5; }

    // The speed programs.
    void SetSlowDownBEGINNING(int startSpeed, int targetSpeed);
    void SetSpeedUpInsertBall_Angle();
    void SetComboBackward(int step, std::shared_ptr<WChain> target);
    void SetSetBackwardAfterNoCOMBO(int initialSpeed, int targetSpeed);

    // Binds the program of that name to this chain; an empty name only clears the slot's name.
    void SetUpdateBeforeDelegate(std::string_view name);
    void SetUpdateAfterDelegate(std::string_view name);
    void MyFixedUpdateBefore();
    void MyFixedUpdateAfter();

    // The programs, by the names a copy binds them with.
    void SetSlowDownBEGINNINGUpdateBefore();
    void SetSlowDownBEGINNINGUpdateAfter();
    void SetSpeedUpInsertBallUpdateBefore_Angle();
    void SetSpeedUpInsertBallUpdateAfter_Angle();
    void SetComboBackwardUpdateBefore();
    void SetComboBackwardUpdateAfter();
    void SetSetBackwardAfterNoCOMBONewUpdateBefore();
    void SetSetBackwardAfterNoCOMBONewUpdateAfter();

    // " FORWARD COMBOBACKWARD" and the like, for the collision log.
    static std::string CauseOfMovementToString(int flags);
    // The first ball, first to last, of a type above 20: its type, or 0 / its position, or zero.
    static WBallType GetSpecialBallType(const WChain& chain);
    static WBallType GetSpecialBallType(const std::vector<WBall*>& balls);
    static engine::Vector3 GetSpecialBallPosition(const WChain& chain);
    static engine::Vector3 GetSpecialBallPosition(const std::vector<WBall*>& balls);
    static WBallType GetPowerupBallType(const WChain& chain);
    static WBallType GetPowerupBallType(const std::vector<WBall*>& balls);
    // Whether joining b behind a would make a run of three of b's first kind at the seam.
    static bool WouldJoinMakeRun(const WChain* a, const WChain* b);

    // The ball list, recording this chain as the ball's owner.
    using WLinkedList<WBall*>::AddFirst;
    using WLinkedList<WBall*>::AddLast;
    void AddLast(WBall* item) override;
    void AddFirst(const NodePtr& node) override;
    void AddFirst(WBall* item) override;
    void AddLast(const NodePtr& node) override;

    // This chain's chain of chains, or none.
    WChainOfChains* Owner() const;
    // What a ball of this chain holds to find it.
    ChainLink Link() const { return m_place.link(); }

    // The chain's balls, first to last, in one array: moving the chain walks it instead of the
    // list's nodes (which lie apart from each other and from their balls). Made again from the
    // list when the list changed since it was last made.
    const std::vector<WBall*>& BallsInOrder();
    // Moves the run of `from`'s nodes from `first` to `last` (in order) to this chain's end as
    // they are, each ball now linked to this chain. This chain's array, when it held the list,
    // takes the run's balls in the same walk, so it is not made again from the nodes.
    void TakeRun(WChain& from, Node* first, Node* last);

private:
    void SetOwnerOf(WBall* ball);
    // Whether the array holds the list as it is now.
    bool BallsInOrderInStep() const { return m_ballsInOrderMade && m_ballsInOrderVersion == Version(); }
    // A spare array for this chain's, when it has none yet.
    void TakeSpareBallArray();
    // After the one ball was added at the front or the end of a list the array held, the array
    // holds it too: a chain laid out or fed ball by ball keeps its array instead of making it
    // again from the nodes at its next move.
    void KeepInStep(WBall* ball, bool atFront);
    bool BindProgramByName(std::string_view name, bool beforeSlot);
    // `name` must outlive the chain: it is one of the program table's names.
    void SetFixedUpdateBeforeDelegate(UpdateDelegate d, std::string_view name);
    void SetFixedUpdateAfterDelegate(UpdateDelegate d, std::string_view name);

    int speed = 0;
    std::vector<WBall*> m_ballsInOrder;
    std::uint64_t m_ballsInOrderVersion = 0;
    // A new chain's list and array are both empty.
    bool m_ballsInOrderMade = true;
    // Last, so it goes first: the balls' links find no chain once this one is going.
    ChainPlace m_place{this};
};

TAMRIK_RESET_STATICS(WChain);

}  // namespace tamrik
