#include "ads/rules/AdsFeature.h"

#include "ads/rules/AdsMessages.h"

#include "features/config/ConfigExtensions.h"
#include "features/segments/SegmentExtensions.h"
#include "player/skus/SkuId.h"
#include "player/tools/AppTools.h"

#include "ads/core/AdExtensions.h"
#include "ads/core/AdPresentResult.h"
#include "ads/core/IAdUnit.h"
#include "ads/core/IAdUnitGroup.h"
#include "ads/mediation/MediationExtensions.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <span>

namespace Corvella::Tillora {

namespace {

constexpr std::string_view RewardedFormat = "RewardedVideo";
constexpr std::string_view InterstitialFormat = "Interstitial";
constexpr std::string_view BannerFormat = "Banner";
constexpr std::string_view MRecFormat = "MRec";
constexpr std::string_view AppOpenFormat = "AppOpen";

// A budget record as the segment filter sees it: its segments under its gate, ordered as configured.
struct AdsBudgetChoice final : Segments::ISegmentFilterable {
    AdsBudgetChoice(const Features::FeatureCampaignDto* record, std::size_t index) : Record(record), Index(index) {}
    std::span<const std::int32_t> Segments() const override {
        return Record->s ? std::span<const std::int32_t>(*Record->s) : std::span<const std::int32_t>();
    }
    Segments::LogicGate SegmentsGate() const override { return Record->sg; }
    std::strong_ordering operator<=>(const AdsBudgetChoice& other) const { return Index <=> other.Index; }
    bool operator==(const AdsBudgetChoice& other) const { return Index == other.Index; }

    const Features::FeatureCampaignDto* Record;
    std::size_t Index;
};

template <typename T, typename Keep>
const T* PickRecord(const std::vector<T>& records, const Segments::ISegmentQuery& query, Keep keep) {
    std::vector<AdsBudgetChoice> choices;
    choices.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (keep(records[i])) {
            choices.emplace_back(&records[i], i);
        }
    }
    const AdsBudgetChoice* best =
        Segments::SegmentExtensions::FilterOne(std::span<const AdsBudgetChoice>(choices), query);
    return best == nullptr ? nullptr : &records[best->Index];
}

template <typename T> bool Contains(const Segments::ISegmentQuery& query, const std::vector<T>& ids) {
    return Segments::SegmentExtensions::ContainsAny(query, std::span<const std::int32_t>(ids));
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

template <typename T> bool ParseNumber(std::string_view text, T& value) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    T parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return false;
    }
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(parsed)) {
            return false;
        }
    }
    value = parsed;
    return true;
}

// A time span as "[-][d.]hh:mm:ss".
std::string SpanText(std::chrono::nanoseconds span) {
    const bool negative = span.count() < 0;
    const std::int64_t total = std::chrono::duration_cast<std::chrono::seconds>(negative ? -span : span).count();
    const std::int64_t days = total / 86'400;
    char text[64];
    if (days > 0) {
        std::snprintf(text, sizeof text, "%s%lld.%02lld:%02lld:%02lld", negative ? "-" : "",
                      static_cast<long long>(days), static_cast<long long>(total / 3600 % 24),
                      static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
    } else {
        std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", negative ? "-" : "",
                      static_cast<long long>(total / 3600), static_cast<long long>(total / 60 % 60),
                      static_cast<long long>(total % 60));
    }
    return text;
}

std::string Fixed2(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string NumberText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::vector<std::int32_t> IdsOf(const std::optional<std::vector<std::int32_t>>& ids) {
    return ids ? *ids : std::vector<std::int32_t>();
}

std::optional<std::string> ReadTextOf(const IReadOnlyKeyValueStorage* config, std::string_view key) {
    std::string text;
    if (config == nullptr || !config->TryGetValue(key, text)) {
        return std::nullopt;
    }
    return text;
}

std::string Prefix(std::string_view kind, const std::string& placement) {
    return "[" + std::string(AdsFeature::FeatureTag) + "] " + std::string(kind) + " for placement " + placement;
}

} // namespace

AdsFeature::AdsFeature(std::shared_ptr<FeatureContext> context, std::shared_ptr<Ads::IAdProvider> adsApi,
                       std::shared_ptr<PlacementCollection> placements, VideoDelegate videoDelegate, bool force,
                       Action rewardAction, InAppAction inappAction, AdsFeatureServices services)
    : AbstractFeatureOf(std::move(context), FeatureAttribute{FeatureTag, FeatureTag, FeatureTag, {}, -1, false, false},
                        0, 5.0),
      adsApi_(std::move(adsApi)), placements_(std::move(placements)), videoDelegate_(std::move(videoDelegate)),
      rewardAction_(std::move(rewardAction)), inappAction_(std::move(inappAction)), services_(std::move(services)),
      force_(force) {
    if (!adsApi_) {
        throw ArgumentNullException("adsApi");
    }
    if (!placements_) {
        throw ArgumentNullException("placements");
    }
    if (!videoDelegate_) {
        throw ArgumentNullException("videoDelegate");
    }
    if (!rewardAction_) {
        throw ArgumentNullException("rewardAction");
    }
    if (!inappAction_) {
        throw ArgumentNullException("inappAction");
    }
    if (!services_.LocalOffset) {
        services_.LocalOffset = &LocalDay::SystemOffset;
    }
    bidding_ = std::make_shared<Ads::HighestValueBiddingProvider>();
    presenter_ = std::make_shared<Ads::BiddingAdPresenter>(bidding_, adsApi_);
}

AdsFeature::~AdsFeature() {
    if (subscribed_) {
        if (const auto messenger = Messenger()) {
            MessengerExtensions::UnregisterAll(*messenger, *this);
        }
    }
}

// --- helpers ---

UtcTime AdsFeature::UtcNow() const {
    return Context()->Clock()->UtcNow();
}

std::shared_ptr<const Segments::ISegmentQuery> AdsFeature::Query() const {
    const auto& segments = Context()->Segments();
    return segments ? segments->Query() : nullptr;
}

bool AdsFeature::InSegments(const Segments::ISegmentQuery& query, const Ids& included, const Ids& excluded) const {
    return Contains(query, included) && !Contains(query, excluded);
}

bool AdsFeature::InSegments(const Ids& included, const Ids& excluded) const {
    const auto query = Query();
    return query && InSegments(*query, included, excluded);
}

