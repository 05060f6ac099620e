/*
 * Grants and counts VIP subscription purchases, finds the running subscription on the payment page
 * and serves the active campaign's benefits. A purchase enters at OnPurchase, which grants, counts
 * and writes the state in one change, then reports to the analytics and the messenger, and last
 * asks for a new campaign. A won level enters at the campaign's TryCollectWordGameExtraReward,
 * which computes the extra and hands it to the feature to modify and pay. Both paths go through
 * ApplyRewardModifiers before the inventory. Whether a subscription runs is read from the page's
 * options at each question.
 */
#include "store/features/VipBenefitsFeature.h"

#include "features/framework/FeatureRewards.h"
#include "player/record/IPlayer.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuItem.h"
#include "player/state/Player2.h"
#include "store/IPurchaseManager.h"
#include "store/pages/PaymentPageCollection.h"
#include "store/pages/PaymentPageOption.h"

#include "framework/app/Messenger.h"
#include "framework/core/Exceptions.h"
#include "framework/core/SynchronizationContext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvella::Tillora {

namespace {

using OneChange = Player2::ChangedScope;

// 2^62: every float below converts to a 64-bit amount exactly.
constexpr float MaxExtraAmount = 4.611686e18F;

} // namespace

// The analytics send these names as event parameters, so a changed spelling changes the reported
// data. An unlisted period falls out of the switch and becomes its number as text.
std::string VipBenefitsFeature::BillingPeriodName(SubscriptionBillingPeriod period) {
    switch (period) {
    case SubscriptionBillingPeriod::Weekly:
        return "Weekly";
    case SubscriptionBillingPeriod::Monthly:
        return "Monthly";
    case SubscriptionBillingPeriod::Yearly:
        return "Yearly";
    }
    return std::to_string(static_cast<std::int32_t>(period));
}

namespace {

std::string CampaignText(const std::shared_ptr<const VipBenefitsCampaign>& campaign) {
    return campaign ? campaign->ToString() : std::string("null");
}

} // namespace

// --- the campaign

VipBenefitsCampaign::VipBenefitsCampaign(VipBenefitsFeature& feature, const VipBenefitsCampaignDto& record)
    : FeatureCampaignOf(feature, record), feature_(feature), wordGameRewardMultiplier_(record.wgm),
      brilliancePointsMultiplier_(record.bm), noAdsEnabled_(record.na), paymentOptions_(record.po),
      savingPerPaymentOption_(record.sp) {}

bool VipBenefitsCampaign::TryCollectWordGameExtraReward(const SkuBundle& levelReward,
                                                        const std::shared_ptr<const Funnel>& funnel,
                                                        std::shared_ptr<SkuBundle>& reward) {
    reward.reset();
    if (CheckDisabled("TryCollectWordGameExtraReward")) {
        return false;
    }
    // The negated comparison also refuses a NaN multiplier, which a test for "not above 1" written
    // with <= would let through.
    if (levelReward.IsEmpty() || !(wordGameRewardMultiplier_ > 1.0F)) {
        return false;
    }
    if (!funnel) {
        throw ArgumentNullException("funnel");
    }
    SkuBundle extra(false);
    // Only the part above the level's own reward is paid: with a multiplier of 1.5 the factor is
    // 0.5, so an item of 5 gives 2.5, which rounds to 3.
    const float factor = wordGameRewardMultiplier_ - 1.0F;
    for (const SkuItem& item : levelReward) {
        // Single precision as the configuration's multiplier is; std::round takes halves away from zero.
        const float amount = std::round(factor * static_cast<float>(item.Amount));
        // A configured multiplier so large that the amount leaves the 64-bit range adds nothing of that item.
        if (!(std::fabs(amount) < MaxExtraAmount)) {
            feature_.Logger()->LogWarning("The extra amount {Amount} of SKU {Sku} is out of range", amount, item.Sku);
            continue;
        }
        // Converting a float outside the 64-bit range is undefined behavior, so this cast depends
        // on the check above.
        extra.Add(SkuItem(item.Sku, static_cast<std::int64_t>(amount)));
    }
    reward = std::make_shared<SkuBundle>(feature_.ApplyRewardModifiers(extra, funnel));
    feature_.CollectReward(*this, *reward, funnel);
    return true;
}

