/*
 * Counts the items gathered in an event and pays out a row of milestones from that one total. The
 * campaign stores collected_ and derives from it each milestone's share and the current milestone,
 * so UpdateCurrentMilestone has to follow a change of the total. Tagged items may wait in the
 * transaction manager as temporary until a commit moves them into the total or a rollback drops
 * them. Added, committed and rolled back items are announced through the feature's UpdateProgress;
 * claims go through CollectStep to the feature's CollectReward, which grants and stores.
 */
#include "challenges/collections/CollectionEventsFeature.h"

#include "challenges/CollectionMessages.h"
#include "challenges/collections/CollectionsExtensions.h"
#include "challenges/collections/CollectionsMessages.h"

#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuBundleExtensions.h"
#include "player/state/Player2.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

// Sums are made in 64 bits and brought back here, so a total at 2147483647 stays there when 5 more
// are added instead of overflowing.
std::int32_t Saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

// --- the milestone

CollectionEventsMilestone::CollectionEventsMilestone(CollectionEventsCampaign& campaign, std::int32_t index,
                                                     const CollectionEventsMilestoneDto& record)
    : campaign_(&campaign), index_(index), maxProgress_(record.t),
      reward_(SkuBundleExtensions::ToBundle(record.r, true)) {
    // The list is flat, id then count. A last id without a count is ignored, so 7, 2, 9 gives the
    // one pair (7, 2).
    if (record.ir) {
        const auto& pairs = *record.ir;
        for (std::size_t at = 0; at + 1 < pairs.size(); at += 2) {
            itemsReward_.emplace_back(pairs[at], pairs[at + 1]);
        }
    }
}

// Milestones before the current one read as full, later ones as empty. Temporary items count for
// the current one alone and do not spill over: with goals of 10 and 20, 14 collected and 3
// temporary, the first shows 10 of 10 and the second 4 + 3 = 7 of 20.
IntProgress CollectionEventsMilestone::Progress() const {
    const CollectionEventsMilestone* current = campaign_->Milestone();
    if (current == nullptr || index_ > current->Index()) {
        return {0, maxProgress_};
    }
    if (index_ < current->Index()) {
        return {maxProgress_, maxProgress_};
    }
    return {Saturated(static_cast<std::int64_t>(campaign_->GetCollectedItemCountInMilestone(index_)) +
                      campaign_->TemporaryItems()),
            maxProgress_};
}

// Uses the total without temporary items, so a milestone that Progress() shows as filled may not
// be complete until the transaction commits.
bool CollectionEventsMilestone::IsCompleted() const {
    return campaign_->GetCollectedItemCountInMilestone(index_) >= maxProgress_;
}

bool CollectionEventsMilestone::TryCollectReward(const CollectionsFunnel& funnel, CollectionEventsReward& reward) {
    return campaign_->TryCollectMilestoneReward(*this, funnel, reward);
}

std::string CollectionEventsMilestone::ToString() const {
    return "{Index=" + std::to_string(index_) + ", Progress=" + Progress().ToString() + "}";
}

// --- the campaign

CollectionEventsCampaign::CollectionEventsCampaign(CollectionEventsFeature& feature,
                                                   const CollectionEventsCampaignDto& record)
    : FeatureCampaignOf(feature, record), feature_(feature), collectionSetId_(record.csid),
      iconUrl_(record.iurl.value_or(std::string())) {
    if (record.m) {
        for (const auto& entry : *record.m) {
            // A null entry is skipped without using up a number. The index comes from the
            // milestones kept so far, so it equals the position in milestones_, on which
            // Milestone(), saving and loading rely.
            if (entry) {
                milestones_.push_back(std::make_unique<CollectionEventsMilestone>(
                    *this, static_cast<std::int32_t>(milestones_.size()), *entry));
            }
        }
    }
    std::int64_t total = 0;
    for (const auto& milestone : milestones_) {
        total += milestone->MaxProgress();
    }
    maxItems_ = Saturated(total);
    ReadPauseIntervals();
    UpdateCurrentMilestone();
}

void CollectionEventsCampaign::ReadPauseIntervals() {
    pauses_.reset();
    std::string pauses;
    if (Data().TryGetValue(PauseIntervalsKey, pauses)) {
        pauses_ = CollectionsCampaignExtensions::ParsePauseIntervals(pauses);
    }
}

