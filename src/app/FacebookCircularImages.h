// Friends' pictures cut to a circle: the download is registered with the download registry
// (three attempts), the downloaded picture is scaled so that its shorter side is 100 pixels,
// a 100 by 100 circle is cut from its middle with a transparent outside and kept as a PNG
// named "FB_<id>" in "FacebookImages/" (or "TempFacebookImages/"), and a sprite of it is kept
// in memory.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Task.h"
#include "engine/StaticState.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"

namespace tamrik {

class DownloadPurposes {
public:
    static std::string GetPurposeFbId(const std::string& facebookId) { return "FB_" + facebookId; }
};

class FacebookImageUtils {
public:
    using OnComplete = std::function<void(const std::string& facebookId, bool success)>;
    static constexpr int kSize = 100;

    static std::string CircularImagesFolder();
    static std::string TempCircularImagesFolder();
    static bool IsImageProcessed(const std::string& purpose);
    static std::optional<std::string> GetCircularImagePath(const std::string& purpose);
    // Queues the cut-out of the downloaded picture; the player's own picture is cut first.
    // An id that is not a social-network id is refused (onComplete false).
    static void SaveCircularImage(const std::string& facebookId, OnComplete onComplete, bool isTempImage);
    static void ClearFacebookImages();
    static void ClearTemporaryImages();

    // The picture scaled so that its shorter side is 100 (alpha dropped, as the picture is
    // opaque), then the 100 by 100 circle around its middle; outside the circle is
    // transparent white.
    static engine::Bitmap CutCircle(const engine::Bitmap& downloaded);

    static void ResetStatics();

private:
    struct Pending {
        std::string FacebookId;
        OnComplete onComplete;
        bool IsTempImage = false;
    };
    static void WorkOff();
    static std::vector<Pending>& pending();
    static inline bool processing = false;
};

class FacebookImageCache {
public:
    static engine::SpritePtr GetUserImage(const std::string& purpose);
    static void AddUserImage(const std::string& purpose, engine::SpritePtr sprite);
    static void ClearCache();
    static void ResetSelf() { ClearCache(); }
    static void ResetStatics() { ClearCache(); }
};

class FBImagesManager {
public:
    struct ImageDownloadRequest {
        std::string FacebookId;
        std::optional<std::string> Path;
        FacebookImageUtils::OnComplete OnComplete;
        bool IsTempImage = false;
        std::string DownloadPurpose;
        int RetryCount = 0;
    };

    static FBImagesManager& Instance();
    static void ResetStatics();

    void DownloadUserImage(const std::string& facebookId, std::optional<std::string> path, FacebookImageUtils::OnComplete onComplete,
                           bool useProcessed, bool isTempImage);
    void AbortDownloads();
    std::string GetDownloadedFacebookImage(const std::string& facebookId) const;
    // The picture address: the graph endpoint setting ("graph_endpoint", ending with a slash)
    // with the id. No token is ever put in it, and only an HTTPS endpoint (or a loopback one)
    // is used: none otherwise.
    static std::optional<std::string> PictureAddress(const std::string& facebookId);

private:
    void StartDownload(std::shared_ptr<ImageDownloadRequest> request);
    std::map<std::string, Task> m_downloadTasks;
};

class FacebookCircularImageProcessor {
public:
    std::function<void()> OnComplete;
    std::function<void(engine::SpritePtr sprite, const std::string& facebookId)> OnSuccess;
    std::function<void()> OnFail;
    bool IsTempImage = false;

    void OnDownloadComplete(const std::string& facebookId, bool flag);
};

TAMRIK_RESET_STATICS(FacebookImageUtils);
TAMRIK_RESET_STATICS(FacebookImageCache);
TAMRIK_RESET_STATICS(FBImagesManager);

}  // namespace tamrik
