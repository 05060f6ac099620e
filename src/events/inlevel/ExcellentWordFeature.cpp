/*
 * Steps one shared cursor through lists of congratulations, one list per word-length campaign.
 * InitializeWithConfigAsync fills campaigns_ from the configuration; TryGetCongratulation then
 * picks a campaign by word length and asks Next for the entry that follows lastType_, which
 * becomes the new cursor. A successful lookup moves the cycle, so ask once for each found word and
 * read LastCongratulationType to see the result again.
 */
#include "events/inlevel/ExcellentWordFeature.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Corvella::Tillora {

namespace {

FeatureAttribute ExcellentWordAttribute() {
    FeatureAttribute attribute;
    attribute.Tag = ExcellentWordFeature::FeatureTag;
    attribute.Segment = ExcellentWordFeature::FeatureSegment;
    attribute.Required = true;
    return attribute;
}

} // namespace

ExcellentWordCampaign::ExcellentWordCampaign(Features::IFeatureCampaignContext& context,
                                             const ExcellentWordCampaignDto& record)
    : FeatureCampaign(context, record), lettersNumber_(record.ln), cooldownWord_(record.cdw),
      types_(record.ct.value_or(std::vector<ExcellentWordType>{})) {}

// With the list A, B, C, a last of B gives C and a last of C wraps to A. The search stops at the
// first match, so entries must be distinct for all to show: A, B, A, C would repeat A, B.
ExcellentWordType ExcellentWordCampaign::Next(ExcellentWordType last) const {
    if (types_.empty()) {
        return ExcellentWordType::None;
    }
    if (last == ExcellentWordType::None || types_.size() < 2) {
        return types_.front();
    }
    const auto found = std::find(types_.begin(), types_.end(), last);
    if (found == types_.end() || found + 1 == types_.end()) {
        return types_.front();
    }
    return *(found + 1);
}

ExcellentWordFeature::ExcellentWordFeature(std::shared_ptr<FeatureContext> context)
    : AbstractFeatureOf(context, ExcellentWordAttribute(), 0, -1.0), campaigns_(TimeProvider(), context->Segments()) {}

Task<> ExcellentWordFeature::InitializeWithConfigAsync(std::shared_ptr<ExcellentWordConfig> config, CancellationToken) {
    if (config && config->c) {
        for (const auto& record : *config->c) {
            if (!record) {
                continue;
            }
            // Next gives None for an empty list, and TryGetCongratulation would then return true
            // with nothing to show.
            if (!record->ct || record->ct->empty()) {
                Logger()->LogWarning("[{0}] campaign {1} lists no congratulation and is left out", Tag(), record->id);
                continue;
            }
            campaigns_.TryAdd(std::make_shared<ExcellentWordCampaign>(*this, *record));
        }
    }
    return Task<>::CompletedTask();
}

bool ExcellentWordFeature::TryGetCongratulation(std::int32_t lettersAmount, ExcellentWordType& congratulationType) {
    congratulationType = ExcellentWordType::None;
    if (!IsInitializedAndEnabled()) {
        return false;
    }
    const auto campaign = campaigns_.FilterOne(
        [lettersAmount](const ExcellentWordCampaign& candidate) { return candidate.LettersNumber() == lettersAmount; });
    if (!campaign) {
        // Kept as counted (held at the 32-bit limit); nothing reads it.
        if (cooldownCounter_ > std::numeric_limits<std::int32_t>::min()) {
            --cooldownCounter_;
        }
        return false;
    }
    // Next must read the old lastType_ before it is replaced. With A, B for five letters and B, C
    // for six, two five-letter words give A, B, and a six-letter word then gives C.
    congratulationType = campaign->Next(lastType_);
    lastType_ = congratulationType;
    cooldownCounter_ = campaign->CooldownWord();
    Logger()->LogInformation("[{0}] campaign ID = {1} word = {2}", Tag(), campaign->Id(),
                             std::string(ExcellentWordTypeName(congratulationType)));
    return true;
}

} // namespace Corvella::Tillora
