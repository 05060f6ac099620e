#pragma once

// The farm as the puzzle adventure's activation reads it: where the player's last task stands on a farm and
// where a farm's locations stand, and whether the released content is exhausted. The application answers it over
// the farm's data and task rules; tests give a fake.

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class IPuzzleAdventureFarm {
public:
    virtual ~IPuzzleAdventureFarm() = default;
    // A farm is active (the farm switch has one).
    virtual bool HasActiveFarm() const = 0;
    // The ordinal of the task group of the player's last task status on `farm`, looked up in the active farm's
    // task data; none when there is no status, it names another farm, or its group is unknown.
    virtual std::optional<std::int32_t> LastTaskGroupOrdinal(const std::string& farm) const = 0;
    // The order number of location `locationId` in the data of `farm`; none when either is missing.
    virtual std::optional<std::int32_t> LocationOrder(const std::string& farm, const std::string& locationId) const = 0;
    // Whether the player is out of content; none without the content-availability feature.
    virtual std::optional<bool> IsOutOfContent() const = 0;
};

} // namespace Corvella::Tillora