const IReadOnlyKeyValueStorage* AdsFeature::Config() const {
    return services_.GameConfig ? services_.GameConfig() : nullptr;
}

bool AdsFeature::InEditorWithForce() const {
    return force_ && services_.IsEditor && services_.IsEditor();
}

bool AdsFeature::CanPresent(std::string_view format, const std::string& placement, double* ecpm) const {
    Ads::AdUnavailableReason reason{};
    std::shared_ptr<Ads::IAdUnitInfo> unit;
    const Ads::AdPlacement at(placement);
    if (!presenter_->CanPresent(at, format, reason, unit)) {
        return false;
    }
    if (ecpm != nullptr && unit) {
        *ecpm = unit->Value();
    }
    return true;
}

std::shared_ptr<Ads::IAdUnitGroup> AdsFeature::Group(std::string_view format) const {
    std::shared_ptr<Ads::IAdUnitGroup> group;
    if (!adsApi_->TryGetAdUnitsByName(format, group)) {
        return nullptr;
    }
    return group;
}

bool AdsFeature::HasGroup(std::string_view format) const {
    return Group(format) != nullptr;
}

bool AdsFeature::HasVideos() const {
    return videoService_ && videoService_->HasVideos();
}

bool AdsFeature::HoldsNoAds(bool orNoInterstitials, std::string& timeLeft) const {
    IPlayerInventory& inventory = Player()->Inventory();
    if (inventory.Contains(SkuId::NoAds)) {
        timeLeft = SpanText(inventory.GetTimer(SkuId::NoAds));
        return true;
    }
    if (orNoInterstitials && inventory.Contains(SkuId::NoInterstitials)) {
        timeLeft = SpanText(inventory.GetTimer(SkuId::NoInterstitials));
        return true;
    }
    return false;
}

bool AdsFeature::IsPlayerSegmentAny(const std::optional<std::string>& text, const Segments::ISegmentQuery& query) {
    if (!text || text->empty()) {
        return false;
    }
    std::string_view rest(*text);
    while (true) {
        const std::size_t comma = rest.find(',');
        std::int32_t id = 0;
        if (ParseNumber(rest.substr(0, comma), id) && query.Contains(id)) {
            return true;
        }
        if (comma == std::string_view::npos) {
            return false;
        }
        rest.remove_prefix(comma + 1);
    }
}

// --- life cycle ---

Task<> AdsFeature::InitializeWithConfigAsync(std::shared_ptr<AdsConfig> config, CancellationToken) {
    if (config) {
        segments_ = IdsOf(config->s);
        rvs_ = IdsOf(config->rvs);
        rves_ = IdsOf(config->rves);
        its_ = IdsOf(config->its);
        ites_ = IdsOf(config->ites);
        bns_ = IdsOf(config->bns);
        bnes_ = IdsOf(config->bnes);
        mrs_ = IdsOf(config->mrs);
        mres_ = IdsOf(config->mres);
        if (config->ads) {
            for (const AdsDto& record : *config->ads) {
                AdsData data(record);
                const std::string key = data.RewardedVideoPlacement();
                if (key.empty()) {
                    continue;
                }
                if (windows_.contains(key)) {
                    Engine::Debug::LogWarning("[" + std::string(FeatureTag) + "] Ads configuration for placement " +
                                              key + " is already registered");
                    continue;
                }
                windows_.emplace(key, std::move(data));
            }
        }
        if (config->adCaps) {
            std::int32_t ordinal = 0;
            for (const AdCapsDto& record : *config->adCaps) {
                if (record.at == AdvertisementTypes::RewardVideoAds) {
                    rvCapEntries_.emplace_back(record.ap.value_or(std::string()), IdsOf(record.s), record.c, ++ordinal);
                } else if (record.at == AdvertisementTypes::Interstitial) {
                    isCapEntries_.emplace_back(record.ap.value_or(std::string()), IdsOf(record.s), record.c, ++ordinal);
                }
            }
        }
        const auto cooldowns = [](const std::optional<std::vector<AdsCooldownDto>>& records,
                                  std::vector<AdCooldownInfo>& into) {
            if (!records) {
                return;
            }
            std::int32_t ordinal = 0;
            for (const AdsCooldownDto& record : *records) {
                into.emplace_back(IdsOf(record.s), record.cldn, ++ordinal);
            }
        };
        cooldowns(config->iscldn, isCooldownEntries_);
        cooldowns(config->rvcldn, rvCooldownEntries_);
        budgets_ = config->generalCaps.value_or(std::vector<AdsCampaignDto>());
        mrecCampaigns_ = config->mrc.value_or(std::vector<MrecCampaignDto>());
        hasVideoList_ = config->videos.has_value();
        videos_ = config->videos.value_or(std::vector<AdsVideoDto>());
    }
    const auto query = Query();
    const auto pick = [&query](const std::vector<AdCooldownInfo>& entries) {
        if (!query) {
            return std::chrono::seconds(0);
        }
        const AdCooldownInfo* picked =
            Segments::SegmentExtensions::FilterOne(std::span<const AdCooldownInfo>(entries), *query);
        return std::chrono::seconds(picked ? picked->Cooldown : 0);
    };
    interstitialCooldown_ = pick(isCooldownEntries_);
    interstitialCooldownSegment_ = ConfigExtensions::GetInterstitialCooldownSegment(Config());
    rvInterstitialCooldown_ = pick(rvCooldownEntries_);
    rvInterstitialCooldownSegment_ = ConfigExtensions::GetRvInterstitialCooldownSegment(Config());
    initialized_ = true;
    if (!subscribed_) {
        if (const auto messenger = Messenger()) {
            MessengerExtensions::Register<LevelCompletedMessage>(
                *messenger, *this, [](AdsFeature& feature, LevelCompletedMessage&) { feature.OnLevelCompleted(); });
            subscribed_ = true;
        }
    }
    return Task<>::CompletedTask();
}

