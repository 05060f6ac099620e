/*
 * Converts duplicates into a currency kept per campaign, and converts that currency into rewards
 * once it reaches the price. The campaign does the arithmetic and holds the balance, then calls
 * back into the feature, which informs the messenger and the optional analytics and handles the
 * stored state. Adding duplicates only marks the state as changed and leaves storing to the
 * caller, whereas collecting a reward stores at once, within the same record change as the grant.
 */
#include "challenges/collections/CollectionsWildCardsFeature.h"

#include "challenges/collections/CollectionsMessages.h"

#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuBundleExtensions.h"
#include "player/state/Player2.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"

#include <algorithm>

namespace Corvella::Tillora {

// The feature is kept by reference and must outlive the campaign. A record without an icon URL
// gives an empty string, which DuplicateCurrencyIconUrl() returns unresolved.
CollectionsWildCardsCampaign::CollectionsWildCardsCampaign(CollectionsWildCardsFeature& feature,
                                                           const CollectionsWildCardsCampaignDto& record)
    : FeatureCampaignOf(feature, record), feature_(feature), price_(record.wcp), regular_(record.rdv),
      golden_(record.gdv), openedItems_(record.ioc), iconUrl_(record.url.value_or(std::string())),
      reward_(SkuBundleExtensions::ToBundle(record.r, true)) {}

CollectionsWildCardsCampaign::~CollectionsWildCardsCampaign() = default;

// Falls back to the raw URL when there is no resolver.
std::string CollectionsWildCardsCampaign::DuplicateCurrencyIconUrl() const {
    const auto urls = UrlResolver();
    return urls && !iconUrl_.empty() ? urls->Resolve(iconUrl_) : iconUrl_;
}

void CollectionsWildCardsCampaign::AddDuplicates(std::int32_t count, bool golden,
                                                 const CollectionsCampaign* collectionsCampaign,
                                                 const CollectionsFunnel& funnel) {
    if (!funnel) {
        throw ArgumentNullException("funnel");
    }
    // Expired or disabled campaigns and non-positive counts are ignored silently, with no message
    // sent and no state marked.
    if (CheckExpired("AddDuplicates") || CheckDisabled("AddDuplicates") || count <= 0) {
        return;
    }
    // Multiplied in 64 bits so that a large count cannot overflow. With a golden rate of 50, 3
    // golden duplicates give 150; the clamp below turns a negative product into 0, so duplicates
    // never lower the balance.
    const std::int64_t currency = static_cast<std::int64_t>(count) * (golden ? golden_ : regular_);
    const auto added = static_cast<std::int32_t>(std::clamp<std::int64_t>(currency, 0, INT32_MAX));
    // The balance stops at INT32_MAX. From 2,147,483,600, a gain of 100 ends at 2,147,483,647,
    // while listeners are still told 100.
    currency_ =
        static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(currency_) + added, INT32_MAX));
    feature_.UpdateProgress(*this, count, golden, added, collectionsCampaign, funnel);
}

bool CollectionsWildCardsCampaign::TryCollectReward(const CollectionsFunnel& funnel,
                                                    std::shared_ptr<const SkuBundle>& reward) {
    reward.reset();
    if (!funnel) {
        throw ArgumentNullException("funnel");
    }
    // Expiry is not checked here, unlike in AddDuplicates, so an expired campaign can still pay
    // out. The price test also protects the division below from zero.
    if (CheckDisabled("TryCollectReward") || currency_ < price_ || price_ <= 0) {
        return false;
    }
    // All affordable rewards are paid at once: a currency of 250 at a price of 100 gives 2 rewards
    // and leaves 50.
    const std::int32_t rewards = currency_ / price_;
    auto granted = std::make_shared<SkuBundle>(*reward_, false);
    // Starts at 1 because the copy above already holds the first reward.
    for (std::int32_t n = 1; n < rewards; ++n) {
        granted->Add(*reward_);
    }
    const std::int32_t before = currency_;
    // Lowered before the call because CollectReward stores the state itself; lowering it
    // afterwards would store the unspent balance next to the granted reward. A refusal puts the
    // old value back.
    currency_ = before % price_;
    if (!feature_.CollectReward(*this, *granted, funnel)) {
        currency_ = before;
        Logger()->LogWarning("The wild-card reward of '{CampaignName}' ({CampaignId}) was refused by the inventory: "
                             "the currency is kept",
                             Name(), Id());
        return false;
    }
    // Set only on success; on every false return the caller's pointer stays null from the reset at
    // the top.
    reward = std::move(granted);
    return true;
}

void CollectionsWildCardsCampaign::SetProgressViewed() {
    lastSeen_ = currency_;
    feature_.CampaignProgressViewed(*this);
}

void CollectionsWildCardsCampaign::OnReset() {
    currency_ = 0;
    lastSeen_ = 0;
}

void CollectionsWildCardsCampaign::Serialize(CollectionsWildCardsCampaignState& state) const {
    // The base writes its own fields first, then the two balances are added.
    FeatureCampaignOf::Serialize(state);
    state.dc = currency_;
    state.lsdc = lastSeen_;
}

// Negative stored values are raised to 0. The time argument is unused and the result is always
// true.
bool CollectionsWildCardsCampaign::TryDeserialize(UtcTime, const CollectionsWildCardsCampaignState& state) {
    currency_ = std::max(0, state.dc);
    lastSeen_ = std::max(0, state.lsdc);
    return true;
}

