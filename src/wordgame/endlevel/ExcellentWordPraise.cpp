/*
 * Builds the six praise ribbons in code, each with a show, pop and fade effect, and hands the
 * effects to an ExcellentWordView. One table drives it all: a row pairs a congratulation with the
 * view member that holds its effect and with a ribbon colour. Build walks the rows, makes a ribbon
 * and an effect for each and stores the effect through the row's member pointer. Text searches the
 * same table, so a type without a row has neither a ribbon nor a text.
 */
#include "wordgame/endlevel/ExcellentWordPraise.h"

#include "wordgame/endlevel/ExcellentWordView.h"

#include "ui/effects/ActivationEffectBase.h"
#include "ui/effects/CompositorEffect.h"
#include "ui/effects/ImageEffects.h"
#include "ui/effects/ScaleEffects.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include <array>

namespace Corvella::Tillora::Presentation {

namespace {

// The slot is a pointer to a member, not to an effect: it names the field to fill, so the one
// static table serves every view that is built.
struct PraiseLook {
    ExcellentWordType type;
    Engine::ObjectPtr<Effects::CompositorEffect> ExcellentWordView::*slot;
    Engine::Color ribbon;
};

// The ribbons' colours stand in for their art.
const std::array<PraiseLook, 6>& PraiseLooks() {
    // A new congratulation needs more than a row and a larger array size: ExcellentWordView's
    // EffectOf, OnEnable and OnCloned each list the types or fields themselves.
    static const std::array<PraiseLook, 6> looks{{
        {ExcellentWordType::Brilliant, &ExcellentWordView::_brilliant, Engine::Color{0.55f, 0.36f, 0.85f, 1}},
        {ExcellentWordType::Smart, &ExcellentWordView::_smart, Engine::Color{0.2f, 0.6f, 0.86f, 1}},
        {ExcellentWordType::Skillful, &ExcellentWordView::_skillful, Engine::Color{0.25f, 0.7f, 0.45f, 1}},
        {ExcellentWordType::Excellent, &ExcellentWordView::_excellent, Engine::Color{0.93f, 0.55f, 0.16f, 1}},
        {ExcellentWordType::Outstanding, &ExcellentWordView::_outstanding, Engine::Color{0.86f, 0.27f, 0.4f, 1}},
        {ExcellentWordType::Great, &ExcellentWordView::_great, Engine::Color{0.96f, 0.74f, 0.15f, 1}},
    }};
    return looks;
}

// One ribbon with its label, inactive, and the effect that shows it once.
Effects::CompositorEffect* BuildPraiseRibbon(Engine::GameObject& view, const PraiseLook& look) {
    Engine::GameObject* ribbon = Engine::GameObject::Create(std::string(ExcellentWordTypeName(look.type)), &view);
    ribbon->SetActive(false);
    ribbon->AddComponent<Engine::UI::RectTransform>()->Stretch();
    // The group's alpha covers the image and the label below it, so a single fade tween takes out
    // both.
    auto* group = ribbon->AddComponent<Engine::UI::CanvasGroup>();
    auto* shape = ribbon->AddComponent<Engine::UI::Image>();
    shape->SetColor(look.ribbon);
    // Neither the ribbon nor its label takes pointer hits, so a praise does not block input to
    // what lies beneath it.
    shape->SetRaycastTarget(false);
    Engine::GameObject* text = Engine::GameObject::Create("Text", ribbon);
    text->AddComponent<Engine::UI::RectTransform>()->Stretch();
    auto* label = text->AddComponent<Engine::UI::TextLabel>();
    label->SetFontSize(56);
    label->SetAlignment(Engine::UI::TextAlignment::Center);
    label->SetRaycastTarget(false);
    label->SetText(ExcellentWordPraise::Text(look.type));

    // The effects sit on the view's object, which is active while a praise plays.
    auto* show = view.AddComponent<Effects::ActivateEffect>();
    show->transform.Reset(ribbon->GetTransform());
    show->duration = ExcellentWordPraise::Seconds;
    auto* pop = view.AddComponent<Effects::ScaleTweenEffect>();
    pop->Setup(ribbon->GetTransform(), {0.4f, 0.4f, 1}, {1, 1, 1}, ExcellentWordPraise::PopSeconds);
    // OutBack overshoots its target before settling, so the ribbon grows from 0.4 to slightly
    // above full size and then comes back to 1.
    pop->EaseType = Engine::Ease::OutBack;
    auto* fade = view.AddComponent<Effects::CanvasGroupOpacityTweenEffect>();
    fade->canvasGroup.Reset(group);
    fade->startAlpha = 1;
    fade->targetAlpha = 0;
    // The fade waits out the pop and the hold, 0.3 + 0.9 = 1.2 s, then runs 0.4 s and ends at 1.6
    // s, which is the duration of the whole effect.
    fade->delay = ExcellentWordPraise::PopSeconds + ExcellentWordPraise::HoldSeconds;
    fade->duration = ExcellentWordPraise::FadeSeconds;

    auto* praise = view.AddComponent<Effects::CompositorEffect>();
    praise->Effects->emplace_back(show);
    praise->Effects->emplace_back(pop);
    praise->Effects->emplace_back(fade);
    praise->duration = ExcellentWordPraise::Seconds;
    return praise;
}

} // namespace

// The table decides which types have a text, not the name function: Great has a row and gives its
// name with an exclamation mark, None has no row and gives an empty string.
std::string ExcellentWordPraise::Text(ExcellentWordType type) {
    for (const PraiseLook& look : PraiseLooks()) {
        if (look.type == type) {
            return std::string(ExcellentWordTypeName(type)) + "!";
        }
    }
    return {};
}

ExcellentWordView* ExcellentWordPraise::Build(Engine::GameObject* screenRoot) {
    if (screenRoot == nullptr) {
        return nullptr;
    }
    Engine::GameObject* object = Engine::GameObject::Create("ExcellentWord", screenRoot);
    // Switched off before the view is added: OnEnable adds its completions only to effects that
    // are already set, so the view must not become active until the loop below has filled its
    // fields.
    object->SetActive(false);
    // A ribbon across the screen above the board's middle.
    object->AddComponent<Engine::UI::RectTransform>()->SetPlacement({0.5f, 0.66f}, {0.5f, 0.66f}, {0, 0}, {560, 130});
    auto* view = object->AddComponent<ExcellentWordView>();
    for (const PraiseLook& look : PraiseLooks()) {
        (view->*look.slot).Reset(BuildPraiseRibbon(*object, look));
    }
    return view;
}

} // namespace Corvella::Tillora::Presentation
