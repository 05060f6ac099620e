#pragma once

// A campaign of the challenge center: the challenges built from its definitions (a daily map and a general map,
// in definition order, by unique id), the daily list renewed each UTC day and the general list, their selection
// (a number shown at once, a number started per day, general challenges in turn and random ones by weight), the
// sweeps of expired and invalid challenges, skips, the rewards of challenges and of the daily bar, and its saved
// state. It is its challenges' owner: their hooks reach its feature through IChallengeCenterCampaignOwner.
//
// Rewards happen exactly once. In one call, with the player record's change notices held (the owner's
// HoldPlayerChanges): the reward is granted to the inventory; only when the inventory took it is the challenge marked
// collected, taken off its list and the state marked dirty (which writes it into the player's feature states); then
// the hold ends and the record announces one change, so any save holds the grant and the collected flag together or
// neither. Only after that is the reward told. An inventory that refuses leaves the challenge collectable. Main
// thread only.

#include "challenges/center/ChallengeCenterChallengeCollection.h"

#include "features/config/schema/ChallengeCenterSchema.h"
#include "features/framework/FeatureCampaign.h"
#include "features/framework/challenges/ChallengeCenterChallenge.h"
#include "framework/core/Random.h"

#include "player/skus/SkuBundle.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class ChallengeCenterCampaign;
class ChallengeCenterFactory;

// What a campaign needs of its feature.
class IChallengeCenterCampaignOwner {
public:
    using FunnelPtr = std::shared_ptr<const Corvella::Funnel>;
    using ChallengeRef = Features::ChallengeCenterChallenge&;
    virtual ~IChallengeCenterCampaignOwner() = default;

    virtual bool IsFeatureEnabled() const = 0;
    virtual bool IsFeaturePaused() const = 0;
    virtual FunnelPtr CreateFunnel(const std::string& source) const = 0;
    // The notices of the campaign's challenges and lists (messages and analytics).
    virtual void OnChallengeActivated(ChallengeCenterCampaign& campaign, ChallengeRef challenge,
                                      const FunnelPtr& funnel) = 0;
    virtual void OnChallengeProgressChanged(ChallengeCenterCampaign& campaign, ChallengeRef challenge,
                                            const FunnelPtr& funnel) = 0;
    virtual void OnChallengeCompleted(ChallengeCenterCampaign& campaign, ChallengeRef challenge,
                                      const FunnelPtr& funnel) = 0;
    virtual void OnChallengeSkipped(ChallengeCenterCampaign& campaign, ChallengeRef challenge,
                                    const FunnelPtr& funnel) = 0;
    virtual void OnDailyChallengesReset(ChallengeCenterCampaign& campaign) = 0;
    virtual void OnChallengeRewardCollected(ChallengeCenterCampaign& campaign, ChallengeRef challenge,
                                            const SkuBundle& reward, const FunnelPtr& funnel) = 0;
    // Adds a reward to the player's inventory with the challenge center's bonus type and the sender; false when the
    // inventory refused it.
    virtual bool GrantReward(const SkuBundle& reward, const std::string& sender, const FunnelPtr& funnel) = 0;
    // The feature's saved state changed (and, with `changed`, its listeners are told).
    virtual void MarkStateDirty(bool changed) = 0;
    // Whether the feature's campaign filter saw a campaign that is not a default one.
    virtual bool HasNonDefaultCampaigns() const = 0;
    // Holds the player record's change notices until the result is released, so that a reward's grant and its
    // collected mark reach the record's listeners (the save among them) as one change; none: nothing to hold.
    virtual std::shared_ptr<void> HoldPlayerChanges() { return nullptr; }
};

struct ChallengeCenterCampaignServices {
    std::shared_ptr<const ChallengeCenterFactory> Factory;
    // The one random source of the weighted draws (none: one of a fixed seed).
    std::shared_ptr<IRandom> Random;
    // The device's offset from UTC at an instant (empty: UTC).
    std::function<std::chrono::seconds(UtcTime)> LocalOffset;
    // The player's install time (empty: now).
    std::function<UtcTime()> InstallTime;
};

