/*
 * Decides which app offer of a campaign is due, pays its reward, reports it and keeps its
 * progress. The campaign holds the position, an item index and a count of used passes, while the
 * feature supplies what lies outside it: install checks, reward changes, the inventory and the
 * saved state. An offer is read with TryGetCurrentLowEcpmItem, and SetPresenting names it as the
 * one on screen so that LinkFollowed can match a click to it. TryCollectLowEcpmItemReward pays
 * through the feature. Progress changes only mark the state as changed; WriteStateNow and
 * SaveRecordNow write it out.
 */
#include "ads/rules/LowEcpmRVFeature.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/IAnalyticsProvider.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "features/framework/FeatureRewards.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuBundleExtensions.h"

#include "framework/device/AppUtility.h"

#include <array>
#include <string_view>
#include <utility>

namespace Corvella::Tillora::LowEcpmRV {

namespace {

// Falls back to an empty bundle when the record converts to nothing, so reward_ is never null and
// LowEcpmRVItem::Reward can dereference it unchecked.
std::shared_ptr<SkuBundle> OfferReward(const SkuBundleDto& dto) {
    std::shared_ptr<SkuBundle> reward = SkuBundleExtensions::ToBundle(dto, false);
    return reward ? reward : std::make_shared<SkuBundle>();
}

// The common part of every offer event: the campaign, the kind, the game, the item and the funnel (whose own
// "type" follows the kind's).
Analytics::AnalyticsEventBuilder& AddOfferParameters(Analytics::AnalyticsEventBuilder& event,
                                                     const LowEcpmRVCampaign& campaign, const LowEcpmRVItem& item,
                                                     const std::shared_ptr<const Funnel>& funnel) {
    // The ordinal is reported from 1, so the item at index 0 is sent as 1. A missing funnel is
    // sent as an empty id.
    event.AddParameter("campaign_id", campaign.Id())
        .AddParameter("type", "low_ecpm_rv_install")
        .AddParameter("game", LowEcpmRVAnalytics::GameName(item.AndroidPackageName()))
        .AddParameter("inapp_ordinal", item.OrdinalId() + 1)
        .AddParameter("inapp_funnel", funnel ? funnel->Id().value_or(std::string()) : std::string())
        .AddParameter("inapp_id", item.InappIdToPresent());
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    return event;
}

} // namespace

// --- the item

LowEcpmRVItem::LowEcpmRVItem(LowEcpmRVCampaign& campaign, std::int32_t ordinalId, const LowEcpmRVDto& record)
    : campaign_(&campaign), ordinalId_(ordinalId), inappId_(record.iid), packageName_(record.pn.value_or("")),
      appScheme_(record.sch.value_or("")), genericLink_(record.ugla), reward_(OfferReward(record.r)) {}

// --- analytics

std::string LowEcpmRVAnalytics::GameName(const std::string& packageName) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> Games{{
        {"com.corvella.garden", "Garden"},
        {"com.corvella.lexiweave", "Lexiweave"},
        {"com.corvella.solitaire", "Solitaire"},
        {"com.corvella.mahjong", "Mahjong"},
    }};
    // The match is on the exact package name, so a new game needs its own row, and the array size
    // must grow with it.
    for (const auto& [package, game] : Games) {
        if (package == packageName) {
            return std::string(game);
        }
    }
    return std::string();
}

void LowEcpmRVAnalytics::SendInstallInappShown(const LowEcpmRVFeature& feature, const LowEcpmRVCampaign& campaign,
                                               const LowEcpmRVItem& item, const std::string& placementType, double ecpm,
                                               const std::shared_ptr<const Funnel>& funnel) {
    // Without a provider the event is dropped silently; the other two send methods do the same.
    if (!events_) {
        return;
    }
    Analytics::AnalyticsEventBuilder event(*events_, "install_inapp_shown");
    // "is_first_time" is read from the feature at this moment, so the event has to be sent before
    // SetAlreadyShown(true). "loaded_rv_value" is the caller's value, not the campaign's own eCPM.
    AddOfferParameters(event, campaign, item, funnel)
        .AddParameter("placement", placementType)
        .AddParameter("loaded_rv_value", ecpm)
        .AddParameter("is_first_time", !feature.IsAlreadyShown());
    event.Send();
}

void LowEcpmRVAnalytics::SendInstallInappClicked(const LowEcpmRVCampaign& campaign, const LowEcpmRVItem& item,
                                                 const std::shared_ptr<const Funnel>& funnel) {
    if (!events_) {
        return;
    }
    Analytics::AnalyticsEventBuilder event(*events_, "install_inapp_clicked");
    AddOfferParameters(event, campaign, item, funnel);
    event.Send();
}

void LowEcpmRVAnalytics::SendInstallInappInstalled(const LowEcpmRVCampaign& campaign, const LowEcpmRVItem& item,
                                                   const std::string& placementType,
                                                   const std::shared_ptr<const Funnel>& funnel) {
    if (!events_) {
        return;
    }
    Analytics::AnalyticsEventBuilder event(*events_, "install_inapp_installed");
    AddOfferParameters(event, campaign, item, funnel).AddParameter("placement", placementType);
    event.Send();
}

