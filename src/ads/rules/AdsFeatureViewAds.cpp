// The ads feature's banner and MREC: their checks, showing and hiding, and the MREC campaign.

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

// --- banner and MREC ---

std::optional<std::string> AdsFeature::ViewAdRefusal(const Ids& included, const Ids& excluded,
                                                     std::string_view segmentsCheck) const {
    // The first failing check supplies the text, and nullopt means none objects. Each text begins
    // with a space because callers append it to Prefix. Banner and MREC share these checks and
    // differ only in their segment lists and the name given to that check.
    if (!IsInitializedAndEnabled()) {
        return " skipped because feature is disabled";
    }
    if (!InSegments(included, excluded)) {
        return " skipped because of " + std::string(segmentsCheck);
    }
    std::string timeLeft;
    if (HoldsNoAds(false, timeLeft)) {
        return " skipped because NoAds SKU is present (time left is " + timeLeft + ")";
    }
    if (HasVipNoAds()) {
        return " skipped because player is VIP Subscriber)";
    }
    return std::nullopt;
}

// Sets bannerUiEnabled_, without which ShowBanner presents nothing. With no banner group the flag
// keeps its value.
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
        // Segments decide only whether a banner is presented now. The flag stays true for a player
        // outside them, and ShowBanner tests the segments again through CanLoadBanner.
        if (InSegments(bns_, bnes_) && Ads::AdExtensions::CanPresentBanner(*presenter_, Ads::AdPlacement())) {
            Ads::AdExtensions::PresentBanner(*presenter_);
        }
    }
    Logger()->LogInformation("Banners enabled: {Value}", bannerUiEnabled_);
}

// The placement only names the log line and does not affect the answer; null logs as an empty
// name.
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
    if (const std::optional<std::string> refused = ViewAdRefusal(bns_, bnes_, "banner segments check")) {
        return skip(*refused);
    }
    return true;
}

bool AdsFeature::CanShowBanner() {
    // Asks without logging. Neither bannerUiEnabled_ nor the presenter is tested, so ShowBanner
    // may still present nothing after a true answer.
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

// Only dismisses the banner: bannerUiEnabled_ and the group's enabled setting are not touched
// here.
void AdsFeature::DestroyBanner() {
    HideBanner();
}

// Passing log as true marks a real attempt: besides writing the reason, it moves the impression
// filter on. The checks run in order, so a refusal by group, segments or counter leaves the filter
// where it was.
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
    if (const std::optional<std::string> refused = ViewAdRefusal(mrs_, mres_, "segments check")) {
        return skip(*refused);
    }
    // With a minimum of 3, a counter of 2 is refused as "(2/3)" and 3 passes. A minimum below 1
    // turns the check off.
    if (mrecMinimum_ >= 1 && mrecCounter_ < mrecMinimum_) {
        return skip(" skipped because of interstitial counter (" + std::to_string(mrecCounter_) + "/" +
                    std::to_string(mrecMinimum_) + ")");
    }
    if (mrecFilter_) {
        // Peek is read before MoveNext so that the answer belongs to the current step. MoveNext
        // runs whatever Peek answered, and before the load check, so an attempt moves the filter
        // even when no ad is loaded.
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
            // The first unit that reports a layout wins; null units are passed over, and a default
            // Rect is returned if none does.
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
        // The count restarts only for an allowed show, so the minimum has to be reached again
        // before the next one. The returned value says that the checks passed, not that the ad
        // appeared.
        mrecCounter_ = 0;
        Ads::AdExtensions::PresentMRec(*presenter_, placement, std::nullopt, CancellationToken());
    }
    return allowed;
}

void AdsFeature::ShowMRecUnsafe() {
    const auto group = Group(MRecFormat);
    // Bypasses CanShowMRec: segments, NoAds, counter and filter are not consulted, and neither
    // counter nor filter changes.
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
    // No match keeps the filter and minimum already in force.
    if (campaign == nullptr) {
        return;
    }
    if (campaign->f) {
        try {
            mrecFilter_ = std::make_shared<Filters::ImpressionFilter>(*campaign->f, TimeProvider());
        } catch (const Exception&) {
            // An unreadable filter does not reject the campaign: it goes on without one, and its
            // minimum below still applies.
            Logger()->LogWarning("MREC campaign {0} has an impression filter that does not read", campaign->id);
            mrecFilter_.reset();
        }
    }
    mrecMinimum_ = campaign->iss;
}

void AdsFeature::OnLevelCompleted() {
    // A filter, once made, is kept, so later levels do not restart its progress. While there is
    // none, each completed level picks again.
    if (mrecCampaigns_.empty() || mrecFilter_) {
        return;
    }
    if (const auto query = Query()) {
        PickMRecCampaign(*query);
        Logger()->LogInformation("MREC filter={Filter}", mrecFilter_ ? mrecFilter_->ToString() : std::string("none"));
    }
}

} // namespace Corvella::Tillora