Task<> AdsFeature::FetchWithStateAsync(std::shared_ptr<AdsFeatureState> state, CancellationToken) {
    // 1. What each fetch builds again.
    mrecFilter_.reset();
    mrecCounter_ = 0;
    mrecMinimum_ = 0;
    rvImpressions_.reset();
    isImpressions_.reset();
    if (state) {
        AdsFeatureStateRules::Sanitize(*state, Logger().get());
    }
    // 2. The cap books; a missing record counts as an empty one.
    const AdCapsState empty;
    const auto book = [&](const std::vector<AdCapsInfo>& entries, const std::optional<AdCapsState>& saved) {
        return entries.empty() ? nullptr
                               : std::make_unique<AdCaps>(entries, Context()->Segments(), Context()->Clock(),
                                                          services_.LocalOffset, saved ? *saved : empty);
    };
    rvCaps_ = book(rvCapEntries_, state ? state->RvCaps : std::nullopt);
    isCaps_ = book(isCapEntries_, state ? state->IsCaps : std::nullopt);
    // 3. The lifetime counters.
    if (state) {
        interCounter_ = state->ic;
        rvCounter_ = state->rvc;
    }
    // 4. The banner.
    StartBanner();
    // 5. Nothing more for a player outside the feature's segments.
    const auto query = Query();
    if (!query || !Contains(*query, segments_)) {
        Logger()->LogInformation("Ads are disabled");
        co_return;
    }
    // 6. The MREC campaign.
    PickMRecCampaign(*query);
    // 7. The global budgets; today's impressions only when the game last ran on this UTC day.
    if (!budgets_.empty()) {
        if (const AdsCampaignDto* rv =
                PickRecord(budgets_, *query, [](const AdsCampaignDto& budget) { return budget.rvcap > 0; })) {
            rvImpressions_ = std::make_unique<AdImpressionCounter>(*rv, true, Context()->Clock());
        }
        if (const AdsCampaignDto* is =
                PickRecord(budgets_, *query, [](const AdsCampaignDto& budget) { return budget.iscap > 0; })) {
            isImpressions_ = std::make_unique<AdImpressionCounter>(*is, false, Context()->Clock());
        }
        const std::optional<UtcTime> lastRun = services_.LastRunTime ? services_.LastRunTime() : std::nullopt;
        const auto utcDay = [](UtcTime time) { return std::chrono::floor<std::chrono::days>(time); };
        if (state && lastRun && utcDay(*lastRun) == utcDay(UtcNow())) {
            if (rvImpressions_) {
                rvImpressions_->SetImpressions(state->rvcd);
            }
            if (isImpressions_) {
                isImpressions_->SetImpressions(state->icd);
            }
        }
    }
    // 8. House videos.
    videoService_.reset();
    if (hasVideoList_) {
        std::vector<const AdsVideoDto*> admitted;
        for (const AdsVideoDto& video : videos_) {
            if (Segments::SegmentExtensions::Contains(*query, video)) {
                admitted.push_back(&video);
            }
        }
        if (services_.VideoService) {
            videoService_ = services_.VideoService(std::move(admitted));
        }
    } else {
        Logger()->LogWarning("No videos to play");
    }
    // 9. Periods.
    ReadPeriods(*query);
    // 10. Override multipliers.
    const IReadOnlyKeyValueStorage* config = Config();
    const float rvMultiplier = OverrideMultiplier(*query, ConfigExtensions::GetRvOverrideSegments(config),
                                                  ConfigExtensions::GetRvOverrideMultiplier(config),
                                                  ConfigExtensions::GetRvOverrideMultiplierSegmented(config));
    const float mrecMultiplier = OverrideMultiplier(*query, ConfigExtensions::GetMrecOverrideSegments(config),
                                                    ConfigExtensions::GetMrecOverrideMultiplier(config),
                                                    ConfigExtensions::GetMrecOverrideMultiplierSegmented(config));
    const float appOpenMultiplier = OverrideMultiplier(*query, ConfigExtensions::GetAppOpenOverrideSegments(config),
                                                       ConfigExtensions::GetAppOpenOverrideMultiplier(config),
                                                       ConfigExtensions::GetAppOpenOverrideMultiplierSegmented(config));
    const float nativeMultiplier = OverrideMultiplier(*query, ConfigExtensions::GetNativeAdOverrideSegments(config),
                                                      ConfigExtensions::GetNativeAdOverrideMultiplier(config),
                                                      ConfigExtensions::GetNativeAdOverrideMultiplierSegmented(config));
    // 11. eCPM settings.
    ReadEcpmSettings(*query);
    // 12. The interstitial-to-rewarded override.
    const bool interRv = IsPlayerSegmentAny(ConfigExtensions::GetInterRvOverrideSegments(config), *query);
    std::shared_ptr<Filters::ImpressionFilter> interRvFilter;
    if (interRv) {
        interRvMultiplier_ = 0;
        const std::optional<std::string> text = ConfigExtensions::GetInterRvOverrideMultiplierSegmented(config);
        std::string_view first;
        std::string_view second;
        float multiplier = 0;
        float seconds = 0;
        if (text && AppTools::TryGetSegmentedValues(*text, *query, first, second) && ParseNumber(first, multiplier) &&
            ParseNumber(second, seconds)) {
            interRvMultiplier_ = multiplier;
            if (seconds > 0) {
                interRvFilter = std::make_shared<Filters::ImpressionFilter>(TimeProvider());
                interRvFilter->SetFrequency(1);
                interRvFilter->SetCooldown(std::chrono::duration_cast<Filters::ImpressionFilter::Span>(
                    std::chrono::duration<double>(static_cast<double>(seconds))));
            }
        }
    }
    // 13. The bidding overrides.
    bidding_->SetOverrideMultiplier(RewardedFormat, InterstitialFormat, rvMultiplier);
    bidding_->SetOverrideMultiplier(RewardedFormat, MRecFormat, mrecMultiplier);
    bidding_->SetOverrideMultiplier(InterstitialFormat, MRecFormat, mrecMultiplier);
    bidding_->SetOverrideMultiplier(RewardedFormat, AppOpenFormat, appOpenMultiplier);
    bidding_->SetOverrideMultiplier(InterstitialFormat, AppOpenFormat, appOpenMultiplier);
    if (interRv) {
        interRvFilter_ = interRvFilter;
        std::weak_ptr<Filters::ImpressionFilter> filter = interRvFilter;
        const bool hasFilter = interRvFilter != nullptr;
        const float value = interRvMultiplier_;
        bidding_->SetOverrideMultiplier(
            InterstitialFormat, RewardedFormat,
            [filter, hasFilter, value](const Ads::IAdUnitInfo&, const Ads::IAdUnitInfo&) -> float {
                if (!hasFilter) {
                    return value;
                }
                const auto alive = filter.lock();
                return alive && alive->Peek() ? value : 0.0f;
            });
    }
    // 14. What was chosen.
    Logger()->LogDebug("RV override enabled: {Value}", rvMultiplier > 0);
    Logger()->LogDebug("RV override multiplier: {Value}", rvMultiplier);
    Logger()->LogDebug("Inter/RV override multiplier: {Value}, {Filter}", interRvMultiplier_,
                       interRvFilter_ ? interRvFilter_->ToString() : std::string("none"));
    Logger()->LogDebug("MREC override enabled: {Value}", mrecMultiplier > 0);
    Logger()->LogDebug("MREC override multiplier: {Value}", mrecMultiplier);
    Logger()->LogDebug("AppOpen override enabled: {Value}", appOpenMultiplier > 0);
    Logger()->LogDebug("AppOpen override multiplier: {Value}", appOpenMultiplier);
    Logger()->LogDebug("NativeAd override enabled: {Value}", nativeMultiplier > 0);
    Logger()->LogDebug("NativeAd override multiplier: {Value}", nativeMultiplier);
    Logger()->LogDebug("MREC filter={Filter}", mrecFilter_ ? mrecFilter_->ToString() : std::string("none"));
    Logger()->LogDebug("RV/Inter reset ECPM: {Value}", rvInterResetEcpm_);
    Logger()->LogDebug("Inter reset ECPM/CD: {Value}/{Cd}", interResetEcpm_, interResetSeconds_);
    // 15.
    co_return;
}

