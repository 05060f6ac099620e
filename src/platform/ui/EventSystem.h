#pragma once

// Routes pointer input and the back key. A press goes to the topmost graphic that takes hits (see
// UISystem::Raycast); the press, drag and click receivers are chosen from that object upward. Moving a
// pressed pointer further than the drag threshold from its press position begins a drag (which rules out
// the click); releasing sends pointer-up to the press receiver, end-of-drag to the drag receiver, and a
// click when the pointer is released over the same click receiver it was pressed on. Each pointer id has
// its own state, so several pointers can be down at once.

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/PointerEvents.h"

#include <cstdint>
#include <functional>
#include <map>

namespace Corvella::Engine::UI {

class UISystem;

class EventSystem {
public:
    explicit EventSystem(UISystem& ui) : ui_(&ui) {}
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    float DragThreshold() const noexcept { return dragThreshold_; }
    void SetDragThreshold(float pixels) noexcept { dragThreshold_ = pixels < 0.0f ? 0.0f : pixels; }

    // Screen coordinates in pixels, origin at the bottom-left.
    void PointerDown(std::int32_t pointerId, Vector2 position);
    void PointerMove(std::int32_t pointerId, Vector2 position);
    void PointerUp(std::int32_t pointerId, Vector2 position);
    // A press and release at one place.
    void Click(Vector2 position, std::int32_t pointerId = 0);
    bool IsPointerDown(std::int32_t pointerId) const { return pointers_.contains(pointerId); }
    // The object hit by the last event of that pointer (also after its release), or null.
    GameObject* ObjectUnderPointer(std::int32_t pointerId) const;
    bool IsPointerOverGameObject(std::int32_t pointerId) const { return ObjectUnderPointer(pointerId) != nullptr; }

    // The back key; listeners decide what it does (close the top popup, leave a screen).
    void PressBack() { backPressed_.Raise(); }
    Event<>& BackPressed() noexcept { return backPressed_; }

    // The object that has the keyboard focus (a text input), or null.
    GameObject* Selected() const noexcept { return selected_.Get(); }
    void SetSelected(GameObject* go) { selected_.Reset(go); }

    // The first object from `go` upward with a live component of interface I.
    template <typename I> static GameObject* FindHandler(GameObject* go);
    // Calls `call` on every live component of interface I on `go`; false when there is none.
    template <typename I> static bool Execute(GameObject* go, const std::function<void(I&)>& call);

private:
    // Raycasts at the event's position and remembers the hit for the pointer.
    void RecordHit(PointerEventData& data);

    UISystem* ui_;
    float dragThreshold_ = 10.0f;
    std::map<std::int32_t, PointerEventData> pointers_;
    std::map<std::int32_t, ObjectPtr<GameObject>> lastHits_;
    ObjectPtr<GameObject> selected_;
    Event<> backPressed_;
};

template <typename I> GameObject* EventSystem::FindHandler(GameObject* go) {
    for (GameObject* current = go; current; current = current->Parent()) {
        for (std::size_t i = 0, count = current->ComponentCount(); i < count; ++i) {
            Component* component = current->GetComponentAt(i);
            if (ComponentAs<I>(component) == nullptr) {
                continue;
            }
            const auto* behaviour = ComponentAs<Behaviour>(component);
            if (!behaviour || behaviour->IsActiveAndEnabled()) {
                return current;
            }
        }
    }
    return nullptr;
}

template <typename I> bool EventSystem::Execute(GameObject* go, const std::function<void(I&)>& call) {
    if (!go || !go->IsAlive()) {
        return false;
    }
    std::vector<ObjectPtr<Component>> targets;
    for (I* handler : go->GetComponents<I>()) {
        const auto* behaviour = dynamic_cast<const Behaviour*>(handler);
        if (!behaviour || behaviour->IsActiveAndEnabled()) {
            targets.emplace_back(dynamic_cast<Component*>(handler));
        }
    }
    for (const auto& target : targets) {
        if (Component* c = target.Get()) {
            // A failing receiver is written to the console; the others still get the event.
            try {
                call(*dynamic_cast<I*>(c));
            } catch (...) {
                Debug::LogException(std::current_exception(), c);
            }
        }
    }
    return !targets.empty();
}

} // namespace Corvella::Engine::UI
