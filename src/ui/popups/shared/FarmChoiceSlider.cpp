/*
 * Turns a slider's value into a row of lit and clear blocks, once at start and again on each
 * change the slider reports.
 */
#include "ui/popups/shared/FarmChoiceSlider.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

#include <cmath>

namespace Corvella::Tillora {

void FarmChoiceSlider::Start() {
    Engine::UI::Slider* slider = _slider.Get();
    if (slider == nullptr) {
        return;
    }
    Engine::ObjectPtr<FarmChoiceSlider> self(this);
    valueChanged_ = slider->OnValueChanged().Subscribe([self](float value) {
        if (FarmChoiceSlider* bar = self.Get()) {
            bar->ValueChangeCheck(value);
        }
    });
    // The subscription reports later changes, so the starting value has to be applied by hand.
    ValueChangeCheck(slider->Value());
}

void FarmChoiceSlider::ValueChangeCheck(float value) {
    const std::size_t n = ProgressBlock.size();
    if (n < 1) {
        Engine::Debug::LogError("ProgressBlock.Count " + GetGameObject()->Name(), this);
        return;
    }
    // With 10 blocks and a value of 0.37 the product is 3.7, so blocks 0 to 2 are lit. A value
    // below 0 lights none and one above 1 lights all.
    const double lit = std::floor(static_cast<double>(n) * static_cast<double>(value));
    for (std::size_t i = 0; i < n; ++i) {
        // A missing block is skipped but still counts in n, so the others keep their thresholds.
        if (Engine::UI::Image* block = ProgressBlock[i].Get()) {
            block->SetColor({1.0f, 1.0f, 1.0f, static_cast<double>(i) < lit ? 1.0f : 0.0f});
        }
    }
}

void FarmChoiceSlider::OnCloned(const Engine::CloneMap& map) {
    _slider.Reset(map.Remap(_slider.Get()));
    for (auto& block : ProgressBlock) {
        block.Reset(map.Remap(block.Get()));
    }
}

} // namespace Corvella::Tillora
