#pragma once

// The house videos: short clips of our own that fill a rewarded video or an interstitial when no network ad is
// loaded. The service downloads them in the background into the "AdsVideo" folder of the persistent data (each
// play starts another pass, so a failed download is tried again), plays them in turn from a random start, and
// asks its video delegate (the scene's video view factory) to present one: with its file when it is downloaded,
// else the video's fallback picture. Each play is told to analytics: "ad_video_show" with a file,
// "ad_inapp_show" with the picture. Main thread; build it with Create (it must be owned by a shared_ptr).

#include "ads/rules/IAdsVideoService.h"

#include "features/config/schema/AdsConfigs.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Analytics {
class IAnalyticsEventLogger;
}
namespace Corvella::Data {
class RemoteFileDataProvider;
}
namespace Corvella::Http {
class IHttpClientFactory;
}
namespace Corvella::Logging {
class ILogger;
}

namespace Corvella::Tillora {

// Presents one house video: its file (none: the fallback picture), rewarded or not; true when it counts as
// watched.
using AdsVideoDelegate = std::function<Task<bool>(const AdsVideoDto& video, std::optional<std::filesystem::path> file,
                                                  bool rewarded, CancellationToken cancellationToken)>;

struct AdsVideoFolders {
    // The application's persistent data: the videos are kept in its "AdsVideo" folder.
    std::filesystem::path PersistentData;
    // Where downloads are written before they are moved into the cache (the platform's external cache).
    std::filesystem::path Temporary;
};

class AdsVideoService final : public IAdsVideoService, public std::enable_shared_from_this<AdsVideoService> {
public:
    static constexpr const char* CacheName = "AdsVideo";

    // A number in [0, count) for the random start.
    using Random = std::function<std::int32_t(std::int32_t count)>;

    // Starts the first download pass when there are videos, else logs the warning "No videos to play".
    // ArgumentNullException "logger", "httpClientFactory" or "videoDelegate".
    static std::shared_ptr<AdsVideoService> Create(std::shared_ptr<Logging::ILogger> logger,
                                                   std::shared_ptr<Http::IHttpClientFactory> httpClientFactory,
                                                   std::shared_ptr<Analytics::IAnalyticsEventLogger> analytics,
                                                   AdsVideoDelegate videoDelegate, std::vector<AdsVideoDto> videos,
                                                   const AdsVideoFolders& folders, const Random& random);
    ~AdsVideoService() override;
    AdsVideoService(const AdsVideoService&) = delete;
    AdsVideoService& operator=(const AdsVideoService&) = delete;

    // CanPlay: there are videos.
    bool HasVideos() const override { return !videos_.empty(); }
    Task<bool> PlayRewardedAsync(std::string placement) override;
    Task<> PlayInterstitialAsync(std::string placement) override;
    // Without videos: false (rewarded) or done at once.
    Task<bool> PlayRewardedVideoAsync(std::string placement, CancellationToken cancellationToken);
    Task<> PlayInterstitialAsync(std::string placement, CancellationToken cancellationToken);

    // The download pass, in list order, one video after the other; ignored while a pass runs. A failed video is
    // logged ("Video download error: ...") and the pass goes on.
    void LoadVideos();
    bool IsLoading() const noexcept { return loading_; }
    // The video at the index (the index then moves on) and its downloaded file, when there is one.
    const AdsVideoDto& GetVideo(std::optional<std::filesystem::path>& file);
    std::int32_t VideoIndex() const noexcept { return videoIndex_; }
    const std::vector<AdsVideoDto>& Videos() const noexcept { return videos_; }

private:
    AdsVideoService(std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<Data::RemoteFileDataProvider> files,
                    std::shared_ptr<Analytics::IAnalyticsEventLogger> analytics, AdsVideoDelegate videoDelegate,
                    std::vector<AdsVideoDto> videos, std::int32_t start);
    static Task<> LoadVideosAsync(std::shared_ptr<AdsVideoService> self);
    Task<bool> PlayAsync(bool rewarded, CancellationToken cancellationToken);

    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<Data::RemoteFileDataProvider> files_;
    std::shared_ptr<Analytics::IAnalyticsEventLogger> analytics_;
    AdsVideoDelegate videoDelegate_;
    std::vector<AdsVideoDto> videos_;
    std::int32_t videoIndex_ = 0;
    bool loading_ = false;
};

} // namespace Corvella::Tillora
