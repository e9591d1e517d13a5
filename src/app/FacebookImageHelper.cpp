/*
 * Answers a picture request from the sprite map, then from the PNG on disk, and queues a fetch
 * when neither has it or a refresh is forced. The full file path is the key that ties these stages
 * together: it names the file, the map entry and the queued fetch. QueueRunner turns queue entries
 * into fetch routines, and OnTexture takes each answer, stores it in the map and on disk, and runs
 * the callback. The map is static, so helpers share it, while queue and fetch count belong to one
 * helper. PersistedFriendsHelper sends its requests through the same path with its own folder.
 */
#include "app/FacebookImageHelper.h"

#include <algorithm>
#include <filesystem>

#include "app/HelperLocator.h"
#include "backend/FacebookExecutor.h"
#include "core/LogManager.h"
#include "data/PlayerInfoManager.h"
#include "data/UserIdHelper.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/render/Texture.h"

namespace tamrik {

namespace fs = std::filesystem;

namespace {
// Gives a fetch's place back when the fetch routine is dropped, however it ends.
struct FetchSlot {
    // The parameter hides the member and is already moved from in the body, so the member must be
    // reached through this->.
    explicit FetchSlot(std::shared_ptr<int> count) : count(std::move(count)) { ++*this->count; }
    ~FetchSlot() { --*count; }
    std::shared_ptr<int> count;
};
}  // namespace

// Built on first use, which avoids any dependence on the initialisation order of statics.
std::map<std::string, engine::SpritePtr>& FacebookImageHelper::s_spriteCache() {
    static std::map<std::string, engine::SpritePtr> cache;
    return cache;
}

FacebookImageHelper::FacebookImageHelper() = default;

// Requests still waiting in the queue are dropped here without their callbacks being run.
void FacebookImageHelper::Init() {
    s_spriteCache().clear();
    m_fetchQueue.clear();
    // Fetches still running keep their own count; the new one starts at 0.
    m_running = std::make_shared<int>(0);
    m_queueRunnerActive = false;
    stopRequested = false;
    m_initialised = true;
}

// Joins the parts without adding separators, so the folder must bring its own slashes:
// "/friends/img/" and "123" give the data path followed by "/friends/img/123.png".
std::string FacebookImageHelper::PicturePath(const std::string& folder, const std::string& facebookId) {
    return engine::Application::persistentDataPath() + folder + facebookId + ".png";
}

// Width and height set the part of the texture that is shown, not a scale, so they must not exceed
// the picture's size.
engine::SpritePtr FacebookImageHelper::MakeSprite(const engine::Bitmap& picture, int width, int height,
                                                  const std::string& name) {
    auto texture = engine::Texture::Create(name, picture);
    return engine::Sprite::Create(texture, engine::Rect{0, 0, float(width), float(height)}, {0.5f, 0.5f}, 100.0f);
}

// With forceUpdate the callback can run twice: at once with the stored sprite, then again when the
// fetched one arrives. Equal requests are not merged, so two calls for an unknown id queue two
// fetches.
void FacebookImageHelper::SetFacebookImage(const std::string& facebookId, const std::string& folder,
                                           FacebookImageSetterCallback callback, bool forceUpdate) {
    try {
        // Checked before the id becomes part of a path. The callback is not run for a refused id.
        if (!FBWrapper::IsValidSocialId(facebookId)) {
            LogManager::Error(LogTags::FACEBOOK, "FacebookImageHelper > refused a picture for an id that is not a social-network id");
            return;
        }
        const std::string path = PicturePath(folder, facebookId);
        engine::SpritePtr sprite;
        auto& cache = s_spriteCache();
        if (auto it = cache.find(path); it != cache.end()) {
            sprite = it->second;
        } else {
            // With an error code, exists does not throw on a file system error but returns false,
            // and the request goes on to a fetch.
            std::error_code ec;
            if (fs::exists(path, ec)) {
                std::optional<engine::Bitmap> file = engine::Bitmap::LoadFile(path);
                if (file && !file->empty()) {
                    // Limits the shown area to 100 by 100 without reaching past a smaller picture:
                    // 200 by 150 gives 100 by 100, 80 by 60 stays 80 by 60.
                    sprite = MakeSprite(*file, std::min(file->width(), 100), std::min(file->height(), 100), path);
                    cache[path] = sprite;
                } else {
                    // The sprite stays null, so an unreadable file leads to a fetch whose result
                    // is saved to the same path.
                    LogManager::Error(LogTags::FACEBOOK, "FacebookImageHelper > can not read pic from persistent data:{0}", path);
                }
            }
        }
        if (sprite && callback) callback(sprite, facebookId);
        if (!sprite || forceUpdate) {
            // The callback is moved away here, so the direct call above has to come first.
            m_fetchQueue.push_back(Fetch{facebookId, path, std::move(callback)});
            if (!m_queueRunnerActive) {
                m_queueRunnerActive = true;
                Task(QueueRunner(), true, LifeTime::App);
            }
        }
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::FACEBOOK, "FacebookImageHelper > {0}", e.what());
    }
}

