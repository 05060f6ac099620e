#pragma once

// The game's one authority on advertising: whether an ad of a format may be shown at a placement now, for this
// player. It reads the "advertisement" data set and the remote configuration, builds the per-placement cap
// books, the global daily budgets and the trigger windows, sets the bidding overrides between formats, controls
// the banner and the MREC, and saves its counters under its tag ("Ads"). All times come from the feature
// context's clock. Main thread only.
//
// The public checks (CanShowRewardedVideo, CanShowInterstitial, ...) never log and never count; the show flows
// run them with logging on, which writes the reason of a refusal to the engine console and takes a slot of the
// global budget.
//
//   double ecpm = 0;
//   if (ads->CanShowRewardedVideo("OutOfMoves", ecpm)) { ... }

#include "ads/IRewardedVideoAds.h"
#include "ads/rules/AdCaps.h"
#include "ads/rules/AdImpressionCounter.h"
#include "ads/rules/AdsData.h"
#include "ads/rules/AdsFeatureState.h"
#include "ads/rules/IAdsVideoService.h"

#include "ads/core/IAdProvider.h"
#include "ads/runtime/BiddingAdPresenter.h"
#include "ads/runtime/HighestValueBiddingProvider.h"
#include "features/config/schema/AdsConfigs.h"
#include "features/framework/ImpressionFilter.h"
#include "features/framework/product/AbstractFeature.h"
#include "features/framework/product/FlowMessages.h"
#include "placements/PlacementCollection.h"

#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/core/Task.h"
#include "platform/engine/Rect.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora {

// What the feature reads of the game around it; each may be left empty (its rule then does not apply).
struct AdsFeatureServices {
    // The remote configuration ("gc"); none: every key at its default.
    std::function<const IReadOnlyKeyValueStorage*()> GameConfig;
    // Local time against UTC; none: the machine's time zone.
    LocalDay::Offset LocalOffset;
    // Whether the player is inside a level, and how many levels the player passed today.
    std::function<bool()> IsInLevel;
    std::function<std::int32_t()> LevelsPassedToday;
    // When the game last ran (the previous session); none: unknown, and no day budget is restored.
    std::function<std::optional<UtcTime>()> LastRunTime;
    // Running inside the engine's editor (the force flag matters only there).
    std::function<bool()> IsEditor;
    // Builds the house video service; none: no house videos.
    AdsVideoServiceFactory VideoService;
    // Writes the player record to the save file now (the game's immediate save); none: the record is written
    // whenever the game next saves. A paid video's grant, the count of paid videos and the cap book reach the
    // file through it before anyone hears of the reward.
    std::function<void()> SaveNow;
};

class AdsFeature final : public AbstractFeatureOf<AdsConfig, AdsFeatureState>, public IRewardedVideoAds {
public:
    using Action = std::function<Task<>()>;
    using InAppAction = std::function<Task<>(std::int32_t)>;
    using VideoDelegate = std::function<Task<>()>;

    static constexpr const char* FeatureTag = "Ads";

    // ArgumentNullException "adsApi", "placements", "videoDelegate", "rewardAction" or "inappAction".
    AdsFeature(std::shared_ptr<FeatureContext> context, std::shared_ptr<Ads::IAdProvider> adsApi,
               std::shared_ptr<PlacementCollection> placements, VideoDelegate videoDelegate, bool force,
               Action rewardAction, InAppAction inappAction, AdsFeatureServices services = {});
    ~AdsFeature() override;

    void SetHasVipNoAds(std::function<bool()> predicate) { hasVipNoAds_ = std::move(predicate); }
    bool HasVipNoAds() const { return hasVipNoAds_ && hasVipNoAds_(); }
    const Action& RewardAction() const noexcept { return rewardAction_; }
    const InAppAction& InAppMessageAction() const noexcept { return inappAction_; }
    const VideoDelegate& Video() const noexcept { return videoDelegate_; }
    const std::shared_ptr<PlacementCollection>& Placements() const noexcept { return placements_; }

    // --- queries ---

