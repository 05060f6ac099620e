/*
 * Offers another app as a gift during play and pays its reward after a click and an install.
 * IsAble decides whether the gift may appear, Show counts the impression, SetCampaignClicked
 * records and saves the click, and TryPayInstalled passes a clicked campaign whose app is present
 * to SetCampaignDone. The click flag ties these steps together: payment needs it set and clears
 * it. Day counts and times come back through TryDeserialize.
 */
#include "events/gifts/InGameInstallGiftFeature.h"

#include "events/gifts/GiftTimes.h"

#include "features/framework/FeatureRewards.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuBundleExtensions.h"
#include "player/state/Player2.h"

#include "framework/json/FieldBasedJson.h"

#include <string>
#include <utility>

namespace Corvella::Tillora {

namespace {

// The constructor hands the address of this object to the base class, so it needs static storage
// rather than a local copy.
const Features::FeatureOptions& InstallGiftOptions() {
    static const Features::FeatureOptions options = [] {
        Features::FeatureOptions made;
        made.Tag = InGameInstallGiftFeature::FeatureTag;
        return made;
    }();
    return options;
}

using InstallGiftOneChange = Player2::ChangedScope;

} // namespace

// --- the campaign

InGameInstallGiftCampaign::InGameInstallGiftCampaign(InGameInstallGiftFeature& feature,
                                                     const InGameInstallGiftCampaignDto& record)
    : FeatureCampaignOf(feature, record), feature_(feature), androidLink_(record.aLink.value_or("")),
      iosLink_(record.iLink.value_or("")), packageName_(record.pn.value_or("")), scheme_(record.sch.value_or("")),
      showtimeDelay_(record.adls), showtime_(record.adrs), delayBeforeNextMinutes_(record.dbn),
      delayBeforeStartMinutes_(record.dbs), sessionCap_(record.sc), dayCap_(record.dc),
      applicationName_(record.an.value_or("")), appIconUrl_(record.ai.value_or("")),
      bundleIconUrl_(record.bi.value_or("")), reward_(SkuBundleExtensions::ToBundle(record.r, true)) {}

bool InGameInstallGiftCampaign::IsAppInstalled() const {
    return feature_.IsInstalled(packageName_, scheme_);
}

// The count lives in memory and Serialize leaves it out, so a restart gives the full cap again; a
// cap of 0 refuses outright.
bool InGameInstallGiftCampaign::IsAbleBySessionCap() const {
    return sessionImpressions_ < sessionCap_;
}

bool InGameInstallGiftCampaign::IsAbleByDayCap() const {
    return dayImpressions_ < dayCap_;
}

// The comparison is strict: with a delay of 30 minutes and a last showing at 12:00:00, 12:30:00 is
// still refused and a later time passes. A campaign not yet shown passes without a wait.
bool InGameInstallGiftCampaign::IsAbleByDelay() const {
    const UtcTime now = Context().TimeProvider()->Now();
    if (lastSeen_ == UtcTime::min()) {
        return true;
    }
    return lastSeen_ + std::chrono::minutes(delayBeforeNextMinutes_) < now;
}

bool InGameInstallGiftCampaign::IsAble(double secondsFromStart) {
    if (IsAppInstalled()) {
        Logger()->LogDebug("Not able to show. App is already installed");
        return false;
    }
    // The delay is configured in minutes and the session clock runs in seconds: 2 gives 120, so
    // 119.5 seconds are refused and 120 pass.
    const double needed = static_cast<double>(delayBeforeStartMinutes_) * 60.0;
    if (needed > secondsFromStart) {
        Logger()->LogDebug("Not able to show. Delay before start is not passed {SecondsPassed} / {SecondsNeeded}.",
                           static_cast<std::int64_t>(secondsFromStart), static_cast<std::int64_t>(needed));
        return false;
    }
    if (!IsAbleBySessionCap()) {
        Logger()->LogDebug("Not able to show. Session cap is reached {Impressions} / {Cap}", sessionImpressions_,
                           sessionCap_);
        return false;
    }
    if (!IsAbleByDayCap()) {
        Logger()->LogDebug("Not able to show. Day cap is reached {Impressions} / {Cap}", dayImpressions_, dayCap_);
        return false;
    }
    if (!IsAbleByDelay()) {
        const UtcTime now = Context().TimeProvider()->Now();
        Logger()->LogDebug("Not able to show. Delay before next is not passed {TimePassed} / {TimeNeeded}.",
                           GiftTimes::SecondsSince(now, lastSeen_),
                           static_cast<std::int64_t>(delayBeforeNextMinutes_) * 60);
        return false;
    }
    return true;
}

void InGameInstallGiftCampaign::Show() {
    const UtcTime now = Context().TimeProvider()->Now();
    // The first impression of the day stamps the date that TryDeserialize later checks to decide
    // whether the saved count still applies.
    if (dayImpressions_ == 0) {
        firstImpression_ = now;
    }
    ++sessionImpressions_;
    ++dayImpressions_;
    lastSeen_ = now;
    feature_.StateChanged();
}

// Sets the flag in memory alone; the feature's SetCampaignClicked adds the write to the player
// record and the save.
void InGameInstallGiftCampaign::SetClicked() {
    wasClicked_ = true;
}

std::string InGameInstallGiftCampaign::AppIconUrl() const {
    const auto urls = UrlResolver();
    return appIconUrl_.empty() || !urls ? appIconUrl_ : urls->Resolve(appIconUrl_);
}

std::string InGameInstallGiftCampaign::BundleIconUrl() const {
    const auto urls = UrlResolver();
    return bundleIconUrl_.empty() || !urls ? bundleIconUrl_ : urls->Resolve(bundleIconUrl_);
}

SkuBundle InGameInstallGiftCampaign::Reward() const {
    return Features::FilteredReward(*reward_, *Logger(), "Reward");
}

// A click keeps the campaign eligible after the app is installed, because the reward is still
// owed; without that exception the install itself would block the payment.
bool InGameInstallGiftCampaign::CanActivate(UtcTime now) {
    return FeatureCampaignOf::CanActivate(now) && (wasClicked_ || !IsAppInstalled());
}

void InGameInstallGiftCampaign::OnReset() {
    FeatureCampaignOf::OnReset();
    sessionImpressions_ = 0;
    dayImpressions_ = 0;
    firstImpression_ = UtcTime::min();
    lastSeen_ = UtcTime::min();
    wasClicked_ = false;
}

void InGameInstallGiftCampaign::Serialize(InGameInstallGiftCampaignState& state) const {
    FeatureCampaignOf::Serialize(state);
    // The day's count goes into sc, not the session's, and a time of "never" is stored as 0.
    state.sc = dayImpressions_;
    state.fiid = GiftTimes::ToSaved(firstImpression_);
    state.lts = GiftTimes::ToSaved(lastSeen_);
    state.wc = wasClicked_;
}

bool InGameInstallGiftCampaign::TryDeserialize(UtcTime now, const InGameInstallGiftCampaignState& state) {
    firstImpression_ = GiftTimes::FromSaved(state.fiid);
    // Needs firstImpression_ restored first. A saved count of 3 stays 3 if the first impression
    // fell on today's UTC date and becomes 0 if it was yesterday; a negative count or a missing
    // time also gives 0.
    dayImpressions_ = GiftTimes::IsSameDay(firstImpression_, now) ? std::max(state.sc, 0) : 0;
    lastSeen_ = GiftTimes::FromSaved(state.lts);
    wasClicked_ = state.wc;
    return true;
}

// --- the feature

InGameInstallGiftFeature::InGameInstallGiftFeature(std::shared_ptr<Features::IFeatureContext> context,
                                                   InstallGiftServices services)
    : SingleCampaignFeature(std::move(context), &InstallGiftOptions(), -1), services_(std::move(services)) {}

// Without a package name or a device check the answer is no, so a clicked campaign then stays
// pending instead of being paid without proof of the install.
bool InGameInstallGiftFeature::IsInstalled(const std::string& packageName, const std::string& scheme) const {
    if (packageName.empty() || !services_.IsApplicationInstalled) {
        return false;
    }
    try {
        return services_.IsApplicationInstalled(packageName, scheme);
    } catch (...) {
        // A failing check counts as not installed: the gift may still be offered.
        return false;
    }
}

std::shared_ptr<InGameInstallGiftCampaign>
InGameInstallGiftFeature::CreateCampaign(const InGameInstallGiftCampaignDto& record) {
    if (!record.pn || record.pn->empty()) {
        Logger()->LogWarning("[{0}] campaign {1} names no package; it is never offered", Tag(), record.id);
        return nullptr;
    }
    return std::make_shared<InGameInstallGiftCampaign>(*this, record);
}

bool InGameInstallGiftFeature::TryGetActiveCampaign(std::shared_ptr<InGameInstallGiftCampaign>& campaign) {
    if (!TryGetCampaign(campaign) || !campaign->IsActive()) {
        campaign.reset();
        return false;
    }
    return true;
}

std::shared_ptr<InGameInstallGiftCampaignState> InGameInstallGiftFeature::GetSerializableState() {
    const auto& campaign = ActiveCampaign();
    if (!campaign || !campaign->IsActive()) {
        return nullptr;
    }
    return std::make_shared<InGameInstallGiftCampaignState>(campaign->GetSerializableState());
}

bool InGameInstallGiftFeature::AwardPlayer(std::int32_t campaignId, const SkuBundle& reward,
                                           const std::shared_ptr<const Funnel>& funnel) {
    return Inventory().Add(reward, SkuTransactionContext(Tag(), std::to_string(campaignId), funnel));
}

bool InGameInstallGiftFeature::SetCampaignDone(const std::shared_ptr<InGameInstallGiftCampaign>& campaign,
                                               const std::shared_ptr<const Funnel>& funnel) {
    if (!campaign || !campaign->WasClicked()) {
        return false;
    }
    {
        // The cleared click, the reward and the ended campaign in one change of the player record.
        const InstallGiftOneChange change(Player());
        // Cleared before the reward is added, so a second call with this campaign stops at the
        // check above.
        campaign->wasClicked_ = false;
        // A refusal is logged and not retried: the click is already cleared and the campaign still
        // ends.
        if (!AwardPlayer(campaign->Id(), campaign->Reward(), funnel)) {
            Logger()->LogWarning("[{0}] the inventory refused the reward of campaign {1}", Tag(), campaign->Id());
        }
        TryDeactivateCampaign(campaign);
        // Serialized after the click is cleared and the campaign ended; an earlier call would
        // store a state that still looks payable.
        Player()->Features().SetValue(SerializationKey(), Serialize().value_or(std::string()));
    }
    // The change scope has closed by now, so the immediate save writes the finished record.
    SetChangedAndDirty();
    if (services_.SaveNow) {
        services_.SaveNow();
    }
    return true;
}

void InGameInstallGiftFeature::SetCampaignClicked(const std::shared_ptr<InGameInstallGiftCampaign>& campaign) {
    if (!campaign) {
        return;
    }
    // The flag must be set before Serialize runs, or the stored state would lack the click and an
    // install after a restart would go unpaid.
    campaign->SetClicked();
    Player()->Features().SetValue(SerializationKey(), Serialize().value_or(std::string()));
    SetChangedAndDirty();
    if (services_.SaveNow) {
        services_.SaveNow();
    }
}

// The click is tested before the install, so the device is asked about the app only when a reward
// is pending. After a payment the click is gone and a repeated call returns false.
bool InGameInstallGiftFeature::TryPayInstalled(const std::shared_ptr<const Funnel>& funnel) {
    std::shared_ptr<InGameInstallGiftCampaign> campaign;
    if (!TryGetActiveCampaign(campaign) || !campaign->WasClicked() || !campaign->IsAppInstalled()) {
        return false;
    }
    return SetCampaignDone(campaign, funnel);
}

} // namespace Corvella::Tillora
