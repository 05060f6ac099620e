/*
 * Pulses an image's alpha with one endless tween, started by AnimateGlow and stopped when the
 * component is disabled.
 */
#include "ui/widgets/FlickeringGlow.h"

#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "ui/effects/TweenerExtensions.h"

namespace Corvella::Widgets {

void FlickeringGlow::AnimateGlow() {
    if (!targetImage_) {
        return;
    }
    Engine::ObjectPtr<Engine::UI::Image> image = targetImage_;
    // Starts from the image's current alpha: from 1 with minGlow 0.4 it fades to 0.4 and back,
    // each way taking flickerDuration. Both callbacks check the image, which may go away while the
    // tween runs.
    tween_ = Engine::EngineTweens::Manager().To<float>([image] { return image ? image->Alpha() : 0.0f; },
                                                       [image](float alpha) {
                                                           if (image) {
                                                               image->SetAlpha(alpha);
                                                           }
                                                       },
                                                       minGlow, flickerDuration);
    // With -1 loops the tween does not end by itself, so OnDisable has to kill it.
    tween_.SetLoops(-1, Engine::LoopType::Yoyo).SetEase(Engine::Ease::InOutSine).SetTarget(image.Get());
}

void FlickeringGlow::OnDisable() {
    // Skipped when the tween engine is not installed, as may be the case during shutdown.
    if (Engine::EngineTweens::IsInstalled()) {
        Effects::TweenerExtensions::KillAndClear(tween_);
    }
}

} // namespace Corvella::Widgets
