#pragma once

// The named camera spots of the story ("Configs/cam"), as the place-object command reads them.

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::Story {

// One named spot.
struct Location {
    std::int32_t lid = 0;
    std::string name;
    float camX = 0.0f;
    float camY = 0.0f;
    float camZ = 0.0f;
};

class ILocationManager {
public:
    virtual ~ILocationManager() = default;

    // The spot of that exact name; none when there is none.
    virtual std::optional<Location> GetLocation(const std::string& name) const = 0;
};

} // namespace Corvella::Story
