#pragma once

// The brilliance points: a currency (SKU Brilliance) earned for every word found in a level, with a bonus for
// words found in a row, for every finished farm task and every farm choice. The points of a level are held in
// the campaign's transaction tagged "level" and paid only when the level is won (a VIP subscriber's multiplier
// applies then); a lost or quit level drops them. Task and choice points, and words found outside a level, are
// paid at once. A fresh player gets as many points as their level once ({"ba": true} in the feature state).
//
// The campaign's point values come from the "brilliance_points" data set; a value of 0 or below keeps its
// default. Its level counters and open transactions never outlive the session. Main thread only.

#include "features/config/schema/InLevelConfigs.h"
#include "features/framework/CampaignFeature.h"
#include "features/framework/FeatureTransactionManager.h"
#include "features/framework/IFeatureRewardModifier.h"

#include "player/skus/SkuBundle.h"

#include "framework/common/Funnel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

struct BrilliancePointsState {
    // The one-time grant of the player's level was made.
    bool ba = false;
};
CORVELLA_JSON_FIELDS(BrilliancePointsState, ba)

// Adds nothing to the framework's campaign state (and is never restored).
struct BrilliancePointsCampaignState : Features::FeatureCampaignState {};

class BrilliancePointsFeature;

class BrilliancePointsCampaign final
    : public Features::FeatureCampaignOf<BrilliancePointsCampaignDto, BrilliancePointsCampaignState>,
      public Features::IFeatureTransactionCallbacks {
public:
    static constexpr const char* LevelTag = "level";
    static constexpr std::int32_t DefaultPointsPerWord = 1;
    static constexpr std::int32_t DefaultStreakBonus = 1;
    static constexpr std::int32_t DefaultPointsPerTask = 1;
    static constexpr std::int32_t DefaultPointsPerChoice = 1;
    static constexpr std::int32_t DefaultPointsPerExpensiveChoice = 2;

    BrilliancePointsCampaign(BrilliancePointsFeature& feature, const BrilliancePointsCampaignDto& record);
    ~BrilliancePointsCampaign() override;

    // Clears the level's counters and opens (or takes up again) the "level" transaction.
    void BeginLevel(std::shared_ptr<const Funnel> funnel);
    // Commits the level's points when won, else drops them; clears the counters either way.
    void EndLevel(bool win, const std::shared_ptr<const Funnel>& funnel);
    // streakIndex: the words found in a row less one. Into the level's transaction while one is open, else
    // paid at once; answers the points.
    std::int32_t AddPointsForWord(std::int32_t streakIndex, const std::shared_ptr<const Funnel>& funnel);
    std::int32_t AddPointsForTask(const std::shared_ptr<const Funnel>& funnel);
    std::int32_t AddPointsForChoice(bool expensive, const std::shared_ptr<const Funnel>& funnel);

    // The paid balance and every open transaction's items.
    std::int64_t Balance() const;
    // The items of the open "level" transaction; 0 without one.
    std::int32_t LevelBalance() const;
    // Made on first use.
    Features::FeatureTransactionManager& Transactions();

    std::int32_t PointsPerWord() const noexcept { return pointsPerWord_; }
    std::int32_t StreakBonus() const noexcept { return streakBonus_; }
    std::int32_t PointsPerTask() const noexcept { return pointsPerTask_; }
    std::int32_t PointsPerChoice() const noexcept { return pointsPerChoice_; }
    std::int32_t PointsPerExpensiveChoice() const noexcept { return pointsPerExpensiveChoice_; }
    std::int32_t LevelBasePoints() const noexcept { return levelBasePoints_; }
    std::int32_t LevelExtraPoints() const noexcept { return levelExtraPoints_; }
    std::int32_t WordsFound() const noexcept { return wordsFound_; }
    std::int32_t HighestStreak() const noexcept { return highestStreak_; }

    // An activation while a level runs keeps its transaction (the level's points are paid at its end); the
    // open transactions are dropped at the next level's start instead.
    void OnActivate(UtcTime now) override;
    void OnDeactivate(UtcTime now) override;
    void OnReset() override;
    // The campaign state is never restored.
    bool TryDeserialize(UtcTime now, const BrilliancePointsCampaignState& state) override;

    void OnTransactionStart(const std::string& tag, const std::shared_ptr<const Funnel>& funnel) override;
    void OnTransactionCommit(const std::string& tag, std::int32_t itemCount,
                             const std::shared_ptr<const Funnel>& funnel) override;
    void OnTransactionRollback(const std::string& tag, std::int32_t itemCount,
                               const std::shared_ptr<const Funnel>& funnel) override;

private:
    bool IsLevelOpen() const;
    void ClearCounters();

    BrilliancePointsFeature& feature_;
    std::unique_ptr<Features::FeatureTransactionManager> transactions_;
    std::int32_t pointsPerWord_;
    std::int32_t streakBonus_;
    std::int32_t pointsPerTask_;
    std::int32_t pointsPerChoice_;
    std::int32_t pointsPerExpensiveChoice_;
    std::int32_t levelBasePoints_ = 0;
    std::int32_t levelExtraPoints_ = 0;
    std::int32_t wordsFound_ = 0;
    std::int32_t highestStreak_ = 0;
    std::shared_ptr<Features::IFeatureTransaction> transaction_;
    // An activation came while a level ran: the next BeginLevel drops the open transactions first.
    bool resetAtNextLevel_ = false;
};

