#pragma once

// The bonus-words event as the level's plugin and the level screen see it. The plugin reports every extra
// word of the level to the running campaign; the campaign collects the ones that fit a still hidden board word
// and fills its current progress bar, whose reward the player collects. The level screen reads the collected
// words and the bar.

#include "player/skus/SkuBundle.h"

#include "framework/common/Funnel.h"
#include "framework/common/IntProgress.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// One bar of the campaign: a number of bonus words to collect and the reward they pay.
class BonusWordsProgressBar {
public:
    virtual ~BonusWordsProgressBar() = default;
    // The words collected towards this bar, out of the words it needs.
    virtual IntProgress Progress() const = 0;
    // The bar is full and its reward not taken yet.
    virtual bool CanCollectReward() const = 0;
    // What the bar pays (never null; may be empty).
    virtual std::shared_ptr<const SkuBundle> Reward() const = 0;
    // With a full bar: grants the reward, hands it out in `bundle` and moves the campaign on to its next bar;
    // otherwise false and `bundle` is reset.
    virtual bool TryCollectReward(std::shared_ptr<const Funnel> funnel, std::shared_ptr<const SkuBundle>& bundle) = 0;
};

class IBonusWordsCampaign {
public:
    virtual ~IBonusWordsCampaign() = default;
    // Adds the texts to the campaign's set of found words.
    virtual void ResetBonusWords(const std::vector<std::string>& words) = 0;
    // Counted once, while the campaign runs and is the feature's active one.
    virtual void AddBonusWord(const std::string& word, std::shared_ptr<const Funnel> funnel) = 0;
    virtual void BonusWordFailed(const std::string& word, bool alreadyFound, std::shared_ptr<const Funnel> funnel) = 0;
    virtual void ClearFoundBonusWords() = 0;

    // The collected words, in the order they were found.
    virtual const std::vector<std::string>& CollectedWords() const = 0;
    // The bar being filled now; null when the campaign has no bars.
    virtual std::shared_ptr<BonusWordsProgressBar> CurrentProgressBar() const = 0;
    virtual bool IsExpired() const = 0;
    // The campaign for the log, "{<name> (<id>), Active}".
    virtual std::string ToString() const { return "BonusWordsCampaign"; }
};

class IBonusWordsFeature {
public:
    virtual ~IBonusWordsFeature() = default;
    virtual bool IsInitializedAndEnabled() const = 0;
    virtual bool TryGetCampaign(std::shared_ptr<IBonusWordsCampaign>& campaign) const = 0;
    // A funnel with the source, the trigger and the feature's analytics tag as type.
    virtual std::shared_ptr<const Funnel> CreateFunnel(const std::string& source, const std::string& trigger) const = 0;
};

} // namespace Corvella::Tillora
