#pragma once

// A mesh as the headless renderers know it: a name and the size of its bounds in local units (what the window
// draws as the mesh's shape). Meshes are shared objects, held by the mesh filters that show them.

#include "platform/engine/Vector2.h"

#include <memory>
#include <string>

namespace Corvella::Engine {

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh", Vector2 bounds = {1.0f, 1.0f}) : name_(std::move(name)), bounds_(bounds) {}
    static std::shared_ptr<Mesh> Create(std::string name = "Mesh", Vector2 bounds = {1.0f, 1.0f}) {
        return std::make_shared<Mesh>(std::move(name), bounds);
    }

    const std::string& Name() const noexcept { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Vector2 Bounds() const noexcept { return bounds_; }
    void SetBounds(Vector2 bounds) noexcept { bounds_ = bounds; }

private:
    std::string name_;
    Vector2 bounds_;
};

} // namespace Corvella::Engine
