#pragma once

// The puzzle collection (tag "PuzzleAdventureCollection", segment 626, data set "puzzleAdventureCollection"):
// walls of finished adventure pictures. Each wall the player's segments hold is reported started once in the
// player's life; a wall whose pictures are all finished pays its reward once.
//
// Exactly once: TryCompleteWall grants the wall's reward and marks the wall completed in one change of the player
// record, so that one save holds both or neither, and a completed wall refuses a second payment. A state or
// configuration that does not read is logged and the feature starts afresh or without walls. Main thread only.

#include "events/adventure/PuzzleAdventureFeature.h"
#include "events/adventure/PuzzleAdventureStates.h"

#include "features/config/schema/InLevelConfigs.h"
#include "features/framework/product/AbstractFeature.h"
#include "features/segments/LogicGate.h"

#include "platform/engine/Color.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class PuzzleAdventureCollectionCampaign {
public:
    explicit PuzzleAdventureCollectionCampaign(const PuzzleAdventureCollectionCampaignDto& record);

    std::int32_t Id() const noexcept { return id_; }
    std::span<const std::int32_t> Segments() const noexcept { return segments_; }
    ::Corvella::Segments::LogicGate SegmentsGate() const noexcept { return gate_; }
    bool IsInWindow(UtcTime now) const noexcept { return now >= start_ && now < end_; }
    // Read-only; never null.
    const std::shared_ptr<const SkuBundle>& Reward() const noexcept { return reward_; }
    // `sbc` as an HTML colour; opaque green when it does not parse.
    Engine::Color BackgroundColor() const noexcept { return background_; }
    bool IsButtonEnabledInLobby() const noexcept { return lobbyButton_; }
    bool IsbuttonEnabledInMainScreen() const noexcept { return mainScreenButton_; }
    const std::vector<std::int32_t>& CollectionCampaignIds() const noexcept { return campaignIds_; }
    const std::string& WallName() const noexcept { return wallName_; }

private:
    std::int32_t id_;
    std::vector<std::int32_t> segments_;
    ::Corvella::Segments::LogicGate gate_;
    UtcTime start_;
    UtcTime end_;
    std::shared_ptr<const SkuBundle> reward_;
    Engine::Color background_;
    bool lobbyButton_;
    bool mainScreenButton_;
    std::vector<std::int32_t> campaignIds_;
    std::string wallName_;
};

class PuzzleAdventureCollectionFeature final
    : public AbstractFeatureOf<PuzzleAdventureCollectionConfig, PuzzleAdventureCollectionFeatureState> {
public:
    static constexpr const char* FeatureTag = "PuzzleAdventureCollection";
    static constexpr std::int32_t FeatureSegment = 626;
    static constexpr const char* WallBonusType = "PuzzleAdventureCollection";

    using CampaignPtr = std::shared_ptr<const PuzzleAdventureCollectionCampaign>;

    PuzzleAdventureCollectionFeature(std::shared_ptr<FeatureContext> context,
                                     std::shared_ptr<PuzzleAdventureFeature> adventure);

    const std::shared_ptr<PuzzleAdventureFeature>& Adventure() const noexcept { return adventure_; }
    // The walls the player's segments held at the last fetch, in id order.
    const std::vector<CampaignPtr>& CurrentCampaigns() const noexcept { return current_; }
    bool TryGetCampaigns(std::vector<CampaignPtr>& campaigns) const;
    bool TryGetCampaignById(std::int32_t id, CampaignPtr& campaign) const;
    bool IsCampainCompleted(std::int32_t id) const { return completed_.contains(id); }
    // Marks a wall completed ("puzzle_collection_ended" for a current wall) and saves.
    void SetCampaignCompleted(std::int32_t id);
    void OpenReward(const SkuBundle& bundle, std::string_view bonusType, const std::shared_ptr<const Funnel>& funnel);
    // Every adventure campaign of the wall is configured and completed.
    bool IsWallFinished(const PuzzleAdventureCollectionCampaign& campaign) const;
    // The first time a finished wall is drawn complete: its reward and its completion in one change; false when
    // the wall is unknown, unfinished or completed already.
    bool TryCompleteWall(std::int32_t id, const std::shared_ptr<const Funnel>& funnel);
    // The current prices of every piece of the wall's configured adventure campaigns; 0 while the adventure is off.
    std::int32_t GetTotalAmountOfShowelsToComplete(const PuzzleAdventureCollectionCampaign& campaign) const;

    std::shared_ptr<const Funnel> SendIconClicked(bool isMainPopup);
    void SendCampaignStarted(const std::shared_ptr<const Funnel>& funnel, const PuzzleAdventureCollectionCampaign& c);
    void SendCampaignFinished(const std::shared_ptr<const Funnel>& funnel, const PuzzleAdventureCollectionCampaign& c);

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<PuzzleAdventureCollectionConfig> config,
                                     CancellationToken token) override;
    Task<> FetchWithStateAsync(std::shared_ptr<PuzzleAdventureCollectionFeatureState> state,
                               CancellationToken token) override;
    const PuzzleAdventureCollectionFeatureState* GetFeatureState(PuzzleAdventureCollectionFeatureState& r) override;

private:
    void SendWallEvent(const char* name, const std::shared_ptr<const Funnel>& funnel,
                       const PuzzleAdventureCollectionCampaign& campaign);

    std::shared_ptr<PuzzleAdventureFeature> adventure_;
    std::map<std::int32_t, CampaignPtr> campaigns_;
    std::vector<CampaignPtr> current_;
    std::set<std::int32_t> started_;
    std::set<std::int32_t> completed_;
};

} // namespace Corvella::Tillora
