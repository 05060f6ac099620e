/*
 * Finds out what part a behaviour plays in the UI and passes its layout changes on. The role
 * lookup runs on the first call to Roles and is then kept for the object's life.
 */
#include "platform/ui/UIBehaviour.h"

#include "platform/engine/KindCast.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IMeshModifier.h"
#include "platform/ui/LayoutInterfaces.h"

namespace Corvella::Engine::UI {

UIBehaviour* UIBehaviour::Of(Component* component) {
    return KindCast<UIBehaviour>(component);
}

const UIRoles& UIBehaviour::Roles() const {
    if (!rolesKnown_) {
        // Answered from the type key's tables: one dynamic_cast per type and role, not per copy.
        auto* self = const_cast<UIBehaviour*>(this);
        // These pointers lead into this very object, which is why the copy constructor leaves them
        // out.
        roles_.element = ComponentAs<ILayoutElement>(self);
        roles_.controller = ComponentAs<ILayoutController>(self);
        roles_.selfController = ComponentAs<ILayoutSelfController>(self) != nullptr;
        roles_.ignorer = ComponentAs<ILayoutIgnorer>(self);
        roles_.graphic = ComponentAs<Graphic>(self);
        roles_.canvas = ComponentAs<Canvas>(self);
        roles_.meshModifier = ComponentAs<IMeshModifier>(self);
        rolesKnown_ = true;
    }
    return roles_;
}

void UIBehaviour::MarkLayoutDirty() const noexcept {
    if (RectTransform* rect = RectT()) {
        rect->NoteLayoutChange();
    } else {
        // With no rectangle to carry the notice, the change is reported through Canvas instead of
        // being dropped.
        Canvas::NoteDetachedLayoutChange();
    }
}

RectTransform& EnsureRectTransform(GameObject& go) {
    if (auto* rect = KindCast<RectTransform>(go.GetTransform())) {
        return *rect;
    }
    // Calling this again returns the rectangle already there.
    return *go.AddComponent<RectTransform>();
}

} // namespace Corvella::Engine::UI
