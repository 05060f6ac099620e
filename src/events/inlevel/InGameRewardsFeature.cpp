/*
 * Chooses the reward items a new level may carry, pays out what was collected and keeps each
 * item's remaining capacity across saves. InitializeWithConfigAsync builds the campaigns and a
 * first selection; FetchWithStateAsync then applies the saved entries to the campaigns in active_,
 * so it has to run second. For each level TryGetInGameRewardsCampaignsItems rebuilds active_ and
 * activeItems_, adds the custom campaigns and filters the picked items. GetFeatureState writes out
 * active_, so a campaign outside that list is not in the saved record.
 */
#include "events/inlevel/InGameRewardsFeature.h"

#include "player/record/SkuTransactionContext.h"
#include "player/state/Player2.h"

#include "framework/common/DateTimeUtility.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace Corvella::Tillora {

namespace {

FeatureAttribute InGameRewardsAttribute() {
    FeatureAttribute attribute;
    attribute.Tag = InGameRewardsFeature::FeatureTag;
    attribute.Segment = InGameRewardsFeature::FeatureSegment;
    attribute.Required = true;
    return attribute;
}

using OneChange = Player2::ChangedScope;

// How long a converted format-0 entry stays valid: 86400 seconds.
constexpr std::int64_t SecondsPerDay = 24 * 60 * 60;

std::int64_t UnixSeconds(UtcTime time) {
    return DateTimeUtility::ToUnixTimestamp(time);
}

} // namespace

// --- the campaign

InGameRewardsCampaign::InGameRewardsCampaign(Features::IFeatureCampaignContext& context,
                                             const InGameRewardCampaignDto& record)
    : FeatureCampaign(context, record) {
    // records_ and items_ share their indexes, which RestoreItem relies on when it builds an item
    // again from its record. A campaign without an item list keeps both empty.
    if (record.i) {
        records_ = *record.i;
        items_.reserve(records_.size());
        for (const InGameRewardItemDto& item : records_) {
            items_.push_back(std::make_shared<InGameRewardItem>(item, record.id));
        }
    }
}

// records_ stays empty here; the values kept in custom_ are what RestoreItem builds the single
// item from.
InGameRewardsCampaign::InGameRewardsCampaign(Features::IFeatureCampaignContext& context,
                                             const InGameRewardItem::CustomValues& item, UtcTime start, UtcTime end)
    : FeatureCampaign(context, item.CampaignId), custom_(item) {
    SetStartTime(start);
    SetEndTime(end);
    SetSegments({0}, Segments::LogicGate::Or);
    items_.push_back(std::make_shared<InGameRewardItem>(item));
}

// No segment is kept apart from segment 0, which is a real id: custom campaigns carry it.
std::optional<std::int32_t> InGameRewardsCampaign::FirstSegment() const {
    const auto segments = Segments();
    if (segments.empty()) {
        return std::nullopt;
    }
    return segments.front();
}

// Works by position, so saved items must be in the same order as the configured ones; extra saved
// entries are ignored.
void InGameRewardsCampaign::RestoreItem(std::size_t index, const InGameRewardItemStateDto& saved) {
    if (index >= items_.size()) {
        return;
    }
    const ItemPtr& current = items_[index];
    // The smaller value wins: 1 left of 3 stays 1, while a saved 5 against a configured 3 becomes
    // 3.
    const std::int32_t capacity = std::min(saved.icap, current->Capacity());
    const std::int32_t firstShow = current->FirstTimeShowLevel() != -1 ? current->FirstTimeShowLevel() : saved.il;
    ItemPtr rebuilt;
    if (custom_) {
        InGameRewardItem::CustomValues values = *custom_;
        values.Capacity = capacity;
        rebuilt = std::make_shared<InGameRewardItem>(values);
    } else {
        // Only the copy gets the lowered capacity; records_ keeps the configured one.
        InGameRewardItemDto record = records_[index];
        record.c = capacity;
        rebuilt = std::make_shared<InGameRewardItem>(record, Id());
    }
    rebuilt->SetFirstTimeShowLevel(firstShow);
    // activeItems_ may still point to the replaced item until the next level's selection fills it
    // again.
    items_[index] = std::move(rebuilt);
}

// --- the feature

InGameRewardsFeature::InGameRewardsFeature(std::shared_ptr<FeatureContext> context)
    : AbstractFeatureOf(context, InGameRewardsAttribute(), 0, -1.0), campaigns_(TimeProvider(), context->Segments()) {}

Task<> InGameRewardsFeature::InitializeWithConfigAsync(std::shared_ptr<InGameRewardConfig> config, CancellationToken) {
    const auto& segments = Context()->Segments();
    if (config && config->c && !config->c->empty() && segments) {
        active_.clear();
        activeItems_.clear();
        const auto query = segments->Query();
        const UtcTime now = TimeProvider()->Now();
        for (const auto& record : *config->c) {
            if (!record) {
                continue;
            }
            if (!record->s || record->s->empty()) {
                Logger()->LogWarning("[{0}] campaign {1} names no segment and is never offered", Tag(), record->id);
                continue;
            }
            auto campaign = std::make_shared<InGameRewardsCampaign>(*this, *record);
            // A campaign the collection refuses must not be selected either, or active_ would hold
            // one that later selections, which walk campaigns_, do not know.
            if (!campaigns_.TryAdd(campaign)) {
                continue;
            }
            Select(campaign, *query, now, false);
        }
    }
    // Rules load even when there are no campaigns, and rules with the same id gather in one group
    // in configuration order.
    if (config && config->rules) {
        for (const ItemSpawnRule& rule : *config->rules) {
            rules_[rule.id].push_back(rule);
        }
    }
    return Task<>::CompletedTask();
}

