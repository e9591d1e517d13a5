// Social-network profile pictures as sprites: a 100 by 100 picture fetched through the SDK's
// graph request, kept as "<id>.png" under the persistent data folder and as a sprite in
// memory; later requests are answered from memory or from the file first. At most 20 fetches
// run at once, one starts per frame, and a fetch gives its place up after 5 s.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/Task.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"

namespace tamrik {

using FacebookImageSetterCallback = std::function<void(engine::SpritePtr sprite, const std::string& facebookId)>;

class IFacebookImageHelper {
public:
    virtual ~IFacebookImageHelper() = default;
    virtual void Init() = 0;
    // folder: under the persistent data folder, e.g. "/friends/img/".
    virtual void SetFacebookImage(const std::string& facebookId, const std::string& folder,
                                  FacebookImageSetterCallback callback, bool forceUpdate) = 0;
    virtual void RemoveImagesUnderDirectory(const std::string& folder) = 0;
    virtual void ClearCache() = 0;
    virtual void RemoveImage(const std::string& folder, const std::string& facebookId) = 0;
};

class FacebookImageHelper : public IFacebookImageHelper {
public:
    static constexpr int maxConcurrentFetches = 20;
    static constexpr double kFetchWaitSeconds = 5.0;
    static constexpr float kMaxAspect = 1.25f;

    FacebookImageHelper();

    void Init() override;
    // An id that is not a social-network id (digits only) is refused with a log line: it
    // would name a file outside the folder.
    void SetFacebookImage(const std::string& facebookId, const std::string& folder, FacebookImageSetterCallback callback,
                          bool forceUpdate) override;
    void RemoveImagesUnderDirectory(const std::string& folder) override;
    void ClearCache() override;
    void RemoveImage(const std::string& folder, const std::string& facebookId) override;

    // The picture file of an id in a folder.
    static std::string PicturePath(const std::string& folder, const std::string& facebookId);
    // A sprite over the picture (100 pixels per unit, centred).
    static engine::SpritePtr MakeSprite(const engine::Bitmap& picture, int width, int height, const std::string& name);

    // Tests and the benchmark look at these.
    int runningFetches() const { return *m_running; }
    size_t queuedFetches() const { return m_fetchQueue.size(); }
    bool queueRunnerActive() const { return m_queueRunnerActive; }
    bool cached(const std::string& path) const { return s_spriteCache().count(path) > 0; }

    bool stopRequested = false;

private:
    struct Fetch {
        std::string facebookId;
        std::string path;
        FacebookImageSetterCallback callback;
    };
    static std::map<std::string, engine::SpritePtr>& s_spriteCache();
    engine::Routine QueueRunner();
    engine::Routine FetchRoutine(Fetch fetch);
    static void OnTexture(const Fetch& fetch, std::optional<engine::Bitmap> texture);

    std::deque<Fetch> m_fetchQueue;
    // Shared with the fetch routines: a fetch stopped with its scene still gives its place
    // back when its routine is dropped.
    std::shared_ptr<int> m_running = std::make_shared<int>(0);
    bool m_queueRunnerActive = false;
    bool m_initialised = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace tamrik