// --- the campaign

LowEcpmRVCampaign::LowEcpmRVCampaign(LowEcpmRVFeature& feature, const LowEcpmRVCampaignDto& record)
    : FeatureCampaignOf(feature, record), feature_(feature), capacity_(record.lcap), ecpm_(record.ecpm) {
    // A record without a list gives a campaign with no items, which is never ready to present.
    if (record.iawi) {
        items_.reserve(record.iawi->size());
        for (const LowEcpmRVDto& item : *record.iawi) {
            // The size before the push is the new item's index, so OrdinalId equals its position
            // in items_. Each item keeps a plain pointer to this campaign, so Campaign() may be
            // used only while the campaign lives.
            items_.push_back(std::make_shared<LowEcpmRVItem>(*this, static_cast<std::int32_t>(items_.size()), item));
        }
    }
}

bool LowEcpmRVCampaign::IsReadyToPresent() const {
    // Capacity is tested first, so a used-up campaign does not ask about installed apps. A
    // capacity of 0 offers nothing.
    return currentCapacity_ < capacity_ && IsAnyAppNotInstalled();
}

// Looks at the whole list, not just the current item, so a ready campaign may still have a current
// item whose app is installed.
bool LowEcpmRVCampaign::IsAnyAppNotInstalled() const {
    for (const auto& item : items_) {
        if (!feature_.IsApplicationInstalled(item->AndroidPackageName(), item->IOSAppScheme())) {
            return true;
        }
    }
    return false;
}

bool LowEcpmRVCampaign::TryGetCurrentLowEcpmItem(std::shared_ptr<LowEcpmRVItem>& item) const {
    item.reset();
    // The index can lie past the end when the saved state comes from a longer list: index 5 with 3
    // items finds nothing here. The next UpdateLastPresentedLowEcpmRVItem brings it back to 0 and
    // uses up one pass.
    if (currentCapacity_ >= capacity_ || lastPresented_ < 0 || lastPresented_ >= LowEcpmItemsCount()) {
        return false;
    }
    item = items_[static_cast<std::size_t>(lastPresented_)];
    return true;
}

void LowEcpmRVCampaign::UpdateLastPresentedLowEcpmRVItem() {
    ++lastPresented_;
    // With 3 items, the index goes from 2 to 3, then back to 0, and one more pass counts as used.
    // An empty list never counts a pass.
    if (!items_.empty() && lastPresented_ > LowEcpmItemsCount() - 1) {
        lastPresented_ = 0;
        ++currentCapacity_;
    }
    feature_.SaveState();
}

bool LowEcpmRVCampaign::TryCollectLowEcpmItemReward(const LowEcpmRVItem& item, std::shared_ptr<const Funnel> funnel,
                                                    std::optional<SkuBundle>& reward) {
    reward.reset();
    // A disabled campaign pays nothing and leaves the reward empty, as it was reset above.
    if (!CheckEnabled("TryCollectLowEcpmItemReward")) {
        return false;
    }
    if (!funnel) {
        funnel = feature_.CreateFunnel(std::string(), "TryCollectLowEcpmItemReward");
    }
    // The caller gets the modified bundle, the same one that is handed to the inventory, so what
    // is displayed should come from here and not from item.Reward().
    reward.emplace(feature_.ApplyRewardModifiers(item.Reward(), funnel));
    feature_.LowEcpmRVItemRewardCollected(*this, item, *reward, funnel);
    return true;
}

bool LowEcpmRVCampaign::CanDeactivate(UtcTime now) {
    // The end time itself already counts as over.
    return IsActive() && now >= EndTime();
}

void LowEcpmRVCampaign::Serialize(LowEcpmRVCampaignState& state) const {
    // The base writes the common campaign fields into the same state object; only the two progress
    // fields are added here.
    FeatureCampaignOf::Serialize(state);
    state.iid = lastPresented_;
    state.cap = currentCapacity_;
}

bool LowEcpmRVCampaign::TryDeserialize(UtcTime, const LowEcpmRVCampaignState& state) {
    // Only the lower bound is corrected. An index too high for the present list is kept and dealt
    // with when the item is read.
    lastPresented_ = state.iid < 0 ? 0 : state.iid;
    // Outside input: a used capacity below 0 would offer the campaign more passes than it has.
    if (state.cap < 0) {
        Logger()->LogWarning("Campaign '{CampaignName}' ({CampaignId}) saved a used capacity of {Capacity}: read as 0",
                             Name(), Id(), state.cap);
        currentCapacity_ = 0;
    } else {
        currentCapacity_ = state.cap;
    }
    // Odd values are corrected, never refused, so a saved state is always accepted.
    return true;
}

// --- the feature

