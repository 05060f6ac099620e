/*
 * Shows the text of a reward bundle in a box that scales in and out, with open_ as the one record
 * of whether it is meant to be visible. Show sets open_, fills and places the box and starts the
 * pop-in; Close clears it at once, but the object is deactivated only when the shrink ends. The
 * two can therefore overlap, and the end of the shrink checks open_ again before it hides
 * anything. Without tweens both take effect immediately.
 */
#include "challenges/center/views/ChallengePrizeTooltip.h"

#include "challenges/center/views/ChallengeRewardText.h"

#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/widgets/AnimationsUtils.h"
#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

// open_ is left out, so a copy starts closed whatever the source was doing. The copied pointers
// still name the source's parts until OnCloned remaps them to the copy's own.
ChallengePrizeTooltip::ChallengePrizeTooltip(const ChallengePrizeTooltip& other)
    : Behaviour(other), _text(other._text), _closeButton(other._closeButton) {}

void ChallengePrizeTooltip::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _text.Reset(map.Remap(_text.Get()));
    _closeButton.Reset(map.Remap(_closeButton.Get()));
}

void ChallengePrizeTooltip::Awake() {
    // The listener holds an ObjectPtr and looks the tooltip up at press time, doing nothing when
    // it is gone.
    Engine::ObjectPtr<ChallengePrizeTooltip> self(this);
    Widgets::UISafeTool::AddListenerToButton(_closeButton.Get(), [self] {
        if (ChallengePrizeTooltip* tooltip = self.Get()) {
            tooltip->Close();
        }
    });
}

void ChallengePrizeTooltip::Show(const SkuBundle* bundle, std::optional<float> y) {
    const std::string told = ChallengeRewardText::Of(bundle);
    // Returns before anything is touched: a tooltip already open stays open with its earlier text
    // and place.
    if (told.empty()) {
        return;
    }
    open_ = true;
    if (Engine::UI::TextLabel* text = _text.Get()) {
        text->SetText(told);
    }
    auto* rect = GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    // Only the vertical place changes; x stays as laid out, and without `y` the box stays where it
    // last was.
    if (rect != nullptr && y) {
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, *y});
    }
    if (Engine::UI::Button* close = _closeButton.Get()) {
        close->GetGameObject()->SetActive(true);
    }
    GetGameObject()->SetActive(true);
    Engine::Transform* transform = GetGameObject()->GetTransform();
    if (!Engine::EngineTweens::IsInstalled()) {
        transform->SetLocalScale({1, 1, 1});
        return;
    }
    // Ends a shrink still running from Close, then starts from 0 so that a reopened box pops in
    // from nothing.
    Engine::TransformTweens::Kill(*transform);
    transform->SetLocalScale({0, 0, 0});
    Widgets::AnimationsUtils::PlayScalarShow(*transform, ShowSeconds);
}

void ChallengePrizeTooltip::Close() {
    // Done before the open_ check, so that Close also hides the full-screen button of a tooltip
    // that was never opened.
    if (Engine::UI::Button* close = _closeButton.Get()) {
        close->GetGameObject()->SetActive(false);
    }
    if (!open_) {
        return;
    }
    // Cleared before the shrink starts: IsOpen is false from here on, and a second Close returns
    // early without restarting the animation.
    open_ = false;
    Engine::Transform* transform = GetGameObject()->GetTransform();
    if (!Engine::EngineTweens::IsInstalled()) {
        GetGameObject()->SetActive(false);
        return;
    }
    Engine::TransformTweens::Kill(*transform);
    Engine::ObjectPtr<ChallengePrizeTooltip> self(this);
    Widgets::AnimationsUtils::PlayScalarHide(*transform, HideSeconds, 0, [self] {
        ChallengePrizeTooltip* tooltip = self.Get();
        // A Show during the 0.15 s shrink sets open_ again; without this check a late callback
        // would hide the newly opened box.
        if (tooltip != nullptr && !tooltip->open_) {
            tooltip->GetGameObject()->SetActive(false);
        }
    });
}

void ChallengePrizeTooltip::Register(Engine::UI::UILayoutLoader& loader) {
    using Popups::PopupLayouts;
    loader.RegisterComponent("ChallengePrizeTooltip",
                             [](Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
                                 auto* tooltip = go.AddComponent<ChallengePrizeTooltip>();
                                 PopupLayouts::Reference(go, c, "_text", later, tooltip->_text);
                                 PopupLayouts::Reference(go, c, "_closeButton", later, tooltip->_closeButton);
                             });
}

} // namespace Corvella::Tillora
