#pragma once

// The bubble above one of the four pre-game booster buttons of the start-level popup. It is placed over the
// button of the booster it explains (ants -94, woodpecker -280, wand 278, fireworks 92), shows the right-hand
// bubble for the ants and the woodpecker and the left-hand one for the wand and the fireworks, and pops in
// (to 1.1 in 0.24 s, then 1 in 0.16 s) and out (to 1.1 in 0.16 s, then 0 in 0.24 s); a request for the state
// it is already in does nothing.

#include "wordgame/boosters/pregame/HintButton.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "player/skus/SkuId.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Engine::UI {
class Button;
class RectTransform;
class TextLabel;
} // namespace Corvella::Engine::UI

namespace Corvella::Localization {
class ILocalizationProvider;
}

namespace Corvella::Lexiweave {

class PreGameHintsTooltipView : public Engine::Behaviour, public IPreGameHintsTooltip {
public:
    static constexpr float Overshoot = 1.1f;
    static constexpr float LongStep = 0.24f;
    static constexpr float ShortStep = 0.16f;

    PreGameHintsTooltipView() = default;
    PreGameHintsTooltipView(const PreGameHintsTooltipView& other);

    Engine::ObjectPtr<Engine::UI::RectTransform> _tooltipRect;
    Engine::ObjectPtr<Engine::UI::TextLabel> _tooltipTextR;
    Engine::ObjectPtr<Engine::UI::TextLabel> _tooltipTextL;
    Engine::ObjectPtr<Engine::UI::Button> _selectedHintZoneButton;
    Engine::ObjectPtr<Engine::UI::Button> _locker;
    std::vector<Engine::ObjectPtr<HintButton>> _hints;
    // May be null: the default texts.
    std::shared_ptr<Localization::ILocalizationProvider> Localization;

    // The anchored x of the bubble over that booster's button; none for other boosters.
    static std::optional<float> TooltipX(Tillora::SkuId type);

    void ShowTooltip(Tillora::SkuId type, const std::string& defaultText, const std::string& defaultKey);
    void HideTooltip() override;
    Engine::UI::Button* CurrentHintButton(Tillora::SkuId sku) const;
    bool Visible() const noexcept { return _visible; }

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Animate(bool show);
    static void SetBubbleShown(Engine::UI::TextLabel* label, bool shown);

    bool _visible = false;
    Engine::Tween animation_;
};

} // namespace Corvella::Lexiweave
