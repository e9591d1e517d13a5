// The level's banners: the goal banner at a level's start, the won and lost banners, and the
// time-is-up and dragonfly banners that end a timed or dragonfly level. The scene's dialog
// manager owns one and opens its banners through it; the banner on show is this object's.
#pragma once

#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "level/LevelData.h"

namespace engine {
class GameObject;
}

namespace tamrik {

class DialogManager;
enum class SimpleBannerType : int;

class BannerDialogs {
public:
    explicit BannerDialogs(DialogManager& dialogs) : m_dialogs(dialogs) {}

    // Waits three frames, then the goal banner; the end action runs once it has gone.
    engine::Routine ShowGoalBanner(int level, std::function<void()> endAction);
    void ShowSimpleBanner(SimpleBannerType type, int level, std::function<void()> endAction);
    void ShowTimeIsUpDialog();
    void ShowDragonflyLevelCleared();
    // A banner is on show (the goal, won or lost strip) and not yet out of sight.
    bool BannerUp() const { return static_cast<bool>(m_banner); }

    // The goal banner's goal for the level in play, by its type.
    static std::string GoalText();
    // What a level of the type asks for, in words.
    static std::string GoalDescription(LevelType type);
    // Gives a banner its own picture behind its texts, which widens in landscape.
    static void WidenInLandscape(engine::GameObject* banner);

private:
    engine::Routine BannerShow(engine::Ref<engine::GameObject> banner);
    engine::Routine BannerHide(engine::Ref<engine::GameObject> banner, std::function<void()> endAction);
    void EndTimeIsUp(const std::string& record, const std::string& objectName, const std::string& itemName);

    DialogManager& m_dialogs;
    engine::Ref<engine::GameObject> m_banner;
};

}  // namespace tamrik