bool VipBenefitsCampaign::TryDeserialize(UtcTime, const VipBenefitsCampaignState&) {
    return true;
}

std::string VipBenefitsCampaignStartedMessage::ToString() const {
    return "VipBenefitsCampaignStartedMessage(Campaign=" + CampaignText(campaign_) + ")";
}

std::string VipBenefitsCampaignRewardCollectedMessage::ToString() const {
    return "VipBenefitsCampaignRewardCollectedMessage(Campaign=" + CampaignText(campaign_) +
           ", Reward=" + reward_.ToString() + ")";
}

// --- the feature

Features::FeatureOptions VipBenefitsFeature::DefaultOptions() {
    Features::FeatureOptions options;
    // The saved state is written under this key, so renaming it would leave existing saves unread
    // under the old name.
    options.Tag = options.SerializationKey = "VipBenefits";
    options.ContentKey = "VipSubscription";
    options.PaymentPageId = PaymentPage;
    return options;
}

VipBenefitsFeature::VipBenefitsFeature(std::shared_ptr<Features::IFeatureContext> context,
                                       std::shared_ptr<IVipBenefitsAnalytics> analyticsAdapter,
                                       std::shared_ptr<const PaymentPageCollection> paymentPages,
                                       const Features::FeatureOptions& options)
    : SingleCampaignFeature(std::move(context), &options, -1), analytics_(std::move(analyticsAdapter)),
      pages_(std::move(paymentPages)) {}

// The campaign keeps a plain reference to this feature, so whoever holds a campaign longer must
// not use that reference after the feature is gone.
std::shared_ptr<VipBenefitsCampaign> VipBenefitsFeature::CreateCampaign(const VipBenefitsCampaignDto& record) {
    return std::make_shared<VipBenefitsCampaign>(*this, record);
}

void VipBenefitsFeature::StartNewCampaign() {
    ++selectionRequests_;
    SingleCampaignFeature::StartNewCampaign();
}

// Pages given to the constructor win; otherwise the context is asked at each call, and a null
// answer stays null through the cast.
std::shared_ptr<const PaymentPageCollection> VipBenefitsFeature::PaymentPages() const {
    if (pages_) {
        return pages_;
    }
    return std::static_pointer_cast<const PaymentPageCollection>(Context()->GetService(typeid(PaymentPageCollection)));
}

// The pointer is built over an empty owner: it names this feature but has a use count of zero and
// never deletes it, so there is no ownership cycle. It also keeps nothing alive, and a weak
// pointer made from it is already expired.
VipBenefitsCheats& VipBenefitsFeature::Cheats() {
    if (!cheats_) {
        // The cheats name the feature without owning it: the feature owns them.
        cheats_ =
            std::make_unique<VipBenefitsCheats>(std::shared_ptr<VipBenefitsFeature>(std::shared_ptr<void>(), this));
    }
    return *cheats_;
}

bool VipBenefitsFeature::TryGetActiveVipSubscription(std::shared_ptr<const PaymentPageOption>& option) const {
    option.reset();
    PaymentPageCollection::PagePtr page;
    const auto pages = PaymentPages();
    if (!pages || !pages->TryGetPaymentPage(PaymentPageTypes::VIPSubscription, page) || !page) {
        return false;
    }
#if TILLORA_FEATURE_CHEATS
    // The switch is read only if the cheats already exist, as this const query does not create
    // them. When it is on, the first non-null option of the page is returned as active.
    const bool cheat = cheats_ && cheats_->VipCheatActive();
#else
    constexpr bool cheat = false;
#endif
    for (const auto& candidate : *page) {
        if (candidate && (cheat || candidate->IsSubscriptionActive())) {
            option = candidate;
            return true;
        }
    }
    return false;
}

bool VipBenefitsFeature::HasActiveVipSubscription() const {
    std::shared_ptr<const PaymentPageOption> option;
    return TryGetActiveVipSubscription(option);
}

bool VipBenefitsFeature::HasActiveCampaignWithNoAds() const {
    return IsInitializedAndEnabled() && ActiveCampaign() && ActiveCampaign()->NoAdsEnabled();
}

