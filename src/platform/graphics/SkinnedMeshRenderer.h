#pragma once

// A world renderer of a skinned (deformed) mesh, drawn like a MeshRenderer in its material's main colour; it
// holds its mesh itself instead of a mesh filter.

#include "platform/graphics/Mesh.h"
#include "platform/graphics/Renderer.h"

#include <memory>

namespace Corvella::Engine {

class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer&) = default;

    const std::shared_ptr<Mesh>& SharedMesh() const noexcept { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

} // namespace Corvella::Engine
