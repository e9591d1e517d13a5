/*
 * Takes a friend's picture from its address to a round sprite, with the steps linked by files on
 * disk and by callbacks. DownloadUserImage answers at once if a circle file exists, cuts a picture
 * that is already downloaded, or starts a download that ends in SaveCircularImage. That call
 * queues the request, and WorkOff writes the circle file and reports the id with the result.
 * OnDownloadComplete of the processor takes such a report and loads the file into the sprite
 * cache. One key, "FB_" plus the id, names the download, the circle file, the sprite and the task.
 * The shared lists and maps have no lock, so calls must not overlap between threads.
 */
#include "app/FacebookCircularImages.h"

#include <algorithm>
#include <filesystem>

#include "backend/FacebookExecutor.h"
#include "core/BuildSettings.h"
#include "core/LogManager.h"
#include "data/DownloadManager.h"
#include "data/UserIdHelper.h"
#include "engine/Application.h"
#include "engine/render/Texture.h"

namespace tamrik {

namespace fs = std::filesystem;

namespace {
// Built on first use, so it does not depend on the order in which static objects of other source
// files are initialised.
std::map<std::string, engine::SpritePtr>& userImages() {
    static std::map<std::string, engine::SpritePtr> m;
    return m;
}
// Holds a pointer and not the manager itself, so that ResetStatics can destroy it and the next
// Instance call can build a new one.
std::unique_ptr<FBImagesManager>& managerSlot() {
    static std::unique_ptr<FBImagesManager> s;
    return s;
}
std::string Join(const std::string& folder, const std::string& name) { return (fs::path(folder) / name).string(); }
// The error_code form makes a missing or unreadable path simply false instead of an exception; a
// directory is false too.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}
// Deletes plain files directly in the folder. The folder itself and its subfolders stay, and a
// file that can't be deleted is skipped.
void RemoveFilesIn(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec)) fs::remove(entry.path(), ec);
}
}  // namespace

// ---- FacebookImageUtils ----

std::string FacebookImageUtils::CircularImagesFolder() { return Join(engine::Application::persistentDataPath(), "FacebookImages/"); }

std::string FacebookImageUtils::TempCircularImagesFolder() {
    return Join(engine::Application::persistentDataPath(), "TempFacebookImages/");
}

std::vector<FacebookImageUtils::Pending>& FacebookImageUtils::pending() {
    static std::vector<Pending> list;
    return list;
}

// The flag has to go back to false with the list: left true, SaveCircularImage would queue
// requests and never work them off. The callbacks of the dropped requests are not called.
void FacebookImageUtils::ResetStatics() {
    pending().clear();
    processing = false;
}

bool FacebookImageUtils::IsImageProcessed(const std::string& purpose) {
    return FileExists(Join(CircularImagesFolder(), purpose)) || FileExists(Join(TempCircularImagesFolder(), purpose));
}

// The lasting folder wins when both hold the picture.
std::optional<std::string> FacebookImageUtils::GetCircularImagePath(const std::string& purpose) {
    if (std::string p = Join(CircularImagesFolder(), purpose); FileExists(p)) return p;
    if (std::string p = Join(TempCircularImagesFolder(), purpose); FileExists(p)) return p;
    return std::nullopt;
}

// Only the files go; sprites already in FacebookImageCache stay until ClearCache.
void FacebookImageUtils::ClearFacebookImages() { RemoveFilesIn(CircularImagesFolder()); }
void FacebookImageUtils::ClearTemporaryImages() { RemoveFilesIn(TempCircularImagesFolder()); }

