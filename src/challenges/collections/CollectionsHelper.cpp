/*
 * Moves milestone items and event rewards between the player's inventory, the running collection
 * event and the wild-card campaign. After Start(), an initialization of the events feature settles
 * a finished event, restarts the album's campaigns and then converts waiting milestone items,
 * while an inventory change triggers the conversion alone. Apply() stands apart from that flow and
 * edits only the bundle it is given. Paths that pay out hold a Player2::ChangedScope, and these
 * scopes nest when one method calls another. The features and the player may each be null, so the
 * entry points test them first.
 */
#include "challenges/collections/CollectionsHelper.h"
#include "challenges/collections/CollectionsExtensions.h"

#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuId.h"
#include "player/state/Player2.h"

#include "backend/settings/KeyValueStorageExtensions.h"

#include <algorithm>
#include <exception>

namespace Corvella::Tillora {

namespace {

constexpr auto MilestoneItemSku = static_cast<std::uint16_t>(SkuId::CollectionMilestoneItem);

} // namespace

CollectionsHelper::CollectionsHelper(std::shared_ptr<CollectionsFeature> collections,
                                     std::shared_ptr<TilloraCollectionEventsFeature> events,
                                     std::shared_ptr<CollectionsWildCardsFeature> wildCards,
                                     std::shared_ptr<IPlayer> player)
    : collections_(std::move(collections)), events_(std::move(events)), wildCards_(std::move(wildCards)),
      player_(std::move(player)) {}

CollectionsHelper::~CollectionsHelper() = default;

// Call it once: each call appends another set of subscriptions, and the handlers would then run
// more than once per event.
void CollectionsHelper::Start() {
    // The subscriptions are the helper's own: no handler outlives it.
    if (collections_) {
        subscriptions_.push_back(collections_->Initialized().Subscribe([this] {
            if (collections_->IsInitializedAndEnabled()) {
                collections_->StartNewCampaigns();
            }
        }));
    }
    if (events_) {
        subscriptions_.push_back(events_->Initialized().Subscribe([this] { SettleEvent(); }));
    }
    if (player_) {
        subscriptions_.push_back(player_->Inventory().Changed().Subscribe([this] { ConvertMilestoneItems(); }));
    }
}

void CollectionsHelper::Apply(SkuBundle& bundle) {
    try {
        // An amount of zero means the bundle does not hold the SKU, and it is left untouched.
        const std::int64_t amount = bundle.GetSkuAmount(MilestoneItemSku);
        if (amount == 0) {
            return;
        }
        if (events_) {
            const auto& campaign = events_->ActiveCampaign();
            std::shared_ptr<CollectionsCampaign> collection;
            // The SKU stays in the bundle only if all of this holds: there is an active event, it
            // has a collections campaign, and it is neither collected, expired nor paused.
            if (campaign && campaign->TryGetCollectionsCampaign(collection) && !campaign->IsCollected() &&
                !campaign->IsExpired() && !campaign->IsPaused()) {
                return;
            }
        }
        bundle.Remove(MilestoneItemSku);
        // The replacement is added only when the removal emptied the bundle. A bundle of 3
        // milestone items alone becomes the replacement for a count of 3, while one that also
        // holds other SKUs just loses the milestone items.
        if (bundle.IsEmpty()) {
            const auto count = static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, 0, INT32_MAX));
            bundle.Add(events_ ? events_->GetReplacementSkuItem(count)
                               : CollectionsCampaignExtensions::ReplacementSkuItem({}, count));
        }
    } catch (...) {
        if (events_) {
            events_->Logger()->LogError(std::current_exception(), "{MethodName} failed", "CollectionsHelper.Apply");
        }
    }
}

std::optional<std::vector<UtcTime>>
CollectionsHelper::GetPauseIntervalsForCollectionEvent(const CollectionEventsCampaign& campaign) const {
    return campaign.PauseIntervals();
}

std::optional<std::vector<UtcTime>>
CollectionsHelper::UpdateActiveCampaignPauseIntervals(CollectionEventsCampaign& campaign) {
    campaign.ReadPauseIntervals();
    return campaign.PauseIntervals();
}

std::int32_t CollectionsHelper::GetStartLevel(std::int32_t defaultLevel) const {
    std::int32_t level = defaultLevel;
    // The default is returned again on a failed read, so the result does not depend on what
    // TryGetInt left in level.
    return player_ && KeyValueStorageExtensions::TryGetInt(player_->Vars(), LevelSaveKey, level) ? level : defaultLevel;
}

void CollectionsHelper::SetStartLevel(std::int32_t level) {
    if (player_) {
        KeyValueStorageExtensions::SetInt(player_->Vars(), LevelSaveKey, level);
    }
}