LowEcpmRVFeature::LowEcpmRVFeature(std::shared_ptr<Features::IFeatureContext> context,
                                   const Features::FeatureOptions& options,
                                   std::shared_ptr<ILowEcpmRVAnalytics> analytics, LowEcpmRVServices services)
    : SingleCampaignFeature(std::move(context), &options, -1), analytics_(std::move(analytics)),
      services_(std::move(services)) {}

bool LowEcpmRVFeature::IsApplicationInstalled(const std::string& packageName, const std::string& appScheme) const {
    // The supplied function replaces the device check entirely; the two answers are not combined.
    if (services_.IsApplicationInstalled) {
        return services_.IsApplicationInstalled(packageName, appScheme);
    }
    return AppUtility::IsApplicationInstalled(packageName, appScheme);
}

bool LowEcpmRVFeature::TryGetCampaign(std::shared_ptr<const Tillora::LowEcpmRVCampaign>& campaign) const {
    // Choosing the campaign is the feature's own bookkeeping, which a reader of the seam starts as well.
    std::shared_ptr<LowEcpmRVCampaign> active;
    // The qualified call picks the base class's overload, which works on the concrete campaign
    // type and may change the feature, hence the const_cast. The result is then handed out as the
    // read-only interface.
    const bool found = const_cast<LowEcpmRVFeature*>(this)->SingleCampaignFeature::TryGetCampaign(active);
    campaign = active;
    return found;
}

SkuBundle LowEcpmRVFeature::ApplyRewardModifiers(const SkuBundle& reward, const std::shared_ptr<const Funnel>& funnel) {
    return Features::ModifiedReward(reward, rewardModifier_, funnel, *Logger(), "ApplyRewardModifiers");
}

bool LowEcpmRVFeature::LowEcpmRVItemRewardCollected(LowEcpmRVCampaign& campaign, const LowEcpmRVItem& item,
                                                    const SkuBundle& reward,
                                                    const std::shared_ptr<const Funnel>& funnel) {
    const bool accepted = Inventory().Add(reward, SkuTransactionContext(BonusType, BonusType, funnel));
    if (accepted) {
        // The inventory's answer is already fixed when the hook runs, so a subclass can react to
        // the payment but not change the returned result.
        Guard("OnLowEcpmRVItemRewardCollected", [&] { OnLowEcpmRVItemRewardCollected(campaign, item, reward); });
    }
    SaveState();
    return accepted;
}

// Item and funnel are replaced together, so a click is reported with the funnel of its own
// message. Passing a null item ends the presentation, and LinkFollowed then answers false.
void LowEcpmRVFeature::SetPresenting(std::shared_ptr<LowEcpmRVItem> item, std::shared_ptr<const Funnel> funnel) {
    presenting_ = std::move(item);
    presentingFunnel_ = std::move(funnel);
}

bool LowEcpmRVFeature::LinkFollowed(std::int32_t inappId) {
    if (!presenting_ || presenting_->InappIdToPresent() != inappId) {
        return false;
    }
    // The click is recorded even when there is no analytics. The flag lives only in the item
    // object and is not part of the saved campaign state, and a repeated call sends the event
    // again.
    presenting_->SetLinkClicked();
    if (analytics_) {
        analytics_->SendInstallInappClicked(presenting_->Campaign(), *presenting_, presentingFunnel_);
    }
    return true;
}

void LowEcpmRVFeature::WriteStateNow() {
    std::optional<std::string> text;
    // The text stays unset if Serialize yields nothing, and the store then receives an empty
    // string under the feature's key.
    Guard("Serialize", [&] { text = Serialize(); });
    Player()->Features().SetValue(SerializationKey(), text.value_or(std::string()));
}

void LowEcpmRVFeature::SaveRecordNow() {
    // The store must be updated first: SaveNow writes the player record as it stands, so the
    // reverse order would save the previous state.
    WriteStateNow();
    if (services_.SaveNow) {
        services_.SaveNow();
    }
}

std::shared_ptr<LowEcpmRVState> LowEcpmRVFeature::GetSerializableState() {
    // The state is built around the running campaign; without one there is nothing to write.
    if (!ActiveCampaign()) {
        return nullptr;
    }
    auto state = std::make_shared<LowEcpmRVState>();
    state->c = ActiveCampaign()->GetSerializableState();
    state->isSh = alreadyShown_;
    return state;
}

std::shared_ptr<LowEcpmRVCampaign> LowEcpmRVFeature::CreateCampaign(const LowEcpmRVCampaignDto& record) {
    // The campaign keeps a reference to this feature, so it must not be used after the feature is
    // gone.
    return std::make_shared<LowEcpmRVCampaign>(*this, record);
}

std::optional<LowEcpmRVCampaignState> LowEcpmRVFeature::TryDeserializeCampaign(const LowEcpmRVState& state) {
    // A saved campaign counts only with an id above 0.
    if (state.c && state.c->cid > 0) {
        return state.c;
    }
    alreadyShown_ = state.isSh;
    return std::nullopt;
}

} // namespace Corvella::Tillora::LowEcpmRV
