// The level maker's parameter form: the level's fields, colours, power-up and flower times,
// chapter entry (type, hard flag, star scores) and predefined balls shown from the level, each
// edit copied back into it, and the designers' checks run on every refresh.
#pragma once

#include <string>
#include <vector>

namespace tamrik {

class LevelMakerScene;

class MakerParameterForm {
public:
    explicit MakerParameterForm(LevelMakerScene& scene) : m_scene(scene) {}
    MakerParameterForm(const MakerParameterForm&) = delete;
    MakerParameterForm& operator=(const MakerParameterForm&) = delete;

    bool isRefreshing = false;
    // The error lines of the last refresh's level checks.
    std::vector<std::string> lastCheckLines;

    void RefreshLevelFields();
    void RefreshChecks();
    bool OnParameterEndEdit(const std::string& handler);
    void OnLevelDifficultyValueChange();
    void OnBallTypeToggleValueChanged();
    void OnBallCreateRandomFactorEndEdit();
    void OnFreezeAveragePercentsEndEdit();
    void OnPowerBallEndEdit(const std::string& key);
    void OnFlowerAppearanceEndEdit();
    void OnPredefinendBalls(const std::string& field);
    void OnLevelTypeChanged();
    void OnHardLevelToggleValueChanged();
    void OnScoreStarEndEdit();

private:
    LevelMakerScene& m_scene;
};

}  // namespace tamrik
