#pragma once

// What a prize holds, told in a small box ("30 coins", "1 hammer and 50 coins"): the challenge list's tooltip of a
// row's reward and the daily bar's tooltip of its chest. Show opens it (popping in over 0.2 s) at a vertical place
// when given one; it stays open (no closing by itself) until its close button, a full-screen catcher shown while
// it is open, is pressed, or Close is called (it shrinks away over 0.15 s).
//
// Layout component "ChallengePrizeTooltip": paths _text (label), _closeButton (button, optional).
//
// Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/skus/SkuBundle.h"

#include <optional>
#include <string>

namespace Corvella::Tillora {

class ChallengePrizeTooltip : public Engine::Behaviour {
public:
    static constexpr float ShowSeconds = 0.2f;
    static constexpr float HideSeconds = 0.15f;

    ChallengePrizeTooltip() = default;
    ChallengePrizeTooltip(const ChallengePrizeTooltip& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> _text;
    Engine::ObjectPtr<Engine::UI::Button> _closeButton;

    // Opens it on the bundle (nothing without one or for an empty one), at anchored y `y` when given.
    void Show(const SkuBundle* bundle, std::optional<float> y = std::nullopt);
    void Close();
    bool IsOpen() const noexcept { return open_; }

    static void Register(Engine::UI::UILayoutLoader& loader);

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    bool open_ = false;
};

} // namespace Corvella::Tillora
