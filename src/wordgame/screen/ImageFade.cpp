/*
 * Builds a float tween whose getter and setter reach the image through an ObjectPtr: with the
 * image gone, the getter answers 0 and the setter skips its write. The caller receives the tween
 * to delay or kill.
 */
#include "wordgame/screen/ImageFade.h"

#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"

namespace Corvella::Tillora::Presentation {

Engine::Tween ImageFade::To(Engine::UI::Image& image, float alpha, float duration) {
    Engine::ObjectPtr<Engine::UI::Image> target(&image);
    return Engine::EngineTweens::Manager()
        .To<float>([target] { return target ? target->Alpha() : 0.0f; },
                   [target](float value) {
                       if (Engine::UI::Image* i = target.Get()) {
                           i->SetAlpha(value);
                       }
                   },
                   alpha, duration)
        .SetTarget(&image);
}

} // namespace Corvella::Tillora::Presentation