void AdsFeature::ReadPeriods(const Segments::ISegmentQuery& query) {
    const IReadOnlyKeyValueStorage* config = Config();
    const auto tier = [&](std::string x, std::string y, std::string z, std::int32_t px, std::int32_t py,
                          std::int32_t pz) {
        if (IsPlayerSegmentAny(x, query)) {
            return px;
        }
        if (IsPlayerSegmentAny(y, query)) {
            return py;
        }
        if (IsPlayerSegmentAny(z, query)) {
            return pz;
        }
        return 3;
    };
    taskPeriod_ = tier(ConfigExtensions::GetInterstitialShowXTaskPeriodSegments(config),
                       ConfigExtensions::GetInterstitialShowYTaskPeriodSegments(config),
                       ConfigExtensions::GetInterstitialShowZTaskPeriodSegments(config),
                       ConfigExtensions::GetInterstitialShowXTaskPeriod(config),
                       ConfigExtensions::GetInterstitialShowYTaskPeriod(config),
                       ConfigExtensions::GetInterstitialShowZTaskPeriod(config));
    levelPeriod_ = tier(ConfigExtensions::GetInterstitialShowXLevelPeriodSegments(config),
                        ConfigExtensions::GetInterstitialShowYLevelPeriodSegments(config),
                        ConfigExtensions::GetInterstitialShowZLevelPeriodSegments(config),
                        ConfigExtensions::GetInterstitialShowXLevelPeriod(config),
                        ConfigExtensions::GetInterstitialShowYLevelPeriod(config),
                        ConfigExtensions::GetInterstitialShowZLevelPeriod(config));
}

float AdsFeature::OverrideMultiplier(const Segments::ISegmentQuery& query, const std::optional<std::string>& segments,
                                     float plain, const std::optional<std::string>& segmented) const {
    if (!IsPlayerSegmentAny(segments, query)) {
        return 0;
    }
    std::string_view value;
    float parsed = 0;
    if (segmented && AppTools::TryGetSegmentedValue(*segmented, query, value) && ParseNumber(value, parsed) &&
        parsed > 0) {
        return parsed;
    }
    return plain;
}

void AdsFeature::ReadEcpmSettings(const Segments::ISegmentQuery& query) {
    const IReadOnlyKeyValueStorage* config = Config();
    rvInterResetEcpm_ = 0;
    if (const auto text = ConfigExtensions::GetRvInterEcpmSegmented(config)) {
        std::string_view value;
        float parsed = 0;
        if (AppTools::TryGetSegmentedValue(*text, query, value) && ParseNumber(value, parsed) && parsed > 0) {
            rvInterResetEcpm_ = parsed;
        }
    }
    interResetEcpm_ = 0;
    interResetSeconds_ = 0;
    if (const auto text = ConfigExtensions::GetInterEcpmCdSegmented(config)) {
        std::string_view first;
        std::string_view second;
        float ecpm = 0;
        float seconds = 0;
        if (AppTools::TryGetSegmentedValues(*text, query, first, second) && ParseNumber(first, ecpm) &&
            ParseNumber(second, seconds)) {
            interResetEcpm_ = ecpm;
            interResetSeconds_ = seconds;
        }
    }
    inappMessageId_ = 0;
    inappEcpm_ = 0;
    if (const auto text = ConfigExtensions::GetInappEcpmSegmented(config)) {
        std::string_view first;
        std::string_view second;
        std::int32_t id = 0;
        double threshold = 0;
        if (AppTools::TryGetSegmentedValues(*text, query, first, second) && ParseNumber(first, id) &&
            ParseNumber(second, threshold)) {
            inappMessageId_ = id;
            inappEcpm_ = threshold;
        }
    }
}

const AdsFeatureState* AdsFeature::GetFeatureState(AdsFeatureState& state) {
    state.ic = interCounter_;
    state.icd = isImpressions_ ? isImpressions_->Impressions() : 0;
    state.rvc = rvCounter_;
    state.rvcd = rvImpressions_ ? rvImpressions_->Impressions() : 0;
    state.RvCaps = rvCaps_ ? std::optional<AdCapsState>(rvCaps_->GetSerializableState()) : std::nullopt;
    state.IsCaps = isCaps_ ? std::optional<AdCapsState>(isCaps_->GetSerializableState()) : std::nullopt;
    return &state;
}

void AdsFeature::OnUpdate(double) {
    if (initialized_ && HasGroup(BannerFormat) && !CanLoadBanner(nullptr, false)) {
        Ads::AdExtensions::DismissBanner(*presenter_);
    }
}

bool AdsFeature::IsInitializedAndEnabled() const {
    if (!initialized_ || !AbstractFeature::IsInitializedAndEnabled() || !IsEnabled()) {
        return false;
    }
    const auto query = Query();
    return query && Contains(*query, segments_);
}

bool AdsFeature::IsRvEnabled() const {
    if (!initialized_ || !IsEnabled()) {
        return false;
    }
    return force_ || InSegments(rvs_, rves_);
}

// --- rewarded videos ---

