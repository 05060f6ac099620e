#pragma once

// The named camera spots of the story ("Configs/cam"), as the place-object command will read them. The
// scene issue implements it and adds its lookup.

namespace Corvella::Story {

class ILocationManager {
public:
    virtual ~ILocationManager() = default;
};

} // namespace Corvella::Story
