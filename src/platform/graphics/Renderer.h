#pragma once

// Base of the world renderers (sprites, plain meshes, skeleton meshes, particle systems) on scene objects:
// where in the drawing order the object is drawn (a sorting layer by name and an order within it), the
// material it draws with and per-renderer overrides of the material's parameters.
//
// Materials: SharedMaterial() is the material as placed (possibly shared with other renderers); Material()
// gives the renderer a copy of its own on first use (a new one when it had none), which from then on is also
// its shared material, so changes to it show on this renderer only. A copied renderer (Instantiate) starts with
// the original's material as its shared one and makes its own copy on its own first use.
//
// The drawn shape is `Size()` in the object's local units, centred on the object. Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/graphics/Material.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Engine {

class Renderer : public Behaviour {
public:
    static constexpr std::int32_t MinSortingOrder = -32768;
    static constexpr std::int32_t MaxSortingOrder = 32767;

    const std::string& SortingLayerName() const noexcept { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    // The layer's place among the sorting layers (see SortingLayer::ValueOf).
    std::int32_t SortingLayerValue() const;
    std::int32_t SortingOrder() const noexcept { return sortingOrder_; }
    // Kept within MinSortingOrder..MaxSortingOrder.
    void SetSortingOrder(std::int32_t order) noexcept;

    const std::shared_ptr<Engine::Material>& SharedMaterial() const noexcept { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<Engine::Material> material);
    // The renderer's own material (made on first use, see above).
    Engine::Material& Material();
    bool HasOwnMaterial() const noexcept { return ownMaterial_; }

    // Copies the overrides into `block` (emptied first).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = properties_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { properties_ = block; }
    bool HasPropertyBlock() const noexcept { return !properties_.IsEmpty(); }
    const MaterialPropertyBlock& PropertyBlock() const noexcept { return properties_; }

    // The main colour drawn: the override of "_Color" when there is one, else the material's (white without one).
    Color MaterialColor() const;
    // What the renderer draws with; a sprite multiplies its own colour in.
    virtual Color DrawColor() const { return MaterialColor(); }

    Vector2 Size() const noexcept { return size_; }
    void SetSize(Vector2 size) noexcept { size_ = size; }

protected:
    Renderer() = default;
    Renderer(const Renderer& other);

private:
    std::string sortingLayerName_ = "Default";
    std::int32_t sortingOrder_ = 0;
    std::shared_ptr<Engine::Material> sharedMaterial_;
    bool ownMaterial_ = false;
    MaterialPropertyBlock properties_;
    Vector2 size_{1.0f, 1.0f};
};

} // namespace Corvella::Engine
