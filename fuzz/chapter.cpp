// The chapter file reader: every entry read on its own, and the checks a level is started
// with (its type, its star scores) for each entry that read, on any bytes.
#include "FuzzSupport.h"
#include "core/LogManager.h"
#include "engine/Resources.h"
#include "level/LevelFiles.h"
#include "level/WMetaData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietEngine();
    tamrik::LogManager::Enabled = false;
    tamrik::WMetaData::ResetStatics();
    engine::Resources::SetOverride(tamrik::LevelFiles::ChapterResource(1), fuzz::Text(data, size));
    const std::map<int, tamrik::LevelData> table = tamrik::WMetaData::DeserializeLevelsDataFromJSON(1);
    tamrik::WMetaData::SetAllLevelsData(&table);
    for (const auto& [level, entry] : table) {
        (void)tamrik::WMetaData::LevelDataProblem(level);
        tamrik::WMetaData::currentLevel = level;
        (void)tamrik::WMetaData::GetCurrentLevelType();
        (void)tamrik::WMetaData::IsHardLevel();
    }
    return 0;
}
