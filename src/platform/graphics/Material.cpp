/*
 * Copies materials and looks up their values by name; a material answers a missing name with a
 * default, a property block with an empty optional.
 */
#include "platform/graphics/Material.h"

namespace Corvella::Engine {

// The maps are copied but the textures in them stay shared with the source.
std::shared_ptr<Material> Material::Instance() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name_ = name_ + " (Instance)";
    // Counting restarts, so a version compares only within one material.
    copy->version_ = 0;
    return copy;
}

float Material::GetFloat(const std::string& property) const {
    const auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& property) const {
    const auto it = colors_.find(property);
    return it == colors_.end() ? Color::White() : it->second;
}

// Also null when a null texture was set; HasTexture tells the two apart.
std::shared_ptr<Texture2D> Material::GetTexture(const std::string& property) const {
    const auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

// Empty means no override, which differs from an override of 0.
std::optional<float> MaterialPropertyBlock::GetFloat(const std::string& property) const {
    const auto it = floats_.find(property);
    return it == floats_.end() ? std::nullopt : std::optional<float>(it->second);
}

std::optional<Color> MaterialPropertyBlock::GetColor(const std::string& property) const {
    const auto it = colors_.find(property);
    return it == colors_.end() ? std::nullopt : std::optional<Color>(it->second);
}

} // namespace Corvella::Engine