// On false the caller's struct is left as it was, so its multipliers must not be taken for a
// campaign's.
bool VipBenefitsFeature::TryGetActiveCampaign(VipCampaignBenefits& campaign) const {
    if (!IsInitializedAndEnabled() || !ActiveCampaign()) {
        return false;
    }
    campaign.wordGameRewardMultiplier = ActiveCampaign()->WordGameRewardMultiplier();
    campaign.brilliancePointsMultiplier = ActiveCampaign()->BrilliancePointsMultiplier();
    return true;
}

Task<Store::PurchaseResult> VipBenefitsFeature::PurchaseAsync(std::int32_t optionId,
                                                              const std::shared_ptr<const Funnel>& funnel) {
    return PurchaseManager()->PurchaseAsync(optionId, funnel, std::string(), CancellationToken());
}

SkuBundle VipBenefitsFeature::ApplyRewardModifiers(const SkuBundle& bundle,
                                                   const std::shared_ptr<const Funnel>& funnel) {
    return Features::ModifiedReward(bundle, rewardModifier_, funnel, *Logger(), "Filtered");
}

std::shared_ptr<VipBenefitsCampaign> VipBenefitsFeature::SharedCampaign(const VipBenefitsCampaign& campaign) const {
    std::shared_ptr<VipBenefitsCampaign> shared;
    // Messages need a shared pointer but the hooks get a reference, so the owner is looked up by
    // id. If the lookup leaves the pointer null, the message carries null and prints it as such.
    const_cast<VipBenefitsFeature*>(this)->Campaigns().TryGetCampaign(campaign.Id(), shared);
    return shared;
}

void VipBenefitsFeature::CollectReward(VipBenefitsCampaign& campaign, const SkuBundle& reward,
                                       const std::shared_ptr<const Funnel>& funnel) {
    // The collected hook runs only when the inventory accepted the bundle, so neither the message
    // nor the analytics reports a refused reward.
    if (Inventory().Add(reward, SkuTransactionContext(BonusType, Tag(), funnel, SkuTransactionFlags::None))) {
        Guard("OnCampaignRewardCollected", [&] { OnCampaignRewardCollected(campaign, reward, funnel); });
    }
    SetChangedAndDirty();
}

void VipBenefitsFeature::OnCampaignRewardCollected(VipBenefitsCampaign& campaign, const SkuBundle& reward,
                                                   const std::shared_ptr<const Funnel>& funnel) {
    MessengerExtensions::Send(*Messenger(),
                              VipBenefitsCampaignRewardCollectedMessage(SharedCampaign(campaign), reward, funnel));
    if (analytics_) {
        analytics_->SendCampaignRewardCollected(&campaign, reward, funnel);
    }
}

bool VipBenefitsFeature::TryReward(const SkuBundle& bundle, const std::shared_ptr<const Funnel>& funnel,
                                   SkuTransactionFlags flags, std::shared_ptr<SkuBundle>& granted) {
    // Set before the inventory is asked, so granted is non-null even when this returns false;
    // OnPurchase dereferences it without a check.
    granted = std::make_shared<SkuBundle>(ApplyRewardModifiers(SkuBundle(bundle, false), funnel));
    return Inventory().Add(*granted, SkuTransactionContext(BonusType, Tag(), funnel, flags));
}