    bool IsInitializedAndEnabled() const override;
    bool IsRvEnabled() const;
    bool CanShowRewardedVideo(const std::string& placement) override;
    bool CanShowRewardedVideo(const std::string& placement, double& ecpm);
    bool TryGetRewardedVideoEcpm(const std::string& placement, double& ecpm) override;
    bool CanShowInterstitial(const std::string& placement, bool ignoreCooldown);
    bool CanShowInterstitial(const std::string& placement, double& ecpm);
    // 0 outside the rewarded segments; else the smaller of the budget's and the placement's videos left.
    std::int32_t GetAdsLeftUntilCap(const std::string& placement) override;
    // The window of the key when enabled (also when the player is not in its segment); true when the player is.
    bool TryGetAdsData(const std::string& key, AdsData*& data);
    bool CanShowBanner();
    bool CanLoadBanner(const std::string* placement, bool log);
    bool IsBannerVisible() const;
    bool CanShowMRec(const std::string& placement, bool log);
    // The first layout a unit of the MREC group reports through the adapter; else an empty rectangle.
    Engine::Rect GetMRecRect() const;
    static bool IsPlayerSegmentAny(const std::optional<std::string>& text, const Segments::ISegmentQuery& query);

    // The checks as the show flows run them: with logging on, and a real attempt takes a slot.
    bool CanShowRewardedVideo(const std::string& placement, bool log, double& ecpm, bool& useHouseVideo);
    bool CanShowInterstitial(const std::string& placement, bool log, bool ignoreCooldown, double& ecpm,
                             bool& useHouseVideo);

    // --- commands ---

    // The show flows. A rewarded video answers whether it pays; a second one asked for while one runs is
    // refused at once, booking nothing. window: the trigger window the request came from, or none. onReward,
    // the caller's grant, runs when the video pays, as part of the one change of the player record that is
    // saved at once (see RunRewarded).
    Task<bool> ShowRewardedVideoAsync(std::string placement, AdsData* window = nullptr,
                                      std::function<void()> onReward = nullptr);
    Task<> ShowInterstitialAsync(std::string placement, AdsData* window = nullptr, bool ignoreCooldown = false);

    // A rewarded video shown at once, ahead of the queued placement actions; onReward runs when it pays,
    // before the player record is saved and before "RewardedAdsCompleted".
    using IRewardedVideoAds::ShowRewardedVideo;
    void ShowRewardedVideo(const std::string& placement, const std::string& source,
                           std::shared_ptr<const Funnel> funnel, std::function<void()> onReward) override;
    void ShowRewardedVideo(const std::string& placement, const std::string& source,
                           std::shared_ptr<const Funnel> funnel, std::function<void()> onReward,
                           std::function<void(bool watched)> onClosed) override;

    // What the placement actions read: the game configuration, the app-open reward's coins
    // ("app_open_reward_coins", 0 when unset or not a number), and the player's "TaskCompleted" eCPM threshold
    // ("task_completed_ecpm_segmented"; false when the player has none).
    const IReadOnlyKeyValueStorage* GameConfig() const { return Config(); }
    std::int32_t AppOpenRewardCoins() const;
    bool TryGetTaskCompletedEcpmThreshold(double& threshold) const;
    // Writes the player record to the save file now (AdsFeatureServices::SaveNow); nothing without the hook.
    void SaveRecordNow() const;
    // Whether a show flow is presenting a full-screen ad now, and when the last one ended (none before the
    // first); the times are the feature clock's.
    bool IsPresentingFullScreenAd() const noexcept { return presenting_ > 0; }
    std::optional<UtcTime> LastFullScreenAdEnd() const noexcept { return lastPresentationEnd_; }
    UtcTime Now() const { return UtcNow(); }

    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    bool ShowMRec(const std::string& placement);
    void ShowMRecUnsafe();
    void HideMRec();
    bool HideMRecIfVisible();
    void UpdateTaskCompleted() { ++taskCounter_; }
    void UpdateLevelCompleted() { ++levelCounter_; }
    bool UpdateRvFilter(bool log);
    bool UpdateIsFilter(bool log, bool ignoreCooldown);
    void ApplyIntersittialCooldown();
    void ApplyRvIntersittialCooldown();

    // --- state, for the show flows and tests ---

