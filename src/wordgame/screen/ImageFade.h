#pragma once

// An image's opacity tweened on the engine's tween manager, with the image as the tween's target (so that
// killing the image's tweens stops it). Nothing is read or written once the image is gone.

#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace Corvella::Tillora::Presentation {

struct ImageFade {
    static Engine::Tween To(Engine::UI::Image& image, float alpha, float duration);
};

} // namespace Corvella::Tillora::Presentation
