/*
 * Turns a size change of the rectangle into a play of the linked effect, but only while the
 * application is playing.
 */
#include "ui/effects/RectOnChangeDimantionsEffect.h"

#include "platform/engine/Application.h"

namespace Corvella::Effects {

void RectOnChangeDimantionsEffect::Play() {
    BaseEffect::Play();
    if (BaseEffect* e = effect.Get()) {
        e->Play();
    }
}

void RectOnChangeDimantionsEffect::OnRectTransformDimensionsChange() {
    if (effect && Engine::Application::IsPlaying()) {
        Play();
    }
}

} // namespace Corvella::Effects
