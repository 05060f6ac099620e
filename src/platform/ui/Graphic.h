#pragma once

// Something drawn on a canvas: a colour, named material parameters and whether it takes pointer hits.
// Graphics are the only things the hit test can find; widgets receive the events of their graphics and of
// their children's graphics.

#include "platform/engine/Color.h"
#include "platform/ui/UIBehaviour.h"

#include <map>
#include <optional>
#include <string>

namespace Corvella::Engine::UI {

class Graphic : public UIBehaviour {
public:
    Color GetColor() const noexcept { return color_; }
    void SetColor(Color color) noexcept { color_ = color; }
    float Alpha() const noexcept { return color_.a; }
    void SetAlpha(float alpha) noexcept { color_.a = alpha; }
    bool RaycastTarget() const noexcept { return raycastTarget_; }
    void SetRaycastTarget(bool value) noexcept { raycastTarget_ = value; }

    // The material by name ("" is the default material).
    const std::string& MaterialName() const noexcept { return material_; }
    void SetMaterialName(std::string name) { material_ = std::move(name); }
    void SetFloat(const std::string& parameter, float value) { floats_[parameter] = value; }
    std::optional<float> GetFloat(const std::string& parameter) const;
    void SetColorParameter(const std::string& parameter, Color value) { colors_[parameter] = value; }
    std::optional<Color> GetColorParameter(const std::string& parameter) const;

    // Active, enabled and not fully transparent, counting the canvas groups above it.
    bool IsVisible() const;
    // Whether the hit test may find this graphic at `world` (ignores what lies above it).
    bool IsRaycastHit(Vector2 world) const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    std::string material_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
};

} // namespace Corvella::Engine::UI
