#pragma once

// The level rush: a timed streak over the main levels. While a campaign runs every level has a countdown; a level
// won in time adds one to the streak and pays the current stage's reward; the stages follow one another by the
// number of levels each covers and set the time per level, the price and length of extra time and the reward.
// Running out of time without buying more, failing or quitting an unsaved level resets the streak. An SKU
// campaign pays an inventory item per level, a TROPHY campaign the same amount as score into the running solo
// and team tournaments; other types (GAE) are never handed out.
//
// The current campaign and its streak are kept under "LevelRush" in the player's feature states as
// {id, iss, p, lsp, isef}; the saved streak is the capped one (a longer streak is truncated on restart). The saved
// record is outside input: negative numbers, a seen progress above the progress and an id the configuration
// does not hold are clamped or dropped with a log. A campaign without stages is skipped when built, with a log.
// Main thread only.

#include "events/levelrush/LevelRushStage.h"
#include "features/config/schema/InLevelConfigs.h"
#include "features/framework/CampaignFeature.h"
#include "features/framework/cheats/FeatureCheats.h"
#include "puzzle/plugins/FeatureServices.h"
#include "puzzle/plugins/TournamentServices.h"

#include "framework/common/Funnel.h"
#include "framework/json/JsonFields.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Corvella::Tillora {

struct LevelRushFeatureFeatureState {
    std::int32_t id = 0;
    bool iss = false;
    std::int32_t p = 0;
    std::int32_t lsp = 0;
    bool isef = false;
};
CORVELLA_JSON_FIELDS(LevelRushFeatureFeatureState, id, iss, p, lsp, isef)

// The tournaments a TROPHY rush pays into, and whether the team one can be reached now.
struct LevelRushFeaturesByType {
    std::shared_ptr<ITournamentsFeature> Tournament;
    std::shared_ptr<ITeamsTournamentsFeature> TeamTournament;
    // None: the team tournament is taken as reachable.
    std::shared_ptr<INetworkReachability> Reachability;
};

class LevelRushFeature;

class LevelRushCampaign final : public Features::FeatureCampaign,
                                public std::enable_shared_from_this<LevelRushCampaign> {
public:
    // The record must hold at least one stage (the feature skips the others).
    LevelRushCampaign(LevelRushFeature& feature, const LevelRushCampaignDto& record);

    LevelRushTypes Type() const noexcept { return type_; }
    const std::vector<LevelRushStage>& Stages() const noexcept { return stages_; }
    // Null without stages.
    const LevelRushStage* CurrentStage() const noexcept;
    std::int32_t CurrentStageIndex() const noexcept { return currentStage_; }
    bool IsStarted() const noexcept { return started_; }
    // The streak, capped at the levels of all stages.
    std::int32_t Progress() const noexcept { return progress_ < maxProgress_ ? progress_ : maxProgress_; }
    // The streak, not capped.
    std::int32_t Streak() const noexcept { return progress_; }
    std::int32_t MaxProgress() const noexcept { return maxProgress_; }
    std::int32_t LastSeenProgress() const noexcept { return lastSeenProgress_; }
    bool IsEverFailed() const noexcept { return everFailed_; }
    bool ShowRewardOnce() const noexcept { return showRewardOnce_; }

    void Start();
    // Nothing once expired; otherwise the progress message with the stage's reward, then the count.
    void AddProgress(std::int32_t progress, const std::shared_ptr<const Funnel>& funnel);
    // Marks the rush as failed, then clears it.
    void ResetProgress(const std::shared_ptr<const Funnel>& funnel);
    void ClearProgress(const std::shared_ptr<const Funnel>& funnel);
    void SetProgressViewed();
    // The stage the screens last showed, 0-based.
    std::int32_t LastSeenStageIndex() const;
    // A checked saved record (see LevelRushFeature::CheckState); no message.
    void RestoreProgress(const LevelRushFeatureFeatureState& state);
    void UpdateCurrentStage(bool shouldNotify);
    void SetCurrentStage(std::int32_t stageIndex, bool shouldNotify);

private:
    // The stage index of a progress.
    std::int32_t StageIndexOf(std::int32_t progress) const;
    void MarkChanged();

    LevelRushFeature& feature_;
    std::int32_t maxProgress_ = 0;
    std::int32_t progress_ = 0;
    LevelRushTypes type_;
    std::vector<LevelRushStage> stages_;
    std::int32_t currentStage_ = 0;
    bool started_ = false;
    std::int32_t lastSeenProgress_ = 0;
    bool everFailed_ = false;
    bool showRewardOnce_;
};