CollectionEventsCampaign::~CollectionEventsCampaign() = default;

std::optional<std::string> CollectionEventsCampaign::IconUrl() const {
    if (iconUrl_.empty()) {
        return std::nullopt;
    }
    const auto urls = UrlResolver();
    return urls ? urls->Resolve(iconUrl_) : iconUrl_;
}

// Null stands for a campaign without milestones. After the last goal is reached the last milestone
// remains the current one.
CollectionEventsMilestone* CollectionEventsCampaign::Milestone() const noexcept {
    return current_ < 0 ? nullptr : milestones_[static_cast<std::size_t>(current_)].get();
}

std::int32_t CollectionEventsCampaign::TemporaryItems() const {
    return transactions_ ? transactions_->ItemCount() : 0;
}

bool CollectionEventsCampaign::CanCollectReward() const {
    return std::any_of(milestones_.begin(), milestones_.end(), [](const auto& m) { return m->CanCollectReward(); });
}

// all_of is true for an empty list, so the first test keeps a campaign without milestones from
// counting as collected.
bool CollectionEventsCampaign::IsCollected() const {
    return !milestones_.empty() &&
           std::all_of(milestones_.begin(), milestones_.end(), [](const auto& m) { return m->IsCollected(); });
}

bool CollectionEventsCampaign::IsPaused() const {
    return pauses_ && CollectionsCampaignExtensions::IsPaused(*pauses_, Context().TimeProvider()->Now());
}

bool CollectionEventsCampaign::IsRunning() const {
    return IsActive() && !IsExpired() && !IsPaused();
}

// Made on first use and handed this campaign, which handles the commits and rollbacks.
// OnDeactivate destroys it, so the returned reference must not be kept past that.
Features::FeatureTransactionManager& CollectionEventsCampaign::Transactions() {
    if (!transactions_) {
        transactions_ = std::make_unique<Features::FeatureTransactionManager>(Logger(), *this);
    }
    return *transactions_;
}

void CollectionEventsCampaign::AddItems(std::int32_t count, const std::string& tag, FunnelPtr funnel) {
    AddItemsCounted(count, tag, funnel);
}

// Returns how many items were taken, `count` or 0. A missing funnel throws before anything
// changes; a disabled or completed campaign and a count below 1 leave the progress as it is.
std::int32_t CollectionEventsCampaign::AddItemsCounted(std::int32_t count, const std::string& tag,
                                                       const CollectionsFunnel& funnel) {
    if (!funnel) {
        throw ArgumentNullException("funnel");
    }
    if (CheckDisabled("AddItems")) {
        return 0;
    }
    if (IsCompleted()) {
        Logger()->LogWarning("{MethodName} called on a completed campaign: '{CampaignName}' ({CampaignId})", "AddItems",
                             Name(), Id());
        return 0;
    }
    if (count < 1) {
        return 0;
    }
    std::int32_t items = 0;
    std::int32_t temporary = 0;
    // A tag alone is not enough: the manager has to exist already and accept the items. Otherwise
    // they go straight into the total.
    if (!tag.empty() && transactions_ && transactions_->TryAddItems(tag, count)) {
        temporary = count;
    } else {
        collected_ = Saturated(static_cast<std::int64_t>(collected_) + count);
        items = count;
    }
    Logger()->LogTrace("Campaign {CampaignId} progress changed (+{ProgressDelta}): {Progress}", Id(), count,
                       Progress().ToString());
    // Comes before the notification, so that listeners see the milestone that fits the new total.
    UpdateCurrentMilestone();
    feature_.UpdateProgress(*this, items, temporary, funnel);
    return count;
}

bool CollectionEventsCampaign::TryUpdateTrigger(const std::string& triggerId) {
    std::shared_ptr<Features::FeatureTrigger> trigger;
    return Triggers().TryGetTrigger(triggerId, trigger) && trigger && trigger->TryUpdate();
}

