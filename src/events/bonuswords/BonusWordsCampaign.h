#pragma once

// A bonus-words campaign: the framework campaign of its record (window, duration, cooldown, segments), the words
// collected in the running level (in the order found; not saved) and its bars, one per "p" entry. The bars share
// the feature's counter of bonus words: a bar is full once the counter reaches its need, its reward is then
// collected into the inventory and the need taken off the counter, and the next bar becomes current (the last one
// repeats). A bar that needs no words never fills.
//
// Only a campaign with a bar starts; an ended campaign stays while its current bar can be collected. The campaign
// state saved is the current bar's index ("i"). Main thread only.

#include "events/bonuswords/BonusWordsState.h"
#include "features/config/schema/InLevelConfigs.h"
#include "features/framework/FeatureCampaign.h"
#include "puzzle/plugins/IBonusWordsFeature.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class BonusWordsCampaign;
class BonusWordsFeature;

// One bar of a campaign.
class BonusWordsBar final : public BonusWordsProgressBar {
public:
    BonusWordsBar(BonusWordsCampaign& campaign, std::int32_t index, const BonusWordProgressBar& record);

    // The position in the campaign, from 0.
    std::int32_t Index() const noexcept { return index_; }
    std::int32_t MaxProgress() const noexcept { return maxProgress_; }
    // The counter, at most the need, out of the need.
    IntProgress Progress() const override;
    bool IsCompleted() const;
    bool IsRewardCollected() const;
    bool CanCollectReward() const override;
    std::shared_ptr<const SkuBundle> Reward() const override { return reward_; }
    bool TryCollectReward(std::shared_ptr<const Funnel> funnel, std::shared_ptr<const SkuBundle>& bundle) override;

private:
    std::int32_t Count() const;

    BonusWordsCampaign& campaign_;
    std::int32_t index_;
    std::int32_t maxProgress_;
    std::shared_ptr<const SkuBundle> reward_;
};

class BonusWordsCampaign final : public Features::FeatureCampaignOf<BonusWordsCampaignDto, BonusWordsCampaignState>,
                                 public IBonusWordsCampaign,
                                 public std::enable_shared_from_this<BonusWordsCampaign> {
public:
    BonusWordsCampaign(BonusWordsFeature& feature, const BonusWordsCampaignDto& record);

    BonusWordsFeature& Feature() const noexcept { return feature_; }

    // Adds the words to the level's collected words without counting them (a resumed level's words).
    void ResetBonusWords(const std::vector<std::string>& words) override;
    // Counts a word not collected yet while the campaign runs and is the feature's active one. ArgumentNullException
    // "funnel" without a funnel.
    void AddBonusWord(const std::string& word, std::shared_ptr<const Funnel> funnel) override;
    void BonusWordFailed(const std::string& word, bool alreadyFound, std::shared_ptr<const Funnel> funnel) override;
    void ClearFoundBonusWords() override;

    const std::vector<std::string>& CollectedWords() const override { return collected_; }
    // The current bar (kept alive with the campaign); null when the campaign has no bars.
    std::shared_ptr<BonusWordsProgressBar> CurrentProgressBar() const override;
    const BonusWordsBar* CurrentBar() const;
    const std::vector<std::shared_ptr<BonusWordsBar>>& ProgressBars() const noexcept { return bars_; }
    std::int32_t CurrentProgressBarIndex() const noexcept { return currentIndex_; }
    bool IsExpired() const override { return FeatureCampaign::IsExpired(); }
    std::string ToString() const override { return FeatureCampaign::ToString(); }

    // Collects the bar's reward when it can (the feature's active campaign, the bar current or behind and full):
    // the reward after the catalogue's transforms goes into the inventory, its need comes off the counter and
    // the campaign moves on to its next bar. A reward the inventory refuses is logged and leaves the bar and the
    // counter as they were. ArgumentNullException "funnel" without a funnel.
    bool TryCollectReward(const BonusWordsBar& bar, const std::shared_ptr<const Funnel>& funnel,
                          std::shared_ptr<const SkuBundle>& reward);

    bool CanActivate(UtcTime now) override;
    void OnActivate(UtcTime now) override;
    bool CanDeactivate(UtcTime now) override;
    void OnReset() override;
    void Serialize(BonusWordsCampaignState& state) const override;
    bool TryDeserialize(UtcTime now, const BonusWordsCampaignState& state) override;

private:
    bool IsCollected(const std::string& word) const;

    BonusWordsFeature& feature_;
    std::vector<std::string> collected_;
    std::vector<std::shared_ptr<BonusWordsBar>> bars_;
    std::int32_t currentIndex_ = 0;
};

} // namespace Corvella::Tillora
