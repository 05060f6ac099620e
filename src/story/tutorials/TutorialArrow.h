#pragma once

// Where the overlay's arrow stands: it points in its direction and stands `offset` world units away from the
// target on the other side. Its graphic points down when not rotated. Direction::None picks the side from the
// target's place in the viewport (0..1 on both axes): upper half up, else right when it is further right than
// up, else left; with offset 0.

#include "story/tutorials/ITutorialOverlay.h"

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

#include <functional>

namespace Corvella::Story {

struct TutorialArrowPlacement {
    Engine::Vector3 position;
    // About the screen axis, in degrees.
    float rotationZ = 0.0f;
    Direction direction = Direction::Down;
};

struct TutorialArrow {
    using ToViewport = std::function<Engine::Vector2(Engine::Vector3 world)>;

    static TutorialArrowPlacement Place(Engine::Vector3 target, Direction direction, float offset,
                                        const ToViewport& toViewport);
    static Direction Automatic(Engine::Vector2 viewport);
};

} // namespace Corvella::Story
