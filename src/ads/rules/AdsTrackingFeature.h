#pragma once

// The campaign behind the ads-tracking consent screens ("adsTracking" data set): whether it may show inside a
// level, its cooldown and cap, and the saved count of showings and time of the last one (`st`, `lsts`). Nothing in
// the game shows the screens yet, so nothing changes the count after loading; a saved `st` below 0 reads as 0 with
// a warning. The feature has no periodic update and saves its active campaign's state as its own. Main thread.

#include "features/config/schema/AdsConfigs.h"
#include "features/framework/CampaignFeature.h"
#include "features/framework/FeatureCampaign.h"
#include "features/framework/FeatureRecords.h"
#include "framework/core/Clock.h"
#include "framework/json/JsonFields.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Corvella::Tillora {

struct AdsTrackingCampaignState : Features::FeatureCampaignState {
    // Showings so far, and the Unix seconds of the last one (0: never).
    std::int32_t st = 0;
    std::int64_t lsts = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(AdsTrackingCampaignState, Features::FeatureCampaignState, st, lsts)

class AdsTrackingFeature;

class AdsTrackingCampaign final : public Features::FeatureCampaignOf<AdsTrackingCampaignDto, AdsTrackingCampaignState> {
public:
    AdsTrackingCampaign(AdsTrackingFeature& feature, const AdsTrackingCampaignDto& record);

    bool ShowInLevel() const noexcept { return showInLevel_; }
    std::int32_t ShowCooldown() const noexcept { return showCooldown_; }
    std::int32_t Cap() const noexcept { return cap_; }
    std::int32_t ShowCount() const noexcept { return showCount_; }
    // The zero time (the epoch) before any showing.
    UtcTime LastShowTime() const noexcept { return lastShowTime_; }

    void Serialize(AdsTrackingCampaignState& state) const override;
    // How a saved count and last show read: a count below 0 as 0; a time of 0 or less, or beyond the clock's
    // range, as none (the zero time). What Serialize writes of a last show time.
    static std::int32_t ReadShowCount(std::int32_t saved) noexcept { return saved < 0 ? 0 : saved; }
    static UtcTime ReadLastShowTime(std::int64_t saved);
    static std::int64_t WrittenLastShowTime(UtcTime time);
    // Always restores; `lsts` of 0 or less, or beyond the clock's range, reads as no showing.
    bool TryDeserialize(UtcTime now, const AdsTrackingCampaignState& state) override;

private:
    bool showInLevel_;
    std::int32_t showCooldown_;
    std::int32_t cap_;
    std::int32_t showCount_ = 0;
    UtcTime lastShowTime_{};
};

class AdsTrackingFeature final
    : public Features::SingleCampaignFeature<AdsTrackingConfig, AdsTrackingCampaignState, AdsTrackingCampaign,
                                             AdsTrackingCampaignDto, AdsTrackingCampaignState> {
public:
    explicit AdsTrackingFeature(std::shared_ptr<Features::IFeatureContext> context);

    // Whether a campaign runs now (the control popup's settings button opens the app's settings only then).
    bool HasActiveCampaign() const { return static_cast<bool>(ActiveCampaign()); }

protected:
    std::shared_ptr<AdsTrackingCampaign> CreateCampaign(const AdsTrackingCampaignDto& record) override;
    std::optional<AdsTrackingCampaignState> TryDeserializeCampaign(const AdsTrackingCampaignState& state) override;
    std::shared_ptr<AdsTrackingCampaignState> GetSerializableState() override;
};

} // namespace Corvella::Tillora
