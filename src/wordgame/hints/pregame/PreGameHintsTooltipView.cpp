/*
 * Moves one shared bubble over the booster button it explains and scales it in and out.
 * ShowTooltip settles text, side and position first and then asks Animate for the pop, while
 * HideTooltip asks for the reverse and unhooks the zone button's listeners. Both depend on the
 * _visible flag, which drops repeated requests, and on one tween handle, which is killed before a
 * new pop starts.
 */
#include "wordgame/hints/pregame/PreGameHintsTooltipView.h"

#include "backend/localization/ILocalizationProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace Corvella::Lexiweave {

using Tillora::SkuId;

// _visible and animation_ are not copied: a copy starts as hidden with no tween of its own, so
// killing its animation cannot stop the original's. The pointers still name the original's objects
// until OnCloned remaps them.
PreGameHintsTooltipView::PreGameHintsTooltipView(const PreGameHintsTooltipView& other)
    : Engine::Behaviour(other), _tooltipRect(other._tooltipRect), _tooltipTextR(other._tooltipTextR),
      _tooltipTextL(other._tooltipTextL), _selectedHintZoneButton(other._selectedHintZoneButton),
      _locker(other._locker), _hints(other._hints), Localization(other.Localization) {}

void PreGameHintsTooltipView::OnCloned(const Engine::CloneMap& map) {
    Engine::Behaviour::OnCloned(map);
    _tooltipRect.Reset(map.Remap(_tooltipRect.Get()));
    _tooltipTextR.Reset(map.Remap(_tooltipTextR.Get()));
    _tooltipTextL.Reset(map.Remap(_tooltipTextL.Get()));
    _selectedHintZoneButton.Reset(map.Remap(_selectedHintZoneButton.Get()));
    _locker.Reset(map.Remap(_locker.Get()));
    for (auto& hint : _hints) {
        // A copy of a button is a button: no run-time check is needed to take it back.
        hint.Reset(static_cast<HintButton*>(map.Remap(static_cast<Engine::Object*>(hint.Get()))));
    }
}

// The running sequence writes to the tooltip's scale, so it must not go on after this component is
// gone.
void PreGameHintsTooltipView::OnDestroy() {
    animation_.Kill();
}

std::optional<float> PreGameHintsTooltipView::TooltipX(SkuId type) {
    switch (type) {
    case SkuId::Ant:
        return -94.0f;
    case SkuId::Pecker:
        return -280.0f;
    case SkuId::PreGameMagicWand:
        return 278.0f;
    case SkuId::PreGameFireworks:
        return 92.0f;
    default:
        return std::nullopt;
    }
}

void PreGameHintsTooltipView::SetBubbleShown(Engine::UI::TextLabel* label, bool shown) {
    if (!label) {
        return;
    }
    // The label's parent is the bubble and is switched together with the text in it; a label
    // without a parent is switched itself.
    Engine::GameObject* bubble = label->GetGameObject()->Parent();
    (bubble ? bubble : label->GetGameObject())->SetActive(shown);
}

void PreGameHintsTooltipView::ShowTooltip(SkuId type, const std::string& defaultText, const std::string& defaultKey) {
    std::string text;
    // The default text stands in for an empty key, no provider, a failed lookup and an empty
    // translation alike.
    if (defaultKey.empty() || !Localization || !Localization->TryGetString(defaultKey, text) || text.empty()) {
        text = defaultText;
    }
    const std::optional<float> x = TooltipX(type);
    // For a booster without a position the bubble stays as it was, since nothing has been touched
    // yet.
    if (!x) {
        return;
    }
    const bool rightHand = static_cast<std::int32_t>(type) < 14;
    SetBubbleShown(_tooltipTextR.Get(), rightHand);
    SetBubbleShown(_tooltipTextL.Get(), !rightHand);
    if (Engine::UI::TextLabel* label = _tooltipTextR.Get()) {
        label->SetText(text);
    }
    if (Engine::UI::RectTransform* rect = _tooltipRect.Get()) {
        rect->SetAnchoredPosition({*x, rect->AnchoredPosition().y});
    }
    // With the bubble already open this does nothing, so going from the ants to the wand moves it
    // from x -94 to 278 at once, without a new pop.
    Animate(true);
}

void PreGameHintsTooltipView::HideTooltip() {
    Animate(false);
    if (Engine::UI::Button* button = _selectedHintZoneButton.Get()) {
        button->OnClick().RemoveAllListeners();
    }
}

void PreGameHintsTooltipView::Animate(bool show) {
    if (_visible == show) {
        return;
    }
    _visible = show;
    Engine::UI::RectTransform* rect = _tooltipRect.Get();
    if (!rect) {
        return;
    }
    const float end = show ? 1.0f : 0.0f;
    if (!Engine::EngineTweens::IsInstalled()) {
        rect->SetLocalScale({end, end, end});
        return;
    }
    animation_.Kill();
    const float first = show ? LongStep : ShortStep;
    const float second = show ? ShortStep : LongStep;
    Engine::Sequence sequence = Engine::EngineTweens::Manager().CreateSequence();
    sequence.Append(Engine::TransformTweens::ScaleTo(*rect, {Overshoot, Overshoot, Overshoot}, first));
    sequence.Append(Engine::TransformTweens::ScaleTo(*rect, {end, end, end}, second));
    animation_ = sequence;
}

Engine::UI::Button* PreGameHintsTooltipView::CurrentHintButton(SkuId sku) const {
    for (const auto& hint : _hints) {
        if (const HintButton* button = hint.Get(); button && button->Sku == sku) {
            return button->MainButton();
        }
    }
    return nullptr;
}

} // namespace Corvella::Lexiweave
