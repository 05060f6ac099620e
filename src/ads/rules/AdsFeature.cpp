/*
 * Derives the ad rules for the current player from configuration, segments and saved state, and
 * passes the format overrides to the bidding provider. InitializeWithConfigAsync copies the
 * configuration into id lists, trigger windows, cap and cooldown entries; FetchWithStateAsync then
 * builds the cap books, budgets, periods and multipliers from those copies, so it has to run
 * second. GetFeatureState writes the counters and books back in the form that the next fetch
 * reads. The enabled checks ask for the segment query anew on each call, so they follow the
 * player's current segments.
 */
#include "ads/rules/AdsFeature.h"
#include "ads/rules/AdsFeatureSupport.h"

#include "ads/core/AdExtensions.h"
#include "ads/core/AdPresentResult.h"
#include "ads/core/IAdUnit.h"
#include "ads/core/IAdUnitGroup.h"
#include "ads/mediation/MediationExtensions.h"
#include "ads/rules/AdsMessages.h"
#include "features/config/ConfigExtensions.h"
#include "features/segments/SegmentExtensions.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"
#include "player/skus/SkuId.h"
#include "player/tools/AppTools.h"

namespace Corvella::Tillora {

using namespace AdsFeatureSupport;

AdsFeature::AdsFeature(std::shared_ptr<FeatureContext> context, std::shared_ptr<Ads::IAdProvider> adsApi,
                       std::shared_ptr<PlacementCollection> placements, VideoDelegate videoDelegate, bool force,
                       Action rewardAction, InAppAction inappAction, AdsFeatureServices services)
    : AbstractFeatureOf(std::move(context), FeatureAttribute{FeatureTag, FeatureTag, FeatureTag, {}, -1, false, false},
                        0, 5.0),
      adsApi_(std::move(adsApi)), placements_(std::move(placements)), videoDelegate_(std::move(videoDelegate)),
      rewardAction_(std::move(rewardAction)), inappAction_(std::move(inappAction)), services_(std::move(services)),
      force_(force) {
    // The members are tested and not the parameters, which have already been moved from.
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
    // The cap books turn UTC times into local days through this function, so an absent one is
    // replaced by the machine's time zone.
    if (!services_.LocalOffset) {
        services_.LocalOffset = &LocalDay::SystemOffset;
    }
    // The presenter gets the same provider object that FetchWithStateAsync later sets the override
    // multipliers on, so bidding_ must not be replaced by a new object afterwards.
    bidding_ = std::make_shared<Ads::HighestValueBiddingProvider>();
    presenter_ = std::make_shared<Ads::BiddingAdPresenter>(bidding_, adsApi_);
}

// The messenger is asked for again, as it may be null by now; without a successful registration
// there is nothing to take back.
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

// Null when the context has no segments. Callers treat that as a player who matches nothing.
std::shared_ptr<const Segments::ISegmentQuery> AdsFeature::Query() const {
    const auto& segments = Context()->Segments();
    return segments ? segments->Query() : nullptr;
}

// Exclusion wins: a player in segments 5 and 7, with 5 included and 7 excluded, is refused.
bool AdsFeature::InSegments(const Segments::ISegmentQuery& query, const Ids& included, const Ids& excluded) const {
    return Contains(query, included) && !Contains(query, excluded);
}

bool AdsFeature::InSegments(const Ids& included, const Ids& excluded) const {
    const auto query = Query();
    return query && InSegments(*query, included, excluded);
}

// Null when no GameConfig service was given; callers pass that null on to the ConfigExtensions
// getters.
const IReadOnlyKeyValueStorage* AdsFeature::Config() const {
    return services_.GameConfig ? services_.GameConfig() : nullptr;
}

// An absent IsEditor function counts as not being in the editor, and is tested first because it
// cannot be called when empty.
bool AdsFeature::InEditorWithForce() const {
    return force_ && services_.IsEditor && services_.IsEditor();
}

// Writes ecpm only when the format can be presented and a unit came back with it, so a caller that
// reads it must set a starting value. The reason for a refusal is dropped.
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

// Null when the provider knows no ad units by this name, which HasGroup uses as its answer.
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

// False until a fetch has built the video service.
bool AdsFeature::HasVideos() const {
    return videoService_ && videoService_->HasVideos();
}

// NoAds is looked at first, so a player who holds both items gets the time left of NoAds. timeLeft
// is left as it was when the answer is false.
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

// Tests a comma-separated list of segment ids; one match is enough. For "12,40" and a player in
// segment 40 the first pass reads 12 and finds no match, drops three characters, and the second
// pass reads 40 and answers true. A piece that does not parse is passed over, and an absent or
// empty list matches nobody.
bool AdsFeature::IsPlayerSegmentAny(const std::optional<std::string>& text, const Segments::ISegmentQuery& query) {
    if (!text || text->empty()) {
        return false;
    }
    std::string_view rest(*text);
    while (true) {
        const std::size_t comma = rest.find(',');
        std::int32_t id = 0;
        // For the last piece comma is npos, and substr then takes the whole rest.
        if (ParseNumber(rest.substr(0, comma), id) && query.Contains(id)) {
            return true;
        }
        // This must come before remove_prefix: npos + 1 wraps to 0, so nothing would be removed
        // and the loop would not end.
        if (comma == std::string_view::npos) {
            return false;
        }
        rest.remove_prefix(comma + 1);
    }
}

// --- life cycle ---

Task<> AdsFeature::InitializeWithConfigAsync(std::shared_ptr<AdsConfig> config, CancellationToken) {
    // A null config skips the copying but still ends in an initialized feature, with the lists as
    // they were.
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
                // A copy, so that the key does not depend on data, which is moved into the map
                // below.
                const std::string key = data.RewardedVideoPlacement();
                if (key.empty()) {
                    continue;
                }
                // The first record for a placement wins; later ones are logged and dropped.
                if (windows_.contains(key)) {
                    Engine::Debug::LogWarning("[" + std::string(FeatureTag) + "] Ads configuration for placement " +
                                              key + " is already registered");
                    continue;
                }
                windows_.emplace(key, std::move(data));
            }
        }
        if (config->adCaps) {
            // One counter serves both formats, so numbers within a format can have gaps: records
            // of rewarded, interstitial, rewarded give the rewarded entries 1 and 3 and the
            // interstitial one 2. That is enough, as the entries are compared by order alone.
            // Records of other formats take no number.
            std::int32_t ordinal = 0;
            for (const AdCapsDto& record : *config->adCaps) {
                if (record.at == AdvertisementTypes::RewardVideoAds) {
                    rvCapEntries_.emplace_back(record.ap.value_or(std::string()), IdsOf(record.s), record.c, ++ordinal);
                } else if (record.at == AdvertisementTypes::Interstitial) {
                    isCapEntries_.emplace_back(record.ap.value_or(std::string()), IdsOf(record.s), record.c, ++ordinal);
                }
            }
        }
        // Numbers each list from 1 on its own; an absent list adds no entries.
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
        // Keeps an absent list apart from an empty one: on fetch the absent list logs a warning,
        // while the empty one still goes to the video service factory.
        hasVideoList_ = config->videos.has_value();
        videos_ = config->videos.value_or(std::vector<AdsVideoDto>());
    }
    const auto query = Query();
    // The cooldown is 0 s when there is no segment query or no entry admits the player. It is
    // picked here with the segments of this moment, and FetchWithStateAsync does not pick it
    // again.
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
    // Guards against a second registration when initialization runs again. Without a messenger the
    // flag stays false, so a later run tries once more.
    if (!subscribed_) {
        if (const auto messenger = Messenger()) {
            MessengerExtensions::Register<LevelCompletedMessage>(
                *messenger, *this, [](AdsFeature& feature, LevelCompletedMessage&) { feature.OnLevelCompleted(); });
            subscribed_ = true;
        }
    }
    return Task<>::CompletedTask();
}

