#pragma once

// The rolling in-app challenge: a live-ops challenge told through in-app messages. A campaign runs in its date
// window for the players in all of its segments and holds sub-challenges played one after another: only the
// first unfinished one counts its kind of game event, up to its target. Progress values may name an in-app
// message shown when the count reaches them; a start message opens the campaign, and once its window has passed
// the reward message (every sub-challenge finished) or the time-up message closes it.
//
// The feature (tag "RollingInnapsChallenge", segment 586, required) keeps the configured campaigns and the running
// ones in the order they joined, and saves per running campaign its progress and its two flags (`rics`). A
// campaign without segments or without sub-challenges is logged and left out when the configuration is read. The
// saved state is outside input: a second entry of a campaign id is logged and dropped (the first is kept), and a
// saved progress outside 0..target is logged and clamped. A restored campaign is not tested against its dates or
// segments; it counts nothing once its window has passed. Dates are read from the device clock (the context's),
// in UTC. Main thread only; the placement listeners that feed it and run the messages are the caller's.

#include "promotions/rolling/RollingRecords.h"

#include "features/config/schema/PromotionsSchema.h"
#include "features/framework/product/AbstractFeature.h"
#include "framework/logging/ILogger.h"
#include "promotions/features/IRollingInappsChallengeFeature.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Rolling {

class RollingInappsSubChallengeData {
public:
    // A null progress item is logged (with the feature's tag) and leaves no item.
    RollingInappsSubChallengeData(const RollingInappsSubChallengeDto& record, Logging::ILogger& logger,
                                  const std::string& tag);

    RollingInappItemType Type() const noexcept { return type_; }
    std::int32_t Target() const noexcept { return target_; }
    std::int32_t Progress() const noexcept { return progress_; }
    // Clamped to 0..target (a target of 0 or less: 0); false when it had to be.
    bool SetProgressFromSave(std::int32_t progress) noexcept;
    // The target is reached (a target of 0 or less from the start).
    bool IsCompleted() const noexcept { return progress_ >= target_; }
    // One more, never above the target.
    void UpdateProgress() noexcept;
    // The message of the first progress item at the current progress; false with -1 when none.
    bool TryGetProgressInAppId(std::int32_t& inAppId) const;
    void Reset() noexcept { progress_ = 0; }

private:
    RollingInappItemType type_;
    std::int32_t target_;
    std::vector<RollingInappsProgressItem> items_;
    std::int32_t progress_ = 0;
};

class RollingInappsChallengeCampaignData final : public IRollingInappsChallengeCampaign {
public:
    // A null sub-challenge is logged (with the feature's tag) and keeps its place as an empty one (nothing to count,
    // finished from the start), so the saved progress values stay at their sub-challenges.
    RollingInappsChallengeCampaignData(const RollingInappsChallengeDto& record, Logging::ILogger& logger,
                                       const std::string& tag);

    std::int32_t Id() const noexcept override { return id_; }
    const std::vector<std::int32_t>& Segments() const noexcept { return segments_; }
    // Unix seconds; 0 or less: no limit.
    std::int64_t StartDate() const noexcept { return startDate_; }
    std::int64_t EndDate() const noexcept { return endDate_; }
    std::int32_t StartInappId() const noexcept { return startInappId_; }
    std::int32_t TimeUpInappId() const noexcept { return timeUpInappId_; }
    std::int32_t RewardInappId() const noexcept { return rewardInappId_; }
    const std::vector<RollingInappsSubChallengeData>& SubChallenges() const noexcept { return subChallenges_; }
    // The sub-challenge that counts now; null before the first selection.
    const RollingInappsSubChallengeData* CurrentSubChallenge() const;
    bool IsCampaignStarted() const noexcept { return started_; }
    bool IsRewardShowed() const noexcept { return rewardShowed_; }
    void SetCampaignStarted() noexcept { started_ = true; }
    void SetRewardShowed() noexcept { rewardShowed_ = true; }