class LevelRushFeature;

// The rush's cheats for the debug panels: they hold the feature and offer no action of their own.
class LevelRushCheats final : public Features::FeatureCheats<LevelRushFeature> {
public:
    using FeatureCheats::FeatureCheats;
};

class LevelRushFeature final : public Features::CampaignListFeature<LevelRushConfig, LevelRushFeatureFeatureState,
                                                                    LevelRushCampaign, LevelRushCampaignDto> {
public:
    static constexpr const char* FeatureTag = "LevelRush";
    static constexpr const char* BonusType = "LevelRushCampaignReward";
    static constexpr const char* LevelCompletedTrigger = "LevelRushLevelCompleted";
    static constexpr const char* StageUnlockTrigger = "LevelRushStageUnlock";
    static constexpr const char* IconClickedEvent = "icon_clicked";

    LevelRushFeature(std::shared_ptr<Features::IFeatureContext> context, const Features::FeatureOptions& options,
                     LevelRushFeaturesByType byType);

    // The running campaign: chosen, expired ones replaced, activated, started, and for TROPHY a tournament running.
    bool TryGetCampaign(std::shared_ptr<LevelRushCampaign>& campaign);
    void ChooseActiveCampaign();
    void SetActiveCampaign(const std::shared_ptr<LevelRushCampaign>& campaign);
    void TryStartCampaign();
    // Pays the current stage's reward of a won level.
    void RewardPlayer(const std::shared_ptr<const Funnel>& funnel);
    // Takes the current stage's extra-time price in coins; false when nothing was taken.
    bool TryBuyExtraTime(const std::shared_ptr<const Funnel>& funnel);
    // A level won in time: RewardPlayer, then AddProgress(1) on the current campaign, and the feature's state
    // written into the player's feature states, all in one change of the player record, so that a save holds the
    // reward with the streak that counts it or neither. Nothing without a running campaign.
    void PayWonLevel(const std::shared_ptr<const Funnel>& funnel);
    void SendIconClicked(const std::shared_ptr<const Funnel>& funnel);
    void UpdateState();
    // Made with the feature, naming it without owning it.
    LevelRushCheats& Cheats() noexcept { return *cheats_; }

    // The current campaign, running or not; null without one.
    const std::shared_ptr<LevelRushCampaign>& CurrentCampaign() const noexcept { return current_; }
    const LevelRushFeaturesByType& ByType() const noexcept { return byType_; }
    // The composition makes the feature before the device's connection is known to it.
    void SetReachability(std::shared_ptr<INetworkReachability> reachability) {
        byType_.Reachability = std::move(reachability);
    }
    using AbstractFeature::IsPaused;

    // Why a saved record cannot be taken as it is, with the record made fit to use; false when it cannot be used
    // at all (the campaign is not configured).
    bool CheckState(LevelRushFeatureFeatureState& state, std::shared_ptr<LevelRushCampaign>& campaign);

    // For the campaigns.
    void MarkChangedAndDirty() { SetChangedAndDirty(); }
    // The state into the player's feature states now, not at the feature's next frame.
    void StoreStateNow();

protected:
    std::shared_ptr<LevelRushCampaign> CreateCampaign(const LevelRushCampaignDto& record) override;
    Task<> FetchWithStateAsync(std::shared_ptr<LevelRushFeatureFeatureState> state, CancellationToken token) override;
    std::shared_ptr<LevelRushFeatureFeatureState> GetSerializableState() override;

private:
    bool IsTournamentRunning() const;
    bool IsPlayable() const;

    LevelRushFeaturesByType byType_;
    std::shared_ptr<LevelRushCampaign> current_;
    std::unique_ptr<LevelRushCheats> cheats_;
};

} // namespace Corvella::Tillora
