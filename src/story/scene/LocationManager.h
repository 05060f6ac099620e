#pragma once

// The named camera spots of the story, read from the resource "Configs/cam": a JSON object with "version",
// "createdAt" and "locations" (each "lid", "name", "camX", "camY", "camZ"). The game makes one and links it
// to the scripts; nothing here is process-wide.

#include "story/ILocationManager.h"

#include "platform/assets/ResourceStore.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Corvella::Story {

struct LocationCollection {
    std::string version;
    std::string createdAt;
    // In file order.
    std::vector<Location> locations;
};

class LocationManager final : public ILocationManager {
public:
    static constexpr std::string_view ResourcePath = "Configs/cam";

    explicit LocationManager(LocationCollection collection);

    // InvalidDataException for a text that is not of the format or that names a spot twice.
    static LocationCollection Parse(std::string_view text);
    // The manager over the resource; without the resource, none spots. A damaged one fails as Parse does.
    static std::shared_ptr<LocationManager> Create(const Engine::ResourceStore& resources);

    std::optional<Location> GetLocation(const std::string& name) const override;
    const LocationCollection& Collection() const noexcept { return collection_; }

private:
    LocationCollection collection_;
    std::unordered_map<std::string, std::size_t> byName_;
};

} // namespace Corvella::Story
