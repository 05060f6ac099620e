/*
 * Applies a configured horizontal alignment to a label at one chosen moment of the component's
 * life. Each lifecycle hook passes its own moment to RefreshOwn, which acts only on the one that
 * matches update_.
 */
#include "ui/widgets/LabelRealigner.h"

namespace Corvella::Widgets {

using Engine::UI::TextAlignment;

void LabelRealigner::RefreshPadding(Engine::UI::TextLabel* label) const {
    if (label == nullptr) {
        return;
    }
    // There is no default case, so a value outside the enumeration leaves the alignment untouched.
    switch (padding_) {
    case PaddingType::Left:
        label->SetAlignment(TextAlignment::Left);
        break;
    case PaddingType::Center:
        label->SetAlignment(TextAlignment::Center);
        break;
    case PaddingType::Right:
        label->SetAlignment(TextAlignment::Right);
        break;
    }
}

void LabelRealigner::RefreshOwn(UpdateType when) {
    if (update_ == when) {
        // GetComponent's result goes straight in, as RefreshPadding ignores a null label.
        RefreshPadding(GetComponent<Engine::UI::TextLabel>());
    }
}

void LabelRealigner::Awake() {
    RefreshOwn(UpdateType::OnCreate);
}

void LabelRealigner::Start() {
    RefreshOwn(UpdateType::OnStart);
}

void LabelRealigner::OnEnable() {
    RefreshOwn(UpdateType::OnEnable);
}

} // namespace Corvella::Widgets
