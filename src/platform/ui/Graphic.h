#pragma once

// Something drawn on a canvas: a colour, named material parameters, whether it takes pointer hits, and its
// mesh. Graphics are the only things the hit test can find; widgets receive the events of their graphics and
// of their children's graphics.
//
// The mesh is a triangle list in the rectangle's local space (see UIVertex), built on demand by Mesh(): again
// when its rectangle or colour changed, when SetVerticesDirty was called (a sprite, a type, a modifier's
// setting) or when a modifier was switched on or off. After the graphic's own triangles (PopulateMesh) every
// active and enabled mesh modifier of its object changes them, in component order.

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UIVertex.h"

#include <cstdint>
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
    // Back to the default material: no name and no parameters.
    void ClearMaterial();

    // Active, enabled and not fully transparent, counting the canvas groups above it.
    bool IsVisible() const;
    // Whether the hit test may find this graphic at `world` (ignores what lies above it).
    bool IsRaycastHit(Vector2 world) const;

    // The triangles to draw, rebuilt when something they show changed (see above).
    const UIVertexStream& Mesh();
    // Asks for a new mesh at the next Mesh().
    void SetVerticesDirty() noexcept { verticesDirty_ = true; }
    // Whether an active and enabled mesh modifier sits on the graphic's object.
    bool HasMeshModifiers() const;
    // Meshes built so far.
    std::int64_t MeshBuildCount() const noexcept { return meshBuilds_; }

protected:
    Graphic() = default;
    // A copy builds its own mesh.
    Graphic(const Graphic& other)
        : UIBehaviour(other), color_(other.color_), raycastTarget_(other.raycastTarget_), material_(other.material_),
          floats_(other.floats_), colors_(other.colors_) {}

    // The graphic's own triangles for `rect` (local space): one quad over it in the graphic's colour.
    virtual void PopulateMesh(UIVertexStream& stream, const Engine::Rect& rect) const;

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    std::string material_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;

    UIVertexStream mesh_;
    bool verticesDirty_ = true;
    Engine::Rect builtRect_{};
    Color builtColor_{};
    std::int64_t meshBuilds_ = 0;
};

} // namespace Corvella::Engine::UI
