/*
 * Turns raw pointer positions into handler calls. A press stores a record under its pointer id
 * with the click, press and drag receivers found at that moment; moves and the release read that
 * record instead of choosing again. Each handled event raycasts first, so the handlers see the
 * current hit. The release removes the record, while the last hit stays in its own map for later
 * queries.
 */
#include "platform/ui/EventSystem.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/UISystem.h"

namespace Corvella::Engine::UI {

void EventSystem::RecordHit(PointerEventData& data) {
    Graphic* graphic = ui_->Raycast(data.position);
    data.hitGraphic.Reset(graphic);
    data.hitObject.Reset(graphic ? graphic->GetGameObject() : nullptr);
    // A miss is stored too, as null, so an earlier hit does not linger.
    lastHits_[data.pointerId] = data.hitObject;
}

GameObject* EventSystem::ObjectUnderPointer(std::int32_t pointerId) const {
    const auto it = lastHits_.find(pointerId);
    return it == lastHits_.end() ? nullptr : it->second.Get();
}

void EventSystem::PointerDown(std::int32_t pointerId, Vector2 position) {
    if (pointers_.contains(pointerId)) {
        // A press without a release: finish the old one first.
        PointerUp(pointerId, pointers_[pointerId].position);
    }
    PointerEventData& data = pointers_[pointerId];
    data = PointerEventData{};
    data.pointerId = pointerId;
    data.position = position;
    data.pressPosition = position;
    data.eligibleForClick = true;
    RecordHit(data);
    GameObject* hit = data.hitObject.Get();

    // A press elsewhere takes the keyboard focus away.
    if (selected_ && (!hit || !hit->GetTransform()->IsChildOf(*selected_->GetTransform()))) {
        selected_.Reset();
    }
    data.pointerClick.Reset(FindHandler<IPointerClickHandler>(hit));
    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    // Without a pointer-down handler the click receiver stands in, so it can still get pointer-up
    // if it handles that.
    data.pointerPress.Reset(press ? press : data.pointerClick.Get());
    data.pointerDrag.Reset(FindHandler<IDragHandler>(hit));
    if (press) {
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    }
}

void EventSystem::PointerMove(std::int32_t pointerId, Vector2 position) {
    const auto it = pointers_.find(pointerId);
    // Moves of an id that is not pressed end here, before the raycast, so they do not update
    // ObjectUnderPointer.
    if (it == pointers_.end()) {
        return;
    }
    PointerEventData& data = it->second;
    data.delta = position - data.position;
    data.position = position;
    RecordHit(data);
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) {
        return;
    }
    if (!data.dragging) {
        // Reaching the threshold is enough: with 10 pixels, a press at (0, 0) and a move to (6, 8)
        // gives distance 10 and begins the drag. That same move then also sends OnDrag.
        if (Vector2::Distance(position, data.pressPosition) < dragThreshold_) {
            return;
        }
        data.dragging = true;
        // Stays false until the next press, so dragging back to the start does not bring the click
        // back.
        data.eligibleForClick = false;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(std::int32_t pointerId, Vector2 position) {
    const auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) {
        return;
    }
    // Copied and erased before the handlers below run, so IsPointerDown is already false inside
    // them and a handler can press the same id again without changing this release.
    PointerEventData data = it->second;
    pointers_.erase(it);
    data.delta = position - data.position;
    data.position = position;
    RecordHit(data);
    if (GameObject* press = data.pointerPress.Get()) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    GameObject* clickUnderPointer = FindHandler<IPointerClickHandler>(data.hitObject.Get());
    // The receivers are compared, not the hit objects, so pressing one child and releasing over
    // another child of the same click receiver still clicks.
    if (data.eligibleForClick && clickUnderPointer && clickUnderPointer == data.pointerClick.Get()) {
        Execute<IPointerClickHandler>(clickUnderPointer, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) {
        if (GameObject* drag = data.pointerDrag.Get()) {
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
    }
}

void EventSystem::Click(Vector2 position, std::int32_t pointerId) {
    PointerDown(pointerId, position);
    PointerUp(pointerId, position);
}

} // namespace Corvella::Engine::UI
