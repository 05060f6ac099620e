#pragma once

// The one re-choice touch area a touch belongs to among overlapping ones: it starts as the touched area and
// is replaced by an area of a hit collider's object with a higher layer group, or an equal group and a higher
// layer (a custom area is looked for on the object before a regular one). Asking an empty record for its
// layering or click throws InvalidOperationException; a record of an unknown kind
// ArgumentOutOfRangeException. Main thread only.

#include "platform/engine/Vector2.h"

#include <cstdint>
#include <span>

namespace Corvella::Engine {
class Collider2D;
}

namespace Corvella::Tillora::Rechoice {

class ChangeChoiceHandler;
class ChangeChoiceCustomTaskHandler;
class ChangeChoiceTouchArea;

class ChoiceTopHitHandler {
public:
    enum class Type : std::int32_t { None = 0, Custom = 1, Regular = 2 };

    void Set(ChangeChoiceHandler* handler);
    void Set(ChangeChoiceCustomTaskHandler* handler);
    // Takes the touch area of the hit collider's object when it ranks above the current one.
    void CheckLayeringAndSet(Engine::Collider2D* hit);
    std::int32_t GetLayerGroup() const;
    std::int32_t GetLayer() const;
    void DefaultActionOnClick() const;

    Type GetType() const noexcept { return _type; }
    ChangeChoiceTouchArea* Area() const noexcept;

    // The record the touch of `touched` at the world point ends in: every collider there (at most
    // buffer.size()) ranked when there is more than one.
    static ChoiceTopHitHandler FindTopHit(ChangeChoiceTouchArea& touched, Engine::Vector2 world,
                                          std::span<Engine::Collider2D*> buffer);

    // Authoring a record of any kind (tests of the kind checks).
    void SetType(Type type) noexcept { _type = type; }

private:
    const ChangeChoiceTouchArea& Require() const;

    ChangeChoiceCustomTaskHandler* _customHandler = nullptr;
    ChangeChoiceHandler* _regularHandler = nullptr;
    Type _type = Type::None;
};

} // namespace Corvella::Tillora::Rechoice
