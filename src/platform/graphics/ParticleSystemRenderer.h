#pragma once

// The world renderer of a particle system on the same object: where its particles are drawn in the sorting
// order, in their start colour times the material's main colour.

#include "platform/graphics/Renderer.h"

namespace Corvella::Engine {

class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer() = default;
    ParticleSystemRenderer(const ParticleSystemRenderer&) = default;
};

} // namespace Corvella::Engine
