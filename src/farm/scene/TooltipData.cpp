/*
 * Derives a tooltip's screen height and horizontal offset from the element's transforms, using a
 * rectangle cached at Start.
 */
#include "farm/scene/TooltipData.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransformUtility.h"

namespace Corvella::Tillora {

// The cached rectangle is not copied, so a clone reports -1 as its vertical position until its own
// Start has run.
TooltipData::TooltipData(const TooltipData& other)
    : Behaviour(other), TileText(other.TileText), Description(other.Description), enableBooble(other.enableBooble),
      enableAutohide(other.enableAutohide), autoHidedelay(other.autoHidedelay), tail_pos(other.tail_pos),
      offsetMinus(other.offsetMinus), offsetPlus(other.offsetPlus), leftDirection_(other.leftDirection_) {}

void TooltipData::Start() {
    rectTransform_.Reset(dynamic_cast<Engine::UI::RectTransform*>(GetTransform()));
}

float TooltipData::GetVerticalPosition() const {
    const Engine::UI::RectTransform* rect = rectTransform_.Get();
    return rect != nullptr ? Engine::UI::RectTransformUtility::WorldToScreenPoint(rect->Position()).y : -1.0f;
}

// Also sets what LeftDirection reports, so call this first. With the default offsets and an own
// local x of 30, a parent at local x 100 gives 80 and right; a parent at 0, or none, gives -20 and
// left.
float TooltipData::GetOffset() {
    const Engine::Transform* own = rectTransform_ ? rectTransform_.Get() : GetTransform();
    const Engine::Transform* parent = own->Parent();
    const float ownX = own->LocalPosition().x;
    if (parent != nullptr && parent->LocalPosition().x > 0) {
        leftDirection_ = false;
        return ownX + static_cast<float>(offsetPlus);
    }
    leftDirection_ = true;
    return ownX + static_cast<float>(offsetMinus);
}

} // namespace Corvella::Tillora