// Needs a picture with at least one pixel, because the scale divides by the shorter side; WorkOff
// turns empty pictures away first.
engine::Bitmap FacebookImageUtils::CutCircle(const engine::Bitmap& downloaded) {
    engine::Bitmap opaque = downloaded;
    // The top byte is the alpha, so each source pixel becomes opaque and only the circle decides
    // what is transparent.
    for (int y = 0; y < opaque.height(); ++y)
        for (int x = 0; x < opaque.width(); ++x) opaque.at(x, y) |= 0xFF000000u;
    const int w = opaque.width(), h = opaque.height();
    const float m = float(std::min(w, h));
    // A 200 by 150 picture becomes 133 by 100, the fraction being cut off. The shorter side is
    // divided by itself, so it comes out as exactly 100 and the window below fits.
    const int W = std::max(1, int(float(w) / m * kSize)), H = std::max(1, int(float(h) / m * kSize));
    const engine::Bitmap resized = (W == w && H == h) ? opaque : opaque.Resized(W, H);
    // For 133 by 100 the middle is (66, 50), so the window covers columns 16 to 115 and rows 0 to
    // 99.
    const int cx = int(W * 0.5f), cy = int(H * 0.5f);
    engine::Bitmap out(kSize, kSize);
    for (int y = cy - 50; y < cy + 50; ++y)
        for (int x = cx - 50; x < cx + 50; ++x) {
            const int dx = x - cx, dy = y - cy;
            // The comparison is strict: an offset of (-50, 0) gives 2500 and is outside, (49, 0)
            // gives 2401 and is inside. Adding 50 maps offsets from -50 to 49 onto output pixels 0
            // to 99.
            out.at(x - cx + 50, y - cy + 50) = dx * dx + dy * dy < 2500 ? resized.Get(x, y) : 0x00FFFFFFu;
        }
    return out;
}

void FacebookImageUtils::SaveCircularImage(const std::string& facebookId, OnComplete onComplete, bool isTempImage) {
    // The id becomes part of a file name, so it is checked before any path is built from it.
    if (!FBWrapper::IsValidSocialId(facebookId)) {
        LogManager::Error(LogTags::FacebookImageUtils, "A picture was asked for an id that is not a social-network id; refused.");
        if (onComplete) onComplete(facebookId, false);
        return;
    }
    std::error_code ec;
    fs::create_directories(CircularImagesFolder(), ec);
    fs::create_directories(TempCircularImagesFolder(), ec);
    auto& list = pending();
    // One entry per id: the request already waiting keeps its callback and its choice of folder.
    for (const Pending& p : list)
        if (p.FacebookId == facebookId) return;
    // Other ids enter at the front and so leave in the order they were asked for: A then B gives
    // [B, A], with A next. The own picture then gives [B, A, own] and overtakes both.
    const auto& own = UserIdHelper::Instance().FacebookId();
    // The list is worked off from its end: the own picture goes there to be cut first.
    if (own && *own == facebookId) list.push_back(Pending{facebookId, std::move(onComplete), isTempImage});
    else list.insert(list.begin(), Pending{facebookId, std::move(onComplete), isTempImage});
    // A callback run by WorkOff may ask for another picture. That inner call only queues, and the
    // loop already running picks the request up, so WorkOff never nests.
    if (processing) return;
    processing = true;
    WorkOff();
    processing = false;
}

void FacebookImageUtils::WorkOff() {
    auto& list = pending();
    while (!list.empty()) {
        // Moved out and removed before any work, because a callback may add to the list and
        // invalidate references into it.
        Pending request = std::move(list.back());
        list.pop_back();
        bool ok = false;
        try {
            const std::string purpose = DownloadPurposes::GetPurposeFbId(request.FacebookId);
            const std::string file = DownloadManager::Instance().GetPath(purpose);
            // A missing download is no exception: ok stays false and the callback reports the
            // failure without a log line.
            if (!file.empty() && FileExists(file)) {
                std::optional<engine::Bitmap> picture = engine::Bitmap::LoadFile(file);
                if (!picture || picture->empty()) throw std::runtime_error("the downloaded picture does not decode");
                const engine::Bitmap circle = CutCircle(*picture);
                const std::string folder = request.IsTempImage ? TempCircularImagesFolder() : CircularImagesFolder();
                // The circle is saved under the download's name without its extension. That name
                // has to equal the purpose, since IsImageProcessed and GetCircularImagePath look
                // for exactly that.
                if (!circle.SavePNG(Join(folder, fs::path(file).stem().string())))
                    throw std::runtime_error("the circular picture could not be written");
                // Deleted only after the circle is written, so a failed decode or write leaves the
                // download in place.
                DownloadManager::Instance().DeleteFile(purpose);
                ok = true;
            }
        } catch (const std::exception& e) {
            // This request fails on its own; its caller still hears of it and the rest go on.
            LogManager::Error(LogTags::FacebookImageUtils, "Can not process image: {0}", e.what());
        }
        if (request.onComplete) request.onComplete(request.FacebookId, ok);
    }
}

