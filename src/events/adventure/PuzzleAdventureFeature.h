#pragma once

// The puzzle adventure (tag "PuzzleAdventure", segment 615, data set "puzzleAdventure"): its campaigns, their
// pieces and prices, the current campaign with its uncovered pieces, the completed campaigns, and the analytics
// of the adventure. The placement listener, the lobby button and the task-list entry make a campaign current
// (PuzzleAdventureActivation); the popup opens pieces through OpenPiece.
//
// Exactly once: opening a piece takes its shovels, marks it uncovered, grants its reward and, with the last
// piece, completes the campaign and grants the campaign reward, all inside one change of the player record, so
// that the one save that change brings holds all of it or none of it. A completed campaign never becomes current
// again, so its reward cannot be paid a second time; the popup only presents what OpenPiece granted.
//
// Bad input: a configuration that does not read leaves the feature without campaigns (logged); a saved state
// that does not read is logged by the base and the feature starts afresh. A campaign whose `tem` differs from its
// piece count is logged and its state is sized by the pieces; one that no picture can show (see
// PuzzleAdventureCampaign::IsPlayable) is logged and never made current. Main thread only.

#include "events/IBrillianceProgress.h"
#include "events/adventure/PuzzleAdventureCampaign.h"
#include "events/adventure/PuzzleAdventureStates.h"

#include "features/config/schema/InLevelConfigs.h"
#include "features/framework/product/AbstractFeature.h"

#include "framework/common/Funnel.h"
#include "framework/common/IntProgress.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

namespace Corvella::Tillora {

// What opening one piece did.
struct PuzzleAdventureOpening {
    enum class Result : std::int32_t { Opened = 0, NotEnoughShovels = 1, Refused = 2 };
    Result Outcome = Result::Refused;
    std::int32_t ShovelsTaken = 0;
    // Granted with the piece; empty when it has none.
    std::shared_ptr<const SkuBundle> PieceReward;
    // The piece completed the campaign; its reward was granted in the same change.
    bool CampaignFinished = false;
    std::shared_ptr<const SkuBundle> CampaignReward;
};

class PuzzleAdventureFeature final : public AbstractFeatureOf<PuzzleAdventureConfig, PuzzleAdventureFeatureState>,
                                     public IPuzzleAdventure {
public:
    static constexpr const char* FeatureTag = "PuzzleAdventure";
    static constexpr std::int32_t FeatureSegment = 615;
    static constexpr const char* CampaignBonusType = "PuzzleAdventure";
    static constexpr const char* PieceBonusType = "PuzzleAdventurePiece";
    static constexpr const char* PopupSender = "PuzzleAdventurePopup";

    using CampaignPtr = std::shared_ptr<PuzzleAdventureCampaign>;

    explicit PuzzleAdventureFeature(std::shared_ptr<FeatureContext> context);

    // The campaigns by id.
    const std::map<std::int32_t, CampaignPtr>& Campaigns() const noexcept { return campaigns_; }
    // Active for the player at the last fetch, in id order; may hold campaigns completed since.
    const std::vector<CampaignPtr>& FilteredCampaigns() const noexcept { return filtered_; }
    const CampaignPtr& CurrentCampaign() const noexcept { return current_; }
    std::int32_t RevealedPiecesCount() const noexcept { return revealedCount_; }
    std::vector<std::int32_t> CompletedCampaignsIds() const { return {completed_.begin(), completed_.end()}; }
    bool IsCampainCompleted(std::int32_t id) const { return completed_.contains(id); }
    bool TryGetPuzzleAdventureCampaign(std::int32_t id, CampaignPtr& campaign) const;

    // Makes the campaign current (logged, "location_started", saved); nothing when it is current already, and
    // nothing (logged) for a completed or unplayable campaign.
    void SetCampaignAsActive(const CampaignPtr& campaign);
    // Uncovers a piece of the current campaign without spending (see OpenPiece); false when nothing was uncovered.
    bool RevealPiece(std::int32_t pieceId, const std::shared_ptr<const Funnel>& funnel);
    // The popup's opening of an unopened piece of the current campaign: its price in shovels (none when earned by
    // videos) taken, the piece uncovered with its reward and, when it is the last, the campaign completed with
    // its reward: one change of the player record. "bonus_task_ended" for a piece bought with shovels.
    PuzzleAdventureOpening OpenPiece(std::int32_t pieceId, bool videoRewarded,
                                     const std::shared_ptr<const Funnel>& funnel);
    // One watched video for a piece of the current campaign (saved); true once its target is reached.
    bool UpdateRvWatched(std::int32_t pieceId, IntProgress& progress);
    // Adds a non-empty bundle to the inventory with the feature as sender.
    void OpenReward(const SkuBundle* bundle, std::string_view bonusType, const std::shared_ptr<const Funnel>& funnel);

    std::shared_ptr<const Funnel> SendIconClicked(bool isInfoButton);
    void SendCampaignStarted(const std::shared_ptr<const Funnel>& funnel, std::int32_t campaignId);
    void SendCampaignFinished(const std::shared_ptr<const Funnel>& funnel, std::int32_t campaignId);
    void SendTaskFinished(const std::shared_ptr<const Funnel>& funnel, bool isContainsReward, std::int32_t taskId,
                          std::int32_t shovelsCost);
    void SendRvProgressChanged(const std::shared_ptr<const Funnel>& funnel, bool isContainsReward, std::int32_t taskId,
                               const IntProgress& progress);
    // The task entry's video funnels, of the feature's type: a video's start (source "PuzzlePiece", trigger
    // "watch_button") and a watched video (source the current game mode, trigger "RewardedAdsCompleted").
    std::shared_ptr<const Funnel> TaskVideoFunnel(bool watched) const;

    static bool IsCampaignSaveValid(const PuzzleAdventureFeatureState* state, const PuzzleAdventureCampaign* campaign);

    // A current campaign still running while the feature is on: the end of a level may offer its next piece.
    bool IsAbleToShowPuzzleTasks() override;

    // The player's shovels (a feature is always made over a player record: its context requires one).
    std::int64_t ShovelBalance() const;

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<PuzzleAdventureConfig> config, CancellationToken token) override;
    Task<> FetchWithStateAsync(std::shared_ptr<PuzzleAdventureFeatureState> state, CancellationToken token) override;
    const PuzzleAdventureFeatureState* GetFeatureState(PuzzleAdventureFeatureState& record) override;

private:
    void SetCampaignFromSaveState(const PuzzleAdventureFeatureState& state);
    // Marks the piece, grants its reward, counts it and completes the campaign after the last one; false for a
    // piece that is missing or already uncovered (logged, nothing counted).
    bool RevealInCurrent(std::int32_t pieceId, const std::shared_ptr<const Funnel>& funnel,
                         PuzzleAdventureOpening& opening);
    std::string Location(std::int32_t campaignId) const;

    std::map<std::int32_t, CampaignPtr> campaigns_;
    std::vector<CampaignPtr> filtered_;
    std::set<std::int32_t> completed_;
    CampaignPtr current_;
    std::int32_t revealedCount_ = 0;
};

} // namespace Corvella::Tillora
