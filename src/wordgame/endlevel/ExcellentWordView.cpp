/*
 * Plays one of six effects for a congratulation and hides its own object when that effect ends.
 * The object has to be activated first: OnEnable then adds a completion to each effect, and the
 * effect started by OnShowing reaches DisableView through it. A counter shared by OnEnable,
 * OnDisable and the completions ties each completion to the activation that added it.
 */
#include "wordgame/endlevel/ExcellentWordView.h"

#include "platform/engine/GameObject.h"

namespace Corvella::Tillora::Presentation {

// The activation count is not copied, so a clone starts at 0. The copied references still point to
// the source's effects until OnCloned remaps them.
ExcellentWordView::ExcellentWordView(const ExcellentWordView& other)
    : Behaviour(other), _brilliant(other._brilliant), _smart(other._smart), _skillful(other._skillful),
      _excellent(other._excellent), _outstanding(other._outstanding), _great(other._great) {}

void ExcellentWordView::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    for (auto* effect : {&_brilliant, &_smart, &_skillful, &_excellent, &_outstanding, &_great}) {
        effect->Reset(map.Remap(effect->Get()));
    }
}

ExcellentWordType ExcellentWordView::TypeFromName(const std::string& name) {
    return ExcellentWordTypeFromName(name);
}

Effects::CompositorEffect* ExcellentWordView::EffectOf(ExcellentWordType type) const {
    switch (type) {
    case ExcellentWordType::Brilliant:
        return _brilliant.Get();
    case ExcellentWordType::Smart:
        return _smart.Get();
    case ExcellentWordType::Skillful:
        return _skillful.Get();
    case ExcellentWordType::Excellent:
        return _excellent.Get();
    case ExcellentWordType::Outstanding:
        return _outstanding.Get();
    case ExcellentWordType::Great:
        return _great.Get();
    default:
        return nullptr;
    }
}

void ExcellentWordView::OnShowing(ExcellentWordType congratulationType) {
    if (Effects::CompositorEffect* effect = EffectOf(congratulationType)) {
        effect->Play();
    }
}

void ExcellentWordView::SetEnabled(bool state) {
    GetGameObject()->SetActive(state);
}

void ExcellentWordView::DisableView() {
    SetEnabled(false);
}

void ExcellentWordView::OnEnable() {
    // Example: the first activation makes the count 1, switching off makes it 2 and the next
    // activation 3. A completion that holds 1 no longer matches and cannot hide the praise shown
    // under 3.
    const std::uint64_t activation = ++activation_;
    Engine::ObjectPtr<ExcellentWordView> self(this);
    for (const ExcellentWordType type :
         {ExcellentWordType::Brilliant, ExcellentWordType::Smart, ExcellentWordType::Skillful,
          ExcellentWordType::Excellent, ExcellentWordType::Outstanding, ExcellentWordType::Great}) {
        if (Effects::CompositorEffect* effect = EffectOf(type)) {
            effect->AddOnCompleteAction([self, activation] {
                ExcellentWordView* view = self.Get();
                if (view != nullptr && view->activation_ == activation) {
                    view->DisableView();
                }
            });
        }
    }
}

void ExcellentWordView::OnDisable() {
    // Without this step a late completion would still match its count between the switch-off and
    // the next activation.
    ++activation_;
}

} // namespace Corvella::Tillora::Presentation
