// The level file reader: parse, the playability check, the mending of values out of range,
// the speed-up defaults and the writer, on any bytes.
#include "FuzzSupport.h"
#include "core/LogManager.h"
#include "engine/Resources.h"
#include "level/LevelFiles.h"
#include "level/WLevel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietEngine();
    tamrik::LogManager::Enabled = false;
    const int level = 6;
    engine::Resources::SetOverride(tamrik::LevelFiles::LevelResource(level), fuzz::Text(data, size));
    if (std::optional<tamrik::WLevel> loaded = tamrik::WLevel::LoadLevel(level)) {
        tamrik::WLevel::FixSpeedUpParams(*loaded);
        (void)loaded->ToJson().dump();
    }
    return 0;
}