engine::Routine FacebookImageHelper::QueueRunner() {
    // The routine can outlive the helper. The weak pointer expires with it and is tested after
    // each wait, before any member is touched.
    std::weak_ptr<bool> alive = m_alive;
    for (;;) {
        if (!alive.lock()) co_return;
        // A stop leaves the queue as it is. Clearing the flag lets a later request start a new
        // runner.
        if (m_fetchQueue.empty() || stopRequested) {
            m_queueRunnerActive = false;
            co_return;
        }
        if (*m_running < maxConcurrentFetches) {
            Fetch fetch = std::move(m_fetchQueue.front());
            m_fetchQueue.pop_front();
            // The place is taken before the task starts, so the next pass already counts this
            // fetch.
            auto slot = std::make_shared<FetchSlot>(m_running);
            // A scene task: a scene change stops it, and its slot goes with it.
            Task task([](Fetch f, std::shared_ptr<FetchSlot> s) -> engine::Routine {
                // Shared because the answer may come after this routine has ended. The request
                // callback holds its own copies of the fetch and the flag, so it does not depend
                // on the routine's frame.
                auto handled = std::make_shared<bool>(false);
                FBWrapper::GetFacebookImage(f.facebookId, [f, handled](std::optional<engine::Bitmap> texture) {
                    OnTexture(f, std::move(texture));
                    *handled = true;
                });
                const double started = engine::Time::timeAsDouble();
                // Running out of time frees only the place. A late answer still goes through
                // OnTexture and can run the callback.
                while (!*handled && engine::Time::timeAsDouble() - started < kFetchWaitSeconds)
                    co_yield engine::WaitNextFrame();
                s.reset();
            }(std::move(fetch), std::move(slot)),
                      false, LifeTime::Scene);
            task.Start();
        }
        co_yield engine::WaitNextFrame();
    }
}

// Static, and works only on the fetch and the shared map, so an answer needs no living helper. An
// empty answer ends without a callback.
void FacebookImageHelper::OnTexture(const Fetch& fetch, std::optional<engine::Bitmap> texture) {
    if (!texture || texture->empty()) return;
    const bool own = UserIdHelper::Instance().FacebookId() && *UserIdHelper::Instance().FacebookId() == fetch.facebookId;
    const int w = texture->width(), h = texture->height();
    // Long side over short side: 100 by 80 gives 1.25 and is refused, 100 by 81 gives about 1.23
    // and passes.
    if (float(std::max(w, h)) / float(std::min(w, h)) >= kMaxAspect) {
        if (own) PlayerInfoManager::UpdateLastUpdateFacebookAvatarTime();
        return;
    }
    engine::SpritePtr sprite;
    try {
        sprite = MakeSprite(*texture, w, h, fetch.path);
        s_spriteCache()[fetch.path] = sprite;
    } catch (const std::exception& e) {
        HelperLocator::GetCrashReportHelper().RecordCustomException("FetchImageFromFacebook", "Persist", e.what());
        // The sprite may already exist when storing it in the map throws. Resetting it skips both
        // the save and the callback.
        sprite.reset();
    }
    if (sprite) {
        std::error_code ec;
        // The first picture of a folder needs the folder made. A failure here does not throw and
        // shows up as a failed save, after which the sprite is still delivered from memory.
        fs::create_directories(fs::path(fetch.path).parent_path(), ec);
        if (!texture->SavePNG(fetch.path)) {
            HelperLocator::GetCrashReportHelper().RecordCustomException(
                "SaveImage", "FacebookImageHelper > can not write pic to persistent data", "");
            LogManager::Error(LogTags::FACEBOOK, "FacebookImageHelper > can not write pic to persistent data:{0}", fetch.path);
        }
    }
    if (sprite && fetch.callback) {
        fetch.callback(sprite, fetch.facebookId);
        if (own) PlayerInfoManager::UpdateLastUpdateFacebookAvatarTime();
    }
}

void FacebookImageHelper::RemoveImagesUnderDirectory(const std::string& folder) {
    std::error_code ec;
    const fs::path dir = engine::Application::persistentDataPath() + folder;
    if (fs::exists(dir, ec)) fs::remove_all(dir, ec);
    // Drops the sprites of other folders too; they are loaded again from their files when next
    // asked for.
    ClearCache();
}

void FacebookImageHelper::ClearCache() { s_spriteCache().clear(); }

// Queued or running fetches are not cancelled, so their answer stores the picture again. A file
// that does not exist is no error.
void FacebookImageHelper::RemoveImage(const std::string& folder, const std::string& facebookId) {
    if (!FBWrapper::IsValidSocialId(facebookId)) return;
    const std::string path = PicturePath(folder, facebookId);
    s_spriteCache().erase(path);
    std::error_code ec;
    fs::remove(path, ec);
}

// ---- PersistedFriendsHelper ----

void PersistedFriendsHelper::Init() {
    lastFriendsRequestTime = 0;
    m_rawFbFriendsHash = 0;
    m_myRank = 0;
    wasConnectedToFb = UserIdHelper::Instance().IsConnectedToFb();
    // The cache time gets its default on the first call only, so a value set later survives
    // another Init.
    if (!initialised) {
        friendsRequestCacheMinutes = 60;
        initialised = true;
    }
}

void PersistedFriendsHelper::SetFacebookImage(const std::string& facebookId, FacebookImageSetterCallback callback) {
    if (facebookId.empty()) return;
    // When an update is due, a stored picture is shown first and then replaced by the fetched one.
    HelperLocator::GetIFacebookImageHelper().SetFacebookImage(facebookId, FriendsImageFolder, std::move(callback),
                                                              PlayerInfoManager::CanUpdateFacebookAvatar());
}

}  // namespace tamrik
