/*
 * Fits a rectangle to a reference width by scaling it, at creation and on each size change.
 */
#include "ui/widgets/ResponsiveWidthScale.h"

#include <algorithm>

namespace Corvella::Widgets {

void ResponsiveWidthScale::Awake() {
    _rt.Reset(RectT());
    if (_refRect.Get() == nullptr) {
        _refRect.Reset(_rt.Get());
    }
    RefreshScale();
}

void ResponsiveWidthScale::RefreshScale() {
    // Fetched here as well, so that a refresh running before Awake still finds the rectangle.
    if (_rt.Get() == nullptr) {
        _rt.Reset(RectT());
    }
    Engine::UI::RectTransform* own = _rt.Get();
    Engine::UI::RectTransform* reference = _refRect.Get() != nullptr ? _refRect.Get() : own;
    if (own == nullptr || _baseWidth <= 0.0f) {
        return;
    }
    // With a base of 1080 and a limit of 1, a width of 540 gives 0.5, while 1440 gives 1.33 and is
    // held at 1.
    const float s = std::min(_scaleLimit, reference->GetRect().width / _baseWidth);
    own->SetLocalScale({s, s, s});
}

void ResponsiveWidthScale::OnCloned(const Engine::CloneMap& map) {
    _refRect.Reset(map.Remap(_refRect.Get()));
    _rt.Reset(map.Remap(_rt.Get()));
}

} // namespace Corvella::Widgets
