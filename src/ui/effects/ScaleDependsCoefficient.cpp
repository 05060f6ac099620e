#include "ui/effects/ScaleDependsCoefficient.h"

#include "platform/ui/Button.h"
#include "ui/effects/EffectSupport.h"

#include <algorithm>

namespace Corvella::Effects {

void ScaleDependsCoefficient::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, parent, child);
}

float ScaleDependsCoefficient::Coefficient() const {
    const Engine::UI::RectTransform* p = parent.Get();
    const Engine::UI::RectTransform* c = child.Get();
    if (p == nullptr || c == nullptr || c->GetRect().height == 0) {
        return 1;
    }
    return std::min(p->GetRect().height / c->GetRect().height, 1.0f);
}

void ScaleDependsCoefficient::Apply() {
    if (Engine::UI::RectTransform* c = child.Get()) {
        const float k = Coefficient();
        c->SetLocalScale({k, k, k});
    }
}

void ScaleDependsCoefficient::OnRectTransformDimensionsChange() {
    Apply();
}

void ButtonEventTrigger::Start() {
    if (auto* button = GetGameObject()->GetComponent<Engine::UI::Button>()) {
        button->OnClick().AddListener([] {});
    }
}

} // namespace Corvella::Effects
