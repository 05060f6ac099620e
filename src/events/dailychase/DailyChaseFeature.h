#pragma once

// The daily chase: a word level offered once per campaign of the "daily_chase" data set (one campaign at a time,
// chosen by the framework by window, duration, cooldown and segments). The campaign names its level file, which
// the feature's DailyChaseLevelLoader downloads at the campaign's activation; every campaign activated before the
// first chase reward was collected plays the tutorial level instead. Bees collected on the board count towards the
// campaign's milestones; completing the level pays every milestone reached and the campaign's reward, once.
//
// Saved under the feature's key (DailyChaseState.h): {v: 1, c: {cid, tsa, isc}, itc}; a state of the first form
// (no v) is converted once: its campaign cid, activated now, completed when cid equals its lccid.
//
// The reward is paid exactly once: the inventory's grant and the feature state written into the player's feature
// states (isc and itc set) happen inside one change of the player record, so that one save holds both or neither;
// a kill after that save finds the campaign completed and pays nothing again. Main thread only.

#include "events/dailychase/DailyChaseCampaign.h"
#include "events/dailychase/DailyChaseLevelLoader.h"
#include "events/dailychase/DailyChaseOptions.h"
#include "events/dailychase/DailyChaseState.h"
#include "events/dailychase/IDailyChaseFeature.h"
#include "events/dailychase/IDailyChaseRewards.h"
#include "features/config/schema/InLevelConfigs.h"
#include "features/framework/CampaignFeature.h"

#include "backend/http/HttpClientFactory.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class DailyChaseFeature final
    : public Features::SingleCampaignFeature<DailyChaseConfig, DailyChaseFeatureState, DailyChaseCampaign,
                                             DailyChaseCampaignDto, DailyChaseCampaignState>,
      public IDailyChaseFeature,
      public IDailyChaseRewards {
public:
    static constexpr const char* FeatureTag = "DailyChase";
    static constexpr const char* DataSet = "daily_chase";
    static constexpr std::int32_t StateFormatVersion = 1;
    static constexpr const char* DefaultTutorialLevelName = "1";

    // Without an HTTP factory the level files are never downloaded (the built-in ones answer).
    DailyChaseFeature(std::shared_ptr<Features::IFeatureContext> context,
                      std::shared_ptr<Http::IHttpClientFactory> httpClientFactory, DailyChaseOptions options);

    const std::shared_ptr<DailyChaseLevelLoader>& LevelLoader() const noexcept { return loader_; }
    const std::string& TutorialLevelName() const noexcept { return tutorialLevelName_; }
    bool IsTutorialLevelCompleted() const override { return tutorialCompleted_; }
    void SetTutorialLevelCompleted();

    // The active campaign while initialized and enabled (choosing one when none is active).
    bool TryGetCampaign(std::shared_ptr<IDailyChaseCampaign>& campaign) const override;
    std::shared_ptr<DailyChaseCampaign> Campaign() const;

    // A completed campaign pays nothing (false, empty bundle). Else the full reward of every milestone reached
    // (their extra-coins flags cleared) and the campaign's reward go into the inventory (bonus type and sender
    // the feature's tag) in one change of the player record with the saved state marking the campaign completed
    // and the tutorial level done. False, nothing changed, when the inventory refused the grant.
    bool TryCollectReward(IDailyChaseCampaign& campaign, SkuBundle& reward) override;

    // The state as it is saved now (none while no campaign is active).
    std::optional<DailyChaseFeatureState> CurrentState() const;

protected:
    std::shared_ptr<DailyChaseCampaign> CreateCampaign(const DailyChaseCampaignDto& record) override;
    std::shared_ptr<DailyChaseFeatureState> DeserializeState(const std::string& text) override;
    std::string SerializeState(const DailyChaseFeatureState& state) override { return WriteDailyChaseState(state); }
    Task<> FetchWithStateAsync(std::shared_ptr<DailyChaseFeatureState> state, CancellationToken token) override;
    std::shared_ptr<DailyChaseFeatureState> GetSerializableState() override;
    std::optional<DailyChaseCampaignState> TryDeserializeCampaign(const DailyChaseFeatureState& state) override;
    void OnCampaignStarted(DailyChaseCampaign& campaign) override;
    void OnInitialized() override;

private:
    static const DailyChaseOptions& WithDefaults(DailyChaseOptions& options);
    // An active campaign that has ended makes way for the next choice (the same campaign again, afresh, once its
    // cooldown allows).
    void ReplaceEndedCampaign();
    void WriteStateNow();

    DailyChaseOptions options_;
    std::string tutorialLevelName_;
    std::shared_ptr<DailyChaseLevelLoader> loader_;
    bool tutorialCompleted_ = false;
};

} // namespace Corvella::Tillora
