/*
 * Tints a sprite by multiplying its colour, alpha included, with the material colour channel by
 * channel.
 */
#include "platform/graphics/SpriteRenderer.h"

namespace Corvella::Engine {

Color SpriteRenderer::DrawColor() const {
    const Color material = MaterialColor();
    return {color_.r * material.r, color_.g * material.g, color_.b * material.b, color_.a * material.a};
}

} // namespace Corvella::Engine
