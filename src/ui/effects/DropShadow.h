#pragma once

// A soft drop shadow for a UI graphic (a mesh modifier): before the graphic's own triangles it draws
// `IterationsCount` copies of them in the shadow colour, copy i (m = i / count) offset by m x the distance and
// grown by m x the spread (percent per full step), each with 1 / count of the shadow's alpha, so that they add
// up to a soft edge. The first copy lies exactly under the graphic. The vertex count grows count + 1 times.
// Every setter asks the graphic for a new mesh.

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/BaseMeshEffect.h"

#include <cstdint>

namespace Corvella::Effects {

class DropShadow : public Engine::UI::BaseMeshEffect {
public:
    DropShadow() = default;
    DropShadow(const DropShadow&) = default;

    Engine::Color EffectColor() const noexcept { return shadowColor_; }
    void SetEffectColor(Engine::Color color);
    Engine::Vector2 EffectDistance() const noexcept { return shadowDistance_; }
    void SetEffectDistance(Engine::Vector2 distance);
    // Stored; the shadow does not use it.
    bool UseGraphicAlpha() const noexcept { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool use);
    std::int32_t IterationsCount() const noexcept { return iterations_; }
    void SetIterationsCount(std::int32_t count);
    Engine::Vector2 ShadowSpreadValue() const noexcept { return shadowSpread_; }
    void SetShadowSpreadValue(Engine::Vector2 spread);

    void ModifyMesh(Engine::UI::UIVertexStream& stream) override;

private:
    Engine::Color shadowColor_{0.0f, 0.0f, 0.0f, 0.5f};
    Engine::Vector2 shadowDistance_{1.0f, -1.0f};
    bool useGraphicAlpha_ = true;
    std::int32_t iterations_ = 5;
    Engine::Vector2 shadowSpread_{1.0f, 1.0f};
    // The source triangles of the last build, kept to reuse their memory.
    Engine::UI::UIVertexStream source_;
};

} // namespace Corvella::Effects