bool AdsFeature::CanShowRewardedVideo(const std::string& placement, bool log, double& ecpm, bool& useHouseVideo) {
    ecpm = 0;
    useHouseVideo = false;
    const auto skip = [&](std::string_view reason) {
        if (log) {
            Engine::Debug::Log(Prefix("Rewarded video", placement) + std::string(reason));
        }
        return false;
    };
    if (!IsInitializedAndEnabled()) {
        return skip(" skipped because feature is disabled");
    }
    if (!InSegments(rvs_, rves_)) {
        return skip(" skipped because of RV segment check");
    }
    if (rvImpressions_ && !rvImpressions_->GetNext(false)) {
        if (log) {
            Engine::Debug::Log(
                Prefix("Rewarded video", placement) + " skipped because of global RV cap/cooldown (Cooldown: " +
                SpanText(rvImpressions_->CooldownLeft()) + ", Caps: " + std::to_string(rvImpressions_->Impressions()) +
                "/" + std::to_string(rvImpressions_->Cap()) + ")");
        }
        return false;
    }
    if (rvCaps_ && !rvCaps_->IsAllow(placement)) {
        if (log) {
            Engine::Debug::LogWarning(Prefix("Rewarded video", placement) + " skipped because of RV placement caps");
        }
        return false;
    }
    if (!InEditorWithForce()) {
        if (CanPresent(RewardedFormat, placement, &ecpm)) {
        } else if (HasVideos()) {
            useHouseVideo = true;
        } else {
            return skip(" skipped because of provider caps or video availability");
        }
    }
    if (log && rvImpressions_ && !rvImpressions_->MoveNext(false)) {
        return false;
    }
    return true;
}

bool AdsFeature::CanShowRewardedVideo(const std::string& placement) {
    double ecpm = 0;
    bool house = false;
    return CanShowRewardedVideo(placement, false, ecpm, house);
}

bool AdsFeature::CanShowRewardedVideo(const std::string& placement, double& ecpm) {
    bool house = false;
    return CanShowRewardedVideo(placement, false, ecpm, house);
}

bool AdsFeature::TryGetRewardedVideoEcpm(const std::string& placement, double& ecpm) {
    return CanShowRewardedVideo(placement, ecpm);
}

std::int32_t AdsFeature::GetAdsLeftUntilCap(const std::string& placement) {
    if (!InSegments(rvs_, rves_)) {
        return 0;
    }
    std::int64_t left = AdCaps::Unlimited;
    if (rvImpressions_) {
        left = std::min<std::int64_t>(left, rvImpressions_->ImpressionsLeft());
    }
    if (rvCaps_) {
        left = std::min<std::int64_t>(left, rvCaps_->GetAdsLeftUntilCap(placement));
    }
    return left < 0 ? 0 : static_cast<std::int32_t>(left);
}

void AdsFeature::ShowRewardedVideo(const std::string& placement, const std::string& source,
                                   std::shared_ptr<const Funnel> funnel, std::function<void()> onReward) {
    ShowRewardedVideo(placement, source, std::move(funnel), std::move(onReward), nullptr);
}

void AdsFeature::ShowRewardedVideo(const std::string& placement, const std::string&, std::shared_ptr<const Funnel>,
                                   std::function<void()> onReward, std::function<void(bool watched)> onClosed) {
    auto self = std::static_pointer_cast<AdsFeature>(shared_from_this());
    Task<bool> flow = RunRewarded(self, placement, nullptr, std::move(onReward));
    if (flow.IsCompleted()) {
        bool watched = false;
        try {
            watched = flow.Result();
        } catch (...) {
            Logger()->LogError(std::current_exception(), "{MethodName} failed", "ShowRewardedVideo");
        }
        if (onClosed) {
            onClosed(watched);
        }
        return;
    }
    Forget([](Task<bool> running, std::function<void(bool)> closed, std::shared_ptr<AdsFeature> owner) -> Task<> {
        bool watched = false;
        try {
            watched = co_await running;
        } catch (...) {
            owner->Logger()->LogError(std::current_exception(), "{MethodName} failed", "ShowRewardedVideo");
        }
        if (closed) {
            closed(watched);
        }
    }(std::move(flow), std::move(onClosed), self));
}

Task<bool> AdsFeature::ShowRewardedVideoAsync(std::string placement, AdsData* window) {
    return RunRewarded(std::static_pointer_cast<AdsFeature>(shared_from_this()), std::move(placement), window, nullptr);
}

Task<> AdsFeature::ShowInterstitialAsync(std::string placement, AdsData* window, bool ignoreCooldown) {
    return RunInterstitial(std::static_pointer_cast<AdsFeature>(shared_from_this()), std::move(placement), window,
                           ignoreCooldown);
}