// Skipping completed items lets the next item of the same campaign take over once an earlier one
// is used up.
bool InGameRewardsFeature::AddFirstItem(const InGameRewardsCampaign& campaign, bool island) {
    for (const auto& item : campaign.Items()) {
        if (!item->IsCompleted() && item->IslandImpression() == island) {
            activeItems_.push_back(item);
            return true;
        }
    }
    return false;
}

void InGameRewardsFeature::Select(const std::shared_ptr<InGameRewardsCampaign>& campaign,
                                  const Segments::ISegmentQuery& query, UtcTime now, bool island) {
    const std::optional<std::int32_t> segment = campaign->FirstSegment();
    if (!segment || !campaign->InWindow(now) || !query.Contains(*segment)) {
        return;
    }
    // The campaign becomes active even if it adds no item below, so its state is still saved.
    active_.push_back(campaign);
    if (island) {
        AddFirstItem(*campaign, true);
    }
    // An ordinary item is added only while nothing has been picked, so campaign order matters. If
    // A and B both have ordinary items, only A's is taken; on a level with island words, B can
    // still add an island item after it.
    if (!activeItems_.empty()) {
        return;
    }
    AddFirstItem(*campaign, false);
}

// With first show level 10 and period 3 the window is open at levels 9, 12 and 15, where n is 0, 3
// and 6. A period below 1 keeps it closed and also guards the remainder against division by zero.
bool InGameRewardsFeature::IsLevelWindowOpen(const InGameRewardItem& item, std::int32_t level) const {
    const std::int64_t period = item.ImpressionsPeriod();
    if (period < 1) {
        return false;
    }
    const std::int64_t n = static_cast<std::int64_t>(level) - item.FirstTimeShowLevel() + 1;
    return n >= 0 && n % period == 0;
}

