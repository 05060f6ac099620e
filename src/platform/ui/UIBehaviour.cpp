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
        auto* self = const_cast<UIBehaviour*>(this);
        roles_.element = dynamic_cast<ILayoutElement*>(self);
        roles_.controller = dynamic_cast<ILayoutController*>(self);
        roles_.selfController = dynamic_cast<ILayoutSelfController*>(self) != nullptr;
        roles_.ignorer = dynamic_cast<ILayoutIgnorer*>(self);
        roles_.graphic = dynamic_cast<Graphic*>(self);
        roles_.canvas = dynamic_cast<Canvas*>(self);
        roles_.meshModifier = dynamic_cast<IMeshModifier*>(self);
        rolesKnown_ = true;
    }
    return roles_;
}

void UIBehaviour::MarkLayoutDirty() const noexcept {
    if (RectTransform* rect = RectT()) {
        rect->NoteLayoutChange();
    } else {
        Canvas::NoteDetachedLayoutChange();
    }
}

RectTransform& EnsureRectTransform(GameObject& go) {
    if (auto* rect = KindCast<RectTransform>(go.GetTransform())) {
        return *rect;
    }
    return *go.AddComponent<RectTransform>();
}

} // namespace Corvella::Engine::UI
