#pragma once

// One weekly bonus campaign: a sentence per language (upper-cased with invariant rules, so that the device's
// culture never changes which letters match), the letter ids to collect in first-appearance order, the reward,
// the pictures and the letter schedule values the level rewards read. The language is pinned once the first
// letter has been received: the sentence does not change under the player afterwards. Main thread only.

#include "features/config/schema/RewardsSchema.h"
#include "features/framework/FeatureCampaign.h"

#include "player/skus/SkuBundle.h"

#include "framework/core/OrderedMap.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class WeeklyBonusFeature;

class WeeklyBonusCampaign final : public Features::FeatureCampaign {
public:
    // ArgumentException "set" for a language given twice, "ldp" without a schedule. The localized picture names
    // are placed under `imagesFolder` + "%lang%/".
    WeeklyBonusCampaign(WeeklyBonusFeature& feature, const WeeklyBonusCampaignDto& record,
                        const std::string& imagesFolder);

    const std::shared_ptr<const SkuBundle>& Reward() const noexcept { return reward_; }
    const std::string& IconUrl() const noexcept { return iconUrl_; }
    const std::string& MainBackgroundUrl() const noexcept { return mainBackgroundUrl_; }
    const std::string& LetterBackgroundUrl() const noexcept { return letterBackgroundUrl_; }
    const std::string& WordGameLetterBgUrl() const noexcept { return wordGameLetterBgUrl_; }
    const std::vector<std::int32_t>& LettersToCollect() const noexcept { return lettersToCollect_; }
    bool IsRewardCollected() const noexcept { return rewardCollected_; }
    std::int32_t AverageLevelsPlayed() const noexcept { return averageLevelsPlayed_; }
    const std::vector<std::int32_t>& LettersDistributionByDaysPercents() const noexcept { return daysPercents_; }
    std::int32_t MinAppearLetterFrequency() const noexcept { return minFrequency_; }
    std::int32_t MaxAppearLetterFrequency() const noexcept { return maxFrequency_; }

    // The picture with "%lang%" replaced by the player's language; empty when the name was not configured.
    std::string LocalizedPopupTitleUrl() const { return Localized(popupTitleUrl_); }
    std::string LocalizedTutorialTitleUrl() const { return Localized(tutorialTitleUrl_); }
    std::string LocalizedMainDescriptionUrl() const { return Localized(mainDescriptionUrl_); }
    std::string LocalizedCongratsUrl() const { return Localized(congratsUrl_); }

    // The sentence of the collected language ("en" before the letters were built); none without one.
    std::optional<std::string> Sentence() const;
    // "" while no letter was received, else the collected language.
    std::string LangCode() const;
    // Now in [start, end).
    bool IsActive() const;
    // Without an end the campaign never counts down (HasEnd false, TimeLeft the span to the far end).
    bool HasEnd() const noexcept { return EndTime() != UtcTime::max(); }
    // The end less now, zero when not positive.
    Span TimeLeft() const override;
    // Every letter to collect was received (true without letters).
    bool IsCompleted() const;
    // Whole days since the start; 0 before it.
    std::int32_t CurrentDay() const;
    void SetRewardCollected(bool collected) noexcept { rewardCollected_ = collected; }
    // Builds the letters to collect of the language's sentence ("en" when it has none); does nothing once the
    // language is pinned by a received letter.
    void InitLetters(const std::string& languageCode);

private:
    std::string Localized(const std::string& url) const;
    UtcTime NowUtc() const;

    WeeklyBonusFeature& feature_;
    OrderedMap<std::string, std::string> sentences_;
    std::shared_ptr<const SkuBundle> reward_;
    std::string iconUrl_;
    std::string mainBackgroundUrl_;
    std::string popupTitleUrl_;
    std::string tutorialTitleUrl_;
    std::string mainDescriptionUrl_;
    std::string congratsUrl_;
    std::string letterBackgroundUrl_;
    std::string wordGameLetterBgUrl_;
    std::vector<std::int32_t> lettersToCollect_;
    bool rewardCollected_ = false;
    std::int32_t averageLevelsPlayed_ = 0;
    std::vector<std::int32_t> daysPercents_;
    std::int32_t minFrequency_ = 0;
    std::int32_t maxFrequency_ = 0;
    std::optional<std::string> langCode_;
};

} // namespace Corvella::Tillora
