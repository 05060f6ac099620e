#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"

#include <typeinfo>

namespace Corvella::Engine {

const std::string& Component::Name() const {
    return gameObject_ ? gameObject_->Name() : Object::Name();
}

void Component::SetName(std::string name) {
    if (gameObject_) {
        gameObject_->SetName(std::move(name));
    } else {
        Object::SetName(std::move(name));
    }
}

Transform* Component::GetTransform() const noexcept {
    return gameObject_ ? gameObject_->GetTransform() : nullptr;
}

std::uint32_t Component::FindTypeKey() const noexcept {
    typeKey_ = ComponentTypeKeys::Of(typeid(*this));
    return typeKey_;
}

void Component::DestroyImmediateCore() {
    if (gameObject_) {
        gameObject_->DestroyComponentNow(*this);
    } else {
        MarkDestroyed();
    }
}

} // namespace Corvella::Engine
