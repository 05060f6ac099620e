#pragma once

// The excellent word: the congratulation ("Great!", "Smart!") a found board word of a configured length earns.
// Each campaign of the "excellentWord" data set names a word length and a list of congratulations; the best
// campaign in dates and segments for the word's length gives the entry after the one shown last, so the
// congratulations cycle. The last one shown is shared by every campaign (words of different lengths continue
// each other's cycle where their lists share entries) and lives in memory only: every start begins at the
// first entry.
//
// A campaign whose list is empty has nothing to show: it is logged at initialization and left out.
// The word cooldown counter is kept (set from the campaign's cdw, lowered by a word no campaign covers), but no
// choice reads it. Main thread only.

#include "features/config/schema/InLevelConfigs.h"
#include "features/framework/FeatureCampaign.h"
#include "features/framework/product/AbstractFeature.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Corvella::Tillora {

class ExcellentWordCampaign final : public Features::FeatureCampaign {
public:
    // The record's list must not be empty (the feature leaves such records out).
    ExcellentWordCampaign(Features::IFeatureCampaignContext& context, const ExcellentWordCampaignDto& record);

    std::int32_t LettersNumber() const noexcept { return lettersNumber_; }
    std::int32_t CooldownWord() const noexcept { return cooldownWord_; }
    const std::vector<ExcellentWordType>& CongratulationType() const noexcept { return types_; }

    // The entry after `last` (after the final entry, the first); the first when `last` is None, not listed, or
    // the list has one entry.
    ExcellentWordType Next(ExcellentWordType last) const;

private:
    std::int32_t lettersNumber_;
    std::int32_t cooldownWord_;
    std::vector<ExcellentWordType> types_;
};

class ExcellentWordFeature final : public AbstractFeatureOf<ExcellentWordConfig, NoRecord> {
public:
    static constexpr const char* FeatureTag = "ExcellentWord";
    static constexpr std::int32_t FeatureSegment = 570;

    explicit ExcellentWordFeature(std::shared_ptr<FeatureContext> context);

    // The congratulation for a found word of `lettersAmount` letters; false with None when the feature is not
    // initialized and enabled or no campaign in dates and segments covers that length.
    bool TryGetCongratulation(std::int32_t lettersAmount, ExcellentWordType& congratulationType);

    ExcellentWordType LastCongratulationType() const noexcept { return lastType_; }
    std::int32_t WordCooldownCounter() const noexcept { return cooldownCounter_; }
    const Features::FeatureCampaignCollection<ExcellentWordCampaign>& Campaigns() const noexcept { return campaigns_; }

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<ExcellentWordConfig> config, CancellationToken token) override;
    Task<> FetchWithStateAsync(std::shared_ptr<NoRecord>, CancellationToken) override {
        return Task<>::CompletedTask();
    }

private:
    Features::FeatureCampaignCollection<ExcellentWordCampaign> campaigns_;
    std::int32_t cooldownCounter_ = 0;
    ExcellentWordType lastType_ = ExcellentWordType::None;
};

} // namespace Corvella::Tillora
