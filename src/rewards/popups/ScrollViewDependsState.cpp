/*
 * Moves the upper and lower edges of one rectangle between stored inset pairs. The three screen
 * setters differ only in the pair they pass on; SetRectParameters does the work, writing the
 * offsets at once or starting one tween per edge. Direct and tweened changes both stamp
 * changedFrame_, which IsResizing reads together with the two tween handles.
 */
#include "rewards/popups/ScrollViewDependsState.h"

#include "platform/engine/Time.h"
#include "platform/engine/Vector2.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "ui/popups/framework/PopupLayouts.h"

#include "platform/ui/LayoutReaders.h"

namespace Corvella::Tillora::Presentation {

namespace {

// A pair [top, bottom] of numbers.
void ReadInsets(const nlohmann::json& component, const char* key, ScrollViewDependsState::Insets& target) {
    const auto found = component.find(key);
    if (found == component.end()) {
        return;
    }
    // The array and size tests come first, since indexing a constant JSON array past its end is
    // undefined. [120, 40] passes; [120] goes to Fail. A missing key has already returned and left
    // `target` as it was.
    if (!found->is_array() || found->size() != 2 || !(*found)[0].is_number() || !(*found)[1].is_number()) {
        Popups::PopupLayouts::Fail(key, "is not a pair [top, bottom] of numbers");
    }
    target = {(*found)[0].get<float>(), (*found)[1].get<float>()};
}

} // namespace

void ScrollViewDependsState::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    // The copy must drive its own rectangle. The handles are emptied, not killed: a copied handle
    // stands for the source's tween, and Kill would stop the source's movement.
    _rect.Reset(map.Remap(_rect.Get()));
    tweenTop_ = {};
    tweenBottom_ = {};
}

void ScrollViewDependsState::OnDestroy() {
    KillAndClear();
    Behaviour::OnDestroy();
}

void ScrollViewDependsState::KillAndClear() {
    if (tweenTop_.IsActive()) {
        tweenTop_.Kill();
    }
    if (tweenBottom_.IsActive()) {
        tweenBottom_.Kill();
    }
    tweenTop_ = {};
    tweenBottom_ = {};
}

ScrollViewDependsState::Insets ScrollViewDependsState::CurrentInsets() const {
    const Engine::UI::RectTransform* rect = _rect.Get();
    // Only the top changes sign: OffsetMax().y = -120 and OffsetMin().y = 40 read as {120, 40},
    // and SetRectParameters turns that pair back into the same offsets.
    return rect != nullptr ? Insets{-rect->OffsetMax().y, rect->OffsetMin().y} : Insets{0.0f, 0.0f};
}

void ScrollViewDependsState::SetRectParameters(float top, float bottom, float duration, float delay, bool animate) {
    Engine::UI::RectTransform* rect = _rect.Get();
    if (rect == nullptr) {
        return;
    }
    // The old tweens go first; otherwise their setters would keep writing over the new insets.
    KillAndClear();
    changedFrame_ = Engine::Time::FrameCount();
    // Without an installed tween manager an animated request is applied at once, ignoring
    // `duration` and `delay`, so the rectangle still reaches its insets.
    if (!animate || !Engine::EngineTweens::IsInstalled()) {
        rect->SetOffsetMax(Engine::Vector2{rect->OffsetMax().x, -top});
        rect->SetOffsetMin(Engine::Vector2{rect->OffsetMin().x, bottom});
        return;
    }
    Engine::TweenManager& tweens = Engine::EngineTweens::Manager();
    Engine::ObjectPtr<Engine::UI::RectTransform> target(rect);
    Engine::ObjectPtr<ScrollViewDependsState> self(this);
    // The x values are taken now and belong to the end vectors. The setters write whole vectors,
    // so a horizontal change made elsewhere during the tween is overwritten.
    const Engine::Vector2 upper{rect->OffsetMax().x, -top};
    const Engine::Vector2 lower{rect->OffsetMin().x, bottom};
    tweenTop_ = tweens
                    .To<Engine::Vector2>([target] { return target ? target->OffsetMax() : Engine::Vector2{}; },
                                         [target, self](const Engine::Vector2& v) {
                                             if (target) {
                                                 target->SetOffsetMax(v);
                                             }
                                             if (self) {
                                                 self->changedFrame_ = Engine::Time::FrameCount();
                                             }
                                         },
                                         upper, duration)
                    .SetDelay(delay);
    tweenBottom_ = tweens
                       .To<Engine::Vector2>([target] { return target ? target->OffsetMin() : Engine::Vector2{}; },
                                            [target, self](const Engine::Vector2& v) {
                                                if (target) {
                                                    target->SetOffsetMin(v);
                                                }
                                                if (self) {
                                                    self->changedFrame_ = Engine::Time::FrameCount();
                                                }
                                            },
                                            lower, duration)
                       .SetDelay(delay);
}

bool ScrollViewDependsState::IsResizing() const {
    // With no tween active, insets set in frame 100 count as moving in frames 100 and 101 and at
    // rest from 102. The initial -2 keeps a new component at rest even in frame 0, as 0 <= -1 is
    // false.
    return tweenTop_.IsActive() || tweenBottom_.IsActive() || Engine::Time::FrameCount() <= changedFrame_ + 1;
}

void ScrollViewDependsState::SetOverrideScreenMax(float duration, float delay, bool animate) {
    SetRectParameters(_overrideSizeHeight.first, _overrideSizeHeight.second, duration, delay, animate);
}

void ScrollViewDependsState::SetOverrideScreenMin(float duration, float delay, bool animate) {
    SetRectParameters(_overrideSizeTall.first, _overrideSizeTall.second, duration, delay, animate);
}

void ScrollViewDependsState::SetStartScreen() {
    SetRectParameters(_startSize.first, _startSize.second, 0.0f, 0.0f, false);
}

void ScrollViewDependsState::GetStartSize() {
    // Replaces the pair read from the layout, so SetStartScreen returns to this one. Called during
    // a tween it stores the halfway insets; without a rectangle it stores {0, 0}.
    _startSize = CurrentInsets();
}

void ScrollViewDependsState::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    using Popups::PopupLayouts;
    loader.RegisterComponent("ScrollViewDependsState",
                             [](Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
                                 auto* state = go.AddComponent<ScrollViewDependsState>();
                                 // The list sits beside the panel: its path may lead up ("../List").
                                 Engine::UI::LayoutReaders::Ref<Engine::UI::RectTransform>(
                                     go, c, "_rect", go.Name() + ".ScrollViewDependsState", later,
                                     [state](Engine::UI::RectTransform* rect) { state->_rect.Reset(rect); });
                                 ReadInsets(c, "_startSize", state->_startSize);
                                 ReadInsets(c, "_overrideSizeHeight", state->_overrideSizeHeight);
                                 ReadInsets(c, "_overrideSizeTall", state->_overrideSizeTall);
                             });
}

} // namespace Corvella::Tillora::Presentation