void CollectionsHelper::SettleEvent() {
    if (events_) {
        // Taken by value, not by reference, because Settle starts the next campaign while this one
        // is still in use.
        const auto campaign = events_->ActiveCampaign();
        if (campaign && (campaign->IsExpired() || campaign->IsCollected())) {
            Settle(*campaign, events_->CreateFunnel("CollectionsHelper", "AppLoaded"));
        }
    }
    if (collections_ && collections_->IsInitializedAndEnabled()) {
        collections_->StartNewCampaigns();
    }
    // Runs last so that items left over from the old event can go into the one just started.
    ConvertMilestoneItems();
}

bool CollectionsHelper::SettleExpiredEvent(const CollectionsFunnel& funnel) {
    const auto campaign = events_ ? events_->ActiveCampaign() : nullptr;
    // Narrower than SettleEvent: an event that is fully collected but not yet expired is left
    // alone here.
    if (!campaign || !campaign->IsExpired()) {
        return false;
    }
    Settle(*campaign, funnel);
    return true;
}

// Uses events_ without a test, so callers must have obtained the campaign through it. Rewards are
// collected before StartNewCampaign, while the old event is still the active one. The outcome of
// the collection is ignored: the next event starts even when nothing waited. The reward list is
// local and dropped afterwards.
void CollectionsHelper::Settle(CollectionEventsCampaign& campaign, const CollectionsFunnel& funnel) {
    // What waits, its duplicates and the next event reach the record as one change.
    Player2::ChangedScope held(player_);
    std::vector<CollectionEventsReward> rewards;
    CollectEventRewards(campaign, funnel, rewards);
    events_->StartNewCampaign();
    events_->StoreState();
}

bool CollectionsHelper::CollectEventRewards(CollectionEventsCampaign& campaign, const CollectionsFunnel& funnel,
                                            std::vector<CollectionEventsReward>& rewards) {
    Player2::ChangedScope held(player_);
    if (!campaign.TryCollectReward(funnel, rewards)) {
        return false;
    }
    std::shared_ptr<CollectionsCampaign> collection;
    // The result is not tested because a null collection is acceptable: it only tells listeners
    // where the duplicates came from.
    campaign.TryGetCollectionsCampaign(collection);
    HandDuplicates(rewards, collection.get(), funnel);
    if (events_) {
        events_->StoreState();
    }
    return true;
}

void CollectionsHelper::ConvertMilestoneItems() {
    // Consuming the SKU below changes the inventory, which can call this method again through the
    // subscription. The flag makes that inner call return at once.
    if (converting_ || !player_) {
        return;
    }
    const std::int64_t balance = player_->Inventory().GetAmount(SkuId::CollectionMilestoneItem);
    if (balance <= 0) {
        return;
    }
    converting_ = true;
    try {
        // The event counts in 32 bits, so a balance of 3,000,000,000 is offered as 2,147,483,647.
        const auto count = static_cast<std::int32_t>(std::min<std::int64_t>(balance, INT32_MAX));
        std::int32_t added = 0;
        if (events_ && events_->ActiveCampaign()) {
            const auto funnel = events_->CreateFunnel("CollectionsHelper", "InventoryChanged");
            // The items and the consumed SKU reach the record as one change.
            Player2::ChangedScope held(player_);
            // The event may take fewer than offered. With count 10 and 7 taken, 7 are consumed and
            // the log below reports 3; without an active event, added stays 0 and the whole count
            // is reported.
            added = events_->ActiveCampaign()->AddItemsCounted(count, {}, funnel);
            if (added > 0) {
                player_->Inventory().Consume(SkuItem(MilestoneItemSku, added),
                                             SkuTransactionContext(events_->Tag(), {}, funnel));
                events_->StoreState();
            }
        }
        if (added < count && events_) {
            events_->Logger()->LogInformation("{Count} milestone items stay in the inventory for the next collection "
                                              "event",
                                              count - added);
        }
    } catch (...) {
        // Without this reset, a single exception would block every later conversion at the guard
        // above.
        converting_ = false;
        throw;
    }
    converting_ = false;
}

void CollectionsHelper::HandDuplicates(const std::vector<CollectionEventsReward>& rewards,
                                       const CollectionsCampaign* collection, const CollectionsFunnel& funnel) {
    if (!wildCards_) {
        return;
    }
    std::shared_ptr<CollectionsWildCardsCampaign> wildCards;
    if (!wildCards_->TryGetCampaign(wildCards)) {
        return;
    }
    Player2::ChangedScope held(player_);
    bool added = false;
    for (const auto& reward : rewards) {
        // The two lists are parallel by index, and the loop stops at the end of the shorter one.
        for (std::size_t at = 0; at < reward.DuplicatesCount.size() && at < reward.CollectableItems.size(); ++at) {
            if (reward.DuplicatesCount[at] > 0 && reward.CollectableItems[at] != nullptr) {
                wildCards->AddDuplicates(reward.DuplicatesCount[at], reward.CollectableItems[at]->IsGolden(),
                                         collection, funnel);
                added = true;
            }
        }
    }
    // One store after the loop covers all entries, since AddDuplicates itself only marks the state
    // as changed. The flag records that a call was made, not that the currency rose.
    if (added) {
        wildCards_->StoreState();
    }
}

} // namespace Corvella::Tillora
