#pragma once

// A progress bar made of discrete blocks over a slider (0 … 1): of n blocks the first ⌊n × value⌋ are lit
// (white, opaque), the rest clear. Follows the slider's value from Start on.

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

#include <vector>

namespace Corvella::Tillora {

class FarmChoiceSlider : public Engine::Behaviour {
public:
    FarmChoiceSlider() = default;
    FarmChoiceSlider(const FarmChoiceSlider& other)
        : Behaviour(other), _slider(other._slider), ProgressBlock(other.ProgressBlock) {}

    Engine::ObjectPtr<Engine::UI::Slider> _slider;
    std::vector<Engine::ObjectPtr<Engine::UI::Image>> ProgressBlock;

    // Lights the blocks for `value`; with no blocks it logs "ProgressBlock.Count " and the object's name.
    void ValueChangeCheck(float value);

protected:
    void Start() override;
    void OnDestroy() override { valueChanged_.Dispose(); }
    void OnCloned(const Engine::CloneMap& map) override;

private:
    EventSubscription valueChanged_;
};

} // namespace Corvella::Tillora
