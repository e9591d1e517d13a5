// The decoration file reader (bridges and addons) and the look-up of a path's decorations,
// on any bytes.
#include "FuzzSupport.h"
#include "core/LogManager.h"
#include "engine/Resources.h"
#include "level/LevelFiles.h"
#include "level/WMetaData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietEngine();
    tamrik::LogManager::Enabled = false;
    engine::Resources::SetOverride(tamrik::LevelFiles::BridgesResource(1), fuzz::Text(data, size));
    if (auto list = tamrik::WMetaData::SharedAddonsData(1, true))
        for (int path = 0; path < 4; ++path) (void)list->FindPath(path);
    return 0;
}