// Walks all milestones in order and claims each one that is ready; one that is not does not stop
// the walk. `rewards` is emptied even when the call then throws or returns false.
bool CollectionEventsCampaign::TryCollectReward(const CollectionsFunnel& funnel,
                                                std::vector<CollectionEventsReward>& rewards) {
    rewards.clear();
    if (!funnel) {
        throw ArgumentNullException("funnel");
    }
    if (CheckDisabled("TryCollectReward")) {
        return false;
    }
    for (const auto& milestone : milestones_) {
        CollectionEventsReward reward;
        if (CollectStep(*milestone, funnel, reward)) {
            rewards.push_back(std::move(reward));
        }
    }
    return !rewards.empty();
}

bool CollectionEventsCampaign::TryCollectMilestoneReward(CollectionEventsMilestone& milestone,
                                                         const CollectionsFunnel& funnel,
                                                         CollectionEventsReward& reward) {
    if (!funnel) {
        throw ArgumentNullException("funnel");
    }
    if (CheckDisabled("TryCollectMilestoneReward")) {
        return false;
    }
    return CollectStep(milestone, funnel, reward);
}

bool CollectionEventsCampaign::CollectStep(CollectionEventsMilestone& milestone, const CollectionsFunnel& funnel,
                                           CollectionEventsReward& reward) {
    if (!milestone.CanCollectReward()) {
        return false;
    }
    // Set before the grant because CollectReward stores the state, and Serialize writes the
    // indices of milestones already flagged. Set afterwards, the stored state would miss this
    // claim.
    milestone.SetCollected(true);
    reward = feature_.CollectReward(*this, milestone, funnel);
    return true;
}

bool CollectionEventsCampaign::TryGetCollectionsCampaign(std::shared_ptr<CollectionsCampaign>& campaign) const {
    campaign.reset();
    const auto& collections = feature_.Collections();
    return collections && collections->TryGetCampaign(collectionSetId_, campaign);
}

void CollectionEventsCampaign::SetProgressViewed() {
    const CollectionEventsMilestone* current = Milestone();
    lastSeenMilestone_ = current ? current->Index() : -1;
    lastSeenMilestoneProgress_ = current ? current->Progress() : IntProgress();
    lastSeenCollected_ = collected_;
    feature_.CampaignProgressViewed(*this);
}

// Subtracts the goals before `index` and does not cap the rest at this milestone's own goal. With
// goals 10, 20, 30 and 14 collected, index 0 gives 14, index 1 gives 4 and index 2 gives 0, as 14
// - 30 is negative.
std::int32_t CollectionEventsCampaign::GetCollectedItemCountInMilestone(std::int32_t index) const {
    std::int64_t left = collected_;
    for (std::int32_t at = 0; at < index && at < static_cast<std::int32_t>(milestones_.size()); ++at) {
        left -= milestones_[static_cast<std::size_t>(at)]->MaxProgress();
    }
    return left > 0 ? Saturated(left) : 0;
}

// Finds the first milestone whose goal is not yet reached. The comparison is strict, so with goals
// 10 and 20 a total of 10 leaves 0 and moves on to the second. When all are reached the last stays
// current; with no milestones the result is -1, which Milestone() turns into null.
void CollectionEventsCampaign::UpdateCurrentMilestone() {
    std::int64_t left = collected_;
    for (std::size_t at = 0; at < milestones_.size(); ++at) {
        if (left < milestones_[at]->MaxProgress()) {
            current_ = static_cast<std::int32_t>(at);
            return;
        }
        left -= milestones_[at]->MaxProgress();
    }
    current_ = static_cast<std::int32_t>(milestones_.size()) - 1;
}

bool CollectionEventsCampaign::CanActivate(UtcTime now) {
    return !milestones_.empty() && FeatureCampaignOf::CanActivate(now);
}

void CollectionEventsCampaign::OnActivate(UtcTime now) {
    FeatureCampaignOf::OnActivate(now);
    // Comes before the snapshot below, because Progress() adds the temporary items.
    if (transactions_) {
        transactions_->Reset();
    }
    UpdateCurrentMilestone();
    lastSeenCollected_ = collected_;
    const CollectionEventsMilestone* current = Milestone();
    lastSeenMilestone_ = current ? current->Index() : -1;
    lastSeenMilestoneProgress_ = current ? current->Progress() : IntProgress();
}

// Holds the campaign open while a reward can be claimed or items wait in a transaction, both of
// which OnDeactivate would wipe out.
bool CollectionEventsCampaign::CanDeactivate(UtcTime now) {
    return FeatureCampaignOf::CanDeactivate(now) && !CanCollectReward() && TemporaryItems() == 0;
}

