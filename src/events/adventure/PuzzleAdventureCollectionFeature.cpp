/*
 * Builds the configured walls once, picks the current ones at each fetch and pays a wall when all
 * its pictures are done. Initialization fills campaigns_, and a fetch filters that map by time
 * window and segments into current_, so a fetch before initialization finds no wall. Only started_
 * and completed_ go into the saved state; the two campaign containers are rebuilt from the
 * configuration. Picture completion and piece prices are asked of the adventure feature when
 * needed and not kept here.
 */
#include "events/adventure/PuzzleAdventureCollectionFeature.h"

#include "events/adventure/PuzzleAdventureRecords.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "backend/config/IAppInfo.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuBundleExtensions.h"
#include "player/state/Player2.h"
#include "puzzle/game/WordGameFeature.h"

#include "features/segments/SegmentExtensions.h"
#include "framework/common/DateTimeUtility.h"

#include <algorithm>
#include <utility>

namespace Corvella::Tillora {

namespace {

// One constant serves as tag, analytics tag and serialization key, so changing FeatureTag changes
// all three. The content key is a separate string and does not follow it.
FeatureAttribute CollectionAttribute() {
    FeatureAttribute attribute;
    attribute.Tag = PuzzleAdventureCollectionFeature::FeatureTag;
    attribute.AnalyticsTag = PuzzleAdventureCollectionFeature::FeatureTag;
    attribute.SerializationKey = PuzzleAdventureCollectionFeature::FeatureTag;
    attribute.ContentKey = "PuzzleAdventure";
    attribute.Segment = PuzzleAdventureCollectionFeature::FeatureSegment;
    return attribute;
}

Engine::Color ColorOf(const std::optional<std::string>& text) {
    Engine::Color color(0.0f, 1.0f, 0.0f, 1.0f);
    if (!text || !WordGameBackgrounds::TryParseHtmlColor(*text, color)) {
        // Returns a fresh green instead of color, so the result does not depend on what a failed
        // parse may have left in it.
        return Engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    }
    return color;
}

} // namespace

// Absent optional fields get neutral values: a missing start or end leaves that side of the window
// open, and missing lists become empty. A wall with an empty picture list can be current, but
// IsWallFinished refuses it, so it never pays through TryCompleteWall.
PuzzleAdventureCollectionCampaign::PuzzleAdventureCollectionCampaign(const PuzzleAdventureCollectionCampaignDto& record)
    : id_(record.id), segments_(record.s.value_or(std::vector<std::int32_t>{})), gate_(record.sg),
      start_(PuzzleAdventureRecords::DateOr(record.StartTime(), UtcTime::min())),
      end_(PuzzleAdventureRecords::DateOr(record.EndTime(), UtcTime::max())),
      reward_(PuzzleAdventureRecords::ReadOnlyBundle(record.r)), background_(ColorOf(record.sbc)),
      lobbyButton_(record.eol), mainScreenButton_(record.eomp),
      campaignIds_(record.pacids.value_or(std::vector<std::int32_t>{})), wallName_(record.lcn.value_or("")) {}

// The adventure may be null: no wall then counts as finished and the shovel total is 0.
PuzzleAdventureCollectionFeature::PuzzleAdventureCollectionFeature(std::shared_ptr<FeatureContext> context,
                                                                   std::shared_ptr<PuzzleAdventureFeature> adventure)
    : AbstractFeatureOf(std::move(context), CollectionAttribute(), 0, -1.0), adventure_(std::move(adventure)) {}

Task<>
PuzzleAdventureCollectionFeature::InitializeWithConfigAsync(std::shared_ptr<PuzzleAdventureCollectionConfig> config,
                                                            CancellationToken) {
    // The config, its list and each entry can be absent. A list holding nothing but null entries
    // is treated like an empty one.
    const bool any = config && config->c &&
                     std::any_of(config->c->begin(), config->c->end(), [](const auto& c) { return c.has_value(); });
    if (!any) {
        Logger()->LogWarning("[" + Tag() + "] config.campaigns is NULL or Empty!");
        co_return;
    }
    for (const auto& record : *config->c) {
        // The first record of an id wins: with two records of id 5, the second is ignored.
        if (record && !campaigns_.contains(record->id)) {
            campaigns_.emplace(record->id, std::make_shared<const PuzzleAdventureCollectionCampaign>(*record));
        }
    }
}

Task<>
PuzzleAdventureCollectionFeature::FetchWithStateAsync(std::shared_ptr<PuzzleAdventureCollectionFeatureState> state,
                                                      CancellationToken) {
    // The current walls are chosen afresh, while started_ and completed_ are only added to, so a
    // fetch never forgets an id.
    current_.clear();
    const UtcTime now = TimeProvider()->Now();
    const auto& segments = Context()->Segments();
    const auto query = segments ? segments->Query() : nullptr;
    for (const auto& [id, campaign] : campaigns_) {
        // Without a segment query no wall becomes current. The map is walked in ascending id
        // order, and that order matters: the lobby's collection button reads its flag from the
        // first current wall.
        if (query && campaign->IsInWindow(now) &&
            Segments::SegmentExtensions::Contains(*query, campaign->Segments(), campaign->SegmentsGate())) {
            current_.push_back(campaign);
        }
    }
    if (state) {
        // The saved ids must be merged before the loop below. Otherwise walls reported in an
        // earlier session would look new and send their started event again.
        completed_.insert(state->completedIds.begin(), state->completedIds.end());
        started_.insert(state->startedIds.begin(), state->startedIds.end());
    }
    for (const auto& campaign : current_) {
        // insert reports true only for an id that was not yet in the set, so one call both tests
        // and marks the wall.
        if (started_.insert(campaign->Id()).second) {
            SendCampaignStarted(Funnel::CreateDefault(), *campaign);
        }
    }
    if (!started_.empty()) {
        SaveFeatureState();
    }
    co_return;
}

bool PuzzleAdventureCollectionFeature::TryGetCampaigns(std::vector<CampaignPtr>& campaigns) const {
    // The output is overwritten in either case; on false it is left empty.
    campaigns = current_;
    return !current_.empty();
}

// Searches the current walls only, so a configured wall outside its window or the player's
// segments is not found. On a miss the output is set to null.
bool PuzzleAdventureCollectionFeature::TryGetCampaignById(std::int32_t id, CampaignPtr& campaign) const {
    const auto found = std::find_if(current_.begin(), current_.end(), [id](const auto& c) { return c->Id() == id; });
    campaign = found == current_.end() ? nullptr : *found;
    return campaign != nullptr;
}

void PuzzleAdventureCollectionFeature::SetCampaignCompleted(std::int32_t id) {
    // The mark is kept and saved even for a wall that is no longer current; only the event needs
    // the campaign and is skipped.
    completed_.insert(id);
    CampaignPtr campaign;
    if (TryGetCampaignById(id, campaign)) {
        SendCampaignFinished(Funnel::CreateDefault(), *campaign);
    }
    SaveFeatureState();
}

// Grants on every call without looking at completed_. The once-only rule lives in TryCompleteWall,
// so wall rewards should go through there.
void PuzzleAdventureCollectionFeature::OpenReward(const SkuBundle& bundle, std::string_view bonusType,
                                                  const std::shared_ptr<const Funnel>& funnel) {
    Player()->Inventory().Add(bundle, SkuTransactionContext(std::string(bonusType), Tag(), funnel));
}

bool PuzzleAdventureCollectionFeature::IsWallFinished(const PuzzleAdventureCollectionCampaign& campaign) const {
    // all_of is true for an empty range, so without this check a wall with no pictures would count
    // as finished and pay at once.
    if (!adventure_ || campaign.CollectionCampaignIds().empty()) {
        return false;
    }
    return std::all_of(
        campaign.CollectionCampaignIds().begin(), campaign.CollectionCampaignIds().end(), [this](std::int32_t id) {
            PuzzleAdventureFeature::CampaignPtr picture;
            // A picture the adventure does not know blocks the wall: for ids 4 and 7, with 7 not
            // found, the answer is false even when 4 is completed.
            return adventure_->TryGetPuzzleAdventureCampaign(id, picture) && adventure_->IsCampainCompleted(id);
        });
}

bool PuzzleAdventureCollectionFeature::TryCompleteWall(std::int32_t id, const std::shared_ptr<const Funnel>& funnel) {
    CampaignPtr campaign;
    // The order matters: IsWallFinished dereferences campaign, which is non-null only once the
    // lookup has succeeded.
    if (!TryGetCampaignById(id, campaign) || completed_.contains(id) || !IsWallFinished(*campaign)) {
        return false;
    }
    {
        // The reward and the completed mark: one change, one save.
        const Player2::ChangedScope change(Player());
        OpenReward(*campaign->Reward(), WallBonusType, funnel);
        SetCampaignCompleted(id);
    }
    // Raised after the change scope has closed, so listeners see the reward and the completed mark
    // together.
    RaiseChanged();
    return true;
}

std::int32_t
PuzzleAdventureCollectionFeature::GetTotalAmountOfShowelsToComplete(const PuzzleAdventureCollectionCampaign& c) const {
    if (!adventure_ || !adventure_->IsInitializedAndEnabled()) {
        return 0;
    }
    // Summed in 64 bits and clamped at the end, so many large prices cannot overflow the 32-bit
    // result. Opened pieces count too: prices 10, 10 and 20 give 40 however many are revealed.
    std::int64_t total = 0;
    for (const auto id : c.CollectionCampaignIds()) {
        PuzzleAdventureFeature::CampaignPtr picture;
        if (!adventure_->TryGetPuzzleAdventureCampaign(id, picture)) {
            // A picture that is not found adds nothing; the rest of the wall is still counted.
            continue;
        }
        for (const auto& piece : picture->Pieces()) {
            total += piece.Price();
        }
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
}

// The funnel is created and returned even when analytics is absent, so the caller can pass it on
// to later events.
std::shared_ptr<const Funnel> PuzzleAdventureCollectionFeature::SendIconClicked(bool isMainPopup) {
    const auto appInfo = Context()->GetRequiredService<IAppInfo>();
    const std::string source = appInfo ? appInfo->GameModeId().value_or("") : std::string();
    auto funnel = Funnel::Create(
        source, std::string("icon_clicked"),
        std::string(isMainPopup ? "PuzzleAdventureCollectionMainPopup" : "PuzzleAdventureCollectionLobby"));
    if (const auto& analytics = Context()->Analytics()) {
        Analytics::AnalyticsEventBuilder event(*analytics, "icon_clicked");
        AnalyticsExtensions::AddGameFunnel(event, appInfo.get());
        AnalyticsExtensions::AddFunnel(event, funnel.get());
        event.Send();
    }
    return funnel;
}

void PuzzleAdventureCollectionFeature::SendWallEvent(const char* name, const std::shared_ptr<const Funnel>& funnel,
                                                     const PuzzleAdventureCollectionCampaign& campaign) {
    const auto& analytics = Context()->Analytics();
    if (!analytics) {
        return;
    }
    std::string ids;
    for (const auto id : campaign.CollectionCampaignIds()) {
        // The comma goes in front of every id but the first: 4, 7 and 9 become "4,7,9".
        ids += (ids.empty() ? "" : ",") + std::to_string(id);
    }
    const auto appInfo = Context()->GetRequiredService<IAppInfo>();
    Analytics::AnalyticsEventBuilder event(*analytics, name);
    AnalyticsExtensions::AddGameFunnel(event, appInfo.get());
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    event.AddParameter("collection_id", campaign.Id())
        .AddParameter("puzzles_amount", static_cast<std::int32_t>(campaign.CollectionCampaignIds().size()))
        .AddParameter("puzzles_to_complete", ids)
        .AddParameter("total_shovels", GetTotalAmountOfShowelsToComplete(campaign))
        .Send();
}

void PuzzleAdventureCollectionFeature::SendCampaignStarted(const std::shared_ptr<const Funnel>& funnel,
                                                           const PuzzleAdventureCollectionCampaign& campaign) {
    SendWallEvent("puzzle_collection_started", funnel, campaign);
}

void PuzzleAdventureCollectionFeature::SendCampaignFinished(const std::shared_ptr<const Funnel>& funnel,
                                                            const PuzzleAdventureCollectionCampaign& campaign) {
    SendWallEvent("puzzle_collection_ended", funnel, campaign);
}

// Fills the caller's record and returns its address, so the result lives only as long as that
// record. Both lists are replaced, in ascending order without duplicates.
const PuzzleAdventureCollectionFeatureState*
PuzzleAdventureCollectionFeature::GetFeatureState(PuzzleAdventureCollectionFeatureState& record) {
    record.startedIds.assign(started_.begin(), started_.end());
    record.completedIds.assign(completed_.begin(), completed_.end());
    return &record;
}

} // namespace Corvella::Tillora