class BrilliancePointsFeature final
    : public Features::SingleCampaignFeature<BrilliancePointsConfig, BrilliancePointsState, BrilliancePointsCampaign,
                                             BrilliancePointsCampaignDto, BrilliancePointsCampaignState> {
public:
    static constexpr const char* BonusType = "BrilliancePoints";
    // The feature's tag in analytics (a funnel's type).
    static constexpr const char* FeatureTag = "BrilliancePoints";
    static constexpr const char* PointsAwardedEvent = "genius_points_awarded";

    explicit BrilliancePointsFeature(std::shared_ptr<Features::IFeatureContext> context,
                                     const Features::FeatureOptions& options = {});

    // Adds the bundle to the inventory; raises Changed when something was added.
    void AddPoints(const SkuBundle& bundle, const std::shared_ptr<const Funnel>& funnel);
    // A writable copy of the reward that the reward modifier (when set) has changed; a failing modifier is
    // logged and leaves the copy without its extra.
    SkuBundle ApplyRewardModifiers(const SkuBundle& reward, const std::shared_ptr<const Funnel>& funnel);
    // "genius_points_awarded" of a task or a choice.
    void SendPointsAwarded(const std::string& source, std::int32_t points);
    // "genius_points_awarded" of a won level.
    void SendPointsAwarded(std::int32_t points, std::int32_t levelBasePoints, std::int32_t levelExtraPoints,
                           std::int32_t wordsFound, std::int32_t wordsInStreak, std::int32_t highestStreak);

    // The inventory amount of Brilliance.
    std::int64_t Balance() const;
    bool IsBalanceAdjusted() const noexcept { return balanceAdjusted_; }

    const std::shared_ptr<Features::IFeatureRewardModifier>& RewardModifier() const noexcept { return rewardModifier_; }
    void SetRewardModifier(std::shared_ptr<Features::IFeatureRewardModifier> modifier) {
        rewardModifier_ = std::move(modifier);
    }

protected:
    std::shared_ptr<BrilliancePointsCampaign> CreateCampaign(const BrilliancePointsCampaignDto& record) override;
    Task<> FetchWithStateAsync(std::shared_ptr<BrilliancePointsState> state, CancellationToken token) override;
    std::shared_ptr<BrilliancePointsState> GetSerializableState() override;

private:
    bool balanceAdjusted_ = false;
    std::shared_ptr<Features::IFeatureRewardModifier> rewardModifier_;
};

} // namespace Corvella::Tillora
