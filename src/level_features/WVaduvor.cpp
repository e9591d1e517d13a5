/*
 * Runs the boss fight: a character moves between stands that each have their own health, until
 * none is left. LoadData filters the level's places into vaduvorData and creates the boss, whose
 * Awake builds one stand per instance. Update switches between STANDING, where shots are tested
 * and jumps come due, and FLYING, which lasts until the character is at targetPosition.
 * vaduvorData->instances, InstancesStandInGame and initialHealthIncrement share one index, so a
 * stand has to join or leave all three together.
 */
#include "level_features/WVaduvor.h"

#include "core/LogManager.h"
#include "core/RandomExtension.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonPlayer.h"
#include "level/LevelData.h"
#include "level/LevelSounds.h"
#include "level/PathSampling.h"
#include "level/WBall.h"
#include "level/WBallPool.h"
#include "level/WEndLevel.h"
#include "level/WGap.h"
#include "level/WLevelTimer.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WShooter.h"
#include "level/WTextureResources.h"
#include "level_features/BoosterInGameBomb.h"
#include "level_features/WHUD.h"
#include "level_features/WVaduvorCahracter.h"
#include "level_features/WVaduvorStand.h"

namespace tamrik {

namespace {
// The score label of a hit: green, without a text, in the plain style.
constexpr uint32_t kHitLabelColor = 0x00FF00FFu;
// A squared distance, equal to 0.00001 units. The teleport sets the position exactly, so this only
// has to absorb rounding.
constexpr float kArrivedSqrDistance = 1e-10f;

float ForwardTime() {
    WMain* main = WMain::Instance();
    WLevelTimer* timer = main ? main->TimerInstance() : nullptr;
    return timer ? timer->TimeFORWARD() : 0.0f;
}

// The score of the first star, or 0 for a level without an entry or without stars.
int PassMark() {
    const auto& table = WMetaData::GetAllLevelsData();
    auto it = table.find(WMetaData::currentLevel);
    return it == table.end() || it->second.scoreStars.empty() ? 0 : it->second.scoreStars[0];
}
}  // namespace

// ---- Class-wide ------------------------------------------------------------------------------

engine::Vector2 WVaduvor::StandPlaceToWorld(const Vector2Serializer& place) {
    return Vector2Extension::Rotate(PathSampling::EditorToWorld(place.ToVector2()), -90.0f);
}

void WVaduvor::LoadData(const std::vector<Vector2Serializer>& positions, const std::optional<std::vector<bool>>& used,
                        const std::optional<std::vector<int>>& healths, int randomJumpTime, bool jumpOnEveryHit) {
    // Any other level type, or a list that is absent or empty, clears the data, so the stands of
    // an earlier boss level do not stay behind.
    if (WMetaData::GetCurrentLevelType() != LevelType::VADUVOR || positions.empty() || !used || used->empty() ||
        !healths || healths->empty()) {
        vaduvorData.reset();
        return;
    }
    VaduvorData data;
    data.randomJumpTime = static_cast<float>(randomJumpTime);
    data.vaduvorJumpOnEveryHit = jumpOnEveryHit;
    if (used->size() < positions.size() || healths->size() < positions.size())
        LogManager::Warning(LogTags::Common, "Level {0} gives {1} stand flags and {2} stand healths for {3} stand places; "
                            "the places without both are left out",
                            WMetaData::currentLevel, static_cast<int>(used->size()), static_cast<int>(healths->size()),
                            static_cast<int>(positions.size()));
    for (size_t i = 0; i < positions.size(); ++i) {
        if (i >= used->size() || i >= healths->size()) break;
        // Places left out close up the list: with flags true, false, true and healths 5, 4, 3 the
        // instances are the first and third place, at indexes 0 and 1. An instance index is
        // therefore not the index of the place in the level data.
        if (!(*used)[i] || (*healths)[i] <= 0) continue;
        data.instances.push_back({StandPlaceToWorld(positions[i]), (*healths)[i]});
    }
    if (data.instances.empty())
        LogManager::Error(LogTags::Common, "Boss level {0} has no stand in use", WMetaData::currentLevel);
    vaduvorData = std::move(data);

    // The controller reads the data as it is made.
    engine::GameObject* boss = nullptr;
    if (const engine::Template* tmpl = WTextureResources::Current().vaduvorTemplate) {
        boss = engine::Instantiate(*tmpl);
    } else {
        LogManager::Warning(LogTags::Common, "The level has no boss template; the boss plays without its art");
        boss = engine::GameObject::Create("Vaduvor");
        boss->AddComponent<WVaduvor>();
    }
    boss->transform()->setLocalPosition(engine::Vector3::zero());
}

int WVaduvor::GetNumerOfStandsLeft() { return vaduvorData ? static_cast<int>(vaduvorData->instances.size()) : 0; }

bool WVaduvor::ShowDefeat() {
    WVaduvor* boss = Instance();
    engine::GameObject* character = boss ? boss->VaduvorCharactedInGame.get() : nullptr;
    // False tells the caller that there is no visible character or no animator, so no defeat is
    // playing.
    if (!character || !character->activeInHierarchy() || !boss->VaduvorCahracterAnimator) return false;
    // Set before the state is played, so that Update's idle hop cannot replace the defeat in the
    // same frame.
    boss->m_defeated = true;
    boss->VaduvorCahracterAnimator->Play(kLoseState);
    if (boss->BossCahracterAnimation) boss->BossCahracterAnimation->SetAnimation(0, BossHitAnimationId, false);
    return true;
}

void WVaduvor::ResetStatics() {
    vaduvorData.reset();
    currentVaduvorInstanceIndex = 0;
    vaduvorHitCounter = 0;
    removedStandCount = 0;
    random.reset();
    s_instance = nullptr;
}

RandomSource& WVaduvor::Draws() {
    if (!random) random = std::make_unique<Random>();
    return *random;
}

// ---- Set-up ----------------------------------------------------------------------------------

engine::GameObject* WVaduvor::MakeStand(const VaduvorData::VaduvorInstance& instance) {
    engine::GameObject* stand = instanceStand ? engine::Instantiate(*instanceStand, transform())
                                              : engine::GameObject::Create("VaduvorStand", transform());
    if (!stand->GetComponent<WVaduvorStand>()) stand->AddComponent<WVaduvorStand>();
    stand->transform()->setLocalPosition({instance.position.x, instance.position.y, 0.0f});
    return stand;
}

void WVaduvor::Awake() {
    s_instance = this;
    vaduvorHitCounter = 0;
    InstancesStandInGame.clear();
    InstancesRemovedStandInGame.clear();
    initialHealthIncrement.clear();
    if (!vaduvorData) {
        LogManager::Error(LogTags::Common, "A boss was made without the level's boss data");
        return;
    }
    for (const auto& instance : vaduvorData->instances) {
        engine::GameObject* stand = MakeStand(instance);
        InstancesStandInGame.push_back(stand);
        // The part of the bar that one hit takes: a health of 4 gives 0.25, so four hits empty it.
        // LoadData keeps only healths above 0, so the divisor is not 0.
        initialHealthIncrement.push_back(1.0f / static_cast<float>(instance.health));
        stand->GetComponent<WVaduvorStand>()->SetHealthFill(1.0f);
    }

    currentVaduvorInstanceIndex = 0;
    engine::GameObject* character = instanceVaduvorCharacter
                                        ? engine::Instantiate(*instanceVaduvorCharacter, transform())
                                        : engine::GameObject::Create("VaduvorCharacter", transform());
    if (!character->GetComponent<WVaduvorCahracter>()) character->AddComponent<WVaduvorCahracter>()->boss = this;
    VaduvorCharactedInGame = character;
    VaduvorCahracterAnimator = character->GetComponent<engine::Animator>();
    BossCahracterAnimation = character->GetComponentInChildren<engine::SkeletonPlayer>(true);
    // The boss starts as FLYING although it is put right on its target below. The first Update
    // that is not paused then plays the entrance and calls Arrive in the same frame.
    moveState = BossMoveState::FLYING;
    if (!vaduvorData->instances.empty()) {
        const engine::Vector2 first = vaduvorData->instances.front().position;
        targetPosition = {first.x, first.y, kBossDepth};
    }
    character->transform()->setLocalPosition(targetPosition);
    // The skeleton stays hidden until FlyTowardsNextStand shows it. If it sits on the character
    // object itself it is left on, since switching that object off would take the animator with
    // it.
    if (BossCahracterAnimation && BossCahracterAnimation->gameObject() != character)
        BossCahracterAnimation->gameObject()->SetActive(false);
}

void WVaduvor::Start() {
    int total = 0;
    if (vaduvorData)
        for (const auto& instance : vaduvorData->instances) total += instance.health;
    // The share of the pass mark per hit, rounded down to whole thousands, plus one thousand. A
    // mark of 50000 over 12 health gives 4166, then 4000, then 5000; the 12 hits bring 60000. The
    // extra thousand makes sure that the hits alone get past the mark.
    if (total != 0) pointsPerHit = ((PassMark() / total) / 1000) * 1000 + 1000;
    started = true;
    if (engine::GameObject* character = VaduvorCharactedInGame.get())
        character->transform()->setLocalEulerAngles(engine::Vector3::zero());
    for (const auto& stand : InstancesStandInGame)
        if (stand) stand->transform()->setLocalEulerAngles(engine::Vector3::zero());
}

void WVaduvor::OnDestroy() {
    // A newer boss may have registered itself before the old one is destroyed; its entry must
    // stay.
    if (s_instance.get() == this) s_instance = nullptr;
}

// ---- Every frame -----------------------------------------------------------------------------

void WVaduvor::Update() {
    if (WMain::isGamePaused || !vaduvorData) return;
    engine::GameObject* character = VaduvorCharactedInGame.get();
    if (!character) return;

    if (moveState == BossMoveState::STANDING) {
        // A nextJumpTime of 0 means no timed jumps. In the frame of a jump the shot is not tested,
        // because the boss is already leaving.
        const bool jumpDue = GetNumerOfStandsLeft() >= 2 && InstancesStandInGame.size() > 1 && nextJumpTime != 0.0f &&
                             ForwardTime() > nextJumpTime && !WEndLevel::IsEndGame();
        if (jumpDue) FlyTo(PickAnotherStand());
        else CheckForHit();
    } else {
        // Taken before the move below. A boss without an animator is moved in this frame but still
        // counts as under way, and goes over to STANDING in the next one.
        const bool arrived = (character->transform()->localPosition() - targetPosition).sqrMagnitude() < kArrivedSqrDistance;
        // The teleport lands on the animation's event; the first one also brings the boss in.
        if (!arrived || !bossShown) {
            if (VaduvorCahracterAnimator) VaduvorCahracterAnimator->Play(kTeleportOutState);
            else FlyTowardsNextStand();
        }
        if (arrived) Arrive();
    }

    time += engine::Time::deltaTime();
    // The defeat may not have started yet: a jump asked for in its frame would replace it.
    const bool losing = m_defeated || (VaduvorCahracterAnimator &&
                                       VaduvorCahracterAnimator->GetCurrentAnimatorStateInfo(0).IsName(kLoseState));
    // This hop is only for show and changes neither the stand nor moveState. The time goes on
    // counting while the boss flies, so a hop that came due then plays once it stands again.
    if (time >= vaduvorJumpInterval && moveState != BossMoveState::FLYING && !losing) {
        vaduvorJumpInterval = RandomExtension::GetRandomNumber(Draws(), 5.0f, 10.0f);
        if (VaduvorCahracterAnimator) VaduvorCahracterAnimator->Play(kJumpState);
        // The sound follows one second into the hop; the routine does the waiting, so Update goes
        // on.
        StartRoutine(WinkLater(1.0f));
        time = 0.0f;
    }
}

void WVaduvor::Arrive() {
    moveState = BossMoveState::STANDING;
    const float mean = vaduvorData ? vaduvorData->randomJumpTime : 0.0f;
    // A mean of 20 sets the next jump 10 to 30 seconds ahead on the forward clock. Each arrival
    // draws anew, so time spent flying does not count toward it.
    nextJumpTime = mean == 0.0f ? 0.0f : ForwardTime() + RandomExtension::GetRandomNumber(Draws(), 0.5f * mean, 1.5f * mean);
}

engine::Routine WVaduvor::WinkLater(float seconds) {
    co_yield engine::WaitSeconds(seconds);
    LevelSounds::Play(AudioTag::VaduvorWink, PlayMode::Frame);
}

// The landing half of a teleport. Setting the position to exactly targetPosition is what lets the
// next Update find the boss arrived.
void WVaduvor::FlyTowardsNextStand() {
    engine::GameObject* character = VaduvorCharactedInGame.get();
    if (!character) return;
    if (!bossShown) {
        bossShown = true;
        if (BossCahracterAnimation) BossCahracterAnimation->gameObject()->SetActive(true);
    }
    character->transform()->setLocalPosition(targetPosition);
    if (VaduvorCahracterAnimator) VaduvorCahracterAnimator->Play(kTeleportInState);
    LevelSounds::Play(AudioTag::VaduvorTPin, PlayMode::Frame);
}

// ---- Stands ----------------------------------------------------------------------------------

int WVaduvor::PickAnyStand() const {
    const int count = GetNumerOfStandsLeft();
    // With no stand left the result is -1, which FlyTo turns down.
    return count > 0 ? Draws().Next(count) : -1;
}

int WVaduvor::PickAnotherStand() const {
    const int count = GetNumerOfStandsLeft();
    if (count < 2) return currentVaduvorInstanceIndex;
    // Draws among the others and steps over the current stand, so each other one is equally
    // likely. With four stands and the boss on 1, the draws 0, 1 and 2 become 0, 2 and 3.
    int pick = Draws().Next(count - 1);
    if (pick >= currentVaduvorInstanceIndex) pick += 1;
    return pick;
}

// Only sets the goal; the teleport itself is started by Update. An index outside the list leaves
// the goal and the state as they were.
bool WVaduvor::FlyTo(int index) {
    if (!vaduvorData || index < 0 || index >= GetNumerOfStandsLeft()) {
        LogManager::Debug(LogTags::Common, "asdasda");
        return false;
    }
    currentVaduvorInstanceIndex = index;
    moveState = BossMoveState::FLYING;
    const engine::Vector2 p = vaduvorData->instances[static_cast<size_t>(index)].position;
    targetPosition = {p.x, p.y, kBossDepth};
    return true;
}

WVaduvorStand* WVaduvor::CurrentStand() const {
    const int i = currentVaduvorInstanceIndex;
    // Once the last stand is gone the index still holds its old value while the list is empty, so
    // the range has to be checked.
    if (i < 0 || i >= static_cast<int>(InstancesStandInGame.size())) return nullptr;
    engine::GameObject* stand = InstancesStandInGame[static_cast<size_t>(i)].get();
    return stand ? stand->GetComponent<WVaduvorStand>() : nullptr;
}

// Runs only while the boss is STANDING, so a ball that crosses it during a teleport flies on.
void WVaduvor::CheckForHit() {
    WMain* main = WMain::Instance();
    WBall* ball = main ? main->shooterFlyingBall.get() : nullptr;
    engine::GameObject* character = VaduvorCharactedInGame.get();
    // Only a ball still in free flight: one already fitting into a chain belongs to the chain.
    if (!ball || ball->ballState != WBall::BallState::FLYING || !character || !vaduvorData ||
        InstancesStandInGame.empty() || vaduvorData->instances.empty() || WEndLevel::IsEndGame())
        return;
    const engine::Vector3 b = ball->transform()->position();
    const engine::Vector3 c = character->transform()->position();
    // Depth is left out: the boss is placed at its own kBossDepth, which says nothing about
    // whether the ball reached it.
    const float dx = b.x - c.x, dy = b.y - c.y;
    if (dx * dx + dy * dy > kHitDistance * kHitDistance) return;

    const int index = currentVaduvorInstanceIndex;
    if (index < 0 || index >= GetNumerOfStandsLeft() || index >= static_cast<int>(InstancesStandInGame.size())) {
        LogManager::Debug(LogTags::Common, "znaci da je u medjuvremenu unisten taj stand");
        // The ball is not used up here; the boss just moves to a stand that still exists.
        FlyTo(PickAnyStand());
        return;
    }
    WShooter* shooter = WShooter::instance();
    WGap::PopupateGaps();
    WGap::CheckGapNew(b, shooter ? shooter->transform()->position() : engine::Vector3::zero());
    // A reference into the vector. StandDestroyed erases this element, so that call has to stay
    // the last use.
    auto& instance = vaduvorData->instances[static_cast<size_t>(index)];
    instance.health -= 1;
    vaduvorHitCounter += 1;
    if (shooter) shooter->ballsShooted = 0;

    if (VaduvorCahracterAnimator) VaduvorCahracterAnimator->Play(kHitState);
    if (BossCahracterAnimation) {
        // The hit plays once, and the looping idle is queued behind it so that the boss does not
        // stay in the last pose of the hit.
        BossCahracterAnimation->SetAnimation(0, BossHitAnimationId, false);
        BossCahracterAnimation->AddAnimation(0, BossIdleAnimationId, true, 0.3f);
    }
    LevelSounds::Play(AudioTag::VaduvorHit, PlayMode::Frame);
    engine::GameObject* standObject = InstancesStandInGame[static_cast<size_t>(index)].get();
    WVaduvorStand* stand = standObject ? standObject->GetComponent<WVaduvorStand>() : nullptr;
    if (stand) {
        stand->EmmitHitParticles(0);
        // The bar goes down by the stand's own fixed share, from 1 to 0.75 for a health of 4. The
        // count that decides the fight is instance.health, not the bar.
        if (started) stand->SetHealthFill(stand->HealthFill() - initialHealthIncrement[static_cast<size_t>(index)]);
    }

    WHUD* hud = WHUD::instance();
    // The ball is searched for its bomb before it is given to the pool.
    if (ball->GetComponentInChildren<BoosterInGameBomb>(true) && hud) hud->BoosterCountersFix(1);
    if (WBallPool* pool = WBallPool::InstanceShooter()) pool->Add(ball);
    // Cleared at once, or the next frame would count the same ball as another hit.
    main->shooterFlyingBall = nullptr;
    const engine::Vector3 at = standObject ? standObject->transform()->position()
                                           : engine::Vector3{instance.position.x, instance.position.y, 0.0f};
    if (hud) hud->IncreseScore(pointsPerHit, at + engine::Vector3{0.0f, 1.0f, 0.0f}, "", kHitLabelColor, "", -1);

    if (instance.health > 0) {
        // With a single stand left there is nowhere to jump, so the boss stays and can be hit
        // again.
        if (vaduvorData->vaduvorJumpOnEveryHit && GetNumerOfStandsLeft() >= 2) FlyTo(PickAnotherStand());
        return;
    }
    StandDestroyed(index);
}

void WVaduvor::StandDestroyed(int index) {
    if (WMain* main = WMain::Instance()) main->stats.vaduvorStandsDestroyed += 1;
    removedStandCount += 1;
    LogManager::Debug(LogTags::Common, "removeAt + {0}", removedStandCount);
    const size_t i = static_cast<size_t>(index);
    vaduvorData->instances.erase(vaduvorData->instances.begin() + index);
    // A copy of the entry, because the erase below removes it from the list; the destroyed stand
    // then lives on in InstancesRemovedStandInGame while its animation plays.
    engine::Ref<engine::GameObject> stand = InstancesStandInGame[i];
    if (engine::GameObject* go = stand.get())
        if (auto* animator = go->GetComponent<engine::Animator>()) animator->Play(kStandDestroyState);
    InstancesStandInGame.erase(InstancesStandInGame.begin() + index);
    InstancesRemovedStandInGame.push_back(stand);
    if (i < initialHealthIncrement.size()) initialHealthIncrement.erase(initialHealthIncrement.begin() + index);
    // The last stand: the boss stays where it stood and the level is won.
    if (vaduvorData->instances.empty()) return;
    // The erase moved later stands down by one, so the old index may now name a live stand. With
    // A, B and C and B destroyed, C sits at 1: PickAnotherStand would pass over C, while
    // PickAnyStand can choose both.
    FlyTo(PickAnyStand());
}

// ---- The tutorial ----------------------------------------------------------------------------

void WVaduvor::CreateTutorialAgain() {
    if (tutorialAgainAlreadyCreated) return;
    // Set before the routine starts, so further calls during the wait do not queue a second
    // tutorial.
    tutorialAgainAlreadyCreated = true;
    StartRoutine(TutorialAgainRoutine());
}

engine::Routine WVaduvor::TutorialAgainRoutine() {
    co_yield engine::WaitSeconds(0.45);
    // The HUD is looked up after the wait, since the one present at the call may be gone by then.
    if (WHUD* hud = WHUD::instance()) hud->CreateShootVaduvorTutorialRoot();
}

}  // namespace tamrik
