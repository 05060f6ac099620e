#pragma once

// Pointer events and the interfaces of the components that receive them. The event system sends each event
// to the first object, from the hit object upward, that has an active and enabled component with the
// matching interface; every such component on that object gets it.

#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"

#include <cstdint>

namespace Corvella::Engine::UI {

class Graphic;

struct PointerEventData {
    std::int32_t pointerId = 0;
    Vector2 position{};
    // Movement since the previous event of this pointer.
    Vector2 delta{};
    Vector2 pressPosition{};
    // The graphic hit at `position`, and its object.
    ObjectPtr<Graphic> hitGraphic;
    ObjectPtr<GameObject> hitObject;
    // Receivers chosen at the press.
    ObjectPtr<GameObject> pointerPress;
    ObjectPtr<GameObject> pointerDrag;
    ObjectPtr<GameObject> pointerClick;
    bool dragging = false;
    bool eligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

} // namespace Corvella::Engine::UI