    std::int32_t NumberOfInterstitialsShown() const noexcept { return interCounter_; }
    std::int32_t RewardedVideosCompleted() const noexcept { return rvCounter_; }
    bool BannerUiEnabled() const noexcept { return bannerUiEnabled_; }
    void SetBannerUiEnabled(bool value) noexcept { bannerUiEnabled_ = value; }
    void SetForceBannersEnabled(bool value) noexcept { forceBannersEnabled_ = value; }
    AdCaps* RewardedCaps() const noexcept { return rvCaps_.get(); }
    AdCaps* InterstitialCaps() const noexcept { return isCaps_.get(); }
    AdImpressionCounter* RewardedCounter() const noexcept { return rvImpressions_.get(); }
    AdImpressionCounter* InterstitialCounter() const noexcept { return isImpressions_.get(); }
    Ads::HighestValueBiddingProvider& Bidding() const noexcept { return *bidding_; }
    UtcTime NextInterstitialTime() const noexcept { return nextInterstitialTime_; }
    UtcTime LastInterstitialTime() const noexcept { return lastInterstitialTime_; }
    void SetLastInterstitialTime(UtcTime value) noexcept { lastInterstitialTime_ = value; }
    std::int32_t TaskPeriod() const noexcept { return taskPeriod_; }
    std::int32_t LevelPeriod() const noexcept { return levelPeriod_; }
    std::int32_t TaskCounter() const noexcept { return taskCounter_; }
    std::int32_t LevelCounter() const noexcept { return levelCounter_; }
    std::int32_t MRecCounter() const noexcept { return mrecCounter_; }
    void SetMRecCounter(std::int32_t value) noexcept { mrecCounter_ = value; }
    std::int32_t MRecMinimum() const noexcept { return mrecMinimum_; }
    const std::shared_ptr<Filters::ImpressionFilter>& MRecFilter() const noexcept { return mrecFilter_; }
    const std::shared_ptr<Filters::ImpressionFilter>& InterRvFilter() const noexcept { return interRvFilter_; }
    float InterRvMultiplier() const noexcept { return interRvMultiplier_; }
    float RvInterResetEcpm() const noexcept { return rvInterResetEcpm_; }
    float InterResetEcpm() const noexcept { return interResetEcpm_; }
    float InterResetSeconds() const noexcept { return interResetSeconds_; }
    std::int32_t InAppMessageId() const noexcept { return inappMessageId_; }
    double InAppEcpmThreshold() const noexcept { return inappEcpm_; }
    std::chrono::seconds InterstitialCooldown() const noexcept { return interstitialCooldown_; }
    std::chrono::seconds RvInterstitialCooldown() const noexcept { return rvInterstitialCooldown_; }
    const std::shared_ptr<IAdsVideoService>& VideoService() const noexcept { return videoService_; }
    std::size_t WindowCount() const noexcept { return windows_.size(); }

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<AdsConfig> config, CancellationToken cancellationToken) override;
    Task<> FetchWithStateAsync(std::shared_ptr<AdsFeatureState> state, CancellationToken cancellationToken) override;
    const AdsFeatureState* GetFeatureState(AdsFeatureState& state) override;
    void OnUpdate(double seconds) override;