void VipBenefitsFeature::OnPurchase(const Store::PurchaseResult& result) {
    SingleCampaignFeature::OnPurchase(result);
    std::shared_ptr<SkuBundle> granted;
    {
        // The grant and the count reach the player's stores in one change: a save holds both or neither.
        OneChange change(Player());
        // Stops at the largest 32-bit value, since going past it would be signed overflow.
        if (subscriptionCount_ < std::numeric_limits<std::int32_t>::max()) {
            ++subscriptionCount_;
        }
        const std::shared_ptr<SkuBundle>& reward = result.Reward();
        TryReward(reward ? *reward : SkuBundle(), result.Funnel(), SkuTransactionFlags::Purchase, granted);
        SetChangedAndDirty();
        // Must stay inside the scope and after the count, or the store would get the old count or
        // get the new one in a separate change.
        WriteStateNow();
    }
    // Runs after the scope has closed, so analytics and message listeners see the grant and the
    // count in place.
    Guard("OnVipSubscriptionStarted",
          [&] { OnVipSubscriptionStarted(ActiveCampaign().get(), result, *granted, result.Funnel()); });
    // The selection follows the subscription once the purchase flow has returned.
    std::weak_ptr<AbstractFeature> weak = weak_from_this();
    // Holds only a weak pointer, because a posted call can run after the feature has been
    // destroyed; it then does nothing.
    auto restart = [weak] {
        if (const auto self = std::static_pointer_cast<VipBenefitsFeature>(weak.lock())) {
            self->StartNewCampaign();
        }
    };
    if (SynchronizationContext* context = SynchronizationContext::Current()) {
        context->Post(std::move(restart));
    } else {
        // Without a context there is no later turn to wait for, so the selection runs before
        // OnPurchase returns.
        restart();
    }
}

void VipBenefitsFeature::OnVipSubscriptionStarted(VipBenefitsCampaign* campaign, const Store::PurchaseResult& result,
                                                  const SkuBundle& reward,
                                                  const std::shared_ptr<const Funnel>& funnel) {
    if (analytics_) {
        // OnPurchase has already raised the count, so 1 means this purchase is the first counted
        // on the profile. The campaign can be null here.
        analytics_->SendSubscriptionStarted(result, campaign, reward, subscriptionCount_ == 1);
        analytics_->SendOfferPurchased(result, campaign, funnel);
    }
    MessengerExtensions::Send(*Messenger(), VipSubscriptionStartedMessage(result, reward));
}

void VipBenefitsFeature::OnCampaignStarted(VipBenefitsCampaign& campaign) {
    SingleCampaignFeature::OnCampaignStarted(campaign);
    MessengerExtensions::Send(*Messenger(), VipBenefitsCampaignStartedMessage(SharedCampaign(campaign)));
}

void VipBenefitsFeature::OnInitialized() {
    SingleCampaignFeature::OnInitialized();
    LogSubscriptionState(false);
}

// May run before this feature is initialized; then only the log is skipped, because OnInitialized
// writes it later, while the selection request is still made and counted.
void VipBenefitsFeature::OnStoreInitialized() {
    if (IsInitialized()) {
        LogSubscriptionState(true);
    }
    StartNewCampaign();
}

void VipBenefitsFeature::LogSubscriptionState(bool onlyIfChanged) {
    std::shared_ptr<const PaymentPageOption> option;
    const bool active = TryGetActiveVipSubscription(option);
    const std::int32_t logged = active ? option->Id() : 0;
    // For example, initialization finds no subscription and stores 0; once the store is ready
    // option 7 runs, 0 differs from 7 and the state is logged; a further call that finds 7 returns
    // here.
    if (onlyIfChanged && loggedSubscription_ == logged) {
        return;
    }
    loggedSubscription_ = logged;
    if (active) {
        Logger()->LogInformation("Vip subscription is active: {0} {1}",
                                 BillingPeriodName(option->SubscriptionBillingPeriod()), option->Id());
    } else {
        Logger()->LogInformation("No active vip subscription");
    }
}

std::shared_ptr<VipBenefitsState> VipBenefitsFeature::GetSerializableState() {
    auto state = std::make_shared<VipBenefitsState>();
    state->sc = subscriptionCount_;
    return state;
}

Task<> VipBenefitsFeature::FetchWithStateAsync(std::shared_ptr<VipBenefitsState> state, CancellationToken token) {
    // A damaged save's negative count reads as none.
    subscriptionCount_ = state ? std::max(state->sc, 0) : 0;
    // The count is taken above because the state is moved away here.
    return SingleCampaignFeature::FetchWithStateAsync(std::move(state), std::move(token));
}

void VipBenefitsFeature::WriteStateNow() {
    std::optional<std::string> text;
    Guard("Serialize", [&] { text = Serialize(); });
    Player()->Features().SetValue(SerializationKey(), text.value_or(std::string()));
}

} // namespace Corvella::Tillora
