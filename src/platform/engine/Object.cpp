/*
 * Gives each object its identity and carries out the static destroy and keep requests. Destroy
 * finds the game object behind its argument and hands the work to that object's runtime; when
 * there is none, as for a data asset, the object ends at once and the delay is not used. The
 * destructor and MarkDestroyed clear the shared control block, which makes an ObjectPtr to the
 * object read as null.
 */
#include "platform/engine/Object.h"

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"

#include <atomic>

namespace Corvella::Engine {

namespace {
// Raised before use, so ids start at 1; atomic, so two threads cannot get the same one.
std::atomic<std::int64_t> nextInstanceId{0};

GameObject* OwningObject(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        return go;
    }
    if (auto* component = dynamic_cast<Component*>(object)) {
        return component->GetGameObject();
    }
    return nullptr;
}
} // namespace

Object::Object() : Object(std::string{}) {}

Object::Object(std::string name) : name_(std::move(name)), instanceId_(++nextInstanceId) {}

void Object::MakeControl() const {
    control_ = std::make_shared<detail::ObjectControl>();
    // A block first asked for after destruction starts out null, so a late ObjectPtr reads as null
    // too.
    control_->target = alive_ ? const_cast<Object*>(this) : nullptr;
}

Object::Object(const Object& other) : Object(other.name_) {}

Object::~Object() {
    if (control_) {
        control_->target = nullptr;
    }
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object || !object->IsAlive()) {
        return;
    }
    if (GameObject* go = OwningObject(object)) {
        go->Runtime().ThrowIfNotMainThread("Destroy");
        go->Runtime().ScheduleDestroy(*object, delaySeconds);
        return;
    }
    object->DestroyImmediateCore();
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) {
        return;
    }
    object->DestroyImmediateCore();
}

void Object::DontDestroyOnLoad(Object* object) {
    GameObject* go = OwningObject(object);
    if (!go || !go->IsAlive()) {
        return;
    }
    if (go->Parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects ('" + go->Name() + "' has a parent).");
        return;
    }
    if (go->rootKind_ == GameObject::RootKind::Scene) {
        go->rootKind_ = GameObject::RootKind::Persistent;
    }
}

} // namespace Corvella::Engine
