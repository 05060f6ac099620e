#include "platform/ui/Image.h"

#include <algorithm>

namespace Corvella::Engine::UI {

void Image::SetFillAmount(float value) noexcept {
    fillAmount_ = std::clamp(value, 0.0f, 1.0f);
}

} // namespace Corvella::Engine::UI
