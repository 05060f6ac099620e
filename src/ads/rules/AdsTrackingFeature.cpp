/*
 * Turns the consent campaign's configuration and saved state into a live campaign and back. The
 * feature creates campaigns from records, a campaign restores its count and last show time, and
 * saving asks the active campaign for its state. The zero UtcTime and a saved 0 stand for each
 * other.
 */
#include "ads/rules/AdsTrackingFeature.h"

#include "framework/common/DateTimeUtility.h"
#include "framework/logging/ILogger.h"

namespace Corvella::Tillora {

AdsTrackingCampaign::AdsTrackingCampaign(AdsTrackingFeature& feature, const AdsTrackingCampaignDto& record)
    : FeatureCampaignOf(feature, record), showInLevel_(record.sil), showCooldown_(record.cdm), cap_(record.cap) {}

UtcTime AdsTrackingCampaign::ReadLastShowTime(std::int64_t saved) {
    return saved > 0 ? DateTimeUtility::FromUnixTimestamp(saved, UtcTime{}) : UtcTime{};
}

std::int64_t AdsTrackingCampaign::WrittenLastShowTime(UtcTime time) {
    return time > UtcTime{} ? DateTimeUtility::ToUnixTimestamp(time) : 0;
}

void AdsTrackingCampaign::Serialize(AdsTrackingCampaignState& state) const {
    // The base call handles the inherited part of the state; only this class's own two fields are
    // added below.
    FeatureCampaignOf::Serialize(state);
    state.st = showCount_;
    state.lsts = WrittenLastShowTime(lastShowTime_);
}

bool AdsTrackingCampaign::TryDeserialize(UtcTime, const AdsTrackingCampaignState& state) {
    showCount_ = ReadShowCount(state.st);
    // Tests and logs the raw saved value, because showCount_ already holds the corrected one.
    if (state.st < 0) {
        if (Logger()) {
            Logger()->LogWarning("Campaign '{CampaignName}' ({CampaignId}) has a saved show count of {ShowCount}; "
                                 "it is read as 0",
                                 Name(), Id(), state.st);
        }
    }
    lastShowTime_ = ReadLastShowTime(state.lsts);
    return true;
}

AdsTrackingFeature::AdsTrackingFeature(std::shared_ptr<Features::IFeatureContext> context)
    : SingleCampaignFeature(std::move(context), nullptr, -1) {}

std::shared_ptr<AdsTrackingCampaign> AdsTrackingFeature::CreateCampaign(const AdsTrackingCampaignDto& record) {
    return std::make_shared<AdsTrackingCampaign>(*this, record);
}

std::optional<AdsTrackingCampaignState>
AdsTrackingFeature::TryDeserializeCampaign(const AdsTrackingCampaignState& state) {
    // Saved state and campaign state are the same type, so no conversion is needed.
    return state;
}

std::shared_ptr<AdsTrackingCampaignState> AdsTrackingFeature::GetSerializableState() {
    // With no active campaign there is no state to give, and the result is null.
    if (const auto& campaign = ActiveCampaign()) {
        return std::make_shared<AdsTrackingCampaignState>(campaign->GetSerializableState());
    }
    return nullptr;
}

} // namespace Corvella::Tillora
