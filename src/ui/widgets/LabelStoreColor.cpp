/*
 * Saves a label's colour and puts it back on enable.
 */
#include "ui/widgets/LabelStoreColor.h"

namespace Corvella::Widgets {

void LabelStoreColor::OnCloned(const Engine::CloneMap& map) {
    // Points the clone at its own copy of the label where the map has one.
    label.Reset(map.Remap(label.Get()));
}

void LabelStoreColor::OnEnable() {
    if (Engine::UI::TextLabel* target = label.Get()) {
        target->SetColor(storedColor.ToColor());
    }
}

void LabelStoreColor::StoreColor() {
    label.Reset(GetGameObject()->GetComponent<Engine::UI::TextLabel>());
    // Without a label the earlier stored colour stays.
    if (Engine::UI::TextLabel* target = label.Get()) {
        storedColor = Engine::Color32::From(target->GetColor());
    }
}

} // namespace Corvella::Widgets
