// The clips of a scene's sounds, one field per sound (two of them lists). A scene that plays
// sounds has one; the audio manager looks every tag's clip up in it. The library only refers
// to its clips: their data belongs to the clip cache.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"
#include "engine/StaticState.h"

namespace tamrik {

class AudioLibrary : public engine::Component {
public:
    // The library of the scene: set when a library is created, cleared when it is destroyed.
    static AudioLibrary* Instance();
    static void ResetStatics();

    // Fills every empty field with the clip of the same name under "FX/Sounds/Library/" (a
    // sound made by code when no file is there): three explosions and three chest sounds in
    // the two lists. Scene builders call it where the clips are not set one by one.
    void AssignDefaultClips();

    // The clip field of that name (lists excluded), or null for no such field; for tools and
    // tests that walk the library.
    engine::AudioClipPtr* FieldByName(const std::string& name);
    static const std::vector<std::string>& ClipFieldNames();

    void Awake() override;
    void OnDestroy() override;

    engine::AudioClipPtr BallReleaseClip;
    engine::AudioClipPtr BallRoolInStopClip;
    engine::AudioClipPtr BallRollInClip;
    engine::AudioClipPtr BallHitPathClip;
    engine::AudioClipPtr BallInPathClip;
    engine::AudioClipPtr BoosterZorbelBallExplodeClip;
    engine::AudioClipPtr BoosterZorbelFireExplodeClip;
    engine::AudioClipPtr BoosterTwisterClip;
    engine::AudioClipPtr BoosterStarBombExplodeClip;
    engine::AudioClipPtr BoosterStarRocketExplodeClip;
    engine::AudioClipPtr Combo1Clip;
    engine::AudioClipPtr Combo2Clip;
    engine::AudioClipPtr Combo3Clip;
    engine::AudioClipPtr Combo4Clip;
    engine::AudioClipPtr ColorBombExplodeClip;
    engine::AudioClipPtr CakraExplodeClip;
    engine::AudioClipPtr CakraChargedClip;
    engine::AudioClipPtr CakraBallObtainClip;
    engine::AudioClipPtr DragonflyDetachClip;
    engine::AudioClipPtr DragonflyReleaseClip;
    engine::AudioClipPtr DragonflyFlyRollLoopClip;
    engine::AudioClipPtr DragonflyDragAllBallsToHoleClip;
    engine::AudioClipPtr DragonflyEndLevelClip;
    engine::AudioClipPtr GapBonusScoreClip;
    engine::AudioClipPtr FlowerAppearClip;
    engine::AudioClipPtr FlowerHitClip;
    engine::AudioClipPtr FlowerScoreClip;
    engine::AudioClipPtr FrieflyDestoryClip;
    engine::AudioClipPtr FrieflyReleaseClip;
    engine::AudioClipPtr FlySnowFrozenClip;
    engine::AudioClipPtr FrozenBallBrokenClip;
    engine::AudioClipPtr FireBallExplodeClip;
    engine::AudioClipPtr StrikeClip;
    engine::AudioClipPtr MineBallExplodeClip;
    engine::AudioClipPtr GummyBallExplodeClip;
    engine::AudioClipPtr PearlBallExplodeClip;
    engine::AudioClipPtr RewersePowerupClip;
    engine::AudioClipPtr ShooterJumpClip;
    engine::AudioClipPtr ShooterLandingClip;
    engine::AudioClipPtr ShooterSwapBallsClip;
    engine::AudioClipPtr SkullBallExplodeClip;
    engine::AudioClipPtr VaduvorHitClip;
    engine::AudioClipPtr VaduvorLoseClip;
    engine::AudioClipPtr VaduvorWinkClip;
    engine::AudioClipPtr VaduvorTPinClip;
    engine::AudioClipPtr VaduvorTPoutClip;
    engine::AudioClipPtr LevelSucceedClip;
    engine::AudioClipPtr TimeEndLevelClip;
    engine::AudioClipPtr ChestCardFlyClip;
    engine::AudioClipPtr ChestCardTurnClip;
    engine::AudioClipPtr ChestFlyClip;
    engine::AudioClipPtr UiBuyBoosterClip;
    engine::AudioClipPtr UiClickClip;
    engine::AudioClipPtr UiCloseClip;
    engine::AudioClipPtr UiGameplayStar1Clip;
    engine::AudioClipPtr UiGameplayStar2Clip;
    engine::AudioClipPtr UiGameplayStar3Clip;
    engine::AudioClipPtr UiGoalCompleteClip;
    engine::AudioClipPtr UiLevelUnlockClip;
    engine::AudioClipPtr UiLifeFillClip;
    engine::AudioClipPtr UiPopupStar1Clip;
    engine::AudioClipPtr UiPopupStar2Clip;
    engine::AudioClipPtr UiPopupStar3Clip;
    engine::AudioClipPtr UiEpisodeUnlockCelebrationClip;
    engine::AudioClipPtr UiEpisodeUnlockLandClip;
    engine::AudioClipPtr UiCoinCollectClip;
    engine::AudioClipPtr UiCrownEgoDialog;
    engine::AudioClipPtr UiCrownInfoDialogFill;
    engine::AudioClipPtr UiCrownInfoDialogParticle;
    engine::AudioClipPtr SpecialItemPlace;
    std::vector<engine::AudioClipPtr> ClassicExplodeClip;
    std::vector<engine::AudioClipPtr> StarChesCollect;
    engine::AudioClipPtr DailyBonusCardFly;
    engine::AudioClipPtr DailyBonusCardTurn;
    engine::AudioClipPtr DailyBonusCardLand;
    engine::AudioClipPtr UiLifeCollectClip;
    engine::AudioClipPtr LevelWinCoinReward;
    engine::AudioClipPtr ChestCardCountIncrease;
    engine::AudioClipPtr StingerBoosterUnlockedClip;
    engine::AudioClipPtr StingerEndGameOfferIntroClip;
    engine::AudioClipPtr StingerEndGameOfferAcceptedClip;
    engine::AudioClipPtr StingerLevelCompleteClip;
    engine::AudioClipPtr StingerLevelFailedClip;
    engine::AudioClipPtr StingerCelebrationClip;
    engine::AudioClipPtr StingerLogoClip;
    engine::AudioClipPtr LeagueClaimSuccessClip;
    engine::AudioClipPtr LeagueGoldCollectClip;
    engine::AudioClipPtr TournamentStarApppearClip;
    engine::AudioClipPtr TournamentStarMoveCenterClip;
    engine::AudioClipPtr TournamentStarMoveCupClip;
    engine::AudioClipPtr TournamentStarHitCupClip;
    engine::AudioClipPtr CollectHitClip;
    engine::AudioClipPtr LifeChallengeHearthLandingClip;
    engine::AudioClipPtr WheelSpinWonClip;
    engine::AudioClipPtr LeagueUnlockClip;
    engine::AudioClipPtr LeagueLevelCompleteClip;

    static constexpr const char* kDefaultFolder = "FX/Sounds/Library/";

private:
    static inline engine::Ref<AudioLibrary> s_instance;
};

TAMRIK_RESET_STATICS(AudioLibrary);

}  // namespace tamrik
