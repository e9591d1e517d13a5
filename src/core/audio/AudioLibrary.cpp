/*
 * Holds the game's sound clips by name and keeps track of the current library object. One static
 * table pairs each single-clip name with its member, and that table drives default loading, lookup
 * by name and the list of names, so the three cannot disagree. Awake registers the object that
 * Instance gives out, and OnDestroy removes it only if it is still the registered one.
 * AssignDefaultClips fills the gaps that earlier assignments left, so clips meant to override the
 * defaults can be set before it runs.
 */
#include "core/audio/AudioLibrary.h"

#include <utility>

namespace tamrik {

namespace {

using ClipField = engine::AudioClipPtr AudioLibrary::*;

// The name serves twice: as the key for FieldByName and as the last part of the resource path in
// AssignDefaultClips. The field is a pointer to member, not to a clip, so one table works for any
// library object once combined with `this`.
struct FieldEntry {
    const char* name;
    ClipField field;
};

// A new single-clip member needs a row here; without one it gets no default, cannot be found by
// name and is missing from ClipFieldNames. The spelling of a name is part of the path that is
// loaded, so changing it, even in a row such as "BallRoolInStopClip", requires the resource and
// those who look it up to change too. Row order is the order of ClipFieldNames. ClassicExplodeClip
// and StarChesCollect have no row because they are lists of clips.
const FieldEntry kFields[] = {
    {"BallReleaseClip", &AudioLibrary::BallReleaseClip},
    {"BallRoolInStopClip", &AudioLibrary::BallRoolInStopClip},
    {"BallRollInClip", &AudioLibrary::BallRollInClip},
    {"BallHitPathClip", &AudioLibrary::BallHitPathClip},
    {"BallInPathClip", &AudioLibrary::BallInPathClip},
    {"BoosterZorbelBallExplodeClip", &AudioLibrary::BoosterZorbelBallExplodeClip},
    {"BoosterZorbelFireExplodeClip", &AudioLibrary::BoosterZorbelFireExplodeClip},
    {"BoosterTwisterClip", &AudioLibrary::BoosterTwisterClip},
    {"BoosterStarBombExplodeClip", &AudioLibrary::BoosterStarBombExplodeClip},
    {"BoosterStarRocketExplodeClip", &AudioLibrary::BoosterStarRocketExplodeClip},
    {"Combo1Clip", &AudioLibrary::Combo1Clip},
    {"Combo2Clip", &AudioLibrary::Combo2Clip},
    {"Combo3Clip", &AudioLibrary::Combo3Clip},
    {"Combo4Clip", &AudioLibrary::Combo4Clip},
    {"ColorBombExplodeClip", &AudioLibrary::ColorBombExplodeClip},
    {"CakraExplodeClip", &AudioLibrary::CakraExplodeClip},
    {"CakraChargedClip", &AudioLibrary::CakraChargedClip},
    {"CakraBallObtainClip", &AudioLibrary::CakraBallObtainClip},
    {"DragonflyDetachClip", &AudioLibrary::DragonflyDetachClip},
    {"DragonflyReleaseClip", &AudioLibrary::DragonflyReleaseClip},
    {"DragonflyFlyRollLoopClip", &AudioLibrary::DragonflyFlyRollLoopClip},
    {"DragonflyDragAllBallsToHoleClip", &AudioLibrary::DragonflyDragAllBallsToHoleClip},
    {"DragonflyEndLevelClip", &AudioLibrary::DragonflyEndLevelClip},
    {"GapBonusScoreClip", &AudioLibrary::GapBonusScoreClip},
    {"FlowerAppearClip", &AudioLibrary::FlowerAppearClip},
    {"FlowerHitClip", &AudioLibrary::FlowerHitClip},
    {"FlowerScoreClip", &AudioLibrary::FlowerScoreClip},
    {"FrieflyDestoryClip", &AudioLibrary::FrieflyDestoryClip},
    {"FrieflyReleaseClip", &AudioLibrary::FrieflyReleaseClip},
    {"FlySnowFrozenClip", &AudioLibrary::FlySnowFrozenClip},
    {"FrozenBallBrokenClip", &AudioLibrary::FrozenBallBrokenClip},
    {"FireBallExplodeClip", &AudioLibrary::FireBallExplodeClip},
    {"StrikeClip", &AudioLibrary::StrikeClip},
    {"MineBallExplodeClip", &AudioLibrary::MineBallExplodeClip},
    {"GummyBallExplodeClip", &AudioLibrary::GummyBallExplodeClip},
    {"PearlBallExplodeClip", &AudioLibrary::PearlBallExplodeClip},
    {"RewersePowerupClip", &AudioLibrary::RewersePowerupClip},
    {"ShooterJumpClip", &AudioLibrary::ShooterJumpClip},
    {"ShooterLandingClip", &AudioLibrary::ShooterLandingClip},
    {"ShooterSwapBallsClip", &AudioLibrary::ShooterSwapBallsClip},
    {"SkullBallExplodeClip", &AudioLibrary::SkullBallExplodeClip},
    {"VaduvorHitClip", &AudioLibrary::VaduvorHitClip},
    {"VaduvorLoseClip", &AudioLibrary::VaduvorLoseClip},
    {"VaduvorWinkClip", &AudioLibrary::VaduvorWinkClip},
    {"VaduvorTPinClip", &AudioLibrary::VaduvorTPinClip},
    {"VaduvorTPoutClip", &AudioLibrary::VaduvorTPoutClip},
    {"LevelSucceedClip", &AudioLibrary::LevelSucceedClip},
    {"TimeEndLevelClip", &AudioLibrary::TimeEndLevelClip},
    {"ChestCardFlyClip", &AudioLibrary::ChestCardFlyClip},
    {"ChestCardTurnClip", &AudioLibrary::ChestCardTurnClip},
    {"ChestFlyClip", &AudioLibrary::ChestFlyClip},
    {"UiBuyBoosterClip", &AudioLibrary::UiBuyBoosterClip},
    {"UiClickClip", &AudioLibrary::UiClickClip},
    {"UiCloseClip", &AudioLibrary::UiCloseClip},
    {"UiGameplayStar1Clip", &AudioLibrary::UiGameplayStar1Clip},
    {"UiGameplayStar2Clip", &AudioLibrary::UiGameplayStar2Clip},
    {"UiGameplayStar3Clip", &AudioLibrary::UiGameplayStar3Clip},
    {"UiGoalCompleteClip", &AudioLibrary::UiGoalCompleteClip},
    {"UiLevelUnlockClip", &AudioLibrary::UiLevelUnlockClip},
    {"UiLifeFillClip", &AudioLibrary::UiLifeFillClip},
    {"UiPopupStar1Clip", &AudioLibrary::UiPopupStar1Clip},
    {"UiPopupStar2Clip", &AudioLibrary::UiPopupStar2Clip},
    {"UiPopupStar3Clip", &AudioLibrary::UiPopupStar3Clip},
    {"UiEpisodeUnlockCelebrationClip", &AudioLibrary::UiEpisodeUnlockCelebrationClip},
    {"UiEpisodeUnlockLandClip", &AudioLibrary::UiEpisodeUnlockLandClip},
    {"UiCoinCollectClip", &AudioLibrary::UiCoinCollectClip},
    {"UiCrownEgoDialog", &AudioLibrary::UiCrownEgoDialog},
    {"UiCrownInfoDialogFill", &AudioLibrary::UiCrownInfoDialogFill},
    {"UiCrownInfoDialogParticle", &AudioLibrary::UiCrownInfoDialogParticle},
    {"SpecialItemPlace", &AudioLibrary::SpecialItemPlace},
    {"DailyBonusCardFly", &AudioLibrary::DailyBonusCardFly},
    {"DailyBonusCardTurn", &AudioLibrary::DailyBonusCardTurn},
    {"DailyBonusCardLand", &AudioLibrary::DailyBonusCardLand},
    {"UiLifeCollectClip", &AudioLibrary::UiLifeCollectClip},
    {"LevelWinCoinReward", &AudioLibrary::LevelWinCoinReward},
    {"ChestCardCountIncrease", &AudioLibrary::ChestCardCountIncrease},
    {"StingerBoosterUnlockedClip", &AudioLibrary::StingerBoosterUnlockedClip},
    {"StingerEndGameOfferIntroClip", &AudioLibrary::StingerEndGameOfferIntroClip},
    {"StingerEndGameOfferAcceptedClip", &AudioLibrary::StingerEndGameOfferAcceptedClip},
    {"StingerLevelCompleteClip", &AudioLibrary::StingerLevelCompleteClip},
    {"StingerLevelFailedClip", &AudioLibrary::StingerLevelFailedClip},
    {"StingerCelebrationClip", &AudioLibrary::StingerCelebrationClip},
    {"StingerLogoClip", &AudioLibrary::StingerLogoClip},
    {"LeagueClaimSuccessClip", &AudioLibrary::LeagueClaimSuccessClip},
    {"LeagueGoldCollectClip", &AudioLibrary::LeagueGoldCollectClip},
    {"TournamentStarApppearClip", &AudioLibrary::TournamentStarApppearClip},
    {"TournamentStarMoveCenterClip", &AudioLibrary::TournamentStarMoveCenterClip},
    {"TournamentStarMoveCupClip", &AudioLibrary::TournamentStarMoveCupClip},
    {"TournamentStarHitCupClip", &AudioLibrary::TournamentStarHitCupClip},
    {"CollectHitClip", &AudioLibrary::CollectHitClip},
    {"LifeChallengeHearthLandingClip", &AudioLibrary::LifeChallengeHearthLandingClip},
    {"WheelSpinWonClip", &AudioLibrary::WheelSpinWonClip},
    {"LeagueUnlockClip", &AudioLibrary::LeagueUnlockClip},
    {"LeagueLevelCompleteClip", &AudioLibrary::LeagueLevelCompleteClip},
};

// How many numbered clips an empty list receives; each list needs resources with the suffixes 1 to
// 3.
constexpr int kListDefaults = 3;

}  // namespace

// There is no library to give before the first Awake, after ResetStatics, or once the registered
// one has been through OnDestroy, so callers must allow for null.
AudioLibrary* AudioLibrary::Instance() { return s_instance.get(); }

// Only the registration is dropped here; the clip fields are not touched. Another Awake is needed
// before Instance gives a library again.
void AudioLibrary::ResetStatics() { s_instance = nullptr; }

// The latest library to awake takes over without a check for an earlier one.
void AudioLibrary::Awake() { s_instance = this; }

// If A awakes, then B, and A is destroyed afterwards, the registered library is B and stays;
// destroying B then clears it. Clearing without the comparison would leave the game without a
// library in the first case.
void AudioLibrary::OnDestroy() {
    // An older library going away leaves the newer one in place.
    if (s_instance.identity() == this) s_instance = nullptr;
}

// Can be called again: fields that hold a clip are skipped, and those still empty are tried once
// more.
void AudioLibrary::AssignDefaultClips() {
    for (const FieldEntry& e : kFields) {
        // Must be a reference, so that the assignment below reaches the member and not a local
        // copy.
        engine::AudioClipPtr& clip = this->*e.field;
        // For the row "UiClickClip" the path is kDefaultFolder directly followed by that name, so
        // any separator has to be part of the folder constant.
        if (!clip) clip = engine::AudioClip::Load(std::string(kDefaultFolder) + e.name);
    }
    auto fillList = [](std::vector<engine::AudioClipPtr>& list, const char* name) {
        // A list with even one entry counts as assigned and is not topped up to three. This also
        // keeps a second call from appending the defaults again.
        if (!list.empty()) return;
        for (int i = 1; i <= kListDefaults; ++i)
            list.push_back(engine::AudioClip::Load(std::string(kDefaultFolder) + name + std::to_string(i)));
    };
    // The names passed here are resource names without their number: this call loads
    // "ClassicExplodeClip1", "ClassicExplodeClip2" and "ClassicExplodeClip3", in that order.
    fillList(ClassicExplodeClip, "ClassicExplodeClip");
    fillList(StarChesCollect, "StarChesCollect");
}

// Searches the table from the top for an exact, case-sensitive match. The result points into this
// library, so writing through it replaces the clip, and it must not be used after the library is
// gone. A null result means the name is unknown, which includes the two list members; a known
// field without a clip still gives a pointer, to an empty clip.
engine::AudioClipPtr* AudioLibrary::FieldByName(const std::string& name) {
    for (const FieldEntry& e : kFields)
        if (name == e.name) return &(this->*e.field);
    return nullptr;
}

const std::vector<std::string>& AudioLibrary::ClipFieldNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing. Any name in it is accepted by FieldByName, since both
    // read the same rows.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const FieldEntry& e : kFields) out.emplace_back(e.name);
        return out;
    }();
    return names;
}

}  // namespace tamrik
