// The text table reader through the language start-up (a table that cannot be read falls back
// to English), and the look-ups, on any bytes.
#include "FuzzSupport.h"
#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "engine/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietEngine();
    tamrik::LogManager::Enabled = false;
    engine::Resources::SetOverride(tamrik::WLocalization::ResourcePath("EN"), fuzz::Text(data, size));
    tamrik::WLocalization::InitLanguage();
    for (const auto& [key, value] : tamrik::WLocalization::texts()) {
        (void)tamrik::WLocalization::Get(key, true);
        (void)tamrik::WLocalization::GetWithCaps(key);
        break;
    }
    return 0;
}
