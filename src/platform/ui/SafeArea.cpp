#include "platform/ui/SafeArea.h"

namespace Corvella::Engine::UI {

void SafeArea::Apply(const Engine::Rect& safeArea, Vector2 screen) {
    if (lastArea_ && *lastArea_ == safeArea && lastScreen_ == screen) {
        return;
    }
    RectTransform* rect = RectT();
    if (!rect || screen.x <= 0.0f || screen.y <= 0.0f) {
        return;
    }
    lastArea_ = safeArea;
    lastScreen_ = screen;
    const Vector2 min{safeArea.XMin() / screen.x, safeArea.YMin() / screen.y};
    const Vector2 max{safeArea.XMax() / screen.x, safeArea.YMax() / screen.y};
    rect->SetPlacement(min, max, {}, {});
    applied_.Raise();
}

} // namespace Corvella::Engine::UI
