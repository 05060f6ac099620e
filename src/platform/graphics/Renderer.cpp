/*
 * Settles what a renderer draws with: Material() swaps the shared material for a private instance
 * once, and MaterialColor() asks the property block before that material. ownMaterial_ records
 * whether sharedMaterial_ is already the private one, so setting another material clears it.
 */
#include "platform/graphics/Renderer.h"

#include "platform/graphics/SortingLayer.h"

#include <algorithm>

namespace Corvella::Engine {

// ownMaterial_ is not copied and starts false, so the copy's first Material() call makes an
// instance instead of changing the original's material.
Renderer::Renderer(const Renderer& other)
    : Behaviour(other), sortingLayerName_(other.sortingLayerName_), sortingOrder_(other.sortingOrder_),
      sharedMaterial_(other.sharedMaterial_), properties_(other.properties_), size_(other.size_) {}

std::int32_t Renderer::SortingLayerValue() const {
    return SortingLayer::ValueOf(sortingLayerName_);
}

void Renderer::SetSortingOrder(std::int32_t order) noexcept {
    sortingOrder_ = std::clamp(order, MinSortingOrder, MaxSortingOrder);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Engine::Material> material) {
    sharedMaterial_ = std::move(material);
    ownMaterial_ = false;
}

Engine::Material& Renderer::Material() {
    if (!ownMaterial_) {
        sharedMaterial_ =
            sharedMaterial_ ? sharedMaterial_->Instance() : Engine::Material::Create("Default (Instance)");
        ownMaterial_ = true;
    }
    return *sharedMaterial_;
}

Color Renderer::MaterialColor() const {
    if (const auto color = properties_.GetColor(Engine::Material::ColorProperty)) {
        return *color;
    }
    return sharedMaterial_ ? sharedMaterial_->MainColor() : Color::White();
}

} // namespace Corvella::Engine
