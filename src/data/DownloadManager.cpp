/*
 * Keeps a map of requested downloads by purpose and works out where each one's file would lie,
 * without transferring anything. The first Instance() call builds the manager, and its constructor
 * sets the folder that the static path methods share, so that call must come before any path is
 * asked for. StartOrResumeDownload fills the map and AbortAll empties it, while ShowProgress
 * reports completion without looking at it.
 */
#include "data/DownloadManager.h"

#include <filesystem>

#include "core/LogManager.h"
#include "engine/Application.h"

namespace tamrik {

namespace {
std::unique_ptr<DownloadManager> g_instance;
std::string g_folder;
}  // namespace

DownloadManager& DownloadManager::Instance() {
    if (!g_instance) g_instance.reset(new DownloadManager());
    return *g_instance;
}

// Destroys the registry with its manager, so a reference taken from Instance() earlier must not be
// used afterwards.
void DownloadManager::ResetStatics() {
    g_instance.reset();
    g_folder.clear();
}

const std::string& DownloadManager::DownloadsFolder() { return g_folder; }

DownloadManager::DownloadManager() {
    g_folder = engine::Application::persistentDataPath() + "/KtDownloads";
    std::error_code ec;
    std::filesystem::create_directories(g_folder, ec);
    // A folder that cannot be made is logged and the manager still works, since registering needs
    // no disk.
    if (ec) LogManager::Error(LogTags::DownloadManager, "Could not create the download folder {0}: {1}", g_folder, ec.message());
}

bool DownloadManager::StartOrResumeDownload(const std::string& purpose, const std::string& url, const std::string& version) {
    auto it = m_downloads.find(purpose);
    if (it == m_downloads.end()) {
        m_downloads[purpose] = DownloadInProgresData{{url, version, purpose}};
        AnnounceDownload(purpose, url, version);
    } else if (it->second.UrlAndVersion.Version == version) {
        // The same version leaves the entry as it is, even when the URL differs.
        LogManager::Debug(LogTags::DownloadManager, "Download already in progress for purpose '{0}'", purpose);
    } else {
        LogManager::Debug(LogTags::DownloadManager, "Download in progress for purpose '{0}' will be cancelled due to new version download.",
                          purpose);
        // A new version overwrites the entry in place, so a purpose has one entry at most.
        it->second.UrlAndVersion.Url = url;
        it->second.UrlAndVersion.Version = version;
    }
    return true;
}

void DownloadManager::AnnounceDownload(const std::string& purpose, const std::string&, const std::string&) {
    LogManager::Debug(LogTags::DownloadManager, "Will download for purpose '{0}'", purpose);
}

bool DownloadManager::HasDownloaded(const std::string&) const { return false; }

std::string DownloadManager::SafeFileName(const std::string& purpose) {
    // Letters, digits, "-", "_" and inner dots pass; everything else (separators, a leading
    // dot, control characters) becomes %XX, so "../x" and "/x" stay inside the folder.
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(purpose.size());
    for (size_t i = 0; i < purpose.size(); ++i) {
        // Unsigned, because a byte from 0x80 up could be negative as a plain char and would index
        // outside the hex digits.
        unsigned char c = static_cast<unsigned char>(purpose[i]);
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                     (c == '.' && i > 0);
        if (plain) {
            out += char(c);
        } else {
            // High half first: "a/b" becomes "a%2Fb", as "/" is 0x2F. "%" itself becomes "%25", so
            // a purpose that literally holds "%2F" gets a different name.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    // An empty name would make the path the folder itself.
    if (out.empty()) out = "%00";
    return out;
}

std::string DownloadManager::GetPath(const std::string& purpose) const { return g_folder + "/" + SafeFileName(purpose); }

std::string DownloadManager::PathForDownload(const DownloadMetaData& data, bool temporary) {
    return g_folder + "/" + SafeFileName(data.Purpose) + (temporary ? ".temp" : "");
}

void DownloadManager::DeleteFile(const std::string& purpose) {
    // Nothing is ever stored for a purpose, so there is nothing to delete.
    (void)m_downloads.count(purpose);
}

void DownloadManager::AbortAll(const std::string* prefix) {
    // The keys are copied first, because erasing during the walk would invalidate its iterator.
    std::vector<std::string> purposes;
    for (auto& kv : m_downloads) purposes.push_back(kv.first);
    // A purpose shorter than the prefix does not match, and an empty prefix matches them all.
    for (auto& p : purposes)
        if (!prefix || p.compare(0, prefix->size(), *prefix) == 0) m_downloads.erase(p);
}

engine::Routine DownloadManager::ShowProgress(std::function<void(int, int)> progressCallback, std::function<void(bool)> onComplete,
                                              std::shared_ptr<const std::vector<std::string>> purposes) {
    if (!purposes) {
        if (progressCallback) progressCallback(1, 1);
        if (onComplete) onComplete(false);
        co_return;
    }
    // An empty list waits for no frame. The shared pointer, held by value, keeps the list alive
    // between frames.
    for (size_t i = 0; i < purposes->size(); ++i) co_yield engine::WaitNextFrame();
    // Nothing is downloaded in this build, so there is nothing left to wait for: the answer is
    // (0, 0) and done, whatever the purposes.
    if (progressCallback) progressCallback(0, 0);
    if (onComplete) onComplete(true);
}

}  // namespace tamrik
