// The settings store's file as the game reads it at start (a damaged one is kept aside), the
// values read back and the file written again, on any bytes.
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/Application.h"
#include "engine/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietEngine();
    namespace fs = std::filesystem;
    const std::string dir = engine::Application::persistentDataPath();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
    {
        std::ofstream out(dir + "/settings-store.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    engine::SettingsStore::Reload();
    for (const std::string& key : engine::SettingsStore::Keys()) {
        (void)engine::SettingsStore::GetInt(key);
        (void)engine::SettingsStore::GetFloat(key);
        (void)engine::SettingsStore::GetString(key);
    }
    engine::SettingsStore::Save();
    return 0;
}
