#pragma once

// The saga: a second track of word levels with a level bank of its own, played from its map (framework feature,
// tag "Saga", data set "saga", one active campaign chosen afresh at every start, a periodic step every 10 s).
// It keeps the last saga level passed (`Level`), the running trial's bookkeeping and two tutorial flags, keeps the
// next saga level downloaded, and pays the one-off rewards of the "lr" entries (SagaLevelRewardCampaign).
//
// Exactly once: a saga level won for the first time (CompleteLevel) stores the new level, the trial's bookkeeping
// and the level's reward in one change of the player record: the inventory's grant first, then the feature state
// written into the player's feature states, before any save can run. A save holds all of it or none; after it the
// level is not above `Level` any more, so a replay or a restart pays nothing again. A refused grant leaves the
// level stored and the reward unpaid (logged). A feature that is off stores nothing (it has not read the saved
// state, which it would overwrite). Main thread only.

#include "events/saga/ISagaAnalytics.h"
#include "events/saga/ISagaFeature.h"
#include "events/saga/ISagaLevelProgress.h"
#include "events/saga/SagaCampaign.h"
#include "events/saga/SagaLevelRewardCampaign.h"
#include "events/saga/SagaState.h"
#include "features/config/schema/StoreConfigs.h"
#include "features/framework/CampaignFeature.h"
#include "features/framework/IFeatureRewardModifier.h"
#include "features/framework/product/FlowMessages.h"

