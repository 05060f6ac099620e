/*
 * Counts the copies collected for album items, announces each addition, pays a complete
 * collection's reward and converts progress to and from its saved form. An addition goes from the
 * campaign's TryAddItem or TryAddItems through the item's AddItems to the feature, which sends
 * analytics and a message and marks the state as changed. A reward claim starts in
 * TryCollectReward, which sets the collected flag before the feature grants and stores. Campaigns
 * hold a plain reference to their feature, so the feature must outlive any use of them.
 */
#include "challenges/collections/CollectionsFeature.h"

#include "challenges/CollectionMessages.h"
#include "challenges/collections/CollectionsMessages.h"

#include "features/framework/FeatureRewards.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuBundleExtensions.h"
#include "player/state/Player2.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/common/HashUtility.h"
#include "framework/core/Exceptions.h"

#include <algorithm>
#include <cstdio>

namespace Corvella::Tillora {

// --- the item

std::string CollectionsAlbumItem::ImageUrl() const {
    // Without a resolver, or with an empty address, the stored text is returned unchanged.
    return urls_ && !imageUrl_.empty() ? urls_->Resolve(imageUrl_) : imageUrl_;
}

// The count stops at the maximum and the rest is returned as duplicates: at 2 of 3, adding 4 makes
// 6, so the item stays at 3 and 3 are returned. The sum is 64-bit so that a large count can't
// overflow before it is cut down.
std::int32_t CollectionsAlbumItem::AddItems(std::int32_t count) noexcept {
    const std::int64_t added = static_cast<std::int64_t>(collected_) + count;
    collected_ = static_cast<std::int32_t>(std::min<std::int64_t>(added, maxProgress_));
    return static_cast<std::int32_t>(std::max<std::int64_t>(added - maxProgress_, 0));
}

std::string CollectionsAlbumItem::ToString() const {
    return "{Id=" + std::to_string(id_) + ", Progress=" + Progress().ToString() + "}";
}

// --- the collection

CollectionsCampaign::CollectionsCampaign(CollectionsFeature& feature, const CollectionsCampaignDto& record)
    : FeatureCampaignOf(feature, record), feature_(feature), iconUrl_(record.ciurl.value_or(std::string())),
      backgroundUrl_(record.bgurl.value_or(std::string())), reward_(SkuBundleExtensions::ToBundle(record.b, true)),
      locked_(record.loc), ordinal_(record.o) {
    if (record.ln) {
        localizedName_ = record.ln->s.value_or(std::string());
        localizationKey_ = record.ln->sl.value_or(std::string());
    }
    if (record.i) {
        for (const auto& entry : *record.i) {
            if (!entry) {
                continue;
            }
            // Tested before anything is added, so a repeated entry doesn't raise the collection's
            // maximum either. Item 1 needing 2, item 2 needing 3 and item 1 again needing 5 give
            // two items and a maximum of 5. Unique ids also let saved counts be matched by id.
            if (FindItem(entry->id) != nullptr) {
                Logger()->LogWarning("Collection '{CampaignName}' ({CampaignId}) repeats item {ItemId}: the first "
                                     "entry is kept",
                                     Name(), Id(), entry->id);
                continue;
            }
            // Items are allocated one by one so that their addresses stay put while the vector
            // grows; FindItem and the add methods hand out raw pointers to them.
            items_.push_back(std::make_unique<CollectionsAlbumItem>(entry->id, entry->mp, entry->g,
                                                                    entry->url.value_or(std::string()), UrlResolver()));
            maxProgress_ += entry->mp;
        }
    }
}

CollectionsCampaign::~CollectionsCampaign() = default;

std::string CollectionsCampaign::IconUrl() const {
    const auto urls = UrlResolver();
    return urls && !iconUrl_.empty() ? urls->Resolve(iconUrl_) : iconUrl_;
}

std::string CollectionsCampaign::BackgroundUrl() const {
    const auto urls = UrlResolver();
    return urls && !backgroundUrl_.empty() ? urls->Resolve(backgroundUrl_) : backgroundUrl_;
}

// The campaign keeps ownership: the pointer is valid only while the campaign lives. It is null for
// an unknown id, which callers must check.
CollectionsAlbumItem* CollectionsCampaign::FindItem(std::int32_t id) const {
    for (const auto& item : items_) {
        if (item->Id() == id) {
            return item.get();
        }
    }
    return nullptr;
}

IntProgress CollectionsCampaign::Progress() const noexcept {
    std::int64_t collected = 0;
    for (const auto& item : items_) {
        collected += item->CollectedCount();
    }
    // Saved counts are taken over unclamped, so the sum may pass the maximum or even the 32-bit
    // range; only the latter is cut off here.
    return {static_cast<std::int32_t>(std::clamp<std::int64_t>(collected, INT32_MIN, INT32_MAX)), maxProgress_};
}

bool CollectionsCampaign::CanCollectReward() const noexcept {
    // The check for items is needed because all_of is true for an empty list, which would make an
    // empty collection payable. Items are checked one by one because a surplus on one can't stand
    // in for another: 5/2 and 0/3 add up to 5 of 5, yet the second item is missing.
    return !items_.empty() && !rewardCollected_ &&
           std::all_of(items_.begin(), items_.end(), [](const auto& item) { return item->IsCompleted(); });
}

// Call this only after AddItems: the message built further down reads the item's progress and the
// campaign's completion as they are at that moment.
void CollectionsCampaign::Added(std::int32_t count, CollectionsAlbumItem& item, std::int32_t duplicates,
                                const std::string& bundleId, const CollectionsFunnel& funnel) {
    feature_.OnCollectableItemAddedToCampaign(count, item, duplicates, *this, bundleId, funnel);
    Logger()->LogInformation("Collected {0} ({1} duplicates) items of {2} in campaign {3} ({4})", count, duplicates,
                             item.Id(), Name(), Id());
}

bool CollectionsCampaign::TryAddItem(std::int32_t itemId, std::int32_t count, const CollectionsFunnel& funnel) {
    CollectionsAlbumItem* item = nullptr;
    std::int32_t duplicates = 0;
    return TryAddItem(itemId, count, funnel, item, duplicates);
}

bool CollectionsCampaign::TryAddItem(std::int32_t itemId, std::int32_t count, const CollectionsFunnel& funnel,
                                     CollectionsAlbumItem*& item, std::int32_t& duplicates) {
    // Both outputs are set before the first return, so the caller never reads stale values after a
    // false.
    item = FindItem(itemId);
    duplicates = 0;
    if (item == nullptr) {
        return false;
    }
    duplicates = item->AddItems(count);
    // A single addition uses the funnel's id as its bundle id, and an empty text when there is no
    // funnel or the funnel has no id.
    Added(count, *item, duplicates, funnel ? funnel->Id().value_or(std::string()) : std::string(), funnel);
    return true;
}

bool CollectionsCampaign::TryAddItems(const std::vector<std::pair<std::int32_t, std::int32_t>>& itemsToAdd,
                                      const CollectionsFunnel& funnel, std::vector<CollectionsAlbumItem*>& items,
                                      std::vector<std::int32_t>& duplicates) {
    // Drawn once, before the loop, so that each addition of the batch is reported under the same
    // id.
    const std::string bundleId = feature_.NewBundleId();
    // The outputs line up with the input by position. For items 1, 9 and 2, where 9 is unknown,
    // the middle entry stays null with 0 duplicates and the method still returns true. An empty
    // batch returns false.
    items.assign(itemsToAdd.size(), nullptr);
    duplicates.assign(itemsToAdd.size(), 0);
    bool found = false;
    for (std::size_t at = 0; at < itemsToAdd.size(); ++at) {
        CollectionsAlbumItem* item = FindItem(itemsToAdd[at].first);
        if (item == nullptr) {
            continue;
        }
        found = true;
        items[at] = item;
        // Each pair is added and announced before the next one, so a listener sees the earlier
        // items updated and the later ones not yet. An id that occurs twice in the batch continues
        // from the count its first pair left.
        duplicates[at] = item->AddItems(itemsToAdd[at].second);
        Added(itemsToAdd[at].second, *item, duplicates[at], bundleId, funnel);
    }
    return found;
}

bool CollectionsCampaign::TryCollectReward(const CollectionsFunnel& funnel, std::shared_ptr<const SkuBundle>& reward) {
    // Cleared first, so that a failed claim or the exception below never leaves an earlier reward
    // in the caller's hands.
    reward.reset();
    if (!funnel) {
        throw ArgumentNullException("funnel");
    }
    if (CheckDisabled("TryCollectReward") || !CanCollectReward()) {
        return false;
    }
    // The modified reward is a new bundle; the configured one stays as it is. It is built before
    // the flag is set, so an exception here would leave the collection collectable.
    auto granted = std::make_shared<SkuBundle>(feature_.ApplyRewardModifiers(*reward_, funnel));
    // Must be set before the feature is called, because the feature stores the state during that
    // call and Serialize reads this flag. Set afterwards, the reward would be stored next to a
    // state that still calls it uncollected.
    rewardCollected_ = true;
    if (!feature_.OnCollectionsCampaignRewardCollected(*this, *granted, funnel)) {
        rewardCollected_ = false;
        Logger()->LogWarning("The reward of collection '{CampaignName}' ({CampaignId}) was refused by the "
                             "inventory: it stays to be collected",
                             Name(), Id());
        return false;
    }
    // The caller receives the bundle that was granted, modifiers included, and only after the
    // inventory took it.
    reward = std::move(granted);
    return true;
}

void CollectionsCampaign::OnReset() {
    rewardCollected_ = false;
    for (const auto& item : items_) {
        item->SetCollectedCount(0);
    }
}

void CollectionsCampaign::Serialize(CollectionsCampaignState& state) const {
    FeatureCampaignOf::Serialize(state);
    state.rc = rewardCollected_;
    // Counts are written only while the reward is open, since a collected one is restored as full
    // from the flag alone. They form a flat list of id and count: item 1 with 2 copies and item 4
    // with none become 1,2,4,0.
    if (!rewardCollected_ && !items_.empty()) {
        std::vector<std::int32_t> counts;
        counts.reserve(items_.size() * 2);
        for (const auto& item : items_) {
            counts.push_back(item->Id());
            counts.push_back(item->CollectedCount());
        }
        state.ic = std::move(counts);
    }
}

bool CollectionsCampaign::TryDeserialize(UtcTime, const CollectionsCampaignState& state) {
    rewardCollected_ = state.rc;
    // A paid collection is filled to the maximums of the current configuration, so one whose
    // requirement has since risen, say from 3 to 5, still loads as complete.
    if (rewardCollected_) {
        for (const auto& item : items_) {
            item->SetCollectedCount(item->MaxProgress());
        }
        return true;
    }
    if (state.ic) {
        const auto& counts = *state.ic;
        // Matching by id lets the configuration reorder its items between sessions. A saved id
        // that no longer exists is skipped, an item without a saved entry keeps the count it has,
        // and a last id without a count is ignored.
        for (std::size_t at = 0; at + 1 < counts.size(); at += 2) {
            if (CollectionsAlbumItem* item = FindItem(counts[at])) {
                item->SetCollectedCount(counts[at + 1]);
            }
        }
    }
    return true;
}

// --- the feature

CollectionsFeature::CollectionsFeature(std::shared_ptr<Features::IFeatureContext> context,
                                       const Features::FeatureOptions& options,
                                       std::shared_ptr<ICollectionsAnalytics> analytics,
                                       std::shared_ptr<IRandom> random)
    : MultiCampaignFeature(std::move(context), &options, -1), analytics_(std::move(analytics)),
      random_(std::move(random)) {}

CollectionsFeature::~CollectionsFeature() = default;

std::shared_ptr<CollectionsCampaign> CollectionsFeature::CreateCampaign(const CollectionsCampaignDto& record) {
    return std::make_shared<CollectionsCampaign>(*this, record);
}

std::string CollectionsFeature::NewBundleId() {
    if (!random_) {
        return HashUtility::GenerateHash32();
    }
    char text[33];
    // Each 64-bit number is padded with zeros to 16 digits, so the length is always 32; the
    // buffer's 33rd character is the terminator. The casts make the arguments match the format
    // whatever type the platform uses for 64-bit numbers.
    std::snprintf(text, sizeof(text), "%016llx%016llx", static_cast<unsigned long long>(random_->NextUInt64()),
                  static_cast<unsigned long long>(random_->NextUInt64()));
    return std::string(text, 32);
}

void CollectionsFeature::OnCollectableItemAddedToCampaign(std::int32_t receivedItemAmount, CollectionsAlbumItem& item,
                                                          std::int32_t duplicatedItems, CollectionsCampaign& campaign,
                                                          const std::string& bundleId,
                                                          const CollectionsFunnel& funnel) {
    // The count has already changed when this runs. Marking the state comes after the guarded call
    // and outside the virtual method, so an override doesn't have to do it.
    Guard("OnCollectableItemAdded",
          [&] { OnCollectableItemAdded(receivedItemAmount, item, duplicatedItems, campaign, bundleId, funnel); });
    SetChangedAndDirty();
}

// An override that doesn't call this version drops both the analytics event and the message.
void CollectionsFeature::OnCollectableItemAdded(std::int32_t receivedItemAmount, CollectionsAlbumItem& item,
                                                std::int32_t duplicatedItems, CollectionsCampaign& campaign,
                                                const std::string& bundleId, const CollectionsFunnel& funnel) {
    if (analytics_) {
        analytics_->SendCollectableItemAdded(campaign, receivedItemAmount, item, duplicatedItems, bundleId, funnel);
    }
    // The completion flag is read after the addition, so the message for the last missing copy
    // already says completed, and so do those for later duplicates. The message carries ids and
    // texts, not references to the campaign or the item.
    CollectableItemAddedMessage message(campaign.IsCompleted(), CollectableItemAddition{
                                                                    .CampaignId = campaign.Id(),
                                                                    .Campaign = campaign.ToString(),
                                                                    .ItemId = item.Id(),
                                                                    .Item = item.ToString(),
                                                                    .ItemCount = receivedItemAmount,
                                                                    .DuplicateItemsCount = duplicatedItems,
                                                                });
    MessengerExtensions::Send(*Messenger(), message);
}

SkuBundle CollectionsFeature::ApplyRewardModifiers(const SkuBundle& reward, const CollectionsFunnel& funnel) {
    return Features::ModifiedReward(reward, modifier_, funnel, *Logger(), "ApplyRewardModifiers");
}

bool CollectionsFeature::OnCollectionsCampaignRewardCollected(CollectionsCampaign& campaign, const SkuBundle& reward,
                                                              const CollectionsFunnel& funnel) {
    bool accepted = false;
    {
        // The reward and the collected flag reach the record as one change.
        Player2::ChangedScope held(Player());
        accepted = Inventory().Add(reward, SkuTransactionContext(BonusType, Tag(), funnel));
        SetChangedAndDirty();
        // On a refusal the campaign's flag is still set at this point and is cleared only after
        // the return, so storing now would write a reward as collected that was never granted.
        if (accepted) {
            StoreState();
        }
    }
    if (accepted) {
        // Stands outside the block above, so the held change notices are released first, and
        // listeners find the reward and the stored flag both in place. A refused reward is not
        // announced.
        Guard("OnCampaignRewardCollected", [&] { OnCampaignRewardCollected(campaign, reward, funnel); });
    }
    return accepted;
}

void CollectionsFeature::OnCampaignRewardCollected(CollectionsCampaign& campaign, const SkuBundle& reward,
                                                   const CollectionsFunnel& funnel) {
    if (analytics_) {
        analytics_->SendCampaignRewardCollected(campaign, reward, funnel);
    }
    CollectionsCampaignRewardCollectedMessage message(campaign, reward, funnel);
    MessengerExtensions::Send(*Messenger(), message);
}

void CollectionsFeature::StoreState() {
    const std::optional<std::string> text = Serialize();
    // When Serialize gives no text, an empty string is set under the key.
    Player()->Features().SetValue(SerializationKey(), text.value_or(std::string()));
}

std::shared_ptr<CollectionsFeatureState> CollectionsFeature::GetSerializableState() {
    const auto active = ActiveCampaigns();
    // Only active campaigns are saved; with none there is no state object at all, not one with an
    // empty list.
    if (active.empty()) {
        return nullptr;
    }
    auto state = std::make_shared<CollectionsFeatureState>();
    // The list is optional and has to be created before anything is appended.
    state->cs.emplace();
    for (const auto& campaign : active) {
        state->cs->push_back(campaign->GetSerializableState());
    }
    return state;
}

std::optional<std::vector<std::optional<CollectionsCampaignState>>>
CollectionsFeature::TryDeserializeCampaigns(const CollectionsFeatureState& state) {
    // A missing list and an empty one are treated alike, as nothing to restore. Otherwise the
    // entries are copied in their order, including those that hold no state.
    if (!state.cs || state.cs->empty()) {
        return std::nullopt;
    }
    return *state.cs;
}

} // namespace Corvella::Tillora
