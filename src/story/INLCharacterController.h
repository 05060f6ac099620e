#pragma once

// The story character controller (who is on stage, their looks, their lines), as the scene commands will
// reach it. The scene issue implements it and adds its operations (show, remove, say, impression, fade,
// move).

namespace Corvella::Story {

class INLCharacterController {
public:
    virtual ~INLCharacterController() = default;
};

} // namespace Corvella::Story
