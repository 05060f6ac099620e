#pragma once

// The game state that the analytics snapshot of every forwarded event carries. The application serves it.

#include <cstdint>
#include <string>

namespace Corvella::Cloud {

class IAnalyticsInfo {
public:
    virtual ~IAnalyticsInfo() = default;
    virtual std::string CurrentFarm() const = 0;
    virtual std::string CurrentTaskCategory() const = 0;
    // The last task the player completed ("" when none).
    virtual std::string LastTask() const = 0;
    virtual bool IsPass() const = 0;
    virtual bool StorySkip() const = 0;
    virtual std::int32_t Lives() const = 0;
    virtual bool SoundEnabled() const = 0;
    virtual bool MusicEnabled() const = 0;
};

} // namespace Corvella::Cloud
