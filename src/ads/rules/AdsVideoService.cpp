/*
 * Plays a list of advertising videos in rotation while background passes fill a file cache with
 * them. Create builds the file provider and starts the first pass; the play methods all end in
 * PlayAsync, which takes the next video through GetVideo, starts another pass and hands video and
 * file to the delegate. videoIndex_ carries the rotation from one play to the next, and loading_
 * keeps two passes from overlapping. Both are plain members without a lock, so calls must stay on
 * one thread.
 */
#include "ads/rules/AdsVideoService.h"

#include "analytics/IAnalyticsEventLogger.h"
#include "backend/data/RemoteFileDataProvider.h"
#include "backend/http/HttpClientFactory.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/ILogger.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Corvella::Tillora {

std::shared_ptr<AdsVideoService> AdsVideoService::Create(std::shared_ptr<Logging::ILogger> logger,
                                                         std::shared_ptr<Http::IHttpClientFactory> httpClientFactory,
                                                         std::shared_ptr<Analytics::IAnalyticsEventLogger> analytics,
                                                         AdsVideoDelegate videoDelegate,
                                                         std::vector<AdsVideoDto> videos,
                                                         const AdsVideoFolders& folders, const Random& random) {
    // All checks come before the first std::move, so a rejected call has built nothing. analytics
    // is not checked because PlayAsync tests it before use, and an empty video list is accepted
    // too.
    if (!logger) {
        throw ArgumentNullException("logger");
    }
    if (!httpClientFactory) {
        throw ArgumentNullException("httpClientFactory");
    }
    if (!videoDelegate) {
        throw ArgumentNullException("videoDelegate");
    }
    // The logger is copied here, not moved, since the constructor call below still needs it.
    auto files = Data::RemoteFileDataProviderBuilder(logger, std::move(httpClientFactory), CacheName)
                     .WithFileCache(folders.PersistentData)
                     .WithTempDirectory(folders.Temporary)
                     .WithRequestPriority(Http::HttpRequestPriority::Background)
                     .Build();
    const auto count = static_cast<std::int32_t>(videos.size());
    std::int32_t start = count > 0 && random ? random(count) : 0;
    // The random source is given by the caller, so its answer is checked: with 3 videos, 0 to 2
    // are kept and 3 or -1 becomes 0. std::max keeps the range valid for an empty list, where
    // start is 0 already.
    if (start < 0 || start >= std::max(count, 1)) {
        start = 0;
    }
    // The constructor is private, which rules out std::make_shared. The first pass cannot start
    // inside the constructor either: LoadVideos calls shared_from_this, which throws until a
    // shared_ptr owns the object.
    std::shared_ptr<AdsVideoService> service(new AdsVideoService(
        std::move(logger), std::move(files), std::move(analytics), std::move(videoDelegate), std::move(videos), start));
    if (service->videos_.empty()) {
        // The logger parameter was moved from above, so the service's own member is used.
        service->logger_->LogWarning("No videos to play");
    } else {
        service->LoadVideos();
    }
    return service;
}

AdsVideoService::AdsVideoService(std::shared_ptr<Logging::ILogger> logger,
                                 std::shared_ptr<Data::RemoteFileDataProvider> files,
                                 std::shared_ptr<Analytics::IAnalyticsEventLogger> analytics,
                                 AdsVideoDelegate videoDelegate, std::vector<AdsVideoDto> videos, std::int32_t start)
    : logger_(std::move(logger)), files_(std::move(files)), analytics_(std::move(analytics)),
      videoDelegate_(std::move(videoDelegate)), videos_(std::move(videos)), videoIndex_(start) {}

// A running pass holds a shared_ptr to the service, so the provider is not disposed in the middle
// of a pass.
AdsVideoService::~AdsVideoService() {
    files_->Dispose();
}

void AdsVideoService::LoadVideos() {
    if (loading_) {
        return;
    }
    loading_ = true;
    // The flag is set before the coroutine starts, so a second call made during the pass returns
    // at once. Nobody awaits the task; download failures are caught and logged inside it.
    Forget(LoadVideosAsync(shared_from_this()));
}

