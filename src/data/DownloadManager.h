// Registry of downloads by purpose (a text key such as one profile picture), each with its
// URL and version, under "<data folder>/KtDownloads". This build transfers nothing: no
// purpose ever has its file, and a progress routine says so.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/Entity.h"
#include "engine/Routine.h"
#include "engine/StaticState.h"

namespace tamrik {

struct DownloadInProgresData {
    struct UrlAndVersionData {
        std::string Url;
        std::string Version;
        std::string Purpose;
    };
    UrlAndVersionData UrlAndVersion;
};

// One download's record (no table stores it).
struct DownloadMetaData : Entity {
    std::string ContentUrl;
    int32_t DownloadSize = 0;
    std::string Version;
    std::string Purpose;
    int32_t Status = 0;
    int32_t DownloadedSize = 0;
    std::string LastUpdate;

    DownloadMetaData() = default;
    DownloadMetaData(std::optional<int32_t> id, std::string contentUrl, int32_t downloadSize, std::string version, std::string purpose,
                     int32_t status, int32_t downloadedSize, std::string lastUpdate)
        : ContentUrl(std::move(contentUrl)), DownloadSize(downloadSize), Version(std::move(version)), Purpose(std::move(purpose)),
          Status(status), DownloadedSize(downloadedSize), LastUpdate(std::move(lastUpdate)) {
        Id = id;
    }
};

class DownloadManager {
public:
    static DownloadManager& Instance();
    static void ResetStatics();
    static const std::string& DownloadsFolder();

    // Registers (or re-registers under a new version) the purpose's download; true once the
    // purpose is registered.
    bool StartOrResumeDownload(const std::string& purpose, const std::string& url, const std::string& version);
    bool HasDownloaded(const std::string& purpose) const;
    // Where the purpose's file lives. The purpose becomes one file name inside the download
    // folder: characters that could leave the folder are escaped.
    std::string GetPath(const std::string& purpose) const;
    static std::string PathForDownload(const DownloadMetaData& data, bool temporary);
    void DeleteFile(const std::string& purpose);
    // Removes every purpose starting with prefix, or all of them for a null prefix.
    void AbortAll(const std::string* prefix);
    // A routine stepped once per frame: waits one frame per purpose, then reports the
    // purposes already downloaded and the total, and completion true only when every one is
    // there. Without purposes it reports (1, 1) and false at once.
    engine::Routine ShowProgress(std::function<void(int, int)> progressCallback, std::function<void(bool)> onComplete,
                                 std::shared_ptr<const std::vector<std::string>> purposes);

    const std::map<std::string, DownloadInProgresData>& DownloadsInProgress() const { return m_downloads; }

private:
    DownloadManager();
    void AnnounceDownload(const std::string& purpose, const std::string& url, const std::string& version);
    static std::string SafeFileName(const std::string& purpose);

    std::map<std::string, DownloadInProgresData> m_downloads;
};

TAMRIK_RESET_STATICS(DownloadManager);

}  // namespace tamrik
