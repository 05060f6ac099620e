#pragma once

// The mesh a scene object's MeshRenderer draws. Swapping it (SetSharedMesh) changes what is drawn; a copied
// object's filter shows the same mesh.

#include "platform/engine/Component.h"
#include "platform/graphics/Mesh.h"

#include <memory>

namespace Corvella::Engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}
    MeshFilter(const MeshFilter&) = default;

    const std::shared_ptr<Mesh>& SharedMesh() const noexcept { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

} // namespace Corvella::Engine
