#pragma once

// Placement data of a UI element with a tooltip bubble: its texts, auto-hide, and the tail's offset, which
// points left or right by which side of its parent the element sits on.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <string>

namespace Corvella::Tillora {

class TooltipData : public Engine::Behaviour {
public:
    TooltipData() = default;
    TooltipData(const TooltipData& other);

    std::string TileText = "Default Name";
    std::string Description = "Default Description";
    bool enableBooble = true;
    bool enableAutohide = false;
    float autoHidedelay = 2.0f;
    float tail_pos = 0.0f;
    std::int32_t offsetMinus = -50;
    std::int32_t offsetPlus = 50;

    bool LeftDirection() const noexcept { return leftDirection_; }
    // The screen y of the rectangle's world position; -1 without a rectangle.
    float verticalPosition() const { return GetVerticalPosition(); }
    float GetVerticalPosition() const;
    // The tail offset: right of the parent's centre the tail points right (offset plus), else left.
    float GetOffset();

protected:
    void Start() override;

private:
    bool leftDirection_ = true;
    Engine::ObjectPtr<Engine::UI::RectTransform> rectTransform_;
};

} // namespace Corvella::Tillora
