#pragma once

// The trigger filters of a three-parted promotion campaign (and of a rolling puzzle campaign, which reads the same
// keys): which game events count, which of them show the popup, and how many times.
//
// A filter wraps one ImpressionFilter: one-shot triggers (a task or a location completed) show once and ignore the
// filter keys; the counting triggers skip the first `tri` - 1 eligible events and then show every `trf`-th one;
// every other trigger shows at each event. `mic` caps the shows (0: no cap) and `trcd` is a cooldown in minutes.
// The level filter adds a minimum player level (`aInt`) below which an event neither shows nor counts.
//
// Only the shows (Impressions) and the last show time are saved: the skip and frequency counters start afresh
// with each run of the game. Main thread only.

#include "features/config/schema/PromotionsSchema.h"
#include "features/framework/ImpressionFilter.h"

#include "player/record/IPlayer.h"

#include "framework/common/TimeProvider.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

struct ThreePartedPromotionTriggerExtensions {
    // TaskCompleted and LocationCompleted.
    static bool IsOneShotTrigger(ThreePartedPromotionTrigger trigger) noexcept;
    // LevelCompleted, the store and piggy closings, the return to the lobby, interstitials and purchases.
    static bool IsUsingSkipAndFrequency(ThreePartedPromotionTrigger trigger) noexcept;
    // The counting triggers and WrongWord and Login.
    static bool IsPlayerLevelTrigger(ThreePartedPromotionTrigger trigger) noexcept;
};

class ThreePartedPromotionFilter {
public:
    // ArgumentOutOfRangeException for values outside the filter's ranges (see FillFilter).
    ThreePartedPromotionFilter(const PromotionTriggeredCampaignDto& record,
                               std::shared_ptr<const ITimeProvider> timeProvider);
    virtual ~ThreePartedPromotionFilter() = default;
    ThreePartedPromotionFilter(const ThreePartedPromotionFilter&) = delete;
    ThreePartedPromotionFilter& operator=(const ThreePartedPromotionFilter&) = delete;

    // Whether this event is a show; counts it.
    virtual bool MoveNext();
    // Restarts the counting: no show yet, skips and shows as configured.
    virtual void Reset();

    std::int32_t Impressions() const { return filter_.Impressions(); }
    // Also recomputes the shows left under the cap. ArgumentOutOfRangeException for a negative count.
    void SetImpressions(std::int32_t value) { filter_.SetImpressions(value); }
    // None before the first show.
    std::optional<UtcTime> LastImpressionTime() const;
    void SetLastImpressionTime(std::optional<UtcTime> value);
    const Filters::ImpressionFilter& Impression() const noexcept { return filter_; }
    // The saved shows ("ic") and last show time ("ltt", Unix seconds, 0 for none) of a campaign's state.
    void SaveShows(std::int32_t& ic, std::int64_t& ltt) const;
    // Restores them from a saved state, which is outside input: a negative count, or a last show after `now`, is
    // dropped with a warning naming the campaign (`owner` its feature's tag).
    void RestoreShows(std::int32_t ic, std::int64_t ltt, UtcTime now, Logging::ILogger& log, const std::string& owner,
                      std::int32_t campaignId);

    // One-shot triggers: skip 0, frequency 1, one show, no cooldown. Otherwise skip `tri` - 1 and frequency `trf`
    // for the counting triggers (skip 0 and frequency 1 for the others), at most `mic` shows, `trcd` minutes of
    // cooldown. Skip, frequency and cap must lie in 0..65535 and the cooldown must not be negative
    // (ArgumentOutOfRangeException).
    static void FillFilter(Filters::ImpressionFilter& filter, ThreePartedPromotionTrigger trigger, std::int32_t tri,
                           std::int32_t trf, std::int32_t mic, std::int32_t trcd);
    // The level filter for level-gated triggers, this one otherwise.
    static std::unique_ptr<ThreePartedPromotionFilter> Create(const PromotionTriggeredCampaignDto& record,
                                                              std::shared_ptr<const ITimeProvider> timeProvider,
                                                              std::shared_ptr<IPlayer> player);

private:
    Filters::ImpressionFilter filter_;
};

class ThreePartedPromotionPlayerLevelFilter final : public ThreePartedPromotionFilter {
public:
    ThreePartedPromotionPlayerLevelFilter(const PromotionTriggeredCampaignDto& record,
                                          std::shared_ptr<const ITimeProvider> timeProvider,
                                          std::shared_ptr<IPlayer> player);
    // Below the minimum level (when above 0): no show and nothing counted.
    bool MoveNext() override;
    std::int32_t MinimumLevel() const noexcept { return minimumLevel_; }

private:
    std::shared_ptr<IPlayer> player_;
    std::int32_t minimumLevel_;
};

} // namespace Corvella::Tillora