// Static with an owning parameter: the coroutine frame keeps the service alive across each
// co_await, even if every other owner lets go meanwhile.
Task<> AdsVideoService::LoadVideosAsync(std::shared_ptr<AdsVideoService> self) {
    // A copy: a configuration fetch may build another service meanwhile, never change this one's list.
    const std::vector<AdsVideoDto> videos = self->videos_;
    for (const AdsVideoDto& video : videos) {
        if (!video.vp || video.vp->empty()) {
            continue;
        }
        std::exception_ptr failure;
        try {
            co_await self->files_->FetchDataAsync(*video.vp);
        } catch (...) {
            failure = std::current_exception();
        }
        // The failure is rethrown only to read its text, because an exception_ptr cannot be
        // inspected directly. Anything not derived from std::exception has no text to read.
        if (failure) {
            std::string message;
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                message = error.what();
            } catch (...) {
                message = "unknown error";
            }
            self->logger_->LogError(failure, "Video download error: {Error}", message);
        }
    }
    // Reached after the last video whether or not downloads failed, since each failure was handled
    // within its own turn. From here LoadVideos can start a new pass.
    self->loading_ = false;
}

const AdsVideoDto& AdsVideoService::GetVideo(std::optional<std::filesystem::path>& file) {
    // The index must be inside the list, otherwise at() throws std::out_of_range; PlayAsync brings
    // it into range first. The returned reference points into videos_ and lives no longer than the
    // service.
    const AdsVideoDto& video = videos_.at(static_cast<std::size_t>(videoIndex_));
    // There is no wrap here: after the last of 3 videos the index is 3, and the next PlayAsync
    // turns it into 0.
    ++videoIndex_;
    file.reset();
    std::filesystem::path cached;
    if (video.vp && !video.vp->empty() && files_->TryGetFile(*video.vp, cached)) {
        file = std::move(cached);
    }
    return video;
}

Task<bool> AdsVideoService::PlayRewardedAsync(std::string placement) {
    return PlayRewardedVideoAsync(std::move(placement), {});
}

Task<> AdsVideoService::PlayInterstitialAsync(std::string placement) {
    return PlayInterstitialAsync(std::move(placement), CancellationToken{});
}

// The placement is accepted but not used: the choice of video depends on the rotation alone.
Task<bool> AdsVideoService::PlayRewardedVideoAsync(std::string, CancellationToken cancellationToken) {
    if (videos_.empty()) {
        return Task<bool>::FromResult(false);
    }
    return PlayAsync(true, std::move(cancellationToken));
}

Task<> AdsVideoService::PlayInterstitialAsync(std::string, CancellationToken cancellationToken) {
    if (videos_.empty()) {
        return Task<>::CompletedTask();
    }
    // PlayAsync answers with a bool, which is dropped in the conversion to Task<>.
    return PlayAsync(false, std::move(cancellationToken));
}

// Both callers have ruled out an empty list; with one, resetting the index to 0 would still leave
// GetVideo nothing to return.
Task<bool> AdsVideoService::PlayAsync(bool rewarded, CancellationToken cancellationToken) {
    if (videoIndex_ < 0 || videoIndex_ >= static_cast<std::int32_t>(videos_.size())) {
        videoIndex_ = 0;
    }
    std::optional<std::filesystem::path> file;
    // A copy: the delegate's presentation outlives neither the list nor this call's reference.
    const AdsVideoDto video = GetVideo(file);
    // The cache was already asked in GetVideo, so a file fetched by this pass serves a later play,
    // not this one.
    LoadVideos();
    const std::string url = video.vp.value_or(std::string());
    logger_->LogInformation("Playing video {VideoUrl} ({VideoPath})", url, file ? file->string() : std::string());
    // The event depends on whether a file was found, not on whether the video has an address. An
    // interstitial is typed "inter" in the first event and "interv" in the second, so a query over
    // both must accept both spellings.
    if (analytics_) {
        if (file) {
            analytics_->LogEvent("ad_video_show",
                                 {Analytics::AnalyticsEventParameter::Of("type", rewarded ? "rv" : "inter"),
                                  Analytics::AnalyticsEventParameter::Of("url", url)});
        } else {
            analytics_->LogEvent("ad_inapp_show",
                                 {Analytics::AnalyticsEventParameter::Of("type", rewarded ? "rv" : "interv"),
                                  Analytics::AnalyticsEventParameter::Of("id", video.img)});
        }
    }
    return videoDelegate_(video, std::move(file), rewarded, std::move(cancellationToken));
}

} // namespace Corvella::Tillora
