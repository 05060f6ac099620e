#pragma once

// Gives a rich-text label back its stored colour (8 bits a channel) each time its object is enabled.
// StoreColor, used while a scene is edited, takes the label of its own object and stores its current colour.

#include "platform/engine/Color32.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIBehaviour.h"

namespace Corvella::Widgets {

class LabelStoreColor : public Engine::UI::UIBehaviour {
public:
    LabelStoreColor() = default;
    LabelStoreColor(const LabelStoreColor&) = default;

    Engine::Color32 storedColor{255, 255, 255, 255};
    Engine::ObjectPtr<Engine::UI::TextLabel> label;

    void StoreColor();

protected:
    void OnEnable() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Widgets
