/*
 * Answers the letter views by fetching the feature anew for each call through Running() and
 * passing it to the helper structs; when nothing runs, the answers are false, no counter or an
 * empty string.
 */
#include "rewards/popups/WeeklyBonusLetters.h"

#include "rewards/popups/WeeklyBonusButtonController.h"

namespace Corvella::Tillora::Presentation {

// The returned pointer keeps the feature alive until the calling method is done with it.
std::shared_ptr<WeeklyBonusFeature> WeeklyBonusLetters::Running() const {
    auto feature = feature_ ? feature_() : nullptr;
    return feature && feature->IsInitializedAndEnabled() && feature->CurrentCampaign() ? feature : nullptr;
}

bool WeeklyBonusLetters::IsRunning() const {
    return Running() != nullptr;
}

bool WeeklyBonusLetters::TryGetLetter(std::int64_t id, std::string& letter, std::string& imageUrl) const {
    const auto feature = Running();
    return feature && WeeklyBonusSkuItemText::TryGetLetter(*feature, id, letter, imageUrl);
}

std::optional<std::string> WeeklyBonusLetters::Counter(std::int64_t letterId, std::int32_t amount) const {
    const auto feature = Running();
    return feature ? WeeklyGameSwitcherCounter::UpdateCounter(*feature, letterId, amount) : std::nullopt;
}

std::string WeeklyBonusLetters::FirstLetterIconUrl() const {
    const auto feature = Running();
    WeeklyBonusLetterItem item;
    // The first letter is the one with id 1.
    return feature && feature->TryGetLetterItemById(1, item) ? item.IconUrl() : std::string();
}

} // namespace Corvella::Tillora::Presentation
