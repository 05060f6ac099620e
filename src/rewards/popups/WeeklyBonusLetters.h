#pragma once

// The weekly bonus feature as the letter views read it (IWeeklyBonusLetters): the reward item's letter
// (WeeklyBonusSkuItemText) and the level screen's counter (WeeklyGameSwitcherCounter), over the feature the game
// holds at the moment of the call (none: nothing runs). Main thread only.

#include "rewards/IWeeklyBonusLetters.h"
#include "rewards/features/WeeklyBonusFeature.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora::Presentation {

class WeeklyBonusLetters final : public IWeeklyBonusLetters {
public:
    explicit WeeklyBonusLetters(std::function<std::shared_ptr<WeeklyBonusFeature>()> feature)
        : feature_(std::move(feature)) {}

    bool IsRunning() const override;
    bool TryGetLetter(std::int64_t id, std::string& letter, std::string& imageUrl) const override;
    std::optional<std::string> Counter(std::int64_t letterId, std::int32_t amount) const override;
    std::string FirstLetterIconUrl() const override;

private:
    std::shared_ptr<WeeklyBonusFeature> Running() const;

    std::function<std::shared_ptr<WeeklyBonusFeature>()> feature_;
};

} // namespace Corvella::Tillora::Presentation
