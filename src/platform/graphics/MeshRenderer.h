#pragma once

// A world renderer of a plain mesh (or of a skeleton's mesh, beside a skeleton component), drawn in its
// material's main colour as overridden by its property block.

#include "platform/graphics/Renderer.h"

namespace Corvella::Engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;
};

} // namespace Corvella::Engine
