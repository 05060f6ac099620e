#pragma once

// The store list's rectangle as the stamp card panel above it needs it: its top and bottom insets, set at once or
// tweened after a delay. A top inset t is the rectangle's upper offset -t, a bottom inset b its lower offset b; the
// horizontal offsets stay. Three pairs (top, bottom) are set in the layout: the unchanged list (`_startSize`), the
// list under an expanded card (`_overrideSizeHeight`) and under a collapsed one (`_overrideSizeTall`). Running tweens
// stop when new insets are set and when the component goes.
//
// Layout component "ScrollViewDependsState": `_rect` (path of the rectangle), `_startSize`, `_overrideSizeHeight`,
// `_overrideSizeTall` (each [top, bottom]). Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayoutLoader.h"

#include <cstdint>
#include <utility>

namespace Corvella::Tillora::Presentation {

class ScrollViewDependsState final : public Engine::Behaviour {
public:
    using Insets = std::pair<float, float>;

    Engine::ObjectPtr<Engine::UI::RectTransform> _rect;
    Insets _startSize{0.0f, 0.0f};
    Insets _overrideSizeHeight{0.0f, 0.0f};
    Insets _overrideSizeTall{0.0f, 0.0f};

    // Nothing without a rectangle. Stops the running tweens; then sets the insets at once, or tweens both to them
    // over `duration` seconds after `delay` seconds.
    void SetRectParameters(float top, float bottom, float duration, float delay, bool animate);
    // The insets under an expanded card.
    void SetOverrideScreenMax(float duration, float delay, bool animate);
    // The insets under a collapsed card.
    void SetOverrideScreenMin(float duration, float delay, bool animate);
    // The unchanged insets, at once.
    void SetStartScreen();
    // Records the current insets as the unchanged ones.
    void GetStartSize();
    void KillAndClear();

    // The rectangle's current insets.
    Insets CurrentInsets() const;
    // The insets are moving: a tween runs, or they were set this frame or the one before (the list reports the
    // move its resize caused a frame later).
    bool IsResizing() const;

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDestroy() override;

private:
    Engine::Tween tweenTop_;
    Engine::Tween tweenBottom_;
    std::int64_t changedFrame_ = -2;
};

} // namespace Corvella::Tillora::Presentation
