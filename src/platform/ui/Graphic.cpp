/*
 * Answers whether a graphic shows and can be hit, and keeps its mesh between draws. Both questions
 * combine the graphic's own state with the groups above it. Mesh() remembers the rectangle and
 * colour it last built with and compares them on each call, so the colour setters need not mark
 * anything dirty.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/IMeshModifier.h"
#include "platform/ui/RectMask.h"

namespace Corvella::Engine::UI {

std::optional<float> Graphic::GetFloat(const std::string& parameter) const {
    const auto it = floats_.find(parameter);
    // An empty result means the parameter was not set, which differs from a stored 0.
    return it == floats_.end() ? std::nullopt : std::optional<float>(it->second);
}

std::optional<Color> Graphic::GetColorParameter(const std::string& parameter) const {
    const auto it = colors_.find(parameter);
    return it == colors_.end() ? std::nullopt : std::optional<Color>(it->second);
}

void Graphic::ClearMaterial() {
    material_.clear();
    floats_.clear();
    colors_.clear();
}

bool Graphic::IsVisible() const {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    // For example, colour alpha 0.5 under groups of 0.1 and 0.01 gives 0.0005, which counts as
    // invisible.
    return color_.a * CanvasGroup::EffectiveAlpha(*GetGameObject()) > 0.001f;
}

bool Graphic::IsRaycastHit(Vector2 world) const {
    if (!raycastTarget_ || !IsActiveAndEnabled()) {
        return false;
    }
    const RectTransform* rect = RectT();
    if (!rect || !rect->ContainsWorldPoint(world)) {
        return false;
    }
    const GameObject& go = *GetGameObject();
    // Neither alpha nor interactability is asked here, so a transparent graphic can still take the
    // hit.
    return CanvasGroup::AllowsRaycasts(go) && RectMask::IsInsideMasks(go, world);
}

bool Graphic::HasMeshModifiers() const {
    const GameObject* go = GetGameObject();
    if (go == nullptr) {
        return false;
    }
    bool found = false;
    UIBehaviour::ForEach(*go, [&](UIBehaviour& behaviour) {
        found = found || (behaviour.Roles().meshModifier != nullptr && behaviour.IsActiveAndEnabled());
    });
    return found;
}

void Graphic::PopulateMesh(UIVertexStream& stream, const Engine::Rect& rect) const {
    UIQuads::Add(stream, rect.Min(), rect.Max(), {0.0f, 0.0f}, {1.0f, 1.0f}, Color32::From(color_));
}

const UIVertexStream& Graphic::Mesh() {
    const RectTransform* rect = RectT();
    const Engine::Rect area = rect != nullptr ? rect->GetRect() : Engine::Rect{};
    if (!verticesDirty_ && area == builtRect_ && color_ == builtColor_) {
        return mesh_;
    }
    // Cleared before the build, so a SetVerticesDirty call made while building is kept for the
    // next Mesh().
    verticesDirty_ = false;
    builtRect_ = area;
    builtColor_ = color_;
    ++meshBuilds_;
    // Emptied first because PopulateMesh appends to the stream. References returned earlier point
    // to this same stream and see the new content.
    mesh_.clear();
    PopulateMesh(mesh_, area);
    if (const GameObject* go = GetGameObject()) {
        UIBehaviour::ForEach(*go, [&](UIBehaviour& behaviour) {
            if (IMeshModifier* modifier = behaviour.Roles().meshModifier; modifier && behaviour.IsActiveAndEnabled()) {
                // Modifiers share the stream, so each one works on the result of those before it.
                modifier->ModifyMesh(mesh_);
            }
        });
    }
    return mesh_;
}

} // namespace Corvella::Engine::UI
