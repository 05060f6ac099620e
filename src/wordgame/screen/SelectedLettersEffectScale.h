#pragma once

// Sizes an effect to the selected-letters strip: each time it becomes active it scales itself uniformly
// by the parent rectangle's height / `defaultSize`.

#include "platform/ui/UIBehaviour.h"

namespace Corvella::Tillora::Presentation {

class SelectedLettersEffectScale : public Engine::UI::UIBehaviour {
public:
    SelectedLettersEffectScale() = default;
    SelectedLettersEffectScale(const SelectedLettersEffectScale&) = default;

    Engine::ObjectPtr<Engine::UI::RectTransform> parent;
    float defaultSize = 250;

protected:
    void OnEnable() override;
    void OnCloned(const Engine::CloneMap& map) override { parent.Reset(map.Remap(parent.Get())); }
};

} // namespace Corvella::Tillora::Presentation
