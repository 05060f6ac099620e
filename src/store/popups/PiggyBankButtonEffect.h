#pragma once

// One coin effect of the piggy's button, played as a named state over the engine's tweens on the effect's object;
// the object's children are the effect's shapes.
//
//   "coins_added"  the shapes drop one after another from above onto the button and fade out as they land;
//   "piggy_full"   the effect's object swells and settles back while its shapes fade in and out twice.
//
// Play(seconds) shows the object and plays the state over those seconds (playing again starts it over from its
// start); at its end the state is rewound (every shape back at its place, scale and opacity, the object's scale
// back) and the object is hidden. Rewind does the same at once. The places are taken when the state first plays.
// Without the tween layer the object shows for its seconds with nothing moving. Every tween reaches its shapes
// only while they live; the tweens die with the component.
//
// Layout component "PiggyBankButtonEffect": the text _state (one of the two names). Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UILayoutLoader.h"

#include <string>
#include <vector>

namespace Corvella::Engine::UI {
class Graphic;
class RectTransform;
} // namespace Corvella::Engine::UI

namespace Corvella::Tillora {

class PiggyBankButtonEffect final : public Engine::Behaviour {
public:
    static constexpr const char* CoinsAddedState = "coins_added";
    static constexpr const char* PiggyFullState = "piggy_full";
    // How high above its place a shape starts its drop, and how much the full state swells the object.
    static constexpr float DropHeight = 60.0f;
    static constexpr float FullSwell = 1.2f;

    PiggyBankButtonEffect() = default;
    PiggyBankButtonEffect(const PiggyBankButtonEffect& other) : Behaviour(other), _state(other._state) {}

    std::string _state = CoinsAddedState;

    void Play(float seconds);
    void Rewind();
    // The state playing, or empty.
    const std::string& PlayingState() const noexcept { return playing_; }
    bool IsPlaying() const noexcept { return !playing_.empty(); }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnDestroy() override;

private:
    struct Rest {
        Engine::ObjectPtr<Engine::UI::RectTransform> rect;
        Engine::Vector2 position;
        Engine::Vector3 scale;
        Engine::ObjectPtr<Engine::UI::Graphic> graphic;
        float alpha = 1.0f;
    };
    void TakeRest();
    void BuildCoinsAdded(Engine::Sequence& sequence, float seconds);
    void BuildPiggyFull(Engine::Sequence& sequence, float seconds);

    bool restTaken_ = false;
    Engine::Vector3 ownScale_{1, 1, 1};
    std::vector<Rest> rest_;
    std::string playing_;
    Engine::Sequence sequence_;
    Engine::Tween end_;
};

} // namespace Corvella::Tillora
