/*
 * Runs the gifts paid for watching a rewarded video, offered as a balloon or a popup. A campaign
 * holds a ring of items, and each item holds rewards chosen by the eCPM of the ad at hand. The
 * TryGet calls pick a reward and test cooldowns and caps; the caller then reports what happened
 * through GiftItemShown, the SetGiftReceived calls and the time setters, which feed the next
 * tests. Campaigns must be loaded from the config before the saved state is fetched, since the
 * state is matched to them by id. Changes are followed by SaveFeatureState, so counts and
 * cooldowns survive a restart.
 */
#include "events/gifts/InGameRVGiftFeature.h"

#include "events/gifts/GiftTimes.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "backend/config/IAppInfo.h"
#include "framework/app/ServiceProviderExtensions.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuBundleExtensions.h"
#include "player/state/Player2.h"

#include <algorithm>
#include <utility>

namespace Corvella::Tillora {

namespace {

FeatureAttribute RVGiftAttribute() {
    FeatureAttribute attribute;
    attribute.Tag = InGameRVGiftFeature::FeatureTag;
    attribute.Segment = InGameRVGiftFeature::FeatureSegment;
    attribute.Required = true;
    return attribute;
}

using RVGiftOneChange = Player2::ChangedScope;

// A negative configured value becomes zero, which means no waiting time instead of a negative
// span.
std::chrono::seconds SecondsOf(std::int64_t value) {
    return std::chrono::seconds(std::max<std::int64_t>(value, 0));
}

// Keeps a configured cap within 0 to 65535 before it reaches the popup filter: -1 gives 0 and
// 70000 gives 65535.
std::int32_t FilterCount(std::int32_t value) {
    return std::clamp<std::int32_t>(value, 0, 65535);
}

} // namespace

// --- the item

InGameRVGiftItem::InGameRVGiftItem(const InGameRVGiftItemDto& record, std::int32_t index, std::int64_t delaySeconds,
                                   std::int64_t durationSeconds)
    : id_(record.id), index_(index), cap_(record.c), delaySeconds_(delaySeconds), durationSeconds_(durationSeconds) {
    if (record.r) {
        for (const InGameRvGiftRewardDto& reward : *record.r) {
            rewards_.push_back(InGameRvGiftReward{.Ecpm = reward.ecpm,
                                                  .ShowAsPopup = reward.sx2ap,
                                                  .CloseButtonDelay = reward.cbd,
                                                  .Reward = SkuBundleExtensions::ToBundle(reward.rw, true)});
        }
    }
    // Rewards are ordered by rising eCPM; the stable sort keeps the configured order among equal
    // values, so the result does not vary between runs.
    std::stable_sort(rewards_.begin(), rewards_.end(),
                     [](const InGameRvGiftReward& a, const InGameRvGiftReward& b) { return a.Ecpm < b.Ecpm; });
}

// --- the campaign

InGameRVGiftCampaign::InGameRVGiftCampaign(Features::IFeatureCampaignContext& context,
                                           const InGameRVGiftCampaignDto& record)
    : FeatureCampaign(context, record), dayCap_(record.c), balloonCooldown_(SecondsOf(record.bt)),
      enabledOutside_(record.sx2), capX2_(record.c2), cooldownX2_(SecondsOf(record.bt2)),
      hideCooldown_(SecondsOf(record.bhc)), generalCooldown_(SecondsOf(record.gvc)),
      closeCooldown_(SecondsOf(record.pcac)), sticky_(record.bst), stickyDelay_(SecondsOf(record.asdls)) {
    if (record.items) {
        std::int32_t index = 0;
        for (const InGameRVGiftItemDto& item : *record.items) {
            // The two display times belong to the campaign record, so its items share them. The
            // index is the position in the list, which UpdateActiveItem relies on to find the next
            // item.
            items_.push_back(std::make_shared<InGameRVGiftItem>(item, index++, record.adls, record.adrs));
        }
    }
}

// An unknown id changes nothing. Otherwise the previous item's count is cleared before the new one
// is set, so selecting the item that is already active still ends with the given count.
bool InGameRVGiftCampaign::SelectItem(std::int32_t id, std::int32_t impressions) {
    const auto found = std::find_if(items_.begin(), items_.end(), [id](const auto& item) { return item->Id() == id; });
    if (found == items_.end()) {
        return false;
    }
    if (activeItem_) {
        activeItem_->SetNumberOfImpressions(0);
    }
    activeItem_ = *found;
    activeItem_->SetNumberOfImpressions(std::max(impressions, 0));
    return true;
}

// Keeps the current item while it is able, otherwise moves to the next and wraps at the end: with
// three items, index 2 leads to 3, which is out of range, so item 0 follows. A lone item follows
// itself with its count back at 0.
void InGameRVGiftCampaign::UpdateActiveItem() {
    if (items_.empty()) {
        return;
    }
    if (activeItem_ && activeItem_->IsAble()) {
        return;
    }
    if (activeItem_) {
        activeItem_->SetNumberOfImpressions(0);
        const auto next = static_cast<std::size_t>(activeItem_->Index() + 1);
        activeItem_ = items_[next < items_.size() ? next : 0];
    } else {
        activeItem_ = items_.front();
    }
    // The watch and skip times belong to the item just left. Clearing them lets the new item's
    // balloon appear without waiting out the old cooldown.
    AdsWatchTime = UtcTime::min();
    AdsSkipTime = UtcTime::min();
}

// Reading the count also drops one left from an earlier UTC day, so cap checks must go through
// here and not through NumberOfImpressions. A count with no recorded first impression is kept.
std::int32_t InGameRVGiftCampaign::ImpressionsOn(UtcTime now) {
    if (impressions_ > 0 && GiftTimes::IsEarlierDay(FirstImpressionInDay, now)) {
        impressions_ = 0;
    }
    return impressions_;
}

// --- the feature

InGameRVGiftFeature::InGameRVGiftFeature(std::shared_ptr<FeatureContext> context,
                                         std::shared_ptr<IRewardedVideoAds> ads)
    : AbstractFeatureOf(context, RVGiftAttribute(), 0, -1.0), ads_(std::move(ads)),
      campaigns_(TimeProvider(), context->Segments()), x2Filter_(TimeProvider()) {}

Task<> InGameRVGiftFeature::InitializeWithConfigAsync(std::shared_ptr<InGameRVGiftConfig> config, CancellationToken) {
    levelTimerFinish_ = UtcTime::min();
    if (!config || !config->c || !Context()->Segments()) {
        return Task<>::CompletedTask();
    }
    for (const auto& record : *config->c) {
        if (!record) {
            continue;
        }
        auto campaign = std::make_shared<InGameRVGiftCampaign>(*this, *record);
        // A repeated id would make the saved campaign id ambiguous, so the later record is
        // dropped.
        if (!campaigns_.TryAdd(campaign)) {
            Logger()->LogWarning("[{0}] campaign id {1} appears twice; the first one is kept", Tag(), record->id);
        }
    }
    return Task<>::CompletedTask();
}

Task<> InGameRVGiftFeature::FetchWithStateAsync(std::shared_ptr<InGameRVGiftFeatureState> state, CancellationToken) {
    std::shared_ptr<InGameRVGiftCampaign> campaign;
    // A state whose campaign has left the config or has expired is dropped whole, its level timer
    // included; TryGetCampaign then chooses a new campaign on demand.
    if (!state || !campaigns_.TryGetCampaign(state->cid, campaign) || campaign->IsExpired()) {
        return Task<>::CompletedTask();
    }
    const UtcTime now = UtcNow();
    // The count in ac belongs to the item, while noi below is the campaign's count for the day. If
    // the saved item no longer exists, nothing is selected here and MakeActive falls back to the
    // first item.
    campaign->SelectItem(state->iid, state->ac);
    campaign->FirstImpressionInDay = GiftTimes::FromSaved(state->fiid);
    campaign->SetNumberOfImpressions(GiftTimes::IsSameDay(campaign->FirstImpressionInDay, now) ? std::max(state->noi, 0)
                                                                                               : 0);
    campaign->AdsWatchTime = GiftTimes::FromSaved(state->lat);
    campaign->AdsSkipTime = GiftTimes::FromSaved(state->gst);
    campaign->BalloonHideTime = GiftTimes::FromSaved(state->bht);
    campaign->PopupClosedTime = GiftTimes::FromSaved(state->cpt);
    campaign->PopupButtonCloseTime = GiftTimes::FromSaved(state->pcat);
    levelTimerFinish_ = GiftTimes::FromSaved(state->ltf);
    // Comes last because MakeActive saves the feature state: a field restored after it would be
    // missing from that save.
    MakeActive(campaign, state.get());
    return Task<>::CompletedTask();
}

void InGameRVGiftFeature::ChooseCampaign() {
    // Cleared first so that MakeActive does not return early when the filter picks the same
    // campaign again; the popup filter is then set up afresh.
    active_.reset();
    SaveFeatureState();
    MakeActive(campaigns_.FilterOne(UtcNow()), nullptr);
}

void InGameRVGiftFeature::MakeActive(const std::shared_ptr<InGameRVGiftCampaign>& campaign,
                                     const InGameRVGiftFeatureState* saved) {
    if (campaign && campaign == active_) {
        return;
    }
    if (campaign) {
        Logger()->LogTrace("Campaign selected: {0}", campaign->Id());
    } else {
        Logger()->LogTrace("Campaign is NULL");
    }
    active_ = campaign;
    // The popup filter is shared by successive campaigns, so its counts and limits are rebuilt at
    // each switch. Saved impressions go in afterwards, on top of the reset filter; a newly chosen
    // campaign passes no saved state and starts without them.
    x2Filter_.Reset();
    x2Filter_.SetFrequency(1);
    x2Filter_.SetSkipCount(0);
    if (campaign) {
        x2Filter_.SetTakeCount(FilterCount(campaign->CapX2()));
        x2Filter_.SetCooldown(campaign->CooldownX2RV());
    }
    x2Filter_.SetResetMode(Filters::ImpressionFilterResetModes::OncePerDay);
    if (campaign && saved) {
        x2Filter_.SetImpressions(std::max(saved->ac2, 0));
        x2Filter_.SetLastImpressionTime(GiftTimes::FromSaved(saved->lat2));
    }
    if (campaign && !campaign->ActiveItem()) {
        campaign->UpdateActiveItem();
    }
    SaveFeatureState();
}

// The common entry of the balloon, popup and sticky delay calls. It replaces a missing or expired
// campaign before asking for an ad, so a campaign may be chosen and saved even though the result
// is null because no ad is available.
std::shared_ptr<InGameRVGiftCampaign> InGameRVGiftFeature::TryGetCampaign(double& ecpm) {
    ecpm = 0.0;
    if (!IsInitializedAndEnabled()) {
        return nullptr;
    }
    if (!active_ || active_->IsExpired()) {
        ChooseCampaign();
    }
    if (!active_ || !active_->ActiveItem()) {
        return nullptr;
    }
    if (!ads_ || !ads_->TryGetRewardedVideoEcpm(Placement, ecpm)) {
        return nullptr;
    }
    return active_;
}

bool InGameRVGiftFeature::TryGetBalloonItem(std::shared_ptr<InGameRVGiftItem>& item, const InGameRvGiftReward*& gift,
                                            double& ecpm, bool& isSticky) {
    item.reset();
    gift = nullptr;
    isSticky = false;
    const auto campaign = TryGetCampaign(ecpm);
    if (!campaign) {
        return false;
    }
    const auto& active = campaign->ActiveItem();
    const bool sticky = campaign->IsBalloonSticky();
    // A balloon takes rewards not marked as popups; a sticky balloon takes both kinds.
    // TryGetPopupItem accepts the marked ones, so in a sticky campaign the same reward can serve
    // either form.
    const InGameRvGiftReward* reward =
        active->Best(ecpm, [sticky](const InGameRvGiftReward& r) { return !r.ShowAsPopup || sticky; });
    if (reward == nullptr) {
        return false;
    }
    const UtcTime now = UtcNow();
    // True means too early. With 300 seconds needed, 120 passed refuses and exactly 300 lets the
    // balloon through. A time of "never" counts as the largest number of seconds, so it holds
    // nothing back.
    const auto refuse = [&](const char* message, UtcTime since, std::chrono::seconds needed) {
        if (GiftTimes::Within(now, since, needed)) {
            Logger()->LogDebug(message, GiftTimes::SecondsSince(now, since), needed.count());
            return true;
        }
        return false;
    };
    if (refuse("Not able to show. Delay before next is not passed {TimePassed} / {TimeNeeded}.", campaign->AdsWatchTime,
               campaign->BalloonCooldown())) {
        return false;
    }
    // An offer does not raise this count; GiftItemShown does so once the gift is on screen.
    // Repeated calls therefore use up nothing of the day cap.
    const std::int32_t impressions = campaign->ImpressionsOn(now);
    if (impressions >= campaign->DayCap()) {
        Logger()->LogDebug("Not able to show. Day cap is reached {Impressions} / {Cap}", impressions,
                           campaign->DayCap());
        return false;
    }
    if (refuse("Not able to show. Delay after hide previous balloon not passed {TimePassed} / {TimeNeeded}.",
               campaign->BalloonHideTime, campaign->BalloonVisibilityCooldown())) {
        return false;
    }
    if (refuse("Not able to show. Delay after hide previous popup not passed by general cooldown  {TimePassed} / "
               "{TimeNeeded}.",
               campaign->PopupClosedTime, campaign->CooldownBetweenPopupBalloon())) {
        return false;
    }
    Logger()->LogDebug("Balloon impression: Ecpm={Value}", ecpm);
    // Stored on the item so that GetCloseButtonDelay later returns the delay of the reward offered
    // last.
    active->SetCloseButtonDelay(static_cast<float>(reward->CloseButtonDelay));
    item = active;
    gift = reward;
    isSticky = sticky;
    return true;
}

bool InGameRVGiftFeature::TryGetPopupItem(bool outsideLevel, std::shared_ptr<InGameRVGiftItem>& item,
                                          const InGameRvGiftReward*& gift, double& ecpm, bool& asPopup) {
    item.reset();
    gift = nullptr;
    asPopup = false;
    const auto campaign = TryGetCampaign(ecpm);
    if (!campaign) {
        return false;
    }
    const auto& active = campaign->ActiveItem();
    const InGameRvGiftReward* reward = active->Best(ecpm, [](const InGameRvGiftReward& r) { return r.ShowAsPopup; });
    if (reward == nullptr) {
        return false;
    }
    const UtcTime now = UtcNow();
    // The same general cooldown works both ways: here a hidden balloon delays the popup, and in
    // TryGetBalloonItem a closed popup delays the balloon.
    if (GiftTimes::Within(now, campaign->BalloonHideTime, campaign->CooldownBetweenPopupBalloon())) {
        Logger()->LogDebug(
            "Not able to show. Delay after hide previous balloon not passed by general cooldown {TimePassed} / "
            "{TimeNeeded}.",
            GiftTimes::SecondsSince(now, campaign->BalloonHideTime), campaign->CooldownBetweenPopupBalloon().count());
        return false;
    }
    if (GiftTimes::Within(now, campaign->PopupButtonCloseTime, campaign->CooldownBetweenPopupClose())) {
        Logger()->LogDebug(
            "Not able to show. Delay after hide previous popup close button click {TimePassed} / {TimeNeeded}.",
            GiftTimes::SecondsSince(now, campaign->PopupButtonCloseTime),
            campaign->CooldownBetweenPopupClose().count());
        return false;
    }
    // From here on asPopup stays true even if the call returns false, so callers must test the
    // result before using the item or the gift, which are then still null.
    asPopup = true;
    if (outsideLevel && !campaign->IsEnabledInVistara()) {
        return false;
    }
    // Placed after the other checks because it advances the filter: a popup refused for another
    // reason must not use up one of its impressions. The save below keeps the new count across a
    // restart.
    if (!x2Filter_.MoveNext()) {
        return false;
    }
    Logger()->LogDebug("Popup impression: Ecpm={Value}, Filter={FilterState}", ecpm, x2Filter_.ToString());
    active->SetCloseButtonDelay(static_cast<float>(reward->CloseButtonDelay));
    SaveFeatureState();
    item = active;
    gift = reward;
    return true;
}

// Has the conditions of TryGetCampaign, so it gives 0 while no ad is available and may itself
// choose a campaign.
std::int64_t InGameRVGiftFeature::GetStickyDelay() {
    double ecpm = 0.0;
    const auto campaign = TryGetCampaign(ecpm);
    return campaign ? campaign->StickyDelay().count() : 0;
}

// Reads the current item without choosing a campaign, so asking has no side effects.
float InGameRVGiftFeature::GetCloseButtonDelay() const {
    if (!active_ || !active_->ActiveItem()) {
        return 0.0F;
    }
    return active_->ActiveItem()->CloseButtonDelay();
}

void InGameRVGiftFeature::GiftItemShown() {
    if (!active_) {
        return;
    }
    const UtcTime now = UtcNow();
    // ImpressionsOn must run before the increment. With 4 impressions from yesterday it resets the
    // count to 0, today becomes the first impression time and the count ends at 1; without it the
    // count would go on to 5.
    if (active_->ImpressionsOn(now) == 0) {
        active_->FirstImpressionInDay = now;
    }
    active_->SetNumberOfImpressions(active_->NumberOfImpressions() + 1);
    SaveFeatureState();
}

// The funnel is created and returned even when there is no analytics service; in that case just
// the event is left out.
std::shared_ptr<const Funnel> InGameRVGiftFeature::SendIconClicked(const std::string& gameMode) const {
    auto funnel = Funnel::Create(gameMode, std::string("icon_clicked"), std::string(FeatureTag));
    if (const auto analytics = Context()->Analytics()) {
        const std::shared_ptr<IAppInfo> appInfo = ServiceProviderExtensions::GetService<IAppInfo>(*Context());
        ::Corvella::Analytics::AnalyticsEventBuilder event(*analytics, "icon_clicked");
        AnalyticsExtensions::AddGameFunnel(event, appInfo.get());
        AnalyticsExtensions::AddFunnel(event, funnel.get());
        event.Send();
    }
    return funnel;
}

void InGameRVGiftFeature::Pay(const SkuBundle& reward) {
    if (!Player()->Inventory().Add(reward, SkuTransactionContext(Tag(), Tag(), nullptr))) {
        Logger()->LogWarning("[{0}] the inventory refused the gift {1}", Tag(), reward.ToString());
    }
}

void InGameRVGiftFeature::SetGiftReceived(const SkuBundle& reward) {
    if (!active_) {
        return;
    }
    // The reward and the counts in one change of the player record: a save holds both or neither.
    const RVGiftOneChange change(Player());
    Pay(reward);
    levelTimerFinish_ = UtcTime::min();
    // Set before UpdateActiveItem on purpose. If the item stays active, the balloon cooldown runs
    // from now; if the item is used up, the switch clears the time again and the next item starts
    // without a wait.
    active_->AdsWatchTime = UtcNow();
    if (const auto& item = active_->ActiveItem()) {
        item->SetNumberOfImpressions(item->NumberOfImpressions() + 1);
    }
    active_->UpdateActiveItem();
    SaveFeatureState();
}

// Counts towards the active item like SetGiftReceived, but neither starts the balloon cooldown nor
// clears the level timer. The change scope lasts until the return, so the reward and the saved
// counts land together.
void InGameRVGiftFeature::SetGiftReceivedX2(const SkuBundle& reward) {
    if (!active_) {
        return;
    }
    const RVGiftOneChange change(Player());
    if (const auto& item = active_->ActiveItem()) {
        item->SetNumberOfImpressions(item->NumberOfImpressions() + 1);
    }
    active_->UpdateActiveItem();
    Pay(reward);
    SaveFeatureState();
}

// The timer belongs to the feature, not to a campaign, so it is kept in memory even with none
// active; GetFeatureState then has no record to put it in.
void InGameRVGiftFeature::SetLevelTimerFinish(UtcTime time) {
    levelTimerFinish_ = time;
    SaveFeatureState();
}

void InGameRVGiftFeature::SetAdsSkipTime(UtcTime time) {
    if (active_) {
        active_->AdsSkipTime = time;
    }
    SaveFeatureState();
}

// This time feeds two tests: the balloon's own cooldown after hiding and the general cooldown
// before a popup.
void InGameRVGiftFeature::SetBalloonHideTime(UtcTime time) {
    if (active_) {
        active_->BalloonHideTime = time;
    }
    SaveFeatureState();
}

void InGameRVGiftFeature::SetPopupHideTime(UtcTime time) {
    if (active_) {
        active_->PopupClosedTime = time;
    }
    SaveFeatureState();
}

// Delays the next popup, unlike SetPopupHideTime, whose time delays the next balloon.
void InGameRVGiftFeature::SetPopupButtonCloseTime(UtcTime time) {
    if (active_) {
        active_->PopupButtonCloseTime = time;
    }
    SaveFeatureState();
}

// Fills the caller's record and returns its address, or null when no campaign is active. The
// fields mirror what FetchWithStateAsync and MakeActive read back, so a field added here needs its
// counterpart there. Three counts are kept apart: ac for the item, ac2 for the popup filter and
// noi for the campaign's day.
const InGameRVGiftFeatureState* InGameRVGiftFeature::GetFeatureState(InGameRVGiftFeatureState& record) {
    if (!active_) {
        return nullptr;
    }
    const auto& item = active_->ActiveItem();
    record.cid = active_->Id();
    record.iid = item ? item->Id() : 0;
    record.ac = item ? item->NumberOfImpressions() : 0;
    record.ac2 = x2Filter_.Impressions();
    record.lat = GiftTimes::ToSaved(active_->AdsWatchTime);
    record.lat2 = GiftTimes::ToSaved(x2Filter_.LastImpressionTime());
    record.gst = GiftTimes::ToSaved(active_->AdsSkipTime);
    record.ltf = GiftTimes::ToSaved(levelTimerFinish_);
    record.noi = active_->NumberOfImpressions();
    record.fiid = GiftTimes::ToSaved(active_->FirstImpressionInDay);
    record.bht = GiftTimes::ToSaved(active_->BalloonHideTime);
    record.cpt = GiftTimes::ToSaved(active_->PopupClosedTime);
    record.pcat = GiftTimes::ToSaved(active_->PopupButtonCloseTime);
    return &record;
}

} // namespace Corvella::Tillora