void CollectionEventsCampaign::OnDeactivate(UtcTime now) {
    FeatureCampaignOf::OnDeactivate(now);
    // A retired event's progress is settled: a later run of the same campaign starts from nothing.
    collected_ = 0;
    for (const auto& milestone : milestones_) {
        milestone->SetCollected(false);
    }
    transactions_.reset();
    UpdateCurrentMilestone();
}

// Writes the total and the claimed indices. The current milestone is derived again on loading, and
// temporary items are not saved.
void CollectionEventsCampaign::Serialize(CollectionEventsCampaignState& state) const {
    FeatureCampaignOf::Serialize(state);
    state.ic = collected_;
    std::vector<std::int32_t> collected;
    for (const auto& milestone : milestones_) {
        if (milestone->IsCollected()) {
            collected.push_back(milestone->Index());
        }
    }
    state.mci = std::move(collected);
}

// Accepts a state that does not fit the present milestones: a negative total becomes 0 and indices
// out of range are skipped. The loaded total counts as already seen.
bool CollectionEventsCampaign::TryDeserialize(UtcTime, const CollectionEventsCampaignState& state) {
    collected_ = std::max(state.ic, 0);
    if (state.mci) {
        for (const std::int32_t index : *state.mci) {
            if (index >= 0 && index < static_cast<std::int32_t>(milestones_.size())) {
                milestones_[static_cast<std::size_t>(index)]->SetCollected(true);
            }
        }
    }
    UpdateCurrentMilestone();
    lastSeenCollected_ = collected_;
    return true;
}

void CollectionEventsCampaign::OnTransactionStart(const std::string&, const std::shared_ptr<const Funnel>&) {}

// Turns temporary items into collected ones. For 5 items the listeners get +5 and -5, so the sum
// of both kinds stays the same.
void CollectionEventsCampaign::OnTransactionCommit(const std::string&, std::int32_t itemCount,
                                                   const std::shared_ptr<const Funnel>& funnel) {
    if (itemCount <= 0) {
        return;
    }
    // Held to the end of the method, past StoreState, so the new total and its stored form fall
    // under one change.
    Player2::ChangedScope held(feature_.Player());
    collected_ = Saturated(static_cast<std::int64_t>(collected_) + itemCount);
    UpdateCurrentMilestone();
    feature_.UpdateProgress(*this, itemCount, -itemCount, funnel);
    feature_.StoreState();
}

// The items were not in the total, so collected_ stays and the listeners hear of the temporary
// loss alone. Nothing is stored, since temporary items are not part of the saved state.
void CollectionEventsCampaign::OnTransactionRollback(const std::string&, std::int32_t itemCount,
                                                     const std::shared_ptr<const Funnel>& funnel) {
    if (itemCount <= 0) {
        return;
    }
    UpdateCurrentMilestone();
    feature_.UpdateProgress(*this, 0, -itemCount, funnel);
}

// --- the feature

CollectionEventsFeature::CollectionEventsFeature(std::shared_ptr<Features::IFeatureContext> context,
                                                 std::shared_ptr<CollectionsFeature> collections,
                                                 const Features::FeatureOptions& options,
                                                 std::shared_ptr<ICollectionEventsAnalytics> analytics)
    : SingleCampaignFeature(std::move(context), collections, &options, -1), collections_(std::move(collections)),
      analytics_(std::move(analytics)) {}

CollectionEventsFeature::~CollectionEventsFeature() = default;

std::shared_ptr<CollectionEventsCampaign>
CollectionEventsFeature::CreateCampaign(const CollectionEventsCampaignDto& record) {
    return std::make_shared<CollectionEventsCampaign>(*this, record);
}

void CollectionEventsFeature::UpdateProgress(CollectionEventsCampaign& campaign, std::int32_t itemsAdded,
                                             std::int32_t temporaryItemsAdded, const CollectionsFunnel& funnel) {
    Guard("OnCampaignProgressChanged",
          [&] { OnCampaignProgressChanged(campaign, itemsAdded, temporaryItemsAdded, funnel); });
    SetChangedAndDirty();
}