class ChallengeCenterCampaign final
    : public Features::FeatureCampaignOf<ChallengeCenterCampaignDto, ChallengeCenterCampaignState>,
      public Features::IFeatureChallengeContext,
      public Features::IChallengeCenterChallengeOwner {
public:
    using ChallengePtr = std::shared_ptr<Features::ChallengeCenterChallenge>;
    using List = std::vector<ChallengePtr>;
    using Collection = ChallengeCenterChallengeCollection;
    using FunnelPtr = std::shared_ptr<const Corvella::Funnel>;

    static constexpr const char* BonusType = "challenge_center";

    // A definition the factory cannot build is logged and left out.
    ChallengeCenterCampaign(Features::IFeatureCampaignContext& context, IChallengeCenterCampaignOwner& owner,
                            const ChallengeCenterCampaignDto& record, ChallengeCenterCampaignServices services);
    ~ChallengeCenterCampaign() override;

    bool IsDefault() const noexcept { return record_.dc; }
    std::int32_t MaxAvailableDailyChallengesPerDay() const noexcept { return record_.dcmpd; }
    std::int32_t AmountOfDailyChallengesForReward() const noexcept { return record_.ardchc; }
    const std::shared_ptr<SkuBundle>& AdditionalReward() const noexcept { return additionalReward_; }
    std::int32_t CompletedDailyChallengesCount() const noexcept { return completedDaily_; }
    std::int32_t ActivatedDailyChallengesCount() const noexcept { return activatedDaily_; }
    std::int32_t LastSeenAdditionalRewardProgress() const noexcept { return lastSeenBar_; }
    bool IsAdditionalRewardCollected() const noexcept { return barCollected_; }
    const std::optional<Collection>& DailyChallenges() const noexcept { return daily_; }
    const std::optional<Collection>& GeneralChallenges() const noexcept { return general_; }
    // Every challenge built, in definition order.
    const List& DailyMap() const noexcept { return dailyMap_; }
    const List& GeneralMap() const noexcept { return generalMap_; }

    // The lists brought up to date (completed first); none while a list does not exist.
    const std::optional<Collection>& RefreshDailyChallenges();
    const std::optional<Collection>& RefreshGeneralChallenges();
    void SkipChallenge(const ChallengePtr& challenge, FunnelPtr funnel);
    bool TryCollectAdditionalDailyChallengesReward(FunnelPtr funnel, std::shared_ptr<const SkuBundle>& reward);
    void SetAdditionalRewardProgressViewed();
    // Whether a skip of the challenge would bring a replacement.
    bool IsNextChallengeAvailable(const Features::ChallengeCenterChallenge* challenge);
    bool TryGetRewardToCollect(std::shared_ptr<SkuBundle>& reward) const;
    bool IsNeedToRefreshDailyChallenges() const;

    // The campaign's part of the framework.
    void OnActivate(UtcTime now) override;
    bool CanDeactivate(UtcTime now) override;
    void OnDeactivate(UtcTime now) override;
    void Serialize(ChallengeCenterCampaignState& state) const override;
    bool TryDeserialize(UtcTime now, const ChallengeCenterCampaignState& state) override;

    // Its challenges' owner.
    std::shared_ptr<Logging::ILogger> Logger() const override { return FeatureCampaign::Logger(); }
    std::shared_ptr<IMessenger> Messenger() const override { return FeatureCampaign::Messenger(); }
    std::shared_ptr<const Features::IUrlResolver> UrlResolver() const override {
        return FeatureCampaign::UrlResolver();
    }
    std::shared_ptr<const ITimeProvider> TimeProvider() const override { return Context().TimeProvider(); }
    bool IsEnabled() const override { return owner_->IsFeatureEnabled(); }
    bool IsPaused() const override { return owner_->IsFeaturePaused(); }
    bool IsEnabledAndNotPaused() const override { return owner_->IsFeatureEnabled() && !owner_->IsFeaturePaused(); }
    std::shared_ptr<const Corvella::Funnel> CreateFunnel(const std::string& source) const override {
        return owner_->CreateFunnel(source);
    }
    void ChallengeActivated(Features::ChallengeCenterChallenge& challenge, const FunnelPtr& funnel) override;
    void ChallengeCompleted(Features::ChallengeCenterChallenge& challenge, const FunnelPtr& funnel) override;
    void ChallengeProgressChanged(Features::ChallengeCenterChallenge& challenge, const FunnelPtr& funnel) override;
    // Grants a completed challenge's reward once (see above); false with no reward otherwise.
    bool TryCollectChallengeReward(Features::ChallengeCenterChallenge& challenge, const FunnelPtr& funnel,
                                   std::shared_ptr<const SkuBundle>& reward) override;
    void ChallengeStateChanged(Features::ChallengeCenterChallenge& challenge) override;
    std::int32_t DailyChallengesPerDay() const override { return record_.dcmpd; }

    // The unique weighted choice: up to `count` of the candidates that are available, weigh 1 or more and are not
    // in `list`, each drawn with a chance by its weight, in the order drawn.
    List GetUniqueWeightedRandomChallenges(const List& candidates, const std::optional<Collection>& list,
                                           std::int32_t count);

private:
    UtcTime Now() const { return TimeProvider()->Now(); }
    void ResetExpiredChallenges(std::optional<Collection>& list);
    void CheckValidChallenges(std::optional<Collection>& list);
    void SelectNextDailyChallenges(bool afterSkip);
    void SelectNextGeneralRandomChallenges(bool afterSkip);
    void SelectNextGeneralChallenges(bool afterSkip);
    void StartSelected(Features::ChallengeCenterChallenge& challenge, bool afterSkip);
    // A writable copy of a configured reward through the SKU catalog's filters (unfiltered when a filter fails).
    std::shared_ptr<SkuBundle> RewardOf(const SkuBundle& bundle) const;
    ChallengePtr Find(const List& map, const std::string& uniqueId) const;
    static bool Contains(const std::optional<Collection>& list, const Features::ChallengeCenterChallenge& challenge);
    static bool Remove(std::optional<Collection>& list, const Features::ChallengeCenterChallenge& challenge);
    static void SortCompletedFirst(Collection& list, bool generalRandomFirst);

    IChallengeCenterCampaignOwner* owner_;
    ChallengeCenterCampaignDto record_;
    ChallengeCenterCampaignServices services_;
    std::shared_ptr<SkuBundle> additionalReward_;
    List dailyMap_;
    List generalMap_;
    std::optional<Collection> daily_;
    std::optional<Collection> general_;
    std::int32_t activatedDaily_ = 0;
    std::int32_t lastGeneralIndex_ = -1;
    std::optional<UtcTime> lastDailyActivation_;
    std::int32_t completedDaily_ = 0;
    bool barCollected_ = false;
    std::int32_t lastSeenBar_ = 0;
};

} // namespace Corvella::Tillora
