/*
 * Decides which bar of the campaign is current, when it can be collected and which words the level
 * has already given. Bars keep no progress of their own: they read the feature's counter and
 * compare their position with the campaign's index. A new word is noted here and then handed to
 * the feature, which counts it. A collection runs from the bar to the campaign, which moves its
 * index, and on to the feature, which pays; a refusal brings the index back.
 */
#include "events/bonuswords/BonusWordsCampaign.h"

#include "events/bonuswords/BonusWordsFeature.h"

#include "framework/core/Exceptions.h"

#include <algorithm>

namespace Corvella::Tillora {

// --- a bar

BonusWordsBar::BonusWordsBar(BonusWordsCampaign& campaign, std::int32_t index, const BonusWordProgressBar& record)
    : campaign_(campaign), index_(index), maxProgress_(record.MaxProgress()), reward_(record.Reward()) {}

std::int32_t BonusWordsBar::Count() const {
    return campaign_.Feature().CollectedBonusWordCount();
}

// The counter may run past the need while a full bar waits: 12 words on a bar of 10 show as 10 of
// 10.
IntProgress BonusWordsBar::Progress() const {
    return IntProgress(std::min(Count(), maxProgress_), maxProgress_);
}

bool BonusWordsBar::IsCompleted() const {
    return Count() >= maxProgress_;
}

// Told from the position alone: with the index at 2, bars 0 and 1 are collected. Collecting never
// moves the index past the last bar, so that one can be filled again.
bool BonusWordsBar::IsRewardCollected() const {
    return index_ < campaign_.CurrentProgressBarIndex();
}

bool BonusWordsBar::CanCollectReward() const {
    // A bar that needs no words would pay again and again.
    return maxProgress_ > 0 && Count() >= maxProgress_ && index_ >= campaign_.CurrentProgressBarIndex();
}

bool BonusWordsBar::TryCollectReward(std::shared_ptr<const Funnel> funnel, std::shared_ptr<const SkuBundle>& bundle) {
    return campaign_.TryCollectReward(*this, funnel, bundle);
}

// --- the campaign

BonusWordsCampaign::BonusWordsCampaign(BonusWordsFeature& feature, const BonusWordsCampaignDto& record)
    : FeatureCampaignOf(feature, record), feature_(feature) {
    if (record.p) {
        bars_.reserve(record.p->size());
        for (const BonusWordProgressBar& bar : *record.p) {
            // The size before the push is the new bar's index: 0, 1, 2 and so on. Each bar holds a
            // plain reference to this campaign, which owns it.
            bars_.push_back(std::make_shared<BonusWordsBar>(*this, static_cast<std::int32_t>(bars_.size()), bar));
        }
    }
}

const BonusWordsBar* BonusWordsCampaign::CurrentBar() const {
    if (bars_.empty()) {
        return nullptr;
    }
    // Held at both ends, so an index of 5 with three bars gives the bar at 2. The empty list must
    // be ruled out first, as size() - 1 would wrap around.
    return bars_[std::min(static_cast<std::size_t>(std::max(currentIndex_, 0)), bars_.size() - 1)].get();
}

std::shared_ptr<BonusWordsProgressBar> BonusWordsCampaign::CurrentProgressBar() const {
    const BonusWordsBar* bar = CurrentBar();
    if (bar == nullptr) {
        return nullptr;
    }
    // The bar keeps its campaign alive.
    return std::shared_ptr<BonusWordsProgressBar>(std::const_pointer_cast<BonusWordsCampaign>(shared_from_this()),
                                                  const_cast<BonusWordsBar*>(bar));
}

bool BonusWordsCampaign::IsCollected(const std::string& word) const {
    return std::find(collected_.begin(), collected_.end(), word) != collected_.end();
}

// Adds to what is there and does not clear first; empty words and repeats are dropped.
void BonusWordsCampaign::ResetBonusWords(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        if (!word.empty() && !IsCollected(word)) {
            collected_.push_back(word);
        }
    }
}

