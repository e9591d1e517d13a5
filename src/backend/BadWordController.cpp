/*
 * Chooses between two stored word lists and hands the JSON of the chosen one to BadWordFilter. The
 * built-in record is read first because its version is the mark that the downloaded file has to
 * beat. A missing, unreadable or rejected download falls back to the built-in list, and
 * currentVersion follows the list that was chosen.
 */
#include "backend/BadWordController.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "backend/BadWordFilter.h"
#include "backend/Command.h"
#include "backend/LengthPrefixed.h"
#include "core/LogManager.h"
#include "engine/Application.h"
#include "engine/Resources.h"

namespace tamrik {

void BadWordController::ResetStatics() {
    currentVersion = 20;
    downloadedFilePath.clear();
}

std::optional<BadWordController::Record> BadWordController::ReadRecord(const std::string& bytes) {
    pb::RemoteConfigData message;
    if (!LengthPrefixed::Read(bytes, message)) return std::nullopt;
    return Record{message.version(), message.jsondata()};
}

void BadWordController::Init() {
    LogManager::Debug(LogTags::BadWordController, "BadWordController Inited");
    downloadedFilePath = (std::filesystem::path(engine::Application::persistentDataPath()) / BadWordListFileName).string();
    BadWordFilter& filter = BadWordFilter::GetFilter();

    std::optional<Record> chosen;
    if (auto bytes = engine::Resources::TryLoadText(BadWordListResource); bytes && !bytes->empty()) {
        chosen = ReadRecord(*bytes);
        if (chosen) currentVersion = chosen->version;
        else LogManager::Error(LogTags::BadWordController, "The built-in bad word list cannot be read");
    }

    std::optional<Record> downloaded;
    std::error_code ec;
    // With an error code passed in, exists() does not throw; a path that cannot be examined counts
    // as no file.
    if (!std::filesystem::exists(downloadedFilePath, ec)) {
        LogManager::Debug(LogTags::BadWordController, "There is no downloaded bad word list!");
    } else {
        const auto size = std::filesystem::file_size(downloadedFilePath, ec);
        std::ifstream in(downloadedFilePath, std::ios::binary);
        if (ec || size > kMaxFileBytes || !in) {
            LogManager::Error(LogTags::BadWordController, "The downloaded bad word list cannot be read: {0}",
                              ec ? ec.message() : (in ? "file too large" : "cannot open"));
        } else {
            std::ostringstream text;
            text << in.rdbuf();
            downloaded = ReadRecord(text.str());
            if (!downloaded)
                LogManager::Error(LogTags::BadWordController, "The downloaded bad word list is not a word-list record");
        }
    }

    bool loaded = false;
    // The version must be strictly greater: with 21 built in, a downloaded 21 is ignored. If the
    // built-in record was unreadable, the comparison uses the value currentVersion already had.
    // LoadData comes last in the condition, so it runs only for a newer list, and version and
    // record change only once it has succeeded.
    if (downloaded && downloaded->version > currentVersion && filter.LoadData(downloaded->jsonData)) {
        currentVersion = downloaded->version;
        chosen = std::move(downloaded);
        loaded = true;
    }
    LogManager::Debug(LogTags::BadWordController, "Current version is:{0}", currentVersion);
    if (!loaded && chosen) loaded = filter.LoadData(chosen->jsonData);
    if (!loaded) LogManager::Error(LogTags::BadWordController, "No bad word list could be loaded");
}

}  // namespace tamrik