// ---- FacebookImageCache ----

engine::SpritePtr FacebookImageCache::GetUserImage(const std::string& purpose) {
    // Null means no sprite is kept yet; the lookup adds no entry.
    auto it = userImages().find(purpose);
    return it == userImages().end() ? nullptr : it->second;
}

void FacebookImageCache::AddUserImage(const std::string& purpose, engine::SpritePtr sprite) {
    userImages()[purpose] = std::move(sprite);
}

void FacebookImageCache::ClearCache() { userImages().clear(); }

// ---- FBImagesManager ----

FBImagesManager& FBImagesManager::Instance() {
    if (!managerSlot()) managerSlot() = std::make_unique<FBImagesManager>();
    return *managerSlot();
}

void FBImagesManager::ResetStatics() {
    // The tasks are stopped before the manager is destroyed, because their completion callbacks
    // hold a pointer to it.
    if (managerSlot())
        for (auto& [purpose, task] : managerSlot()->m_downloadTasks) task.Stop();
    managerSlot().reset();
}

// An empty result makes StartDownload report failure without trying. With id 123 the address is
// the endpoint followed by "123/picture?type=large".
std::optional<std::string> FBImagesManager::PictureAddress(const std::string& facebookId) {
    const std::string endpoint = BuildSettings::GetString("graph_endpoint");
    if (endpoint.empty()) return std::nullopt;
    // Searching backwards from position 0 can match only at the start, which makes these prefix
    // tests.
    const bool https = endpoint.rfind("https://", 0) == 0;
    const bool loopback = endpoint.rfind("http://127.0.0.1", 0) == 0 || endpoint.rfind("http://localhost", 0) == 0;
    if (!https && !loopback) {
        LogManager::Error(LogTags::FBImagesManager, "The graph endpoint is not HTTPS; friend pictures are not downloaded.");
        return std::nullopt;
    }
    return endpoint + facebookId + "/picture?type=large";
}

void FBImagesManager::DownloadUserImage(const std::string& facebookId, std::optional<std::string> path,
                                        FacebookImageUtils::OnComplete onComplete, bool useProcessed, bool isTempImage) {
    const std::string purpose = DownloadPurposes::GetPurposeFbId(facebookId);
    if (!FBWrapper::IsValidSocialId(facebookId)) {
        LogManager::Error(LogTags::FBImagesManager, "A picture was asked for an id that is not a social-network id; refused.");
        if (onComplete) onComplete(facebookId, false);
        return;
    }
    // A circle in either folder is enough, whatever isTempImage says. Passing useProcessed as
    // false skips this shortcut and has the picture cut again.
    if (useProcessed && FacebookImageUtils::IsImageProcessed(purpose)) {
        if (onComplete) onComplete(facebookId, true);
        return;
    }
    // Shared, because the completion callback and its retries need the same request, with its
    // retry count, after this call has returned.
    auto request = std::make_shared<ImageDownloadRequest>();
    request->FacebookId = facebookId;
    request->Path = std::move(path);
    request->OnComplete = std::move(onComplete);
    request->IsTempImage = isTempImage;
    request->DownloadPurpose = purpose;
    // The picture is already on disk, so only the cut is left to do.
    if (DownloadManager::Instance().HasDownloaded(purpose)) {
        FacebookImageUtils::SaveCircularImage(facebookId, request->OnComplete, isTempImage);
        return;
    }
    StartDownload(request);
}

