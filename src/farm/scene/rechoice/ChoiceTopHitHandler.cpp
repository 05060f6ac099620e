/*
 * Picks which of several overlapping touch areas gets a click. FindTopHit seeds the record with
 * the touched area, then lets the colliders under the point challenge the current holder, and the
 * caller clicks the result. The layer getters and the click go through Require, which throws on an
 * empty record.
 */
#include "farm/scene/rechoice/ChoiceTopHitHandler.h"

#include "farm/scene/rechoice/ChangeChoiceCustomTaskHandler.h"
#include "farm/scene/rechoice/ChangeChoiceHandler.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Tillora::Rechoice {

// Clearing the other pointer keeps the record to one handler at most; null empties it.
void ChoiceTopHitHandler::Set(ChangeChoiceHandler* handler) {
    _regularHandler = handler;
    _customHandler = nullptr;
    _type = handler != nullptr ? Type::Regular : Type::None;
}

void ChoiceTopHitHandler::Set(ChangeChoiceCustomTaskHandler* handler) {
    _customHandler = handler;
    _regularHandler = nullptr;
    _type = handler != nullptr ? Type::Custom : Type::None;
}

ChangeChoiceTouchArea* ChoiceTopHitHandler::Area() const noexcept {
    switch (_type) {
    case Type::Custom:
        return _customHandler;
    case Type::Regular:
        return _regularHandler;
    case Type::None:
        break;
    }
    return nullptr;
}

const ChangeChoiceTouchArea& ChoiceTopHitHandler::Require() const {
    switch (_type) {
    case Type::None:
        throw InvalidOperationException("The top hit holds no re-choice touch area.");
    case Type::Custom:
    case Type::Regular:
        if (const ChangeChoiceTouchArea* area = Area()) {
            return *area;
        }
        throw InvalidOperationException("The top hit holds no re-choice touch area.");
    }
    // Reached only when _type is none of the enum's values, which SetType lets in through a cast.
    throw ArgumentOutOfRangeException("_type");
}

std::int32_t ChoiceTopHitHandler::GetLayerGroup() const {
    return Require().layerGroup;
}

std::int32_t ChoiceTopHitHandler::GetLayer() const {
    return Require().layer;
}

void ChoiceTopHitHandler::DefaultActionOnClick() const {
    // Called for its check alone, as it returns a const area. The winner then runs its own touch
    // check, so the gate is asked about the winner's kind, not the touched area's.
    Require();
    Area()->DefaultActionOnClick();
}

void ChoiceTopHitHandler::CheckLayeringAndSet(Engine::Collider2D* hit) {
    const Engine::GameObject* go = hit != nullptr ? hit->GetGameObject() : nullptr;
    if (go == nullptr) {
        return;
    }
    ChangeChoiceTouchArea* found = go->GetComponent<ChangeChoiceCustomTaskHandler>();
    if (found == nullptr) {
        found = go->GetComponent<ChangeChoiceHandler>();
    }
    if (found == nullptr) {
        return;
    }
    // Both comparisons are strict, so a tie keeps the holder. Against group 1, layer 5, a hit at
    // group 1, layer 5 changes nothing, while group 1, layer 6 or group 2, layer 0 takes over.
    const std::int32_t group = GetLayerGroup();
    if (found->layerGroup > group || (found->layerGroup == group && found->layer > GetLayer())) {
        found->SetInto(*this);
    }
}

ChoiceTopHitHandler ChoiceTopHitHandler::FindTopHit(ChangeChoiceTouchArea& touched, Engine::Vector2 world,
                                                    std::span<Engine::Collider2D*> buffer) {
    ChoiceTopHitHandler top;
    touched.SetInto(top);
    const std::int32_t count = Engine::Physics2D::OverlapPoint(world, buffer);
    // A single hit needs no ranking, since the touched area already holds the record.
    if (count > 1) {
        for (std::int32_t i = 0; i < count && buffer[static_cast<std::size_t>(i)] != nullptr; ++i) {
            top.CheckLayeringAndSet(buffer[static_cast<std::size_t>(i)]);
        }
    }
    return top;
}

} // namespace Corvella::Tillora::Rechoice
