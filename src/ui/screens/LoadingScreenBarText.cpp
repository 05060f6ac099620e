/*
 * Turns the loading bar's state into the lines a text reader sees. Bar and tip are looked up
 * separately, so either can be missing without losing the other's line, and the bar's line comes
 * first.
 */
#include "ui/screens/LoadingScreenBarText.h"

#include "ui/screens/LoadingScreen.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Screens {

std::string LoadingScreenBarText::PercentLine(float normalizedValue) {
    // NaN has to be caught before the clamp, which would pass it through to the int cast; both
    // infinities read as 0 too.
    const float clamped = std::isfinite(normalizedValue) ? std::clamp(normalizedValue, 0.0f, 1.0f) : 0.0f;
    // A hair below a whole step still reads as that step (0.29 * 100 is 28.999...).
    const int percent = static_cast<int>(std::floor(clamped * 100.0f + 1e-3f));
    return "Loading " + std::to_string(percent) + "%";
}

std::vector<std::string> LoadingScreenBarText::PresentText() const {
    const LoadingScreen* owner = screen.Get();
    // A screen that is gone counts like one that is fading.
    if (owner == nullptr || owner->IsFading()) {
        return {};
    }
    std::vector<std::string> lines;
    if (const Engine::UI::Slider* bar = slider.Get()) {
        lines.push_back(PercentLine(bar->NormalizedValue()));
    }
    const Engine::UI::TextLabel* label = tip.Get();
    if (label != nullptr && label->GetGameObject()->ActiveInHierarchy()) {
        const std::string text = label->PlainText();
        if (!text.empty()) {
            lines.push_back(text);
        }
    }
    return lines;
}

} // namespace Corvella::Screens
