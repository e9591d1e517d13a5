/*
 * Moves one run of touching balls along its path by changing a single signed speed. A Set method
 * starts a movement and usually binds two programs from a name table: the before-program adjusts
 * the speed or the front ball's position each tick, and the after-program checks whether the goal
 * is reached, then settles the chain and unbinds both. Chains are often rebuilt, so a movement can
 * be carried to a new chain or continued in place by program name. Alongside this, the list
 * overrides keep each ball's link to its chain and a flat array of the balls in step with the
 * list.
 */
#include "level/WChain.h"

#include <algorithm>
#include <cmath>

#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WChainOfChains.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WMaths.h"
#include "level_features/WHUD.h"

namespace tamrik {

namespace {
// These names are the keys of kPrograms and are what one chain hands to another. A bound delegate
// cannot be handed over, because it captures the chain it was bound on.
constexpr const char* kSlowDownBefore = "SetSlowDownBEGINNINGUpdateBefore";
constexpr const char* kSlowDownAfter = "SetSlowDownBEGINNINGUpdateAfter";
constexpr const char* kInsertBefore = "SetSpeedUpInsertBallUpdateBefore_Angle";
constexpr const char* kInsertAfter = "SetSpeedUpInsertBallUpdateAfter_Angle";
constexpr const char* kComboBefore = "SetComboBackwardUpdateBefore";
constexpr const char* kComboAfter = "SetComboBackwardUpdateAfter";
constexpr const char* kRecoilBefore = "SetSetBackwardAfterNoCOMBONewUpdateBefore";
constexpr const char* kRecoilAfter = "SetSetBackwardAfterNoCOMBONewUpdateAfter";

// The speed a chain gets back from the game flow once an insertion has ended.
int SpeedAfterInsertion(const WChain* chain) {
    // Only one chain is driven by the flow: the first in forward and slow flow, the last in
    // backward flow. With three chains in FORWARD, the first gets ForwardSpeed and the other two
    // get 0. A lone chain is both first and last; a chain without an owner is neither and gets 0.
    WChainOfChains* owner = chain->Owner();
    const bool first = owner && owner->First() && owner->First()->Value.get() == chain;
    const bool last = owner && owner->Last() && owner->Last()->Value.get() == chain;
    switch (WMain::GF()) {
        case WMain::GameFlow::FORWARD: return first ? WMain::ForwardSpeed : 0;
        case WMain::GameFlow::STANDING: return 0;
        case WMain::GameFlow::BACKWARD:
            return last ? (WMain::rewindActive() ? WMain::RewindSpeed : WMain::BackwardSpeed) : 0;
        case WMain::GameFlow::SLOW: return first ? WMain::SlowSpeed : 0;
    }
    return 0;
}
}  // namespace

WChain::WChain(WChainOfChains* owner) {
    // The owner must already be held by a shared_ptr, otherwise this link is empty and Owner()
    // returns null. It is weak so that a chain does not keep its owner alive.
    if (owner) myChainOfChains = owner->weak_from_this();
}

WChain::WChain(WChainOfChains* owner, const WChain& source, std::shared_ptr<WChain> previous) {
    if (owner) myChainOfChains = owner->weak_from_this();
    speed = source.speed;
    causeOfMovement = source.causeOfMovement;
    MaxSpeed = source.MaxSpeed;
    targetSpeed = source.targetSpeed;
    speedStep = source.speedStep;
    insertingRight = source.insertingRight;
    previousChain = previous;
    comboTargetChain = previous;
    // Bound again by name instead of copying the functions, which would go on changing the source
    // chain.
    SetUpdateBeforeDelegate(source.fixedUpdateBeforeName);
    SetUpdateAfterDelegate(source.fixedUpdateAfterName);
}

void WChain::ContinueAsRebuilt(const std::shared_ptr<WChain>& previous) {
    // Taken before RemoveAllDelegates clears the names. The views stay valid because their text
    // belongs to the program table, not to the chain.
    const std::string_view before = fixedUpdateBeforeName;
    const std::string_view after = fixedUpdateAfterName;
    RemoveAllDelegates();
    if (causeOfMovement == BALLINSERTED) {
        speed = 0;
        causeOfMovement = NOMOVEMENT;
        MaxSpeed = 0;
        targetSpeed = 0;
        speedStep = 0;
        insertingRight = false;
        previousChain.reset();
        comboTargetChain.reset();
    } else {
        previousChain = previous;
        comboTargetChain = previous;
        SetUpdateBeforeDelegate(before);
        SetUpdateAfterDelegate(after);
    }
    ballInsertingSpeed = 0;
    insertProgress = 0.0;
    nearbyHole = false;
    // Renew comes before Link(), so the balls below receive the new link and not the retired one.
    m_place.Renew();
    const ChainLink link = Link();
    for (WBall* ball : BallsInOrder())
        if (ball) ball->myChain = link;
}

namespace {
// Ball arrays of chains that are gone, kept for the chains made later: the chains are rebuilt
// whenever balls are destroyed, and their arrays need no allocation of their own.
// The list has no destructor and is left to the process's end, so that a chain freed late in
// the exit still finds it.
constexpr size_t kSpareBallArrays = 64;
// One list per thread, so taking and giving back arrays needs no lock.
std::vector<std::vector<WBall*>>& SpareBallArrays() {
    thread_local auto* spare = new std::vector<std::vector<WBall*>>();
    return *spare;
}
}  // namespace

WChain::~WChain() {
    auto& spare = SpareBallArrays();
    // An array that never allocated is not worth keeping, and once 64 are spare a further one is
    // simply freed with its chain.
    if (m_ballsInOrder.capacity() > 0 && spare.size() < kSpareBallArrays) spare.push_back(std::move(m_ballsInOrder));
}

void WChain::TakeSpareBallArray() {
    auto& spare = SpareBallArrays();
    if (m_ballsInOrder.capacity() == 0 && !spare.empty()) {
        m_ballsInOrder = std::move(spare.back());
        // The array still holds the old chain's ball pointers; clear() drops them but keeps the
        // capacity, which is the point of reusing it.
        m_ballsInOrder.clear();
        spare.pop_back();
    }
}

const std::vector<WBall*>& WChain::BallsInOrder() {
    // The recorded version tells whether the list has changed since the array was filled. Null
    // values are copied too, so code that walks the array has to check for them.
    if (!BallsInOrderInStep()) {
        TakeSpareBallArray();
        m_ballsInOrder.clear();
        m_ballsInOrder.reserve(static_cast<size_t>(Count()));
        for (auto* bn = First(); bn; bn = bn->Next()) m_ballsInOrder.push_back(bn->Value);
        m_ballsInOrderVersion = Version();
        m_ballsInOrderMade = true;
    }
    return m_ballsInOrder;
}

void WChain::KeepInStep(WBall* ball, bool atFront) {
    TakeSpareBallArray();
    if (atFront) m_ballsInOrder.insert(m_ballsInOrder.begin(), ball);
    else m_ballsInOrder.push_back(ball);
    // Runs after the list's own add, so the version taken here is the one that includes the new
    // ball. Callers must have found the array in step before that add; otherwise this would mark a
    // stale array as current.
    m_ballsInOrderVersion = Version();
}

void WChain::TakeRun(WChain& from, Node* first, Node* last) {
    // Asked before the move, because the move changes the list and the answer with it.
    const bool inStep = BallsInOrderInStep();
    if (inStep) TakeSpareBallArray();
    const ChainLink link = Link();
    from.MoveRunTo(first, last, *this, [&](Node* n) {
        // Each ball in the run is dereferenced unchecked, so the nodes from first to last must all
        // hold a ball.
        n->Value->myChain = link;
        if (inStep) m_ballsInOrder.push_back(n->Value);
    });
    if (inStep) m_ballsInOrderVersion = Version();
}

WChainOfChains* WChain::Owner() const {
    // The lock ends with this call, so the returned pointer is good only while something else
    // keeps the owner alive.
    auto p = myChainOfChains.lock();
    return p.get();
}

int WChain::Speed() const {
    // The stored speed is left alone, so it applies again as soon as the mark or the forward flow
    // ends.
    if (nearbyHole && WMain::GF() == WMain::GameFlow::FORWARD) return WMain::SlowSpeed;
    return speed;
}

void WChain::SetSetSpeedForward(int v) {
    speed = v;
    causeOfMovement = FORWARD;
    // Dropping the programs ends a slow-down, insertion, combo or recoil midway: its after-program
    // no longer gets to do its closing steps. The other plain speed setters do the same.
    RemoveAllDelegates();
}

void WChain::SetStop() {
    speed = 0;
    causeOfMovement = NOMOVEMENT;
    RemoveAllDelegates();
}

void WChain::SetSetSpeedSlow() {
    speed = WMain::SlowSpeed;
    causeOfMovement = SLOW;
    RemoveAllDelegates();
}

void WChain::SetSetSpeedBackward(int v) {
    speed = v;
    causeOfMovement = BACKWARD;
    RemoveAllDelegates();
}

void WChain::RemoveAllDelegates() {
    fixedUpdateBefore = nullptr;
    fixedUpdateAfter = nullptr;
    fixedUpdateBeforeName = {};
    fixedUpdateAfterName = {};
}

// ---- Program set-up ------------------------------------------------------------------------

void WChain::SetSlowDownBEGINNING(int startSpeed, int target) {
    // The speed falls by StartSlowDownStep per tick and is clamped at the target: from 45 to a
    // target of 8 it goes 35, 25, 15, 8.
    speed = startSpeed;
    causeOfMovement = FORWARD;
    targetSpeed = target;
    BindProgramByName(kSlowDownBefore, true);
    BindProgramByName(kSlowDownAfter, false);
}

void WChain::SetSpeedUpInsertBall_Angle() {
    // The insertion program places the front ball directly, so the speed stays 0 meanwhile. The
    // cause of movement is left as it was.
    speed = 0;
    insertProgress = 0.0;
    BindProgramByName(kInsertBefore, true);
    BindProgramByName(kInsertAfter, false);
}

void WChain::SetComboBackward(int step, std::shared_ptr<WChain> target) {
    comboTargetChain = std::move(target);
    // The step is subtracted each tick, so a positive step pulls the chain back toward the target.
    // A negative value is reserved as the mark that the chains touch.
    speedStep = step;
    speed = 0;
    causeOfMovement = COMBOBACKWARD;
    BindProgramByName(kComboBefore, true);
    BindProgramByName(kComboAfter, false);
}

void WChain::SetSetBackwardAfterNoCOMBO(int initialSpeed, int target) {
    causeOfMovement = BACKAFTERNOCOMBO;
    // Limits the recoil: a start of -200 becomes -140. From there the speed climbs by
    // NoComboIncrease per tick until it reaches the target.
    speed = std::max(initialSpeed, -140);
    targetSpeed = target;
    speedStep = WMain::NoComboIncrease;
    BindProgramByName(kRecoilBefore, true);
    BindProgramByName(kRecoilAfter, false);
}

void WChain::SetFixedUpdateBeforeDelegate(UpdateDelegate d, std::string_view name) {
    fixedUpdateBefore = std::move(d);
    fixedUpdateBeforeName = name;
}

void WChain::SetFixedUpdateAfterDelegate(UpdateDelegate d, std::string_view name) {
    fixedUpdateAfter = std::move(d);
    fixedUpdateAfterName = name;
}

void WChain::SetUpdateBeforeDelegate(std::string_view name) {
    if (name.empty()) fixedUpdateBeforeName = {};
    else BindProgramByName(name, true);
}

void WChain::SetUpdateAfterDelegate(std::string_view name) {
    if (name.empty()) fixedUpdateAfterName = {};
    else BindProgramByName(name, false);
}

namespace {
struct ProgramEntry {
    std::string_view name;  // a view: comparing a name with it measures no text
    void (WChain::*fn)();
    bool before;
};
// A program can be bound only if it has a row here, and its flag picks the slot it goes into.
const ProgramEntry kPrograms[] = {
    {kSlowDownBefore, &WChain::SetSlowDownBEGINNINGUpdateBefore, true},
    {kSlowDownAfter, &WChain::SetSlowDownBEGINNINGUpdateAfter, false},
    {kInsertBefore, &WChain::SetSpeedUpInsertBallUpdateBefore_Angle, true},
    {kInsertAfter, &WChain::SetSpeedUpInsertBallUpdateAfter_Angle, false},
    {kComboBefore, &WChain::SetComboBackwardUpdateBefore, true},
    {kComboAfter, &WChain::SetComboBackwardUpdateAfter, false},
    {kRecoilBefore, &WChain::SetSetBackwardAfterNoCOMBONewUpdateBefore, true},
    {kRecoilAfter, &WChain::SetSetBackwardAfterNoCOMBONewUpdateAfter, false},
};
}  // namespace

bool WChain::BindProgramByName(std::string_view name, bool) {
    for (const ProgramEntry& e : kPrograms) {
        if (name != e.name) continue;
        // The chain and the entry's index are small enough for the delegate to hold in place:
        // the copy each tick's run makes allocates nothing.
        const unsigned index = static_cast<unsigned>(&e - kPrograms);
        UpdateDelegate d = [this, index] { (this->*kPrograms[index].fn)(); };
        // A program's name decides its slot.
        // The slot keeps the table's own name, which outlives every chain.
        if (e.before) SetFixedUpdateBeforeDelegate(std::move(d), e.name);
        else SetFixedUpdateAfterDelegate(std::move(d), e.name);
        return true;
    }
    // An unknown name leaves both slots as they were.
    return false;
}

void WChain::MyFixedUpdateBefore() {
    // A program may replace itself while it runs: run a copy.
    if (!fixedUpdateBefore) return;
    UpdateDelegate run = fixedUpdateBefore;
    run();
}

void WChain::MyFixedUpdateAfter() {
    if (!fixedUpdateAfter) return;
    // The after-programs unbind themselves through RemoveAllDelegates, which would destroy the
    // function while it is still running if it were not a copy.
    UpdateDelegate run = fixedUpdateAfter;
    run();
}

// ---- Start slow-down -----------------------------------------------------------------------

void WChain::SetSlowDownBEGINNINGUpdateBefore() {
    WMain* main = WMain::Instance();
    if (!main) return;
    // Until the level's opening balls are in, the chain keeps rushing in.
    if (main->ballsCreated >= main->currentLevel.numberOfBallOnStartInit)
        speed = std::max(speed - StartSlowDownStep, targetSpeed);
}

void WChain::SetSlowDownBEGINNINGUpdateAfter() {
    // An exact comparison works because the before-program clamps the speed to the target and
    // cannot step past it.
    if (speed != targetSpeed) return;
    if (WHUD* hud = WHUD::instance()) hud->SetBoosterButtonsInteractable(true);
    // Shared by all chains, so one chain finishing its slow-down sets it for the whole level.
    ballsEntered = true;
    if (WMain* main = WMain::Instance()) main->IsStartSlowDownOn = false;
    LevelSounds::StopSoundLoop();
    LevelSounds::Play(AudioTag::BallRollInStop, PlayMode::Frame);
    RemoveAllDelegates();
}

// ---- Insertion push ------------------------------------------------------------------------

void WChain::SetSpeedUpInsertBallUpdateBefore_Angle() {
    WMain* main = WMain::Instance();
    WBall* shot = main ? main->shooterFlyingBall.get() : nullptr;
    // With no flying ball, no struck ball or no balls of its own, the chain has nothing to make
    // room for: it stops and the program ends.
    if (!shot || !main->collidedBallsNode || Count() == 0) {
        speed = 0;
        causeOfMovement = NOMOVEMENT;
        RemoveAllDelegates();
        return;
    }
    WBall* hit = main->collidedBallsNode->Value;
    WChainOfChains* owner = Owner();
    WLevelPath* path = owner ? owner->myLevelPath : nullptr;
    // Here the program stays bound and tries again next tick, unlike the case above.
    if (!hit || !path || path->pathCordinatesArray.empty()) return;
    const auto& samples = path->pathCordinatesArray;
    const int size = WMain::GetBallSizeInPath();
    const int last = static_cast<int>(samples.size()) - 1;
    const bool after = WChainOfChains::addingAfter;
    // The place the shot is heading for: one ball size ahead of the struck ball, or one behind it,
    // kept within the path's samples.
    const int slot = std::clamp(hit->positionInPath + (after ? size : -size), 0, last);
    const engine::Vector2 slotPoint{samples[slot][0], samples[slot][1]};

    const double D = WMaths::GetDubleRadiusOfBall();
    const engine::Vector3 s = shot->transform()->position();
    const double dx = double(s.x) - slotPoint.x;
    const double dy = double(s.y) - slotPoint.y;
    const double d2 = dx * dx + dy * dy;
    // Law of cosines for a triangle with two sides D and the shot-to-slot distance d as the third.
    // It gives 0.5 when d equals D and 1 when the shot is in the slot, so c grows as the ball
    // settles.
    double c = (D * D + D * D - d2) / (2.0 * D * D);
    // Progress never goes back: if the shot drifts away from the slot, the opened gap does not
    // close again.
    c = std::max(c, insertProgress);
    insertProgress = c;

    WBall* front = First()->Value;
    if (c < 0.5) {
        // The slot is not open yet.
        front->positionInPath = hit->positionInPath;
        return;
    }
    // As c goes from 0.5 to 1, p goes from one ball size to two, so the front moves through one
    // ball size. Inserting after, with a size of 40, c = 0.75 gives p = 60 and puts the front 20
    // steps ahead of the struck ball. Inserting before, the shot's own path position is the base
    // instead.
    const int p = static_cast<int>(2.0 * c * size);
    const int newFront = after ? p + hit->positionInPath - size : p + shot->positionInPath - size;
    // The front ball's step for this tick, so it has to be taken before the position is
    // overwritten.
    ballInsertingSpeed = newFront - front->positionInPath;
    front->positionInPath = newFront;
}

void WChain::SetSpeedUpInsertBallUpdateAfter_Angle() {
    WMain* main = WMain::Instance();
    WBall* shot = main ? main->shooterFlyingBall.get() : nullptr;
    // Waits until the shot is part of the path; a shot that no longer exists counts as finished.
    if (shot && shot->ballState != WBall::BallState::INPATH) return;

    causeOfMovement = BALLINSERTED;
    RemoveAllDelegates();

    // The chain behind was still in a combo or recoil movement while the ball went in. It is
    // passed to DoCombo now, provided it is still in the owner's list and has a chain after it.
    if (previousChain && previousChain->Count() > 0 &&
        (previousChain->causeOfMovement == COMBOBACKWARD || previousChain->causeOfMovement == BACKAFTERNOCOMBO)) {
        previousChain->insertingRight = false;
        if (WChainOfChains* owner = Owner()) {
            auto node = owner->Find(previousChain);
            if (node && node->Next()) owner->DoCombo(node.get(), false, false);
        }
    }
    // Set last, so it replaces whatever speed DoCombo may have left on this chain.
    speed = SpeedAfterInsertion(this);
}

// ---- Combo backward ------------------------------------------------------------------------

void WChain::SetComboBackwardUpdateBefore() {
    // Without a target there is nothing to close up to, so the chain stops where it is.
    if (Count() == 0 || !comboTargetChain || comboTargetChain->Count() == 0) {
        speed = 0;
        causeOfMovement = NOMOVEMENT;
        RemoveAllDelegates();
        speedStep = -1;
        return;
    }
    const int size = WMain::GetBallSizeInPath();
    const int a = comboTargetChain->Last()->Value->positionInPath;
    const int v = comboTargetChain->speed;
    const int firstIndex = First()->Value->positionInPath;
    // The distance there would be after this tick, with this chain one step faster and the target
    // moved by its own speed.
    const int gap = (firstIndex + speed - speedStep) - (a + v);
    if (gap < size) {
        // Touch exactly after this tick's move.
        speedStep = -1;
        // Replaces the full step by the exact remainder. With size 40, first ball at 195, target's
        // last ball at 150 and standing, and a next speed of -10, the gap would be 35; the speed
        // becomes -5 and the ball lands at 190, exactly one size ahead.
        speed = a + v + size - firstIndex;
    } else {
        // Speeds are negative here, so max() keeps the chain from going faster than
        // ComboBackwardMinSpeed.
        speed = std::max(speed - speedStep, WMain::ComboBackwardMinSpeed);
        MaxSpeed = speed;
    }
}

void WChain::SetComboBackwardUpdateAfter() {
    // The before-program set this mark, and the closing move has been made since, so the chain can
    // stop now.
    if (speedStep < 0) {
        speed = 0;
        causeOfMovement = NOMOVEMENT;
        RemoveAllDelegates();
    }
}

// ---- Recoil --------------------------------------------------------------------------------

void WChain::SetSetBackwardAfterNoCOMBONewUpdateBefore() { speed = std::min(speed + speedStep, targetSpeed); }

void WChain::SetSetBackwardAfterNoCOMBONewUpdateAfter() {
    // The before-program clamps with min(), so the speed meets the target exactly. The recoil then
    // ends and the chain takes the speed and cause that suit the current game flow.
    if (speed != targetSpeed) return;
    switch (WMain::GF()) {
        case WMain::GameFlow::STANDING:
            speed = 0;
            causeOfMovement = NOMOVEMENT;
            break;
        case WMain::GameFlow::FORWARD:
            speed = WMain::Instance() ? WMain::Instance()->GetForwardSpeed() : WMain::ForwardSpeed;
            causeOfMovement = FORWARD;
            break;
        case WMain::GameFlow::BACKWARD:
            speed = WMain::BackwardSpeed;
            causeOfMovement = BACKWARD;
            break;
        case WMain::GameFlow::SLOW:
            SetSetSpeedSlow();
            break;
    }
    RemoveAllDelegates();
}

// ---- Queries -------------------------------------------------------------------------------

std::string WChain::CauseOfMovementToString(int flags) {
    // NOMOVEMENT has no bit of its own, so it cannot be tested like the flags below.
    if (flags == 0) return " NOMOVEMENT";
    std::string out;
    if (flags & FORWARD) out += " FORWARD";
    if (flags & BACKWARD) out += " BACKWARD";
    if (flags & COMBOBACKWARD) out += " COMBOBACKWARD";
    if (flags & BALLINSERTING) out += " BALLINSERTING";
    if (flags & BALLINSERTED) out += " BALLINSERTED";
    if (flags & FORDESTROYING) out += " FORDESTROYING";
    if (flags & SLOW) out += " SLOW";
    if (flags & BACKAFTERNOCOMBO) out += " BACKAFTERNOCOMBO";
    return out;
}

namespace {
template <typename Pred>
WBall* FirstBallWhere(const WChain& chain, Pred pred) {
    for (auto* n = chain.First(); n; n = n->Next())
        if (n->Value && pred(n->Value)) return n->Value;
    return nullptr;
}
template <typename Pred>
WBall* FirstBallWhere(const std::vector<WBall*>& balls, Pred pred) {
    for (WBall* b : balls)
        if (b && pred(b)) return b;
    return nullptr;
}
// Leaves out the plain colours and the coloured fireflies, 1 to 16; red_slow at 121 passes.
bool IsAbove20(const WBall* b) { return ToInt(b->type) > 20; }
bool IsPowerupBall(const WBall* b) { return WBall::IsPowerup(b->type); }
}  // namespace

WBallType WChain::GetSpecialBallType(const WChain& chain) {
    WBall* b = FirstBallWhere(chain, IsAbove20);
    // `any` is 0, so it cannot be mistaken for a found type, which is above 20.
    return b ? b->type : WBallType::any;
}
WBallType WChain::GetSpecialBallType(const std::vector<WBall*>& balls) {
    WBall* b = FirstBallWhere(balls, IsAbove20);
    return b ? b->type : WBallType::any;
}
engine::Vector3 WChain::GetSpecialBallPosition(const WChain& chain) {
    WBall* b = FirstBallWhere(chain, IsAbove20);
    return b ? b->transform()->position() : engine::Vector3::zero();
}
engine::Vector3 WChain::GetSpecialBallPosition(const std::vector<WBall*>& balls) {
    WBall* b = FirstBallWhere(balls, IsAbove20);
    return b ? b->transform()->position() : engine::Vector3::zero();
}
WBallType WChain::GetPowerupBallType(const WChain& chain) {
    WBall* b = FirstBallWhere(chain, IsPowerupBall);
    return b ? b->type : WBallType::any;
}
WBallType WChain::GetPowerupBallType(const std::vector<WBall*>& balls) {
    WBall* b = FirstBallWhere(balls, IsPowerupBall);
    return b ? b->type : WBallType::any;
}

bool WChain::WouldJoinMakeRun(const WChain* a, const WChain* b) {
    if (!a || !b || a->Count() == 0 || b->Count() == 0) return false;
    const WBallType kind = b->First()->Value->type;
    // Kinds from 200 up need no matching neighbours.
    if (ToInt(kind) >= 200) return true;
    int run = 0;
    // Counts back from a's end and on from b's start. If a ends red, red and b starts with one
    // red, the run is 3 and the answer is true; with one red on each side it is 2 and false. Whole
    // kinds are compared, so red (1) and red_slow (121) do not match.
    for (auto* n = a->Last(); n && n->Value->type == kind; n = n->Previous()) ++run;
    for (auto* n = b->First(); n && n->Value->type == kind; n = n->Next()) ++run;
    return run > 2;
}

// ---- List overrides ------------------------------------------------------------------------

void WChain::SetOwnerOf(WBall* ball) {
    if (ball) ball->myChain = Link();
}

void WChain::AddLast(WBall* item) {
    // Read before the base class adds the ball, since the add itself puts the array out of step.
    // The other overrides keep the same order.
    const bool inStep = BallsInOrderInStep();
    WLinkedList<WBall*>::AddLast(item);
    SetOwnerOf(item);
    if (inStep) KeepInStep(item, false);
}

void WChain::AddFirst(const NodePtr& node) {
    const bool inStep = BallsInOrderInStep();
    WLinkedList<WBall*>::AddFirst(node);
    SetOwnerOf(node->Value);
    if (inStep) KeepInStep(node->Value, true);
}

void WChain::AddFirst(WBall* item) {
    const bool inStep = BallsInOrderInStep();
    WLinkedList<WBall*>::AddFirst(item);
    SetOwnerOf(item);
    if (inStep) KeepInStep(item, true);
}

void WChain::AddLast(const NodePtr& node) {
    const bool inStep = BallsInOrderInStep();
    WLinkedList<WBall*>::AddLast(node);
    // A node brought from another chain still carries a ball linked to that chain; this links it
    // here.
    SetOwnerOf(node->Value);
    if (inStep) KeepInStep(node->Value, false);
}

}  // namespace tamrik