    // Start <= now < end, `now` in Unix seconds.
    bool IsActive(std::int64_t now) const noexcept;
    bool IsCompleted() const noexcept override;
    // An unfinished current sub-challenge stays; otherwise the first unfinished one becomes current.
    void SelectCurrentSubChallenge() noexcept;
    // Counts one for the current sub-challenge; the message of its new progress, or -1.
    bool TryGetProgressInapp(std::int32_t& inAppId);
    // The flags and the progress of each sub-challenge (missing entries: 0; extra entries ignored). The number of
    // progress values that had to be clamped.
    std::int32_t SetupSaveState(bool started, bool rewardShowed, const std::vector<std::int32_t>& progress);
    // Joined afresh: no progress, no flag.
    void Reset() noexcept;

private:
    std::int32_t id_;
    std::vector<std::int32_t> segments_;
    std::int64_t startDate_;
    std::int64_t endDate_;
    std::vector<RollingInappsSubChallengeData> subChallenges_;
    std::int32_t startInappId_;
    std::int32_t timeUpInappId_;
    std::int32_t rewardInappId_;
    std::optional<std::size_t> current_;
    bool started_ = false;
    bool rewardShowed_ = false;
};

class RollingInappsChallengeFeature final
    : public AbstractFeatureOf<RollingInappsChallengeConfig, RollingInappsChallengeFeatureState>,
      public IRollingInappsChallengeFeature {
public:
    static constexpr const char* FeatureTag = "RollingInnapsChallenge";
    static constexpr std::int32_t FeatureSegment = 586;

    explicit RollingInappsChallengeFeature(std::shared_ptr<FeatureContext> context);

    using CampaignPtr = std::shared_ptr<RollingInappsChallengeCampaignData>;
    const std::vector<CampaignPtr>& Campaigns() const noexcept { return campaigns_; }
    // The running campaigns, in the order they joined.
    const std::vector<CampaignPtr>& ValidCampaigns() const noexcept { return validCampaigns_; }

    bool IsInitializedAndEnabled() const override { return AbstractFeatureOf::IsInitializedAndEnabled(); }
    std::vector<std::shared_ptr<IRollingInappsChallengeCampaign>> GetValidCampaigns() const override;
    // One event of `type`: counted by each running, active, unfinished campaign whose current sub-challenge counts
    // that type; the messages their new progress names, in running order. False (no list) without running
    // campaigns.
    bool TryGetProgressInapps(RollingInappItemType type, std::vector<std::int32_t>& inAppIds) override;
    // Lets every configured campaign join that the player's segments, its dates and the running list allow.
    void SelectNewCampaigns() override;
    bool IsCampaignActive(const IRollingInappsChallengeCampaign& campaign) const override;

    // A campaign that is not one of this feature's counts as none.
    std::int32_t GetStartInappId(const IRollingInappsChallengeCampaign* campaign) const override;
    std::int32_t GetEndInappId(const IRollingInappsChallengeCampaign* campaign) const override;
    std::int32_t GetRewardInappId(const IRollingInappsChallengeCampaign* campaign) const override;
    bool IsCampaignStarted(const IRollingInappsChallengeCampaign* campaign) const override;
    bool IsRewardShowed(const IRollingInappsChallengeCampaign* campaign) const override;
    // Set the flag and save the state at once.
    void SetCampaignStarted(IRollingInappsChallengeCampaign* campaign) override;
    void SetCampaignRewardShowed(IRollingInappsChallengeCampaign* campaign) override;

    std::vector<CampaignPtr> GetCampaignsBySegment(std::int32_t segment) const;
    bool TryAddCampaignToActive(const CampaignPtr& campaign);
    static bool TryGetCampaignSave(const RollingInappsChallengeFeatureState* state,
                                   const RollingInappsChallengeCampaignData* campaign,
                                   RollingInappsChallengeStateDto& campaignState);

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<RollingInappsChallengeConfig> config,
                                     CancellationToken token) override;
    Task<> FetchWithStateAsync(std::shared_ptr<RollingInappsChallengeFeatureState> state,
                               CancellationToken token) override;
    const RollingInappsChallengeFeatureState* GetFeatureState(RollingInappsChallengeFeatureState& state) override;

private:
    void SetCampaignFromSaveState(const RollingInappsChallengeFeatureState& state);
    std::int64_t NowSeconds() const;

    std::vector<CampaignPtr> campaigns_;
    std::vector<CampaignPtr> validCampaigns_;
};

} // namespace Corvella::Tillora::Rolling
