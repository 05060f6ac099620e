/*
 * Keeps the campaigns built from the configuration, tracks the one the player is on, and turns
 * shovels or watched videos into uncovered pieces, rewards and analytics events. Initialization
 * must fill campaigns_ before a fetch, because the fetch filters those objects and restores the
 * saved progress onto them. SetCampaignAsActive then picks a campaign, and OpenPiece drives
 * RevealInCurrent, which moves the piece, the count and the completed ids together.
 * GetFeatureState turns that shared state back into the saved record. current_ stays set after the
 * last piece, so later events and checks can still read the finished campaign.
 */
#include "events/adventure/PuzzleAdventureFeature.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "backend/config/IAppInfo.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuId.h"
#include "player/state/Player2.h"

#include "features/segments/SegmentExtensions.h"
#include "framework/common/DateTimeUtility.h"

#include <algorithm>
#include <utility>

namespace Corvella::Tillora {

namespace {

// FeatureTag serves as tag, analytics tag and serialization key at once, so changing that constant
// changes all three; ContentKey is a literal of its own and would not follow.
FeatureAttribute AdventureAttribute() {
    FeatureAttribute attribute;
    attribute.Tag = PuzzleAdventureFeature::FeatureTag;
    attribute.AnalyticsTag = PuzzleAdventureFeature::FeatureTag;
    attribute.SerializationKey = PuzzleAdventureFeature::FeatureTag;
    attribute.ContentKey = "PuzzleAdventure";
    attribute.Segment = PuzzleAdventureFeature::FeatureSegment;
    return attribute;
}

using OneChange = Player2::ChangedScope;

// {3, 7} gives "3,7" and an empty span gives an empty text. Testing the text is enough to place
// the commas, because to_string returns at least one character.
std::string JoinIds(std::span<const std::int32_t> ids) {
    std::string text;
    for (const auto id : ids) {
        if (!text.empty()) {
            text += ",";
        }
        text += std::to_string(id);
    }
    return text;
}

// Unix seconds; 0 for a date at or before the epoch (the minimum date of "not completed" included).
std::int64_t SecondsOrZero(UtcTime at) {
    return at <= UtcTime{} ? 0 : DateTimeUtility::ToUnixTimestamp(at);
}

} // namespace

PuzzleAdventureFeature::PuzzleAdventureFeature(std::shared_ptr<FeatureContext> context)
    : AbstractFeatureOf(std::move(context), AdventureAttribute(), 0, -1.0) {}

// Read from the inventory on each call, so a balance taken before a purchase is stale after it.
std::int64_t PuzzleAdventureFeature::ShovelBalance() const {
    return Player()->Inventory().GetAmount(SkuId::Shovel);
}

// Joined without a separator: campaign 12 becomes "PuzzleAdventure12".
std::string PuzzleAdventureFeature::Location(std::int32_t campaignId) const {
    return Tag() + std::to_string(campaignId);
}

// Adds to campaigns_ without clearing it, so an id that is already held keeps its object and the
// progress in it.
Task<> PuzzleAdventureFeature::InitializeWithConfigAsync(std::shared_ptr<PuzzleAdventureConfig> config,
                                                         CancellationToken) {
    // A list holding nothing but empty entries counts as empty too. The order of the tests keeps
    // an unset config or list from being dereferenced.
    const bool any = config && config->c &&
                     std::any_of(config->c->begin(), config->c->end(), [](const auto& c) { return c.has_value(); });
    if (!any) {
        Logger()->LogWarning("[" + Tag() + "] config.campaigns is NULL or Empty!");
        co_return;
    }
    const std::int64_t balance = ShovelBalance();
    for (const auto& record : *config->c) {
        // For a repeated id the first record wins: ids 4, 4, 5 give two campaigns.
        if (!record || campaigns_.contains(record->id)) {
            continue;
        }
        auto campaign = std::make_shared<PuzzleAdventureCampaign>(*record);
        const auto pieces = static_cast<std::int32_t>(campaign->Pieces().size());
        if (campaign->PiecesCount() != pieces) {
            Logger()->LogWarning("[" + Tag() + "] Campaign {0} announces {1} pieces and has {2}", campaign->Id(),
                                 campaign->PiecesCount(), pieces);
        }
        // The campaign is stored all the same, so lookups and the saved list include it;
        // SetCampaignAsActive is what refuses it.
        if (!campaign->IsPlayable()) {
            Logger()->LogWarning("[" + Tag() +
                                     "] Campaign {0} has pieces no picture shows (count {1}, ids 1..N "
                                     "in order needed): it is never started",
                                 campaign->Id(), pieces);
        }
        campaign->UpdatePuzzleCosts(balance);
        // std::move is just a cast here: the pointer is emptied inside emplace, after Id() has
        // been evaluated, so both arguments may use campaign.
        campaigns_.emplace(campaign->Id(), std::move(campaign));
    }
}

// Rebuilds the filtered list, then applies the saved state, then refreshes the prices. It runs to
// its end without suspending.
Task<> PuzzleAdventureFeature::FetchWithStateAsync(std::shared_ptr<PuzzleAdventureFeatureState> state,
                                                   CancellationToken) {
    filtered_.clear();
    const UtcTime now = TimeProvider()->Now();
    const auto& segments = Context()->Segments();
    const auto query = segments ? segments->Query() : nullptr;
    for (const auto& [id, campaign] : campaigns_) {
        // Without a segment query no campaign passes and the list stays empty. The null test has
        // to come first, since the last condition dereferences the query.
        if (!query || !campaign->IsInWindow(now) || completed_.contains(id) ||
            !Segments::SegmentExtensions::Contains(*query, campaign->Segments(), campaign->SegmentsGate())) {
            continue;
        }
        filtered_.push_back(campaign);
    }
    // Without a state, current_ and completed_ keep what they hold.
    if (state) {
        SetCampaignFromSaveState(*state);
    }
    const std::int64_t balance = ShovelBalance();
    // Walks the whole map and not the filtered list, because the restored current campaign may be
    // one that the filter left out.
    for (const auto& [id, campaign] : campaigns_) {
        campaign->UpdatePuzzleCosts(balance);
    }
    co_return;
}

// Needs campaigns_ to be filled: a saved id with no configured campaign is passed over, and if it
// is the current one, nothing is made current here.
void PuzzleAdventureFeature::SetCampaignFromSaveState(const PuzzleAdventureFeatureState& state) {
    // Merged into the set, so ids completed in this session survive. This has to precede the check
    // of state.cid below, which reads the set.
    completed_.insert(state.completedIds.begin(), state.completedIds.end());
    for (const auto& entry : state.cs) {
        const auto found = campaigns_.find(entry.cid);
        if (found == campaigns_.end()) {
            continue;
        }
        // Reverses SecondsOrZero: 0 stands for "not completed" and becomes UtcTime::min(). A
        // timestamp that does not convert ends up the same way.
        const UtcTime at =
            entry.cdt > 0 ? DateTimeUtility::FromUnixTimestamp(entry.cdt).value_or(UtcTime::min()) : UtcTime::min();
        found->second->SetCompletingData(at);
    }
    std::vector<PuzzleAdventurePieceState> pieces = state.ps;
    // A non-empty p takes the place of ps altogether, and the watched-video counts in ps go with
    // it.
    if (!state.p.empty()) {
        pieces.clear();
        for (const auto index : state.p) {
            if (index > 0) {
                pieces.push_back(PuzzleAdventurePieceState{.i = index, .r = true, .rv = 0});
            }
        }
    }
    const auto found = campaigns_.find(state.cid);
    if (found == campaigns_.end() || completed_.contains(state.cid)) {
        return;
    }
    Logger()->LogInformation("[{0}]: Found already started Campaign: \"ID={1}\" - setuped as current", Tag(),
                             state.cid);
    current_ = found->second;
    current_->RestorePiecesStates(pieces);
    // Counted from the pieces once they are restored; RevealInCurrent relies on this number to
    // recognize the last piece.
    revealedCount_ = current_->RevealedPiecesCount();
}

// Writes campaign in both cases: an unknown id sets it to null, so a pointer the caller held
// before does not outlive a false result.
bool PuzzleAdventureFeature::TryGetPuzzleAdventureCampaign(std::int32_t id, CampaignPtr& campaign) const {
    const auto found = campaigns_.find(id);
    campaign = found == campaigns_.end() ? nullptr : found->second;
    return campaign != nullptr;
}

void PuzzleAdventureFeature::SetCampaignAsActive(const CampaignPtr& campaign) {
    // Repeating the call for the current campaign ends here, so "location_started" is not sent
    // twice in a row.
    if (!campaign || (current_ && current_->Id() == campaign->Id())) {
        return;
    }
    if (completed_.contains(campaign->Id()) || !campaign->IsPlayable()) {
        Logger()->LogWarning("[" + Tag() + "] Campaign {0} is completed or has no picture: not started",
                             campaign->Id());
        return;
    }
    // An end of UtcTime::max() is logged as 0, the same figure a missing start gets.
    current_ = campaign;
    Logger()->LogInformation("[{0}]: Started Campaign: \"ID={1}\" in Segments ({2}) & Date ({3}-{4})", Tag(),
                             campaign->Id(), JoinIds(campaign->Segments()), SecondsOrZero(campaign->StartTime()),
                             campaign->EndTime() == UtcTime::max() ? 0 : SecondsOrZero(campaign->EndTime()));
    // Until this line the count still belongs to the previous campaign, so it is replaced before
    // listeners hear of the change.
    revealedCount_ = campaign->RevealedPiecesCount();
    SendCampaignStarted(Funnel::CreateDefault(), campaign->Id());
    SaveFeatureState();
    RaiseChanged();
}

// Requires current_ to be set and the price to be settled, which OpenPiece sees to; saving is left
// to it as well. On false, opening is untouched and keeps its Refused outcome.
bool PuzzleAdventureFeature::RevealInCurrent(std::int32_t pieceId, const std::shared_ptr<const Funnel>& funnel,
                                             PuzzleAdventureOpening& opening) {
    PuzzleAdventurePiece* piece = current_->TryGetPieceById(pieceId);
    if (piece == nullptr || piece->IsRevealed()) {
        Logger()->LogWarning("[" + Tag() + "] Piece {0} of campaign {1} is missing or uncovered already", pieceId,
                             current_->Id());
        return false;
    }
    // Flag and counter move together. The IsRevealed test above keeps a piece from being counted,
    // or its reward granted, twice.
    piece->SetRevealed(true);
    ++revealedCount_;
    if (piece->HasReward()) {
        OpenReward(piece->Reward().get(), PieceBonusType, funnel);
        opening.PieceReward = piece->Reward();
    }
    // With 9 pieces and 8 uncovered, the next one brings the count to 9 and completes the
    // campaign. The real list is measured, so a wrong announced count cannot complete it early or
    // hold it back.
    if (revealedCount_ >= static_cast<std::int32_t>(current_->Pieces().size())) {
        current_->SetCompleted(TimeProvider()->Now());
        // The fetch filter, the restore and SetCampaignAsActive all consult this set, which is how
        // the campaign is kept from becoming current again.
        completed_.insert(current_->Id());
        // Granted with the last piece: a completed campaign never comes back to pay it later.
        OpenReward(current_->Reward().get(), CampaignBonusType, funnel);
        opening.CampaignFinished = true;
        opening.CampaignReward = current_->Reward();
        SendCampaignFinished(Funnel::CreateDefault(), current_->Id());
    }
    opening.Outcome = PuzzleAdventureOpening::Result::Opened;
    return true;
}

// Passing true for videoRewarded makes the price 0, so no shovels are needed and no
// "bonus_task_ended" is sent.
bool PuzzleAdventureFeature::RevealPiece(std::int32_t pieceId, const std::shared_ptr<const Funnel>& funnel) {
    return OpenPiece(pieceId, true, funnel).Outcome == PuzzleAdventureOpening::Result::Opened;
}

// The outcome starts as Refused, so an early return reports a refusal unless it sets something
// else. Order matters: price, balance, piece, payment, uncovering, save, and the notifications
// once the change is closed.
PuzzleAdventureOpening PuzzleAdventureFeature::OpenPiece(std::int32_t pieceId, bool videoRewarded,
                                                         const std::shared_ptr<const Funnel>& funnel) {
    PuzzleAdventureOpening opening;
    if (!current_ || current_->IsFinished()) {
        return opening;
    }
    const PuzzleAdventurePiece* piece = current_->TryGetPieceById(pieceId);
    // A piece priced 5 costs 5 when bought and 0 when earned by videos; a negative price counts as
    // 0. A missing piece also gets 0, so it passes the balance check and is refused further down.
    const std::int32_t amount = videoRewarded || piece == nullptr ? 0 : std::max(0, piece->Price());
    if (amount > ShovelBalance()) {
        opening.Outcome = PuzzleAdventureOpening::Result::NotEnoughShovels;
        return opening;
    }
    {
        // The shovels, the piece, its reward and a completion with its reward: one change, one save.
        const OneChange change(Player());
        // Tested before Consume, so a refused piece costs nothing. RevealInCurrent is called here
        // for its warning; it changes nothing for such a piece.
        if (piece == nullptr || piece->IsRevealed()) {
            RevealInCurrent(pieceId, funnel, opening);
            return opening;
        }
        // A price of 0 skips the inventory. If Consume fails, the return comes before the piece is
        // touched, so nothing is uncovered unpaid.
        if (amount > 0 &&
            !Player()->Inventory().Consume(SkuItem(static_cast<std::uint16_t>(SkuId::Shovel), amount),
                                           SkuTransactionContext(CampaignBonusType, PopupSender, nullptr))) {
            Logger()->LogWarning("[" + Tag() + "] The inventory did not take {0} shovels for piece {1}", amount,
                                 pieceId);
            return opening;
        }
        opening.ShovelsTaken = amount;
        RevealInCurrent(pieceId, funnel, opening);
        // Has to stay inside the scope, so that the uncovered piece is recorded in the same change
        // as the payment and the rewards.
        SaveFeatureState();
    }
    if (amount > 0) {
        SendTaskFinished(funnel, opening.PieceReward != nullptr, pieceId, amount);
    }
    RaiseChanged();
    return opening;
}

// Counts the video but does not uncover the piece: on true the caller still has to open it with
// videoRewarded set. With no current campaign or an unknown id, progress becomes 0 of 0 and
// nothing is saved.
bool PuzzleAdventureFeature::UpdateRvWatched(std::int32_t pieceId, IntProgress& progress) {
    PuzzleAdventurePiece* piece = current_ ? current_->TryGetPieceById(pieceId) : nullptr;
    if (piece == nullptr) {
        progress = IntProgress(0, 0);
        return false;
    }
    const bool reached = piece->UpdateRvWatched();
    SaveFeatureState();
    progress = piece->RvProgress();
    return reached;
}

// A null or empty bundle returns before the inventory is touched, so callers may pass a reward
// without testing it.
void PuzzleAdventureFeature::OpenReward(const SkuBundle* bundle, std::string_view bonusType,
                                        const std::shared_ptr<const Funnel>& funnel) {
    if (SkuBundle::IsNullOrEmpty(bundle)) {
        return;
    }
    Player()->Inventory().Add(*bundle, SkuTransactionContext(std::string(bonusType), Tag(), funnel));
}

// The source is an empty text when there is no app info or no game mode.
std::shared_ptr<const Funnel> PuzzleAdventureFeature::TaskVideoFunnel(bool watched) const {
    if (!watched) {
        return Funnel::Create(std::string("PuzzlePiece"), std::string("watch_button"), std::string(FeatureTag));
    }
    const auto appInfo = Context() ? Context()->GetRequiredService<IAppInfo>() : nullptr;
    const std::string source = appInfo ? appInfo->GameModeId().value_or("") : std::string();
    return Funnel::Create(source, std::string("RewardedAdsCompleted"), std::string(FeatureTag));
}

// The funnel is returned even when analytics is absent, so the caller can hand it on either way.
std::shared_ptr<const Funnel> PuzzleAdventureFeature::SendIconClicked(bool isInfoButton) {
    const auto appInfo = Context()->GetRequiredService<IAppInfo>();
    const std::string source = appInfo ? appInfo->GameModeId().value_or("") : std::string();
    auto funnel = Funnel::Create(source, std::string("icon_clicked"),
                                 std::string(isInfoButton ? "PuzzleAdventureInfo" : "PuzzleAdventure"));
    if (const auto& analytics = Context()->Analytics()) {
        Analytics::AnalyticsEventBuilder event(*analytics, "icon_clicked");
        AnalyticsExtensions::AddGameFunnel(event, appInfo.get());
        AnalyticsExtensions::AddFunnel(event, funnel.get());
        event.Send();
    }
    return funnel;
}

namespace {

// Shared by the started and completed events, which differ in name alone; without analytics
// nothing is sent.
void SendLocationEvent(FeatureContext& context, const char* name, const Funnel* funnel, const std::string& location) {
    const auto& analytics = context.Analytics();
    if (!analytics) {
        return;
    }
    const auto appInfo = context.GetRequiredService<IAppInfo>();
    Analytics::AnalyticsEventBuilder event(*analytics, name);
    AnalyticsExtensions::AddGameFunnel(event, appInfo.get());
    AnalyticsExtensions::AddFunnel(event, funnel);
    event.AddParameter("location", location).Send();
}

} // namespace

void PuzzleAdventureFeature::SendCampaignStarted(const std::shared_ptr<const Funnel>& funnel, std::int32_t campaignId) {
    SendLocationEvent(*Context(), "location_started", funnel.get(), Location(campaignId));
}

void PuzzleAdventureFeature::SendCampaignFinished(const std::shared_ptr<const Funnel>& funnel,
                                                  std::int32_t campaignId) {
    SendLocationEvent(*Context(), "location_completed", funnel.get(), Location(campaignId));
}

// Takes the campaign from current_, which is still set after completion, so the last piece is
// reported too.
void PuzzleAdventureFeature::SendTaskFinished(const std::shared_ptr<const Funnel>& funnel, bool isContainsReward,
                                              std::int32_t taskId, std::int32_t shovelsCost) {
    const auto& analytics = Context()->Analytics();
    if (!analytics || !current_) {
        return;
    }
    const auto appInfo = Context()->GetRequiredService<IAppInfo>();
    Analytics::AnalyticsEventBuilder event(*analytics, "bonus_task_ended");
    AnalyticsExtensions::AddGameFunnel(event, appInfo.get());
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    event.AddParameter("is_reward", isContainsReward)
        .AddParameter("max_tiles", current_->PiecesCount())
        .AddParameter("task_order", taskId)
        .AddParameter("shovels_cost", shovelsCost)
        .AddParameter("location", Location(current_->Id()))
        .Send();
}

// The progress comes from the caller: one video out of three is sent as goal 3, step 1.
void PuzzleAdventureFeature::SendRvProgressChanged(const std::shared_ptr<const Funnel>& funnel, bool isContainsReward,
                                                   std::int32_t taskId, const IntProgress& progress) {
    const auto& analytics = Context()->Analytics();
    if (!analytics || !current_) {
        return;
    }
    Analytics::AnalyticsEventBuilder event(*analytics, "puzzle_adventure_rv_watched");
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    event.AddParameter("is_reward", isContainsReward)
        .AddParameter("max_tiles", current_->PiecesCount())
        .AddParameter("task_order", taskId)
        .AddParameter("location", Location(current_->Id()))
        .AddParameter("goal", progress.MaxValue())
        .AddParameter("step", progress.Value())
        .Send();
}

bool PuzzleAdventureFeature::IsCampaignSaveValid(const PuzzleAdventureFeatureState* state,
                                                 const PuzzleAdventureCampaign* campaign) {
    return state != nullptr && campaign != nullptr && state->cid == campaign->Id();
}

// The finished test is needed because completing a campaign does not clear current_.
bool PuzzleAdventureFeature::IsAbleToShowPuzzleTasks() {
    return IsInitializedAndEnabled() && current_ && !current_->IsFinished();
}

// The result is null or points at the caller's record, so it lives no longer than that record. p
// is left empty, which makes a later restore read ps.
const PuzzleAdventureFeatureState* PuzzleAdventureFeature::GetFeatureState(PuzzleAdventureFeatureState& record) {
    if (!current_) {
        return nullptr;
    }
    record = PuzzleAdventureFeatureState{};
    record.cid = current_->Id();
    for (const auto& [id, campaign] : campaigns_) {
        // Each configured campaign gets an entry; one that is not completed is written with 0.
        record.cs.push_back(PuzzleAdventureCampaignState{.cid = id, .cdt = SecondsOrZero(campaign->CompletingData())});
    }
    // Sized by the pieces, whatever `tem` announces.
    const auto& pieces = current_->Pieces();
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        // i is the zero-based position: three pieces are written as 0, 1 and 2.
        record.ps.push_back(PuzzleAdventurePieceState{
            .i = static_cast<std::int32_t>(index), .r = pieces[index].IsRevealed(), .rv = pieces[index].RvProgress()});
    }
    record.completedIds.assign(completed_.begin(), completed_.end());
    return &record;
}

} // namespace Corvella::Tillora
