/*
 * Keeps one current campaign, counts its streak of won levels and derives the stage, the reward
 * and the saved record from that count. The campaign finds its stage by walking the level counts
 * of the stages and reports changes to the feature, which marks its state dirty. PayWonLevel
 * handles a win: it pays from the current stage, then lets the streak grow, then writes the state.
 * On loading, CheckState fits the saved record to its campaign before RestoreProgress takes it.
 * TryGetCampaign is more than a getter, as it may choose, replace or activate a campaign before it
 * answers.
 */
#include "events/levelrush/LevelRushFeature.h"

#include "events/levelrush/LevelRushMessages.h"

#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuId.h"
#include "player/state/Player2.h"

#include "framework/app/IMessenger.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

namespace Corvella::Tillora {

namespace {

// A record with no stage list gives an empty vector, just as an empty list does, so the rest of
// the class tests only for emptiness.
std::vector<LevelRushStage> StagesOf(const LevelRushCampaignDto& record) {
    std::vector<LevelRushStage> stages;
    if (record.stages) {
        stages.reserve(record.stages->size());
        for (const auto& stage : *record.stages) {
            stages.emplace_back(stage);
        }
    }
    return stages;
}

// Summed in 64 bits and cut to the 32-bit maximum, so large counts cannot overflow. A negative
// count adds nothing: 3, 5 and -2 give 8.
std::int32_t SumOfLevels(const std::vector<LevelRushStage>& stages) {
    std::int64_t sum = 0;
    for (const auto& stage : stages) {
        sum += std::max(stage.LevelsPerStage(), 0);
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// --- the campaign

LevelRushCampaign::LevelRushCampaign(LevelRushFeature& feature, const LevelRushCampaignDto& record)
    : FeatureCampaign(feature, record), feature_(feature), type_(record.it), stages_(StagesOf(record)),
      showRewardOnce_(record.sro) {
    // Members are initialised in the order of their declaration, and maxProgress_ comes before
    // stages_; the sum can be taken only here, once stages_ is filled.
    maxProgress_ = SumOfLevels(stages_);
}

// The index needs no check beyond the empty case, because SetCurrentStage clamps whatever it
// stores. The pointer leads into stages_ and lasts as long as the campaign.
const LevelRushStage* LevelRushCampaign::CurrentStage() const noexcept {
    return stages_.empty() ? nullptr : &stages_[static_cast<std::size_t>(currentStage_)];
}

void LevelRushCampaign::MarkChanged() {
    feature_.MarkChangedAndDirty();
}

void LevelRushCampaign::Start() {
    started_ = true;
    MarkChanged();
}

// Without stages the result is -1, so both callers test for an empty list first.
std::int32_t LevelRushCampaign::StageIndexOf(std::int32_t progress) const {
    if (progress >= maxProgress_) {
        return static_cast<std::int32_t>(stages_.size()) - 1;
    }
    // Each stage takes its levels off the progress, and the stage that brings it below 0 is the
    // one in play. With stages of 3 and 5 levels, progress 2 gives stage 0 (2 - 3 = -1) and
    // progress 3 gives stage 1 (0, then -5). From 8 on, the last stage is returned above.
    std::int32_t left = progress;
    for (std::size_t i = 0; i < stages_.size(); ++i) {
        left -= stages_[i].LevelsPerStage();
        if (left < 0) {
            return static_cast<std::int32_t>(i);
        }
    }
    return static_cast<std::int32_t>(stages_.size()) - 1;
}

void LevelRushCampaign::UpdateCurrentStage(bool shouldNotify) {
    if (stages_.empty()) {
        return;
    }
    SetCurrentStage(StageIndexOf(progress_), shouldNotify);
}

void LevelRushCampaign::SetCurrentStage(std::int32_t stageIndex, bool shouldNotify) {
    if (stages_.empty()) {
        return;
    }
    // Needs the empty test above: without stages the upper bound would be -1, below the lower one,
    // which std::clamp does not allow.
    stageIndex = std::clamp(stageIndex, 0, static_cast<std::int32_t>(stages_.size()) - 1);
    // Going back to stage 0 is a reset and unlocks nothing, hence the last condition. The message
    // is sent before currentStage_ is written, so a listener that runs within Send still reads the
    // old stage.
    if (shouldNotify && stageIndex != currentStage_ && stageIndex != 0) {
        if (const auto messenger = Messenger()) {
            MessengerExtensions::Send(
                *messenger,
                LevelRushStageUnlockMessage(
                    shared_from_this(), feature_.CreateFunnel(feature_.Tag(), LevelRushFeature::StageUnlockTrigger)));
        }
    }
    currentStage_ = stageIndex;
    // Marked even when the index stays the same. AddProgress relies on this, as it changes the
    // streak without marking anything itself.
    MarkChanged();
}

void LevelRushCampaign::AddProgress(std::int32_t progress, const std::shared_ptr<const Funnel>& funnel) {
    if (IsExpired()) {
        return;
    }
    // Read before the count changes, so the message names the reward of the stage the level was
    // won in. With a first stage of 3 levels, the third win reports stage 0's reward, and only
    // then does progress 3 move the campaign to stage 1.
    const LevelRushStage* stage = CurrentStage();
    if (const auto messenger = Messenger()) {
        MessengerExtensions::Send(
            *messenger, LevelRushProgressChangedMessage(shared_from_this(), stage ? stage->RewardAmount() : 0, funnel));
    }
    // Added in 64 bits so that the sum is clamped instead of overflowing. The upper limit is the
    // range of the type, not maxProgress_: Streak goes on growing after the last stage is full,
    // while Progress stays at the cap.
    const std::int64_t next = static_cast<std::int64_t>(progress_) + progress;
    progress_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(next, 0, std::numeric_limits<std::int32_t>::max()));
    UpdateCurrentStage(true);
}

void LevelRushCampaign::ResetProgress(const std::shared_ptr<const Funnel>& funnel) {
    // Set before the state is stored below, so that the saved record carries the failure as well
    // as the empty streak.
    everFailed_ = true;
    ClearProgress(funnel);
    // Stored at once: a game closed right after a failed level must not find the streak it lost.
    feature_.StoreStateNow();
}

void LevelRushCampaign::ClearProgress(const std::shared_ptr<const Funnel>& funnel) {
    progress_ = 0;
    lastSeenProgress_ = 0;
    // With a single stage the index is 0 already. Otherwise passing true is harmless, since index
    // 0 sends no unlock message.
    if (stages_.size() > 1) {
        SetCurrentStage(0, true);
    }
    MarkChanged();
    // Sent after the counts are cleared, so a listener that reads the campaign finds the empty
    // streak.
    if (const auto messenger = Messenger()) {
        MessengerExtensions::Send(*messenger, LevelRushProgressChangedMessage(shared_from_this(), 0, funnel));
    }
}

void LevelRushCampaign::SetProgressViewed() {
    // The capped count, as in the saved record. An uncapped one could lie above the saved
    // progress, and CheckState would cut it with a warning at the next load.
    lastSeenProgress_ = Progress();
    MarkChanged();
}

std::int32_t LevelRushCampaign::LastSeenStageIndex() const {
    if (stages_.empty()) {
        return 0;
    }
    return StageIndexOf(lastSeenProgress_);
}

void LevelRushCampaign::RestoreProgress(const LevelRushFeatureFeatureState& state) {
    started_ = state.iss;
    everFailed_ = state.isef;
    progress_ = state.p;
    lastSeenProgress_ = state.lsp;
    // The stage is not part of the record and is worked out again from the progress. False,
    // because loading a streak unlocks nothing new.
    UpdateCurrentStage(false);
}

// --- the feature

LevelRushFeature::LevelRushFeature(std::shared_ptr<Features::IFeatureContext> context,
                                   const Features::FeatureOptions& options, LevelRushFeaturesByType byType)
    : CampaignListFeature(std::move(context), &options, -1), byType_(std::move(byType)),
      cheats_(std::make_unique<LevelRushCheats>(std::shared_ptr<LevelRushFeature>(std::shared_ptr<void>(), this))) {}

std::shared_ptr<LevelRushCampaign> LevelRushFeature::CreateCampaign(const LevelRushCampaignDto& record) {
    // Guards the constructor's precondition: a campaign made here has at least one stage.
    if (!record.stages || record.stages->empty()) {
        Logger()->LogWarning("Level rush campaign {CampaignId} has no stages and is skipped", record.id);
        return nullptr;
    }
    return std::make_shared<LevelRushCampaign>(*this, record);
}

bool LevelRushFeature::IsTournamentRunning() const {
    std::shared_ptr<ITournament> tournament;
    if (byType_.Tournament && byType_.Tournament->TryGetTournament(tournament) && tournament &&
        tournament->IsActive()) {
        return true;
    }
    // The first lookup may have left a solo tournament that is not active in this pointer, so it
    // is emptied before the team lookup uses it.
    tournament.reset();
    return byType_.TeamTournament && byType_.TeamTournament->TryGetTournament(tournament) && tournament &&
           tournament->IsActive();
}

bool LevelRushFeature::TryGetCampaign(std::shared_ptr<LevelRushCampaign>& campaign) {
    campaign.reset();
    if (!IsInitializedAndEnabled()) {
        return false;
    }
    if (!current_) {
        ChooseActiveCampaign();
    } else if (current_->IsExpired()) {
        // Deactivated while current_ still holds it, because ChooseActiveCampaign drops that
        // pointer first of all.
        TryDeactivateCampaign(current_);
        ChooseActiveCampaign();
    }
    if (current_ && !current_->IsActive()) {
        TryActivateCampaign(current_);
    }
    // A campaign that has not been started is not handed out but stays current, so that
    // TryStartCampaign can find it and start it.
    if (!current_ || !current_->IsStarted()) {
        return false;
    }
    switch (current_->Type()) {
    case LevelRushTypes::SKU:
        campaign = current_;
        return true;
    case LevelRushTypes::TROPHY:
        // Without a running tournament the score would have nowhere to go. The campaign stays
        // current, and a later call can hand it out once a tournament is active.
        if (IsTournamentRunning()) {
            campaign = current_;
            return true;
        }
        return false;
    default:
        return false;
    }
}

void LevelRushFeature::ChooseActiveCampaign() {
    // Dropping the old campaign first matters when FilterOne picks the same one again:
    // SetActiveCampaign would otherwise return early and not start it afresh. It is marked here
    // because SetActiveCampaign also returns early, without marking, when nothing was current and
    // nothing is chosen.
    if (current_) {
        current_.reset();
        SetChangedAndDirty();
    }
    if (!Campaigns().Values().empty()) {
        SetActiveCampaign(Campaigns().FilterOne());
    }
}

void LevelRushFeature::SetActiveCampaign(const std::shared_ptr<LevelRushCampaign>& campaign) {
    if (campaign == current_) {
        return;
    }
    current_.reset();
    // If the campaign is null or cannot be activated, no campaign is current afterwards. The blank
    // record used below also clears the started flag, so TryGetCampaign refuses the campaign until
    // TryStartCampaign has run.
    if (campaign && TryActivateCampaign(campaign)) {
        // A campaign chosen afresh starts from nothing, also one that ran before.
        campaign->RestoreProgress(LevelRushFeatureFeatureState{.id = campaign->Id()});
        current_ = campaign;
    }
    SetChangedAndDirty();
}

void LevelRushFeature::TryStartCampaign() {
    if (current_ && !current_->IsStarted()) {
        current_->Start();
    }
}

// Unlike TryGetCampaign this changes nothing and does not ask for a tournament; a TROPHY reward
// with no active tournament is simply not added anywhere.
bool LevelRushFeature::IsPlayable() const {
    return current_ && !current_->IsExpired() && current_->IsStarted() && current_->CurrentStage() != nullptr;
}

void LevelRushFeature::RewardPlayer(const std::shared_ptr<const Funnel>& funnel) {
    if (!IsPlayable()) {
        return;
    }
    const LevelRushStage& stage = *current_->CurrentStage();
    switch (current_->Type()) {
    case LevelRushTypes::TROPHY: {
        const std::int32_t amount = stage.RewardAmount();
        std::shared_ptr<ITournament> tournament;
        // The solo and the team tournament each get the full amount, not a share: a reward of 10
        // adds 10 to both when both are active. Only the team one depends on the connection.
        if (byType_.Tournament && byType_.Tournament->TryGetTournament(tournament) && tournament &&
            tournament->IsActive()) {
            tournament->AddScore(std::string(), amount, funnel);
        }
        tournament.reset();
        const bool reachable = !byType_.Reachability || byType_.Reachability->IsInternetReachable();
        if (reachable && byType_.TeamTournament && byType_.TeamTournament->TryGetTournament(tournament) && tournament &&
            tournament->IsActive()) {
            tournament->AddScore(std::string(), amount, funnel);
        }
        return;
    }
    case LevelRushTypes::SKU: {
        const SkuItem reward = stage.Reward();
        // Added before the message goes out, so that the message reports an item the inventory was
        // already given.
        Inventory().Add(reward, SkuTransactionContext(BonusType, Tag(), funnel));
        if (const auto messenger = Messenger()) {
            MessengerExtensions::Send(*messenger, LevelRushRewardReceivedMessage(current_, reward, funnel));
        }
        return;
    }
    default:
        return;
    }
}

bool LevelRushFeature::TryBuyExtraTime(const std::shared_ptr<const Funnel>& funnel) {
    if (!IsPlayable()) {
        return false;
    }
    // The price is that of the current stage, so it can change as the streak moves on.
    const SkuItem price(static_cast<std::uint16_t>(SkuId::Coins), current_->CurrentStage()->ExtraTimeCost());
    return Inventory().Consume(price, SkuTransactionContext(BonusType, Tag(), funnel));
}

void LevelRushFeature::PayWonLevel(const std::shared_ptr<const Funnel>& funnel) {
    if (!IsPlayable()) {
        return;
    }
    const auto player = Player();
    // A named object that lives to the end of the method, so the reward, the streak and the stored
    // state all fall within its one change.
    const Player2::ChangedScope oneChange(player);
    // Kept in a local pointer so that the streak is counted on the campaign that was paid, even if
    // current_ changes while the reward is handed out.
    const std::shared_ptr<LevelRushCampaign> campaign = current_;
    // Must come before AddProgress, which may move the campaign to the next stage; the win would
    // then be paid at that stage's rate.
    RewardPlayer(funnel);
    campaign->AddProgress(1, funnel);
    // Stored now rather than at the feature's next frame: a save of the reward must hold the streak too.
    StoreStateNow();
}

void LevelRushFeature::StoreStateNow() {
    const auto player = Player();
    if (!player) {
        return;
    }
    // When Serialize gives no text, the value stored earlier stays as it is.
    if (const std::optional<std::string> text = Serialize()) {
        player->Features().SetValue(SerializationKey(), *text);
    }
}

void LevelRushFeature::SendIconClicked(const std::shared_ptr<const Funnel>& funnel) {
    const auto analytics = Analytics();
    if (!analytics) {
        return;
    }
    // A missing funnel or a missing text becomes an empty string, so the event carries the same
    // three fields each time.
    const auto text = [](const Funnel::Text& value) { return value.value_or(std::string()); };
    analytics->LogEvent(IconClickedEvent, {{"source", funnel ? text(funnel->Source()) : std::string()},
                                           {"trigger", funnel ? text(funnel->Trigger()) : std::string()},
                                           {"type", funnel ? text(funnel->Type()) : std::string()}});
}

void LevelRushFeature::UpdateState() {
    SetChangedAndDirty();
}

bool LevelRushFeature::CheckState(LevelRushFeatureFeatureState& state, std::shared_ptr<LevelRushCampaign>& campaign) {
    campaign.reset();
    if (!Campaigns().TryGetCampaign(state.id, campaign) || !campaign) {
        Logger()->LogWarning("The saved level rush names campaign {CampaignId}, which is not configured; it is dropped",
                             state.id);
        campaign.reset();
        return false;
    }
    if (state.p < 0 || state.p > campaign->MaxProgress()) {
        Logger()->LogWarning("The saved level rush progress {Progress} is outside 0 to {MaxProgress}; it is clamped",
                             state.p, campaign->MaxProgress());
        state.p = std::clamp(state.p, 0, campaign->MaxProgress());
    }
    // Checked after the progress, since the corrected progress is its upper limit. With a maximum
    // of 8, a record with progress 12 and seen 10 becomes 8 and 8.
    if (state.lsp < 0 || state.lsp > state.p) {
        Logger()->LogWarning("The saved level rush seen progress {Seen} is outside 0 to {Progress}; it is clamped",
                             state.lsp, state.p);
        state.lsp = std::clamp(state.lsp, 0, state.p);
    }
    return true;
}

Task<> LevelRushFeature::FetchWithStateAsync(std::shared_ptr<LevelRushFeatureFeatureState> state,
                                             CancellationToken token) {
    current_.reset();
    if (state) {
        // The corrections go into a copy; the base class is given the record as it was loaded.
        // CheckState looks the id up among the campaigns, so these must be built by now. Without a
        // usable record current_ stays empty here.
        LevelRushFeatureFeatureState checked = *state;
        std::shared_ptr<LevelRushCampaign> campaign;
        if (CheckState(checked, campaign)) {
            current_ = campaign;
            current_->RestoreProgress(checked);
            SetChangedAndDirty();
        }
    }
    Task<> fetch = CampaignListFeature::FetchWithStateAsync(std::move(state), std::move(token));
    co_await fetch;
}

std::shared_ptr<LevelRushFeatureFeatureState> LevelRushFeature::GetSerializableState() {
    if (!current_) {
        return nullptr;
    }
    auto state = std::make_shared<LevelRushFeatureFeatureState>();
    state->id = current_->Id();
    state->iss = current_->IsStarted();
    // The capped count, which passes CheckState's upper limit unchanged as long as the configured
    // stages stay the same.
    state->p = current_->Progress();
    state->lsp = current_->LastSeenProgress();
    state->isef = current_->IsEverFailed();
    return state;
}

} // namespace Corvella::Tillora
