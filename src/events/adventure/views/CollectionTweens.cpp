/*
 * Builds tweens whose getters and setters hold an ObjectPtr instead of the reference passed in, so
 * a step that runs after the object is destroyed reads 0 and writes nothing.
 */
#include "events/adventure/views/CollectionTweens.h"

#include "platform/engine/Object.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Corvella::Tillora::Presentation {

Engine::Tween SlideAnchoredX(Engine::UI::RectTransform& rect, float from, float to, float seconds) {
    // The tween is given no start value and begins at what its getter reads, so the rect must
    // stand at `from` first. Only x is set; y is read again at each step, so a change of height
    // during the slide is kept.
    rect.SetAnchoredPosition({from, rect.AnchoredPosition().y});
    Engine::ObjectPtr<Engine::UI::RectTransform> moving(&rect);
    return Engine::EngineTweens::Manager()
        .To<float>([moving] { return moving ? moving->AnchoredPosition().x : 0.0f; },
                   [moving](const float& x) {
                       if (moving) {
                           moving->SetAnchoredPosition({x, moving->AnchoredPosition().y});
                       }
                   },
                   to, seconds)
        .SetEase(Engine::Ease::OutCubic)
        .SetUpdate(true)
        .SetTarget(&rect);
}

// The fade starts from the group's present alpha, so one that replaces an unfinished fade goes on
// without a jump.
Engine::Tween FadeGroup(Engine::UI::CanvasGroup& group, float alpha, float duration) {
    Engine::ObjectPtr<Engine::UI::CanvasGroup> fading(&group);
    return Engine::EngineTweens::Manager()
        .To<float>([fading] { return fading ? fading->Alpha() : 0.0f; },
                   [fading](const float& value) {
                       if (fading) {
                           fading->SetAlpha(value);
                       }
                   },
                   alpha, duration)
        .SetUpdate(true)
        .SetTarget(&group);
}

} // namespace Corvella::Tillora::Presentation