void CollectionEventsFeature::OnCampaignProgressChanged(CollectionEventsCampaign& campaign, std::int32_t itemsAdded,
                                                        std::int32_t temporaryItemsAdded,
                                                        const CollectionsFunnel& funnel) {
    CollectionEventsCampaignProgressChangedMessage message(campaign, itemsAdded, temporaryItemsAdded, funnel);
    MessengerExtensions::Send(*Messenger(), message);
    if (analytics_) {
        analytics_->SendCollectionEventItemsReceived(campaign, itemsAdded, temporaryItemsAdded, funnel);
    }
}

// Expects a milestone whose collected flag CollectStep has already set, and reports what was
// given. Listeners are told after the inner scope has closed, so they find the change finished and
// stored.
CollectionEventsReward CollectionEventsFeature::CollectReward(CollectionEventsCampaign& campaign,
                                                              CollectionEventsMilestone& milestone,
                                                              const CollectionsFunnel& funnel) {
    CollectionEventsReward reward;
    {
        // The collected flag, the album copies and the SKU reward reach the record as one change.
        Player2::ChangedScope held(Player());
        for (const auto& [id, count] : milestone.ItemsReward()) {
            reward.AddedItemsAmounts.push_back(count);
        }
        std::shared_ptr<CollectionsCampaign> collection;
        if (campaign.TryGetCollectionsCampaign(collection)) {
            collection->TryAddItems(milestone.ItemsReward(), funnel, reward.CollectableItems, reward.DuplicatesCount);
        }
        // An empty bundle is not offered to the inventory. An empty or refused one is reported as
        // SkuBundle::Empty(), while the collection items above stay granted.
        const bool accepted = !milestone.Reward().IsEmpty() &&
                              Inventory().Add(milestone.Reward(), SkuTransactionContext(BonusType, Tag(), funnel));
        reward.Reward = accepted ? std::make_shared<const SkuBundle>(milestone.Reward(), true)
                                 : std::shared_ptr<const SkuBundle>(SkuBundle::Empty());
        SetChangedAndDirty();
        StoreState();
        // The album belongs to another feature with a state of its own, so it is stored as well,
        // within the same scope.
        if (collection && collections_) {
            collections_->StoreState();
        }
    }
    Guard("OnMilestoneRewardCollected", [&] { OnMilestoneRewardCollected(campaign, milestone, reward, funnel); });
    return reward;
}

void CollectionEventsFeature::OnMilestoneRewardCollected(CollectionEventsCampaign& campaign,
                                                         CollectionEventsMilestone& milestone,
                                                         const CollectionEventsReward& reward,
                                                         const CollectionsFunnel& funnel) {
    CollectionEventsMilestoneRewardCollectedMessage message(milestone.Index(), campaign.ToString(),
                                                            milestone.ToString(), funnel);
    MessengerExtensions::Send(*Messenger(), message);
    if (analytics_) {
        analytics_->SendMilestoneRewardCollected(campaign, milestone, reward, funnel);
    }
}

// Writes the key also when there is no text, so the previous state does not remain.
void CollectionEventsFeature::StoreState() {
    const std::optional<std::string> text = Serialize();
    Player()->Features().SetValue(SerializationKey(), text.value_or(std::string()));
}

std::shared_ptr<CollectionEventsFeatureState> CollectionEventsFeature::GetSerializableState() {
    if (!ActiveCampaign()) {
        return nullptr;
    }
    auto state = std::make_shared<CollectionEventsFeatureState>();
    state->c = ActiveCampaign()->GetSerializableState();
    return state;
}

// A state without a campaign, or with a campaign id below 1, is not restored.
std::optional<CollectionEventsCampaignState>
CollectionEventsFeature::TryDeserializeCampaign(const CollectionEventsFeatureState& state) {
    if (!state.c || state.c->cid < 1) {
        return std::nullopt;
    }
    return state.c;
}

void CollectionEventsFeature::OnCampaignStarted(CollectionEventsCampaign& campaign) {
    CollectionEventsCampaignStartedMessage message(campaign);
    MessengerExtensions::Send(*Messenger(), message);
    if (analytics_) {
        analytics_->SendCampaignStarted(campaign);
    }
}

void CollectionEventsFeature::OnCampaignCompleted(CollectionEventsCampaign& campaign) {
    if (analytics_) {
        analytics_->SendCampaignCompleted(campaign);
    }
}

} // namespace Corvella::Tillora
