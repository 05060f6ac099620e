/*
 * Works out the arrow's position and rotation from a target, a direction and an offset, choosing
 * the direction itself when none is given.
 */
#include "story/tutorials/TutorialArrow.h"

namespace Corvella::Story {

Direction TutorialArrow::Automatic(Engine::Vector2 viewport) {
    // Height is tested first: (0.9, 0.6) gives Up, (0.4, 0.3) Right, (0.2, 0.3) Left, and equal
    // values up to 0.5 Left.
    if (viewport.y > 0.5f) {
        return Direction::Up;
    }
    return viewport.x > viewport.y ? Direction::Right : Direction::Left;
}

TutorialArrowPlacement TutorialArrow::Place(Engine::Vector3 target, Direction direction, float offset,
                                            const ToViewport& toViewport) {
    switch (direction) {
    case Direction::Up:
        return {.position = {target.x, target.y - offset, target.z}, .rotationZ = 180.0f, .direction = direction};
    case Direction::Down:
        return {.position = {target.x, target.y + offset, target.z}, .rotationZ = 0.0f, .direction = direction};
    case Direction::Right:
        return {.position = {target.x - offset, target.y, target.z}, .rotationZ = 90.0f, .direction = direction};
    case Direction::Left:
        return {.position = {target.x + offset, target.y, target.z}, .rotationZ = -90.0f, .direction = direction};
    default:
        break;
    }
    const Engine::Vector2 viewport = toViewport ? toViewport(target) : Engine::Vector2{0.5f, 0.5f};
    // Automatic returns Up, Right or Left, which the switch handles, so this call goes one level
    // deep.
    return Place(target, Automatic(viewport), 0.0f, toViewport);
}

} // namespace Corvella::Story