// Rebuilds the rules for the player's present segments. The state may be null: the cap books then
// start empty and the lifetime counters keep their values. Steps 1 to 4 run for a player outside
// the feature's segments too, so the order of the steps decides what such a player has.
Task<> AdsFeature::FetchWithStateAsync(std::shared_ptr<AdsFeatureState> state, CancellationToken) {
    // 1. What each fetch builds again.
    mrecFilter_.reset();
    mrecCounter_ = 0;
    mrecMinimum_ = 0;
    rvImpressions_.reset();
    isImpressions_.reset();
    // Cleans the caller's state in place, and has to come before the reads of its books and
    // counters below.
    if (state) {
        AdsFeatureStateRules::Sanitize(*state, Logger().get());
    }
    // 2. The cap books; a missing record counts as an empty one.
    const AdCapsState empty;
    // Without entries the book is null, not empty, and GetFeatureState then saves no record for
    // that format.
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
    // Leaving here keeps both impression budgets null, since step 1 has reset them.
    if (!query || !Contains(*query, segments_)) {
        Logger()->LogInformation("Ads are disabled");
        co_return;
    }
    // 6. The MREC campaign.
    PickMRecCampaign(*query);
    // 7. The global budgets; today's impressions only when the game last ran on this UTC day.
    if (!budgets_.empty()) {
        // The formats are picked apart, with the test that the format's own first cap is above 0,
        // so they may end up with different budget records.
        if (const AdsCampaignDto* rv =
                PickRecord(budgets_, *query, [](const AdsCampaignDto& budget) { return budget.rvcap > 0; })) {
            rvImpressions_ = std::make_unique<AdImpressionCounter>(*rv, true, Context()->Clock());
        }
        if (const AdsCampaignDto* is =
                PickRecord(budgets_, *query, [](const AdsCampaignDto& budget) { return budget.iscap > 0; })) {
            isImpressions_ = std::make_unique<AdImpressionCounter>(*is, false, Context()->Clock());
        }
        // Without a LastRunTime service the last run is unknown, and the budgets start from 0
        // impressions.
        const std::optional<UtcTime> lastRun = services_.LastRunTime ? services_.LastRunTime() : std::nullopt;
        // Budgets go by the UTC day, unlike the cap books, which go by the local day. A last run
        // at 23:50 UTC and a fetch at 00:10 UTC fall on different days, so the saved impressions
        // are left out even though 20 minutes have passed.
        const auto utcDay = [](UtcTime time) { return std::chrono::floor<std::chrono::days>(time); };
        if (state && lastRun && utcDay(*lastRun) == utcDay(UtcNow())) {
            if (rvImpressions_) {
                // Only the count comes back; the new counter's impression time stays at UtcTime{},
                // so no gap is carried over from the last session.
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
        // Holds pointers into videos_, so that vector must not be changed or reassigned while they
        // are in use.
        std::vector<const AdsVideoDto*> admitted;
        for (const AdsVideoDto& video : videos_) {
            if (Segments::SegmentExtensions::Contains(*query, video)) {
                admitted.push_back(&video);
            }
        }
        // The factory is optional; without it videoService_ stays null and HasVideos answers
        // false.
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
        // Cleared first, so text that is absent or does not parse leaves 0 and not the multiplier
        // of an earlier fetch.
        interRvMultiplier_ = 0;
        // Kept in a local because first and second are views and must not outlive the text they
        // are cut from.
        const std::optional<std::string> text = ConfigExtensions::GetInterRvOverrideMultiplierSegmented(config);
        std::string_view first;
        std::string_view second;
        float multiplier = 0;
        float seconds = 0;
        // Both values must parse before either is used. A pair of 1.5 and 30 gives multiplier 1.5
        // and a filter with frequency 1 and a 30 s cooldown; a pair of 1.5 and 0 gives the
        // multiplier with no filter.
        if (text && AppTools::TryGetSegmentedValues(*text, *query, first, second) && ParseNumber(first, multiplier) &&
            ParseNumber(second, seconds)) {
            interRvMultiplier_ = multiplier;
            if (seconds > 0) {
                interRvFilter = std::make_shared<Filters::ImpressionFilter>(TimeProvider());
                interRvFilter->SetFrequency(1);
                // Goes through a duration of double, so a fraction of a second survives up to the
                // cast, which truncates to the filter's own unit.
                interRvFilter->SetCooldown(std::chrono::duration_cast<Filters::ImpressionFilter::Span>(
                    std::chrono::duration<double>(static_cast<double>(seconds))));
            }
        }
    }
    // 13. The bidding overrides.
    bidding_->SetOverrideMultiplier(RewardedFormat, InterstitialFormat, rvMultiplier);
    // MREC and app open are each set against both the rewarded and the interstitial format, with
    // the same multiplier.
    bidding_->SetOverrideMultiplier(RewardedFormat, MRecFormat, mrecMultiplier);
    bidding_->SetOverrideMultiplier(InterstitialFormat, MRecFormat, mrecMultiplier);
    bidding_->SetOverrideMultiplier(RewardedFormat, AppOpenFormat, appOpenMultiplier);
    bidding_->SetOverrideMultiplier(InterstitialFormat, AppOpenFormat, appOpenMultiplier);
    if (interRv) {
        interRvFilter_ = interRvFilter;
        // The callback is handed to the bidding provider, so it holds the filter weakly and leaves
        // ownership to interRvFilter_. Once the filter is replaced and released, the old callback
        // answers 0.
        std::weak_ptr<Filters::ImpressionFilter> filter = interRvFilter;
        // An expired weak pointer and one that was null from the start both lock to null. This
        // flag tells them apart: without a filter the multiplier holds at all times, with a lost
        // filter it is 0.
        const bool hasFilter = interRvFilter != nullptr;
        // Copied into the callback, which therefore needs no pointer to the feature and keeps the
        // value of this fetch.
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

// Sets the task and level periods by the same rule: the X, Y and Z segment lists are tried in that
// order and the first that holds the player gives the period. A player in both the Y and Z lists
// gets the Y period, and one in none of the three gets 3.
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

// Answers 0, meaning no override, for a player outside the segments. Inside them a segmented value
// above 0 beats the plain one: with plain 1.2, a segmented 1.5 gives 1.5, while a segmented 0 or
// one that does not parse gives 1.2.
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

// Reads three settings that do not depend on each other. Each is set to 0 before its text is read,
// so a text that is gone or no longer fits the player does not leave the value of an earlier fetch
// behind.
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
        // Parsed into locals and stored together, so the pair is taken whole or not at all: if the
        // first value parses and the second does not, both members stay 0.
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
        // The first value is parsed as a whole number, the message id, and the second as a double,
        // the threshold; both must parse here too.
        if (AppTools::TryGetSegmentedValues(*text, query, first, second) && ParseNumber(first, id) &&
            ParseNumber(second, threshold)) {
            inappMessageId_ = id;
            inappEcpm_ = threshold;
        }
    }
}

// Fills the caller's object and returns its address, so the result lives as long as that object.
// Saving is not a pure read: GetSerializableState rolls a cap book over to the current day. A
// format without a budget saves 0 impressions, and one without a cap book saves no record.
const AdsFeatureState* AdsFeature::GetFeatureState(AdsFeatureState& state) {
    state.ic = interCounter_;
    state.icd = isImpressions_ ? isImpressions_->Impressions() : 0;
    state.rvc = rvCounter_;
    state.rvcd = rvImpressions_ ? rvImpressions_->Impressions() : 0;
    state.RvCaps = rvCaps_ ? std::optional<AdCapsState>(rvCaps_->GetSerializableState()) : std::nullopt;
    state.IsCaps = isCaps_ ? std::optional<AdCapsState>(isCaps_->GetSerializableState()) : std::nullopt;
    return &state;
}

// Takes the banner down once the rules stop allowing it, such as after a change in what
// CanLoadBanner looks at. Nothing is done before initialization or when the provider has no banner
// units.
void AdsFeature::OnUpdate(double) {
    if (initialized_ && HasGroup(BannerFormat) && !CanLoadBanner(nullptr, false)) {
        Ads::AdExtensions::DismissBanner(*presenter_);
    }
}

// Needs the base class's own check as well as the feature's segments; a missing segment query
// counts as disabled.
bool AdsFeature::IsInitializedAndEnabled() const {
    if (!initialized_ || !AbstractFeature::IsInitializedAndEnabled() || !IsEnabled()) {
        return false;
    }
    const auto query = Query();
    return query && Contains(*query, segments_);
}

// force_ replaces the segment test alone; a feature that is not initialized or not enabled still
// answers false. Unlike IsInitializedAndEnabled, this does not look at the feature's own segments.
bool AdsFeature::IsRvEnabled() const {
    if (!initialized_ || !IsEnabled()) {
        return false;
    }
    return force_ || InSegments(rvs_, rves_);
}

} // namespace Corvella::Tillora
