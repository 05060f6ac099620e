#pragma once

// The brilliance points and the puzzle adventure as the end of a level asks them. Neither event runs yet; a
// missing service means none.

#include <cstdint>

namespace Corvella::Tillora {

class IBrillianceProgress {
public:
    virtual ~IBrillianceProgress() = default;
    // The brilliance gained since the lobby widget last showed it.
    virtual std::int32_t GetChangedBrillianceBalance() const = 0;
    // The lobby's brilliance award animation is skipped once (the brilliance was presented with the VIP reward).
    virtual void SetSkipAwardAnimation(bool value) = 0;
};

class IPuzzleAdventure {
public:
    virtual ~IPuzzleAdventure() = default;
    // The adventure is running and can offer its entry at the end of a level (its campaign made active).
    virtual bool IsAbleToShowPuzzleTasks() = 0;
};

} // namespace Corvella::Tillora