#include "framework/app/IMessenger.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class SagaFeature final
    : public Features::SingleCampaignFeature<SagaConfig, SagaState, SagaCampaign, SagaCampaignDto, SagaCampaignState>,
      public ISagaFeature,
      public ISagaLevelProgress,
      public IRecipient<LanguageChangedMessage> {
public:
    static constexpr const char* FeatureTag = "Saga";
    static constexpr const char* BonusType = "saga_level_reward";
    static constexpr const char* BackgroundKey = "saga_bg";
    static constexpr std::int32_t UpdateInterval = 10000;

    // Options without a tag take "Saga"; without a content key, "Saga". A null bank keeps no level downloaded.
    SagaFeature(std::shared_ptr<Features::IFeatureContext> context, std::shared_ptr<ISagaAnalytics> analytics,
                std::shared_ptr<LevelBank::ILevelBank> levelBank, Features::FeatureOptions options);
    ~SagaFeature() override;

    const std::shared_ptr<LevelBank::ILevelBank>& LevelsLoader() const noexcept { return levelBank_; }
    std::int32_t PlayerLevel() const;

    std::int32_t Level() const noexcept { return level_; }
    // A negative level counts as 0; the current one changes nothing. Else the level is stored, the next one
    // refreshed and, under a trial campaign, the trial started (no trial running) or ended (its last level passed).
    void SetLevel(std::int32_t level);
    std::int32_t SelectedLevel() const noexcept { return selectedLevel_; }
    void SetSelectedLevel(std::int32_t level) noexcept { selectedLevel_ = level; }
    bool PlaySagaLevelTutorialCompleted() const noexcept { return tutorialCompleted_; }
    void SetPlaySagaLevelTutorialCompleted(bool completed);
    std::int32_t TrialStartLevel() const noexcept { return trialStartLevel_; }
    UtcTime LastTrialEndTime() const noexcept { return lastTrialEndTime_; }
    std::int32_t CompletedTrialsCount() const noexcept { return completedTrials_; }
    std::int32_t LastSentTrialNumber() const noexcept { return lastSentTrial_; }

    const std::shared_ptr<Features::IFeatureRewardModifier>& RewardModifier() const noexcept { return modifier_; }
    void SetRewardModifier(std::shared_ptr<Features::IFeatureRewardModifier> modifier) {
        modifier_ = std::move(modifier);
    }
    const std::shared_ptr<ISagaAnalytics>& AnalyticsAdapter() const noexcept { return analytics_; }
    Features::FeatureCampaignCollection<SagaLevelRewardCampaign>& LevelRewards() noexcept { return rewards_; }

    // The active campaign while initialized and enabled (choosing one when none is active).
    std::shared_ptr<SagaCampaign> Campaign();
    // The saga background: the data entry "saga_bg" resolved; false without one.
    bool TryGetLevelBackground(std::string& url) const;
    // The reward campaign of the level the collection ranks first among those in window matching the player.
    bool TryGetLevelRewardCampaign(std::int32_t level, std::shared_ptr<SagaLevelRewardCampaign>& campaign) const;

    // The level reward campaigns are always enabled; the saga campaigns while active.
    bool IsCampaignEnabled(const Features::FeatureCampaign& campaign) const override;

    // The periodic step (every 10 s): the active trial announced ready once it has become accessible.
    void Step();

    // --- ISagaFeature
    std::shared_ptr<LevelBank::ILevelBank> LevelBank() const override { return levelBank_; }
    std::int32_t CurrentLevel() const override { return level_; }

    // --- ISagaLevelProgress
    std::int32_t StoredLevel() const override { return level_; }
    bool CompleteLevel(std::int32_t level, const std::shared_ptr<const Funnel>& funnel, SkuBundle& reward) override;
    bool LetterWheelTutorialCompleted() const override { return letterWheelTutorialCompleted_; }
    void SetLetterWheelTutorialCompleted(bool completed) override;

    void Receive(LanguageChangedMessage& message) override;

    // For the reward campaigns and the campaigns.
    void OnLevelRewardCollected(SagaLevelRewardCampaign& campaign, const SkuBundle& reward,
                                const std::shared_ptr<const Funnel>& funnel);
    void OnSagaTrialReady(SagaCampaign& campaign);
    void OnSagaTrialCountdownStarted(SagaCampaign& campaign);
    std::shared_ptr<const Funnel> MakeFunnel(const std::string& trigger) const { return CreateFunnel(Tag(), trigger); }
    using AbstractFeature::Guard;

    // The state as it is saved now.
    SagaState CurrentState() const;

protected:
    void OnEnable() override;
    void OnUpdate() override { Step(); }
    Task<> InitializeWithConfigAsync(std::shared_ptr<SagaConfig> config, CancellationToken token) override;
    std::shared_ptr<SagaState> DeserializeState(const std::string& text) override;
    std::string SerializeState(const SagaState& state) override { return WriteSagaState(state); }
    Task<> FetchWithStateAsync(std::shared_ptr<SagaState> state, CancellationToken token) override;
    std::shared_ptr<SagaState> GetSerializableState() override;
    void OnCampaignStarted(SagaCampaign& campaign) override;
    std::shared_ptr<SagaCampaign> CreateCampaign(const SagaCampaignDto& record) override;

private:
    static const Features::FeatureOptions& WithDefaults(Features::FeatureOptions& options);
    void RefreshNextLevel();
    void WriteStateNow();

    std::shared_ptr<ISagaAnalytics> analytics_;
    std::shared_ptr<LevelBank::ILevelBank> levelBank_;
    std::shared_ptr<Features::IFeatureRewardModifier> modifier_;
    Features::FeatureCampaignCollection<SagaLevelRewardCampaign> rewards_;
    std::int32_t level_ = 0;
    std::int32_t selectedLevel_ = 1;
    bool tutorialCompleted_ = false;
    bool letterWheelTutorialCompleted_ = false;
    std::int32_t trialStartLevel_ = 0;
    UtcTime lastTrialEndTime_{};
    std::int32_t completedTrials_ = 0;
    std::int32_t lastSentTrial_ = -1;
    bool languageRegistered_ = false;
    // The state just read had values out of range (DeserializeState), so the fetch saves it again.
    bool repairedState_ = false;
    CancellationTokenSource refresh_;
};

} // namespace Corvella::Tillora