// The base is initialized before the members, so it receives its copy of collections before the
// pointer is moved into collections_.
CollectionsWildCardsFeature::CollectionsWildCardsFeature(std::shared_ptr<Features::IFeatureContext> context,
                                                         std::shared_ptr<CollectionsFeature> collections,
                                                         const Features::FeatureOptions& options,
                                                         std::shared_ptr<ICollectionsWildCardsAnalytics> analytics)
    : SingleCampaignFeature(std::move(context), collections, &options, -1), collections_(std::move(collections)),
      analytics_(std::move(analytics)) {}

CollectionsWildCardsFeature::~CollectionsWildCardsFeature() = default;

std::shared_ptr<CollectionsWildCardsCampaign>
CollectionsWildCardsFeature::CreateCampaign(const CollectionsWildCardsCampaignDto& record) {
    return std::make_shared<CollectionsWildCardsCampaign>(*this, record);
}

void CollectionsWildCardsFeature::UpdateProgress(CollectionsWildCardsCampaign& campaign,
                                                 std::int32_t duplicatesReceived, bool golden,
                                                 std::int32_t currencyReceived,
                                                 const CollectionsCampaign* collectionsCampaign,
                                                 const CollectionsFunnel& funnel) {
    Guard("OnCampaignProgressChanged", [&] {
        OnCampaignProgressChanged(campaign, duplicatesReceived, golden, currencyReceived, collectionsCampaign, funnel);
    });
    // Only marks the state. HandDuplicates calls StoreState once after its loop instead of once
    // per item.
    SetChangedAndDirty();
}

void CollectionsWildCardsFeature::OnCampaignProgressChanged(CollectionsWildCardsCampaign& campaign,
                                                            std::int32_t duplicatesReceived, bool golden,
                                                            std::int32_t currencyReceived,
                                                            const CollectionsCampaign* collectionsCampaign,
                                                            const CollectionsFunnel& funnel) {
    CollectionsWildCardsCampaignProgressChangedMessage message(campaign, collectionsCampaign, duplicatesReceived,
                                                               golden, currencyReceived, funnel);
    MessengerExtensions::Send(*Messenger(), message);
    if (analytics_) {
        analytics_->SendCampaignProgressChanged(campaign, duplicatesReceived, golden, currencyReceived,
                                                collectionsCampaign, funnel);
    }
}

bool CollectionsWildCardsFeature::CollectReward(CollectionsWildCardsCampaign& campaign, const SkuBundle& reward,
                                                const CollectionsFunnel& funnel) {
    bool accepted = false;
    {
        // The spent currency and the reward reach the record as one change.
        Player2::ChangedScope held(Player());
        // The grant comes first: if the inventory refuses it, nothing is marked or stored, and the
        // campaign restores its currency.
        accepted = Inventory().Add(reward, SkuTransactionContext(BonusType, Tag(), funnel));
        if (accepted) {
            SetChangedAndDirty();
            StoreState();
        }
    }
    if (accepted) {
        // Runs after the scope has closed, so handlers and analytics do not work inside the held
        // record change.
        Guard("OnCampaignRewardCollected", [&] { OnCampaignRewardCollected(campaign, reward, funnel); });
    }
    return accepted;
}

void CollectionsWildCardsFeature::OnCampaignRewardCollected(CollectionsWildCardsCampaign& campaign,
                                                            const SkuBundle& reward, const CollectionsFunnel& funnel) {
    CollectionsWildCardsCampaignRewardCollectedMessage message(campaign, reward, funnel);
    MessengerExtensions::Send(*Messenger(), message);
    if (analytics_) {
        analytics_->SendCampaignRewardCollected(campaign, reward, funnel);
    }
}

void CollectionsWildCardsFeature::StoreState() {
    const std::optional<std::string> text = Serialize();
    // When there is no text, an empty string replaces whatever was stored under the key.
    Player()->Features().SetValue(SerializationKey(), text.value_or(std::string()));
}

std::shared_ptr<CollectionsWildCardsState> CollectionsWildCardsFeature::GetSerializableState() {
    // Without an active campaign there is no state to save, which is expressed as null.
    if (!ActiveCampaign()) {
        return nullptr;
    }
    auto state = std::make_shared<CollectionsWildCardsState>();
    state->c = ActiveCampaign()->GetSerializableState();
    return state;
}

std::optional<CollectionsWildCardsCampaignState>
CollectionsWildCardsFeature::TryDeserializeCampaign(const CollectionsWildCardsState& state) {
    // A saved campaign counts only with a positive id and at least 1 currency. One saved with a
    // balance of 0 is therefore not restored from here, and its last seen value is dropped with
    // it.
    if (!state.c || state.c->cid < 1 || state.c->dc < 1) {
        return std::nullopt;
    }
    return state.c;
}

void CollectionsWildCardsFeature::OnCampaignStarted(CollectionsWildCardsCampaign& campaign) {
    // The message lives on the stack and is valid only during Send, as in the other notifications
    // here.
    CollectionsWildCardsCampaignStartedMessage message(campaign);
    MessengerExtensions::Send(*Messenger(), message);
    if (analytics_) {
        analytics_->SendCampaignStarted(campaign);
    }
}

// Mirrors OnCampaignStarted: the messenger hears first, then analytics if present.
void CollectionsWildCardsFeature::OnCampaignCompleted(CollectionsWildCardsCampaign& campaign) {
    CollectionsWildCardsCampaignCompletedMessage message(campaign);
    MessengerExtensions::Send(*Messenger(), message);
    if (analytics_) {
        analytics_->SendCampaignCompleted(campaign);
    }
}

} // namespace Corvella::Tillora