private:
    using Ids = std::vector<std::int32_t>;

    UtcTime UtcNow() const;
    std::shared_ptr<const Segments::ISegmentQuery> Query() const;
    bool InSegments(const Ids& included, const Ids& excluded) const;
    bool InSegments(const Segments::ISegmentQuery& query, const Ids& included, const Ids& excluded) const;
    const IReadOnlyKeyValueStorage* Config() const;
    bool InEditorWithForce() const;
    bool CanPresent(std::string_view format, const std::string& placement, double* ecpm) const;
    bool HasGroup(std::string_view format) const;
    std::shared_ptr<Ads::IAdUnitGroup> Group(std::string_view format) const;
    bool HasVideos() const;
    // The NoAds refusal line when the player holds NoAds (or, with interstitials, NoInterstitials).
    bool HoldsNoAds(bool orNoInterstitials, std::string& timeLeft) const;
    // The checks a banner and an MREC share, in their order: why the ad may not show (a console line's end), or
    // none.
    std::optional<std::string> ViewAdRefusal(const Ids& included, const Ids& excluded,
                                             std::string_view segmentsCheck) const;
    // Moves the next interstitial time to now + cooldown when the player is in the segment and that is later.
    void ApplyInterstitialCooldown(std::int32_t segment, std::chrono::seconds cooldown);
    void StartBanner();
    void PickMRecCampaign(const Segments::ISegmentQuery& query);
    void OnLevelCompleted();
    float OverrideMultiplier(const Segments::ISegmentQuery& query, const std::optional<std::string>& segments,
                             float plain, const std::optional<std::string>& segmented) const;
    void ReadEcpmSettings(const Segments::ISegmentQuery& query);
    void ReadPeriods(const Segments::ISegmentQuery& query);
    void RaisePlacement(const std::string& id, std::shared_ptr<PlacementArgs> args);
    static Task<bool> RunRewarded(std::shared_ptr<AdsFeature> self, std::string placement, AdsData* window,
                                  std::function<void()> onReward);
    static Task<> RunInterstitial(std::shared_ptr<AdsFeature> self, std::string placement, AdsData* window,
                                  bool ignoreCooldown);

    std::shared_ptr<Ads::IAdProvider> adsApi_;
    std::shared_ptr<Ads::HighestValueBiddingProvider> bidding_;
    std::shared_ptr<Ads::BiddingAdPresenter> presenter_;
    std::shared_ptr<PlacementCollection> placements_;
    VideoDelegate videoDelegate_;
    Action rewardAction_;
    InAppAction inappAction_;
    AdsFeatureServices services_;
    std::function<bool()> hasVipNoAds_;
    bool force_;

    std::map<std::string, AdsData, std::less<>> windows_;
    Ids segments_, rvs_, rves_, its_, ites_, bns_, bnes_, mrs_, mres_;
    std::vector<AdCapsInfo> rvCapEntries_;
    std::vector<AdCapsInfo> isCapEntries_;
    std::vector<AdCooldownInfo> isCooldownEntries_;
    std::vector<AdCooldownInfo> rvCooldownEntries_;
    std::vector<AdsCampaignDto> budgets_;
    std::vector<MrecCampaignDto> mrecCampaigns_;
    std::vector<AdsVideoDto> videos_;
    bool hasVideoList_ = false;
    std::chrono::seconds interstitialCooldown_{0};
    std::int32_t interstitialCooldownSegment_ = -1;
    std::chrono::seconds rvInterstitialCooldown_{0};
    std::int32_t rvInterstitialCooldownSegment_ = -1;

    std::unique_ptr<AdCaps> rvCaps_;
    std::unique_ptr<AdCaps> isCaps_;
    std::unique_ptr<AdImpressionCounter> rvImpressions_;
    std::unique_ptr<AdImpressionCounter> isImpressions_;
    std::int32_t interCounter_ = 0;
    std::int32_t rvCounter_ = 0;
    UtcTime nextInterstitialTime_{};
    UtcTime lastInterstitialTime_{};
    std::int32_t taskPeriod_ = 3;
    std::int32_t taskCounter_ = 0;
    std::int32_t levelPeriod_ = 3;
    std::int32_t levelCounter_ = 0;
    std::shared_ptr<Filters::ImpressionFilter> mrecFilter_;
    std::int32_t mrecCounter_ = 0;
    std::int32_t mrecMinimum_ = 0;
    std::shared_ptr<IAdsVideoService> videoService_;
    float rvInterResetEcpm_ = 0;
    float interResetEcpm_ = 0;
    float interResetSeconds_ = 0;
    std::int32_t inappMessageId_ = 0;
    double inappEcpm_ = 0;
    std::shared_ptr<Filters::ImpressionFilter> interRvFilter_;
    float interRvMultiplier_ = 0;
    bool initialized_ = false;
    bool subscribed_ = false;
    bool bannerUiEnabled_ = false;
    bool forceBannersEnabled_ = false;
    bool rewardedRunning_ = false;
    std::int32_t presenting_ = 0;
    std::optional<UtcTime> lastPresentationEnd_;
};

} // namespace Corvella::Tillora
