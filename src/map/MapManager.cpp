#include "map/MapManager.h"

#include <memory>

#include "app/ApplicationContext.h"
#include "app/SceneManager.h"
#include "core/LogManager.h"
#include "data/LevelHelper.h"
#include "level/WMetaData.h"

namespace tamrik {

void MapManager::OpenSelectedLevel(int level, bool replay, const std::string& source, std::function<void()> onComplete) {
    WMetaData::currentLevel = level;
    WMetaData::levelProgressType = source == "league" ? LevelProgressType::League : LevelProgressType::Default;
    LogManager::Debug(LogTags::MAP, "MapManager > Open Selected Level:{0} IsReplay:{1} OpenFrom:{2}", level, replay, source);
    auto context = std::make_shared<ApplicationContext>();
    context->Set(ApplicationContextKeys::LoadedLevel, level);
    if (replay) context->Set(ApplicationContextKeys::ReplayRequested, true);
    context->Set(ApplicationContextKeys::LoaderSceneSource, source);
    WMetaData::LevelStartType = source;
    if (LevelHelper::Instance().GetMaxReachedCoreLevel() > 5)
        context->Set(ApplicationContextKeys::SceneLoadingHintType, static_cast<int>(HintType::PreLevel));
    SceneManager::LoadLevel(SceneName::GamePlay, context, std::move(onComplete));
}

}  // namespace tamrik