void BonusWordsCampaign::AddBonusWord(const std::string& word, std::shared_ptr<const Funnel> funnel) {
    // Checked ahead of the other conditions, so a missing funnel throws even for a word that would
    // be ignored.
    if (!funnel) {
        throw ArgumentNullException("funnel");
    }
    if (IsExpired() || !CheckEnabled("AddBonusWord") || word.empty() || IsCollected(word)) {
        return;
    }
    // Noted before the feature sends its messages: a receiver finds the word in CollectedWords,
    // and adding it again from there does nothing.
    collected_.push_back(word);
    feature_.BonusWordFound(*this, word, funnel);
}

void BonusWordsCampaign::BonusWordFailed(const std::string& word, bool alreadyFound,
                                         std::shared_ptr<const Funnel> funnel) {
    feature_.BonusWordFailed(*this, word, alreadyFound, funnel);
}

void BonusWordsCampaign::ClearFoundBonusWords() {
    collected_.clear();
}

bool BonusWordsCampaign::TryCollectReward(const BonusWordsBar& bar, const std::shared_ptr<const Funnel>& funnel,
                                          std::shared_ptr<const SkuBundle>& reward) {
    if (!funnel) {
        throw ArgumentNullException("funnel");
    }
    // Emptied first, so a caller who gets false never keeps a bundle from an earlier call.
    reward.reset();
    if (!CheckEnabled("TryCollectReward") || !bar.CanCollectReward()) {
        return false;
    }
    auto paid = std::make_shared<const SkuBundle>(feature_.ApplyRewardModifiers(*bar.Reward(), funnel));
    // The index moves inside the same change of the player record as the grant and the counter (the state the
    // feature writes at once holds it).
    const std::int32_t before = currentIndex_;
    // With three bars the index goes from 0 to 1 to 2 and then stays at 2.
    if (currentIndex_ < static_cast<std::int32_t>(bars_.size()) - 1) {
        ++currentIndex_;
    }
    if (!feature_.CollectReward(*this, bar, *paid, funnel)) {
        currentIndex_ = before;
        Logger()->LogWarning("The reward of bar {Bar} of campaign '{CampaignName}' ({CampaignId}) was refused by the "
                             "inventory; the bar stays",
                             bar.Index(), Name(), Id());
        return false;
    }
    reward = std::move(paid);
    return true;
}

bool BonusWordsCampaign::CanActivate(UtcTime now) {
    return FeatureCampaignOf::CanActivate(now) && !bars_.empty();
}

void BonusWordsCampaign::OnActivate(UtcTime now) {
    FeatureCampaignOf::OnActivate(now);
    // A saved index can lie past the end when the record has fewer bars than before: 4 with three
    // bars becomes 2.
    if (!bars_.empty() && currentIndex_ >= static_cast<std::int32_t>(bars_.size())) {
        currentIndex_ = static_cast<std::int32_t>(bars_.size()) - 1;
    }
}

// The end time itself already counts as ended. A partly filled bar does not hold the campaign
// back.
bool BonusWordsCampaign::CanDeactivate(UtcTime now) {
    if (!IsActive() || now < EndTime()) {
        return false;
    }
    const BonusWordsBar* bar = CurrentBar();
    // A reward that can be collected keeps the ended campaign.
    return bar == nullptr || !bar->CanCollectReward();
}

void BonusWordsCampaign::OnReset() {
    FeatureCampaignOf::OnReset();
    collected_.clear();
}

void BonusWordsCampaign::Serialize(BonusWordsCampaignState& state) const {
    FeatureCampaignOf::Serialize(state);
    state.i = currentIndex_;
}

bool BonusWordsCampaign::TryDeserialize(UtcTime, const BonusWordsCampaignState& state) {
    // Only the lower end is checked here; OnActivate and CurrentBar deal with an index past the
    // last bar.
    currentIndex_ = std::max(state.i, 0);
    return true;
}

} // namespace Corvella::Tillora