bool InGameRewardsFeature::TryGetInGameRewardsCampaignsItems(bool hasIslandWords,
                                                             std::vector<std::shared_ptr<InGameRewardItem>>& items) {
    items.clear();
    if (!IsInitializedAndEnabled()) {
        return false;
    }
    // The selection starts afresh for each level, so campaign dates, used-up items and items
    // rebuilt by RestoreItem are taken into account.
    active_.clear();
    activeItems_.clear();
    const auto& segments = Context()->Segments();
    if (segments) {
        const auto query = segments->Query();
        const UtcTime now = TimeProvider()->Now();
        for (const auto& campaign : campaigns_.Values()) {
            Select(campaign, *query, now, hasIslandWords);
        }
    }
    // Custom campaigns skip the window and segment tests of Select, and each may add its item even
    // when a configured campaign already gave one.
    for (const auto& [id, campaign] : custom_) {
        active_.push_back(campaign);
        AddFirstItem(*campaign, false);
    }
    const std::int64_t level = Player()->Level();
    for (const auto& item : activeItems_) {
        if (item->IslandImpression()) {
            if (hasIslandWords) {
                items.push_back(item);
            }
            continue;
        }
        // Added in 64 bits and then clamped, so a very large configured delay stops at the 32-bit
        // limit instead of overflowing.
        const std::int64_t first = level + item->FirstImpressionAfterLevels() + 1;
        item->SetFirstTimeShowLevel(static_cast<std::int32_t>(std::clamp<std::int64_t>(
            first, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
        if (IsLevelWindowOpen(*item, static_cast<std::int32_t>(level))) {
            items.push_back(item);
        }
    }
    return !items.empty();
}

// The word count must match a rule exactly: a group with rules for 5 and 8 words gives 0 for 6
// words. The first of several matching rules counts.
std::int32_t InGameRewardsFeature::GetMaxMoves(std::int32_t jumpRulesGroupId, std::int32_t wordCount) const {
    const auto group = rules_.find(jumpRulesGroupId);
    if (group == rules_.end()) {
        return 0;
    }
    const auto rule =
        std::find_if(group->second.begin(), group->second.end(),
                     [wordCount](const ItemSpawnRule& candidate) { return candidate.level_words == wordCount; });
    return rule == group->second.end() ? 0 : rule->change_pos_count;
}

// An empty bundle leaves the last collected level untouched.
void InGameRewardsFeature::Award(std::int32_t levelId, const SkuBundle& rewards, FunnelPtr funnel) {
    if (rewards.IsEmpty()) {
        return;
    }
    const OneChange change(*Player());
    Player()->Inventory().Add(rewards, SkuTransactionContext(BonusType, Tag(), std::move(funnel)));
    // Set before SaveFeatureState, because GetFeatureState copies it into each entry.
    lastCollectedLevel_ = levelId;
    SaveFeatureState();
}

// The pointer leads into loaded_ and is valid only until loaded_ is replaced.
const InGameRewardFeatureStateDto* InGameRewardsFeature::SavedEntry(std::int32_t campaignId) const {
    if (!loaded_ || !loaded_->ircs) {
        return nullptr;
    }
    const auto& entries = *loaded_->ircs;
    const auto found =
        std::find_if(entries.begin(), entries.end(),
                     [campaignId](const InGameRewardFeatureStateDto& entry) { return entry.cid == campaignId; });
    return found == entries.end() ? nullptr : &*found;
}

// The first campaign with an id stays; a later call with the same id changes nothing. Call it
// after the state is loaded, since SavedEntry finds nothing before that and the item starts at
// full capacity.
void InGameRewardsFeature::CreateCustomCampaign(const InGameRewardItem::CustomValues& item) {
    if (custom_.contains(item.CampaignId)) {
        return;
    }
    const UtcTime now = TimeProvider()->Now();
    // The campaign ends at the next UTC midnight: created at 15:30, it runs for eight and a half
    // hours.
    const auto midnight = std::chrono::floor<std::chrono::days>(now) + std::chrono::days(1);
    auto campaign = std::make_shared<InGameRewardsCampaign>(*this, item, now, UtcTime(midnight));
    if (const InGameRewardFeatureStateDto* saved = SavedEntry(item.CampaignId)) {
        const std::int64_t seconds = UnixSeconds(now);
        // The same id can return on another day. An entry whose window has passed is ignored, so
        // the new campaign begins with its full capacity; the end second itself no longer counts.
        if (saved->sd <= seconds && seconds < saved->ed) {
            Logger()->LogInformation("[{0}]: Found save for Custom Campaign: \"ID={1}\" - setup data from save", Tag(),
                                     item.CampaignId);
            if (saved->it) {
                for (std::size_t i = 0; i < saved->it->size(); ++i) {
                    campaign->RestoreItem(i, (*saved->it)[i]);
                }
            }
        }
    }
    custom_.emplace(item.CampaignId, std::move(campaign));
}

// All converted items share the one saved first show level. Capacities 2 and 4 with level 30
// become two items, both with first show level 30.
void InGameRewardsFeature::ConvertLegacy(InGameRewardsFeatureState& state) const {
    const std::int64_t now = UnixSeconds(TimeProvider()->Now());
    InGameRewardFeatureStateDto entry;
    entry.cid = state.cid;
    entry.sid = state.sid;
    entry.lcl = state.lcl;
    entry.sd = now;
    entry.ed = now + SecondsPerDay;
    entry.it.emplace();
    if (state.icap) {
        for (const std::int32_t capacity : *state.icap) {
            entry.it->push_back(InGameRewardItemStateDto{.icap = capacity, .il = state.l});
        }
    }
    state.ircs = std::vector<InGameRewardFeatureStateDto>{std::move(entry)};
}

Task<> InGameRewardsFeature::FetchWithStateAsync(std::shared_ptr<InGameRewardsFeatureState> state, CancellationToken) {
    if (!state) {
        return Task<>::CompletedTask();
    }
    // Conversion works on a copy, so the record passed in stays as it was read.
    InGameRewardsFeatureState loaded = *state;
    if (loaded.v < 1) {
        ConvertLegacy(loaded);
        Logger()->LogInformation("[" + Tag() + "] State is loaded from the legacy save.");
    }
    loaded_ = std::move(loaded);
    // Entries are matched by campaign id alone; the saved window is checked only for custom
    // campaigns, in CreateCustomCampaign.
    for (const auto& campaign : active_) {
        const InGameRewardFeatureStateDto* saved = SavedEntry(campaign->Id());
        if (saved == nullptr || !saved->it) {
            continue;
        }
        for (std::size_t i = 0; i < saved->it->size(); ++i) {
            campaign->RestoreItem(i, (*saved->it)[i]);
        }
    }
    return Task<>::CompletedTask();
}

// Fills the caller's record and returns its address, or null while no campaign is active.
const InGameRewardsFeatureState* InGameRewardsFeature::GetFeatureState(InGameRewardsFeatureState& record) {
    if (active_.empty()) {
        return nullptr;
    }
    record.v = STATE_FORMAT_VERSION;
    record.ircs.emplace();
    for (const auto& campaign : active_) {
        InGameRewardFeatureStateDto entry;
        entry.cid = campaign->Id();
        entry.sid = campaign->FirstSegment().value_or(0);
        entry.sd = UnixSeconds(campaign->StartTime());
        entry.ed = UnixSeconds(campaign->EndTime());
        entry.lcl = lastCollectedLevel_;
        entry.it.emplace();
        // Items are written in campaign order, the order by which RestoreItem finds them again.
        for (const auto& item : campaign->Items()) {
            entry.it->push_back(InGameRewardItemStateDto{.icap = item->Capacity(), .il = item->FirstTimeShowLevel()});
        }
        record.ircs->push_back(std::move(entry));
    }
    return &record;
}

} // namespace Corvella::Tillora
