#pragma once

// The weekly bonus as its letter views outside the popup read it: the letter of a reward item and the level
// screen's counter. The game's is rewards/popups' WeeklyBonusLetters over the feature. Main thread only.

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class IWeeklyBonusLetters {
public:
    virtual ~IWeeklyBonusLetters() = default;

    // The feature is initialized and enabled and holds a current campaign.
    virtual bool IsRunning() const = 0;
    // The letter of a reward item's id and its picture (the letter's icon, else the campaign's in-level letter
    // background); the placeholder (-2) is " "; false for another negative or an unknown id.
    virtual bool TryGetLetter(std::int64_t id, std::string& letter, std::string& imageUrl) const = 0;
    // The counter "a/n" once the letter (-1 for none) has landed with `amount` letters still flying; none while
    // the feature is not running or when the letter was received before.
    virtual std::optional<std::string> Counter(std::int64_t letterId, std::int32_t amount) const = 0;
    // The icon of the letter with id 1; empty without one.
    virtual std::string FirstLetterIconUrl() const = 0;
};

} // namespace Corvella::Tillora
