/*
 * Fills in the odds text and drives the banner's scale through one shared tween handle. Show and
 * Hide both kill the running scale before starting their own, so the two do not pull against each
 * other. Where no tween engine is installed, both go straight to the end state.
 */
#include "wordgame/endlevel/SolvedOddsPopup.h"

#include "wordgame/endlevel/EndLevelTweens.h"

#include "ui/widgets/AnimationsUtils.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"

#include <cmath>
#include <cstdio>

namespace Corvella::Tillora::Presentation {

SolvedOddsPopup::SolvedOddsPopup(const SolvedOddsPopup& other)
    : Behaviour(other), _mainRect(other._mainRect), _solvedText(other._solvedText), localize_(other.localize_) {}

void SolvedOddsPopup::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _mainRect.Reset(map.Remap(_mainRect.Get()));
    _solvedText.Reset(map.Remap(_solvedText.Get()));
}

void SolvedOddsPopup::Awake() {
    if (_mainRect) {
        _mainRect->SetLocalScale({0, 0, 0});
    }
}

void SolvedOddsPopup::OnDestroy() {
    KillScale();
}

void SolvedOddsPopup::KillScale() {
    EndLevelTweens::Kill(scale_);
}

std::string SolvedOddsPopup::FormatPercent(double percent) {
    // NaN and the infinities have no sensible percent and are shown as zero.
    if (!std::isfinite(percent)) {
        return "0";
    }
    // Two decimals, halves away from zero, then the trailing zeros (and a bare point) dropped.
    const double rounded = std::round(percent * 100.0) / 100.0;
    char buffer[64];
    // The comparison with 0 also catches negative zero: -0.001 rounds to it and would print as
    // "-0.00".
    std::snprintf(buffer, sizeof buffer, "%.2f", rounded == 0 ? 0.0 : rounded);
    std::string text(buffer);
    // The two printed decimals stop this loop at the point, so whole zeros survive: "50.00"
    // becomes "50." and then "50".
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

void SolvedOddsPopup::Show(double percent) {
    std::string text = localize_ ? localize_(DescriptionKey, DescriptionDefault) : std::string(DescriptionDefault);
    // Only the first marker is replaced; a text without one is shown unchanged.
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, FormatPercent(percent));
    }
    if (_solvedText) {
        _solvedText->SetText(text);
    }
    GetGameObject()->SetActive(true);
    if (_mainRect && Engine::EngineTweens::IsInstalled()) {
        // A hide still running would switch the banner off at its end, after it was shown again.
        KillScale();
        scale_ = Widgets::AnimationsUtils::PlayScalarShow(*_mainRect, ShowSeconds, 1, 0);
    } else if (_mainRect) {
        _mainRect->SetLocalScale({1, 1, 1});
    }
}

void SolvedOddsPopup::Hide() {
    Engine::GameObject* go = GetGameObject();
    if (go == nullptr || !go->ActiveSelf()) {
        return;
    }
    if (!_mainRect || !Engine::EngineTweens::IsInstalled()) {
        go->SetActive(false);
        return;
    }
    KillScale();
    // The callback keeps a checked pointer to the object, not this, because the object may be gone
    // when the tween ends.
    Engine::ObjectPtr<Engine::GameObject> self(go);
    scale_ = Widgets::AnimationsUtils::PlayScalarHide(*_mainRect, HideSeconds, 0, [self] {
        if (self) {
            self->SetActive(false);
        }
    });
}

} // namespace Corvella::Tillora::Presentation
