#include "platform/ui/UIBehaviour.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IMeshModifier.h"
#include "platform/ui/LayoutInterfaces.h"

#include <cstdint>
#include <unordered_map>

namespace Corvella::Engine::UI {

namespace {

// Type checks are slow next to a lookup; the instance id tells a reused address from the old component.
struct KnownComponent {
    std::int64_t instanceId;
    UIBehaviour* behaviour;
};
constexpr std::size_t MaxKnownComponents = 200000;
thread_local std::unordered_map<const Component*, KnownComponent> known;

} // namespace

UIBehaviour* UIBehaviour::Of(Component* component) {
    if (!component) {
        return nullptr;
    }
    const auto it = known.find(component);
    if (it != known.end() && it->second.instanceId == component->InstanceId()) {
        return it->second.behaviour;
    }
    if (known.size() >= MaxKnownComponents) {
        known.clear();
    }
    auto* behaviour = dynamic_cast<UIBehaviour*>(component);
    known[component] = {component->InstanceId(), behaviour};
    return behaviour;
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
    if (auto* rect = dynamic_cast<RectTransform*>(go.GetTransform())) {
        return *rect;
    }
    return *go.AddComponent<RectTransform>();
}

} // namespace Corvella::Engine::UI
