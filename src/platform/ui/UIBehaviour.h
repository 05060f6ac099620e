#pragma once

// Base of the UI layer's behaviours: gives the object's rectangle and receives the notice that the
// rectangle's size changed.

#include "platform/engine/Behaviour.h"
#include "platform/ui/RectTransform.h"

#include <utility>

namespace Corvella::Engine::UI {

class Canvas;
class Graphic;
class ILayoutController;
class ILayoutElement;
class ILayoutIgnorer;
class IMeshModifier;

// The UI roles of one behaviour, looked up once (type checks are the costly part of the UI pass).
struct UIRoles {
    ILayoutElement* element = nullptr;
    ILayoutController* controller = nullptr;
    bool selfController = false;
    ILayoutIgnorer* ignorer = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    IMeshModifier* meshModifier = nullptr;
};

class UIBehaviour : public Behaviour {
public:
    const UIRoles& Roles() const;
    // Calls `visit` with every UI behaviour of `go` (the transform excluded).
    template <typename F> static void ForEach(const GameObject& go, F&& visit) {
        const std::size_t count = go.ComponentCount();
        for (std::size_t i = 1; i < count; ++i) {
            if (UIBehaviour* ui = Of(go.GetComponentAt(i))) {
                visit(*ui);
            }
        }
    }
    // The component as a UI behaviour, or null (answered per dynamic type, see KindCast).
    static UIBehaviour* Of(Component* component);

    // The object's rectangle transform; null when the object still has a plain transform.
    RectTransform* RectT() const noexcept { return ComponentAs<RectTransform>(GetTransform()); }
    // Called by RectTransform when the size of the rectangle changed.
    void NotifyDimensionsChanged() { OnRectTransformDimensionsChange(); }

    // Whether this behaviour reports every change of what it gives or does to layout (see MarkLayoutDirty),
    // so that the UI pass may skip its tree while nothing changed. The layout types of this folder do;
    // a type elsewhere that computes layout answers true once its setters call MarkLayoutDirty.
    virtual bool ReportsLayoutChanges() const noexcept { return false; }

protected:
    UIBehaviour() = default;
    // A copy looks its roles up again (they point into the object itself).
    UIBehaviour(const UIBehaviour& other) : Behaviour(other) {}

    virtual void OnRectTransformDimensionsChange() {}

    // Tells the UI pass that this object's layout input changed (RectTransform::NoteLayoutChange).
    void MarkLayoutDirty() const noexcept;
    // Stores a layout setting, marking the layout dirty when the value really changes.
    template <typename T, typename V> void SetLayoutValue(T& field, V&& value) noexcept {
        if (!(field == value)) {
            field = std::forward<V>(value);
            MarkLayoutDirty();
        }
    }

private:
    mutable UIRoles roles_;
    mutable bool rolesKnown_ = false;
};

// Adds a rectangle transform to `go` when it has none yet, and returns it.
RectTransform& EnsureRectTransform(GameObject& go);

} // namespace Corvella::Engine::UI