void AdsFeature::RaisePlacement(const std::string& id, std::shared_ptr<PlacementArgs> args) {
    try {
        placements_->Invoke(id, std::move(args));
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

Task<bool> AdsFeature::RunRewarded(std::shared_ptr<AdsFeature> self, std::string placement, AdsData* window,
                                   std::function<void()> onReward) {
    // A second request while one runs (a double tap) books nothing.
    if (self->rewardedRunning_) {
        co_return false;
    }
    double ecpm = 0;
    bool house = false;
    if (!self->CanShowRewardedVideo(placement, true, ecpm, house)) {
        co_return false;
    }
    self->rewardedRunning_ = true;
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } running{self->rewardedRunning_};
    if (window != nullptr) {
        window->SetAdsShownCounter(0);
    }
    if (self->rvCaps_) {
        self->rvCaps_->AddWatched(placement);
        self->SaveFeatureState();
    }
    bool reward = false;
    try {
        if (house && self->videoService_) {
            const auto banner = self->Group(BannerFormat);
            const bool restore = banner && Ads::AdExtensions::IsVisible(*banner);
            if (restore) {
                Ads::AdExtensions::DismissBanner(*self->presenter_);
            }
            std::exception_ptr error;
            try {
                reward = co_await self->videoService_->PlayRewardedAsync(placement);
            } catch (...) {
                error = std::current_exception();
            }
            if (restore && !Ads::AdExtensions::IsVisible(*banner)) {
                Ads::AdExtensions::PresentBanner(*self->presenter_);
            }
            if (error) {
                std::rethrow_exception(error);
            }
        } else {
            const std::shared_ptr<Ads::AdPresentResult> result = Ads::AdExtensions::PresentRewardedVideo(
                *self->presenter_, placement, std::nullopt, CancellationToken());
            if (result) {
                if (result->OriginalAdUnit() && Ads::AdExtensions::IsInterstitial(*result->OriginalAdUnit()) &&
                    self->interRvFilter_) {
                    self->interRvFilter_->MoveNext();
                }
                reward = co_await *result;
            }
        }
        if (reward) {
            self->ApplyRvIntersittialCooldown();
            ++self->rvCounter_;
            // The caller's grant and the count of paid videos are one change of the player record.
            if (onReward) {
                onReward();
            }
            if (const auto& analytics = self->Context()->Analytics()) {
                analytics->LogEvent("ads_rewarded", {});
            }
            self->SaveFeatureState();
        }
        if (const auto messenger = self->Messenger()) {
            RewardedVideoCompletedMessage message(placement, reward, self->rvCounter_);
            MessengerExtensions::Send(*messenger, message);
        }
    } catch (...) {
        self->Logger()->LogError(std::current_exception(), "{MethodName} failed", "ShowRewardedVideoAsync");
    }
    if (self->rvImpressions_) {
        self->rvImpressions_->SetImpressionTime(self->UtcNow());
    }
    self->RaisePlacement("RewardedAdsCompleted", std::make_shared<PlacementArgs>(reward));
    co_return reward;
}

Task<> AdsFeature::RunInterstitial(std::shared_ptr<AdsFeature> self, std::string placement, AdsData* window,
                                   bool ignoreCooldown) {
    double ecpm = 0;
    bool house = false;
    if (!self->CanShowInterstitial(placement, true, ignoreCooldown, ecpm, house)) {
        co_return;
    }
    if (window != nullptr) {
        if (static_cast<std::int64_t>(window->AdsShownCounter()) + 1 < window->Frequency()) {
            window->IncrementAdsShownCounter();
            self->SaveFeatureState();
            co_return;
        }
        window->SetAdsShownCounter(0);
        self->SaveFeatureState();
    }
    if (self->isCaps_) {
        self->isCaps_->AddWatched(placement);
        self->SaveFeatureState();
    }
    try {
        if (house && self->videoService_) {
            const auto banner = self->Group(BannerFormat);
            const bool restore = banner && Ads::AdExtensions::IsVisible(*banner);
            if (restore) {
                Ads::AdExtensions::DismissBanner(*self->presenter_);
            }
            std::exception_ptr error;
            try {
                co_await self->videoService_->PlayInterstitialAsync(placement);
            } catch (...) {
                error = std::current_exception();
            }
            if (restore && !Ads::AdExtensions::IsVisible(*banner)) {
                Ads::AdExtensions::PresentBanner(*self->presenter_);
            }
            if (error) {
                std::rethrow_exception(error);
            }
        } else if (self->inappAction_ && self->inappMessageId_ > 0 && self->inappEcpm_ > 0 && self->inappEcpm_ > ecpm) {
            co_await self->inappAction_(self->inappMessageId_);
        } else {
            const bool appOpen =
                placement == "GameUnpaused" &&
                IsPlayerSegmentAny(ReadTextOf(self->Config(), "app_open_on_unpaused_segments"), *self->Query());
            if (!appOpen) {
                const std::shared_ptr<Ads::AdPresentResult> result = Ads::AdExtensions::PresentInterstitial(
                    *self->presenter_, placement, std::nullopt, CancellationToken());
                if (result) {
                    co_await *result;
                    if (self->rewardAction_ && result->AdUnit() && Ads::AdExtensions::IsRewarded(*result->AdUnit())) {
                        co_await self->rewardAction_();
                    }
                }
            } else {
                // In seconds as doubles: a start never recorded (the earliest time) or a saved one from far
                // away must not overflow the subtraction; it reads as long ago.
                const double elapsed =
                    std::chrono::duration<double>(self->UtcNow().time_since_epoch()).count() -
                    std::chrono::duration<double>(self->Player()->LastSessionStartTime().time_since_epoch()).count();
                std::int32_t delay = 0;
                std::string text;
                if (const IReadOnlyKeyValueStorage* config = self->Config();
                    config != nullptr && config->TryGetValue("app_open_on_unpaused_delay_seconds", text)) {
                    ParseNumber(text, delay);
                }
                if (Ads::AdExtensions::CanPresentAppOpen(*self->presenter_, Ads::AdPlacement(placement)) &&
                    elapsed > delay) {
                    if (const auto result = Ads::AdExtensions::PresentAppOpen(*self->presenter_, placement,
                                                                              std::nullopt, CancellationToken())) {
                        co_await *result;
                    }
                }
            }
        }
        ++self->interCounter_;
        ++self->mrecCounter_;
        self->lastInterstitialTime_ = self->UtcNow();
        self->SaveFeatureState();
        if (self->levelCounter_ >= self->levelPeriod_) {
            self->levelCounter_ = 0;
        }
        if (self->taskCounter_ >= self->taskPeriod_) {
            self->taskCounter_ = 0;
        }
        self->ApplyIntersittialCooldown();
        if (const auto messenger = self->Messenger()) {
            InterstitialCompletedMessage message(placement, self->interCounter_);
            MessengerExtensions::Send(*messenger, message);
        }
        self->RaisePlacement("InterstitialAdsClosed", nullptr);
    } catch (...) {
        self->Logger()->LogError(std::current_exception(), "{MethodName} failed", "ShowInterstitialAsync");
    }
    if (self->isImpressions_) {
        self->isImpressions_->SetImpressionTime(self->UtcNow());
    }
}

bool AdsFeature::UpdateRvFilter(bool log) {
    return !log || !rvImpressions_ || rvImpressions_->MoveNext(false);
}

bool AdsFeature::UpdateIsFilter(bool log, bool ignoreCooldown) {
    return !log || !isImpressions_ || isImpressions_->MoveNext(ignoreCooldown);
}

// --- interstitials ---

bool AdsFeature::CanShowInterstitial(const std::string& placement, bool log, bool ignoreCooldown, double& ecpm,
                                     bool& useHouseVideo) {
    ecpm = 0;
    useHouseVideo = false;
    const auto line = [&](const std::string& text, bool warning = false) {
        if (log) {
            warning ? Engine::Debug::LogWarning(text) : Engine::Debug::Log(text);
        }
    };
    const auto skip = [&](std::string_view reason) {
        line(Prefix("Interstitial", placement) + std::string(reason));
        return false;
    };
    // 1.
    if (!IsInitializedAndEnabled()) {
        return skip(" skipped because feature is disabled");
    }
    // 2.
    const UtcTime now = UtcNow();
    const bool loaded = CanPresent(InterstitialFormat, placement, &ecpm);
    // 3.
    if (!InSegments(its_, ites_)) {
        return skip(" skipped because of interstitial segment check");
    }
    // 4.
    bool bypass = ignoreCooldown;
    if (!ignoreCooldown) {
        // 5.
        if (isCaps_ && !isCaps_->IsAllow(placement)) {
            line(Prefix("Interstitial", placement) + " skipped because of placement interstitial caps", true);
            return false;
        }
        const bool cooldownRunning = nextInterstitialTime_ > UtcTime{} && now < nextInterstitialTime_;
        // 6.
        bool broken = false;
        if (lastInterstitialTime_.time_since_epoch().count() >= 1) {
            const double elapsed = std::chrono::duration<double>(now - lastInterstitialTime_).count();
            if (interResetEcpm_ > 0 && ecpm >= interResetEcpm_ && elapsed > interResetSeconds_) {
                bypass = true;
                broken = true;
                if (log && (cooldownRunning || (isImpressions_ && !isImpressions_->GetNext(false)))) {
                    line(Prefix("Interstitial", placement) + " has broken the cooldown because of high eCPM/CD " +
                         NumberText(ecpm) + "/" + Fixed2(elapsed) + "s");
                    if (const auto& analytics = Context()->Analytics()) {
                        analytics->LogEvent("ads_inter_cd_ecpm", {{"ecpm", ecpm}, {"cd", elapsed}});
                    }
                }
            }
        }
        // 7.
        if (!broken) {
            if (!cooldownRunning) {
                if (isImpressions_ && !isImpressions_->GetNext(false)) {
                    line(Prefix("Interstitial", placement) +
                         " skipped because of global interstitial cap/cooldown (Cooldown: " +
                         SpanText(isImpressions_->CooldownLeft()) +
                         ", Caps: " + std::to_string(isImpressions_->Impressions()) + "/" +
                         std::to_string(isImpressions_->Cap()) + ")");
                    return false;
                }
                bypass = false;
            } else if (rvInterResetEcpm_ > 0 && ecpm >= rvInterResetEcpm_) {
                bypass = true;
                if (log) {
                    line(Prefix("Interstitial", placement) + " has broken the cooldown because of high eCPM " +
                         NumberText(ecpm));
                    if (const auto& analytics = Context()->Analytics()) {
                        analytics->LogEvent("ads_rv_inter_cd_ecpm", {{"ecpm", ecpm}});
                    }
                }
            } else {
                return skip(" skipped because of interstitial cooldown");
            }
        }
    }
    // 8.
    std::string timeLeft;
    if (HoldsNoAds(true, timeLeft)) {
        line(Prefix("Interstitial", placement) + " skipped because NoAds SKU is present (time left is " + timeLeft +
             ")");
        return false;
    }
    // 9.
    if (HasVipNoAds()) {
        return skip(" skipped because player is VIP Subscriber)");
    }
    // 10.
    if (ConfigExtensions::GetAdsDisableInterstitialsUntilLevelPassed(Config()) && services_.IsInLevel &&
        services_.IsInLevel() && (!services_.LevelsPassedToday || services_.LevelsPassedToday() <= 0)) {
        return skip(" skipped because no levels were passed yet");
    }
    // 11.
    if (placement == "TaskCompleted" && taskCounter_ < taskPeriod_) {
        line(Prefix("Interstitial", placement) + " skipped because of frequency settings (" +
             std::to_string(static_cast<std::int64_t>(taskPeriod_) - taskCounter_) + " task(s) left)");
        return false;
    }
    // 12.
    if (!InEditorWithForce() && !loaded) {
        if (HasVideos()) {
            useHouseVideo = true;
        } else {
            return skip(" skipped because of IronSource caps or video availability");
        }
    }
    // 13.
    if (log && isImpressions_ && !isImpressions_->MoveNext(bypass)) {
        return false;
    }
    return true;
}

bool AdsFeature::CanShowInterstitial(const std::string& placement, bool ignoreCooldown) {
    double ecpm = 0;
    bool house = false;
    return CanShowInterstitial(placement, false, ignoreCooldown, ecpm, house);
}

bool AdsFeature::CanShowInterstitial(const std::string& placement, double& ecpm) {
    bool house = false;
    return CanShowInterstitial(placement, false, false, ecpm, house);
}

void AdsFeature::ApplyIntersittialCooldown() {
    const auto query = Query();
    if (!query || !query->Contains(interstitialCooldownSegment_) || interstitialCooldown_.count() <= 0) {
        return;
    }
    const UtcTime candidate = UtcNow() + interstitialCooldown_;
    if (candidate > nextInterstitialTime_) {
        nextInterstitialTime_ = candidate;
        Engine::Debug::Log("[" + std::string(FeatureTag) + "] Interstitial cooldown is updated: " +
                           SpanText(std::chrono::duration_cast<std::chrono::seconds>(candidate.time_since_epoch() +
                                                                                     services_.LocalOffset(candidate)) %
                                    std::chrono::days(1)));
    }
}

void AdsFeature::ApplyRvIntersittialCooldown() {
    const auto query = Query();
    if (!query || !query->Contains(rvInterstitialCooldownSegment_) || rvInterstitialCooldown_.count() <= 0) {
        return;
    }
    const UtcTime candidate = UtcNow() + rvInterstitialCooldown_;
    if (candidate > nextInterstitialTime_) {
        nextInterstitialTime_ = candidate;
        Engine::Debug::Log("[" + std::string(FeatureTag) + "] Interstitial cooldown is updated: " +
                           SpanText(std::chrono::duration_cast<std::chrono::seconds>(candidate.time_since_epoch() +
                                                                                     services_.LocalOffset(candidate)) %
                                    std::chrono::days(1)));
    }
}

bool AdsFeature::TryGetAdsData(const std::string& key, AdsData*& data) {
    data = nullptr;
    if (!IsEnabled()) {
        return false;
    }
    const auto found = windows_.find(key);
    if (found == windows_.end()) {
        return false;
    }
    data = &found->second;
    const auto query = Query();
    return query && query->Contains(found->second.Segment());
}

// --- banner and MREC ---

void AdsFeature::StartBanner() {
    const auto group = Group(BannerFormat);
    if (!group) {
        return;
    }
    std::string timeLeft;
    if (HoldsNoAds(false, timeLeft) || HasVipNoAds()) {
        bannerUiEnabled_ = false;
        Ads::AdExtensions::SetEnabled(*group, false);
    } else {
        bannerUiEnabled_ = true;
        Ads::AdExtensions::SetEnabled(*group, true);
        if (InSegments(bns_, bnes_) && Ads::AdExtensions::CanPresentBanner(*presenter_, Ads::AdPlacement())) {
            Ads::AdExtensions::PresentBanner(*presenter_);
        }
    }
    Logger()->LogInformation("Banners enabled: {Value}", bannerUiEnabled_);
}

bool AdsFeature::CanLoadBanner(const std::string* placement, bool log) {
    if (!HasGroup(BannerFormat)) {
        return false;
    }
    const std::string name = placement ? *placement : std::string();
    const auto skip = [&](std::string_view reason) {
        if (log) {
            Engine::Debug::Log(Prefix("Banner", name) + std::string(reason));
        }
        return false;
    };
    if (!IsInitializedAndEnabled()) {
        return skip(" skipped because feature is disabled");
    }
    if (!InSegments(bns_, bnes_)) {
        return skip(" skipped because of banner segments check");
    }
    std::string timeLeft;
    if (HoldsNoAds(false, timeLeft)) {
        return skip(" skipped because NoAds SKU is present (time left is " + timeLeft + ")");
    }
    if (HasVipNoAds()) {
        return skip(" skipped because player is VIP Subscriber)");
    }
    return true;
}

bool AdsFeature::CanShowBanner() {
    return HasGroup(BannerFormat) && CanLoadBanner(nullptr, false);
}

bool AdsFeature::IsBannerVisible() const {
    const auto group = Group(BannerFormat);
    return group && Ads::AdExtensions::IsVisible(*group);
}

void AdsFeature::ShowBanner() {
    if (HasGroup(BannerFormat) && bannerUiEnabled_ && CanLoadBanner(nullptr, true) &&
        Ads::AdExtensions::CanPresentBanner(*presenter_, Ads::AdPlacement())) {
        Ads::AdExtensions::PresentBanner(*presenter_);
    }
}

void AdsFeature::HideBanner() {
    if (HasGroup(BannerFormat)) {
        Ads::AdExtensions::DismissBanner(*presenter_);
    }
}

void AdsFeature::DestroyBanner() {
    HideBanner();
}

bool AdsFeature::CanShowMRec(const std::string& placement, bool log) {
    if (!HasGroup(MRecFormat)) {
        return false;
    }
    const auto skip = [&](const std::string& reason) {
        if (log) {
            Engine::Debug::Log(Prefix("MREC", placement) + reason);
        }
        return false;
    };
    if (!IsInitializedAndEnabled()) {
        return skip(" skipped because feature is disabled");
    }
    if (!InSegments(mrs_, mres_)) {
        return skip(" skipped because of segments check");
    }
    std::string timeLeft;
    if (HoldsNoAds(false, timeLeft)) {
        return skip(" skipped because NoAds SKU is present (time left is " + timeLeft + ")");
    }
    if (HasVipNoAds()) {
        return skip(" skipped because player is VIP Subscriber)");
    }
    if (mrecMinimum_ >= 1 && mrecCounter_ < mrecMinimum_) {
        return skip(" skipped because of interstitial counter (" + std::to_string(mrecCounter_) + "/" +
                    std::to_string(mrecMinimum_) + ")");
    }
    if (mrecFilter_) {
        const bool peek = mrecFilter_->Peek();
        if (log) {
            mrecFilter_->MoveNext();
        }
        if (!peek) {
            return skip(" skipped because of the impression filter (" + mrecFilter_->ToString() + ")");
        }
    }
    if (InEditorWithForce()) {
        return true;
    }
    if (!CanPresent(MRecFormat, placement, nullptr)) {
        return skip(" skipped because it is not loaded yet");
    }
    return true;
}

Engine::Rect AdsFeature::GetMRecRect() const {
    if (const auto group = Group(MRecFormat)) {
        for (const std::shared_ptr<Ads::IAdUnit>& unit : group->AdUnits()) {
            Engine::Rect rect{};
            if (unit && Ads::MediationExtensions::TryGetLayout(*unit, rect)) {
                return rect;
            }
        }
    }
    return Engine::Rect{};
}

bool AdsFeature::ShowMRec(const std::string& placement) {
    const bool allowed = CanShowMRec(placement, true);
    if (allowed) {
        mrecCounter_ = 0;
        Ads::AdExtensions::PresentMRec(*presenter_, placement, std::nullopt, CancellationToken());
    }
    return allowed;
}

void AdsFeature::ShowMRecUnsafe() {
    const auto group = Group(MRecFormat);
    if (group && !Ads::AdExtensions::IsVisible(*group)) {
        Ads::AdExtensions::PresentMRec(*presenter_);
    }
}

void AdsFeature::HideMRec() {
    Ads::AdExtensions::DismissMRec(*presenter_);
}

bool AdsFeature::HideMRecIfVisible() {
    const auto group = Group(MRecFormat);
    if (!group || !Ads::AdExtensions::IsVisible(*group)) {
        return false;
    }
    Ads::AdExtensions::DismissMRec(*presenter_);
    return true;
}

void AdsFeature::PickMRecCampaign(const Segments::ISegmentQuery& query) {
    const MrecCampaignDto* campaign =
        Segments::SegmentExtensions::FilterOne(std::span<const MrecCampaignDto>(mrecCampaigns_), query);
    if (campaign == nullptr) {
        return;
    }
    if (campaign->f) {
        try {
            mrecFilter_ = std::make_shared<Filters::ImpressionFilter>(*campaign->f, TimeProvider());
        } catch (const Exception&) {
            Logger()->LogWarning("MREC campaign {0} has an impression filter that does not read", campaign->id);
            mrecFilter_.reset();
        }
    }
    mrecMinimum_ = campaign->iss;
}

void AdsFeature::OnLevelCompleted() {
    if (mrecCampaigns_.empty() || mrecFilter_) {
        return;
    }
    if (const auto query = Query()) {
        PickMRecCampaign(*query);
        Logger()->LogInformation("MREC filter={Filter}", mrecFilter_ ? mrecFilter_->ToString() : std::string("none"));
    }
}

} // namespace Corvella::Tillora
