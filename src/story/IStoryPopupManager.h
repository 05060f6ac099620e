#pragma once

// The popup manager as the popup commands will reach it (show a popup by name with its callbacks, hide one).
// The scene issue implements it over the popup framework and adds those operations.

namespace Corvella::Story {

class IStoryPopupManager {
public:
    virtual ~IStoryPopupManager() = default;
};

} // namespace Corvella::Story
