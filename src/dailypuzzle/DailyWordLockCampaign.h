#pragma once

// A campaign that keeps the daily word puzzle locked for players within a range of levels.

#include <cstdint>

namespace Corvella::Tillora {

class DailyWordLockCampaign {
public:
    DailyWordLockCampaign(std::int32_t lockedFromLevel, std::int32_t lockedToLevel)
        : lockedFromLevel_(lockedFromLevel), lockedToLevel_(lockedToLevel) {}

    std::int32_t LockedFromLevel() const noexcept { return lockedFromLevel_; }
    // The last locked level: the puzzle unlocks after it.
    std::int32_t LockedToLevel() const noexcept { return lockedToLevel_; }
    // The player's level lies between the two, both included.
    bool IsDailyWordLocked(std::int32_t playerLevel) const noexcept {
        return playerLevel >= lockedFromLevel_ && playerLevel <= lockedToLevel_;
    }

private:
    std::int32_t lockedFromLevel_;
    std::int32_t lockedToLevel_;
};

} // namespace Corvella::Tillora