void FBImagesManager::StartDownload(std::shared_ptr<ImageDownloadRequest> request) {
    // A path given by the caller takes the place of the graph address and does not go through the
    // endpoint check.
    std::optional<std::string> address = request->Path ? request->Path : PictureAddress(request->FacebookId);
    if (!address) {
        if (request->OnComplete) request->OnComplete(request->FacebookId, false);
        return;
    }
    DownloadManager::Instance().StartOrResumeDownload(request->DownloadPurpose, *address, *address);
    m_downloadTasks.erase(request->DownloadPurpose);
    // A finished download is not yet reported to the caller: SaveCircularImage does that after the
    // cut, with the result of the cut.
    auto onComplete = [this, request](bool success) {
        if (success) {
            FacebookImageUtils::SaveCircularImage(request->FacebookId, request->OnComplete, request->IsTempImage);
        } else if (request->RetryCount < 2) {
            // The count goes from 0 to 1 to 2 on the first two failures, each followed by a new
            // attempt; the third failure is reported.
            ++request->RetryCount;
            StartDownload(request);
        } else if (request->OnComplete) {
            request->OnComplete(request->FacebookId, false);
        }
    };
    auto purposes = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{request->DownloadPurpose});
    // Keeping the task under its purpose is what lets AbortDownloads and ResetStatics stop it.
    m_downloadTasks.insert_or_assign(request->DownloadPurpose,
                                     Task(DownloadManager::Instance().ShowProgress(nullptr, onComplete, purposes), true, LifeTime::App));
}

void FBImagesManager::AbortDownloads() {
    try {
        DownloadManager::Instance().AbortAll(nullptr);
        for (auto& [purpose, task] : m_downloadTasks) task.Stop();
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::FBImagesManager, "Unexpected error: {0}", e.what());
    }
    // Outside the try block, so the map is emptied even when the abort throws.
    m_downloadTasks.clear();
}

// Gives the path of the raw download, not of the circle; once a cut succeeds, that file has been
// deleted.
std::string FBImagesManager::GetDownloadedFacebookImage(const std::string& facebookId) const {
    return DownloadManager::Instance().GetPath(DownloadPurposes::GetPurposeFbId(facebookId));
}

// ---- FacebookCircularImageProcessor ----

void FacebookCircularImageProcessor::OnDownloadComplete(const std::string& facebookId, bool) {
    // The flag argument is ignored: what counts is whether a sprite is in memory or a circle file
    // is on disk.
    try {
        const std::string purpose = DownloadPurposes::GetPurposeFbId(facebookId);
        engine::SpritePtr sprite = FacebookImageCache::GetUserImage(purpose);
        if (!sprite && FacebookImageUtils::IsImageProcessed(purpose)) {
            // The dereference relies on IsImageProcessed having just found a file in the same two
            // folders.
            const std::string path = *FacebookImageUtils::GetCircularImagePath(purpose);
            std::optional<engine::Bitmap> picture = engine::Bitmap::LoadFile(path);
            if (!picture) throw std::runtime_error("the circular picture does not decode");
            // The shortened id is used only in the texture and sprite names; the cache key keeps
            // the full id.
            const std::string shortId = facebookId.substr(0, 18);
            auto texture = engine::Texture::Create("DynamicFBTexture" + shortId, *picture);
            // The rectangle covers the whole 100 by 100 picture that CutCircle writes, with the
            // pivot in its middle.
            sprite = engine::Sprite::Create(texture, engine::Rect{0, 0, 100, 100}, {0.5f, 0.5f}, 100.0f);
            sprite->setName("DynamicFBSprite" + shortId);
            FacebookImageCache::AddUserImage(purpose, sprite);
        }
        // The sprite is null when neither memory nor disk has the picture, so the receiver must
        // check it. An exception thrown by the receiver lands in the handler below and calls
        // OnFail as well.
        if (OnSuccess) OnSuccess(sprite, facebookId);
    } catch (const std::exception& e) {
        if (OnFail) OnFail();
        LogManager::Error(LogTags::AvatarAnimation, "Error loading user image | id:{0} Error:{1}", facebookId, e.what());
    }
    // Runs after success and after a handled failure alike.
    if (OnComplete) OnComplete();
}

}  // namespace tamrik
