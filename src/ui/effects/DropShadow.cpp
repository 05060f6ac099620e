/*
 * Rebuilds a graphic's mesh with faded, shifted copies ahead of the original triangles in the
 * stream. Each setter stores its value and marks the graphic dirty, so that ModifyMesh runs again
 * with it.
 */
#include "ui/effects/DropShadow.h"

#include "platform/engine/Color32.h"

namespace Corvella::Effects {

using Engine::UI::UIVertex;
using Engine::UI::UIVertexStream;

void DropShadow::SetEffectColor(Engine::Color color) {
    shadowColor_ = color;
    MarkGraphicDirty();
}

void DropShadow::SetEffectDistance(Engine::Vector2 distance) {
    shadowDistance_ = distance;
    MarkGraphicDirty();
}

void DropShadow::SetUseGraphicAlpha(bool use) {
    useGraphicAlpha_ = use;
    MarkGraphicDirty();
}

void DropShadow::SetIterationsCount(std::int32_t count) {
    iterations_ = count;
    MarkGraphicDirty();
}

void DropShadow::SetShadowSpreadValue(Engine::Vector2 spread) {
    shadowSpread_ = spread;
    MarkGraphicDirty();
}

void DropShadow::ModifyMesh(UIVertexStream& stream) {
    // A count of zero or less leaves the mesh unchanged and keeps zero out of the divisions below.
    if (!IsActiveAndEnabled() || iterations_ <= 0) {
        return;
    }
    source_.assign(stream.begin(), stream.end());
    stream.clear();
    stream.reserve(source_.size() * (static_cast<std::size_t>(iterations_) + 1));
    Engine::Color32 color = Engine::Color32::From(shadowColor_);
    // This is integer division: the default alpha of 0.5 split over 5 copies gives 25 each, and a
    // count above the alpha gives 0.
    color.a = static_cast<std::uint8_t>(color.a / iterations_);
    for (std::int32_t i = 0; i < iterations_; ++i) {
        // With 5 copies m runs from 0 to 0.8, so the last copy stops short of the full distance
        // and spread.
        const float m = static_cast<float>(i) / static_cast<float>(iterations_);
        const float growX = 1.0f + shadowSpread_.x * m * 0.01f;
        const float growY = 1.0f + shadowSpread_.y * m * 0.01f;
        for (const UIVertex& vertex : source_) {
            UIVertex copy = vertex;
            copy.position.x = vertex.position.x * growX + shadowDistance_.x * m;
            copy.position.y = vertex.position.y * growY + shadowDistance_.y * m;
            copy.color = color;
            stream.push_back(copy);
        }
    }
    // Later triangles draw over earlier ones, so the original goes last.
    stream.insert(stream.end(), source_.begin(), source_.end());
}

} // namespace Corvella::Effects
