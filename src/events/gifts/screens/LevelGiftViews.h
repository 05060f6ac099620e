#pragma once

// The level's flying gift on screen: the sticky balloon button (InGameRVGiftStickyView) and the view the flying-gift
// controller draws through (LevelFlyingGiftView over the gift view of events/views, which flies out and back on a
// wave). Main thread only.

#include "events/gifts/screens/InGameFlyingGiftController.h"
#include "events/views/InGameRVGiftView.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Button.h"

#include <functional>
#include <optional>
#include <string>

namespace Corvella::Tillora {

// The sticky balloon's button: showing it scales the button up from nothing over the appear duration, then it
// bounces for ever (down to rest × bounceScale and back, each in bounceDuration with the out-bounce easing, then a
// rest of bounceInterval). Runs on the object's frames (scaled game time).
class InGameRVGiftStickyView : public Engine::Behaviour {
public:
    Engine::ObjectPtr<Engine::UI::Button> button;
    float appearDuration = 1.0f;
    float bounceScale = 0.8f;
    float bounceDuration = 1.0f;
    float bounceInterval = 10.0f;

    void Show();
    void Hide();
    bool IsShown() const;
    // One step of `seconds` of the animation (the frames call it with the frame's time).
    void Advance(float seconds);

protected:
    void Update() override;

private:
    enum class Phase { Appear, Down, Up, Rest };
    void SetButtonScale(float factor);

    Engine::Vector3 restScale_{1.0f, 1.0f, 1.0f};
    Phase phase_ = Phase::Rest;
    float elapsed_ = 0.0f;
    bool animating_ = false;
};

// The gift's texts by kind: the label and the button.
struct FlyingGiftLabels {
    static std::string Kind(FlyGiftType type, const std::string& appName);
    static std::string Button(FlyGiftType type);
};

class LevelFlyingGiftView final : public IFlyingGiftView {
public:
    static constexpr const char* ExplodeClip = "explode";
    static constexpr const char* IdleClip = "idle";

    // `appName`: the install gift's application name (none: no name on its label). The view's gift flies back.
    LevelFlyingGiftView(InGameRVGiftView* view, InGameRVGiftStickyView* sticky, Engine::UI::TextLabel* buttonText,
                        std::function<std::string()> appName);

    void SetRootActive(bool active) override;
    void SetTimerActive(bool active) override;
    void SetTimerText(const std::string& text) override;
    void SetGiftType(FlyGiftType type) override;
    void MoveInWave(float duration) override;
    // From the flight's start until it is home again, also while it turns beyond the edge.
    bool IsGiftOnScreen() const override;
    void ResetView(bool hide) override;
    std::optional<float> PlayExplode() override;
    void ShowSticky() override;
    void HideSticky() override;

private:
    Engine::ObjectPtr<InGameRVGiftView> view_;
    Engine::ObjectPtr<InGameRVGiftStickyView> sticky_;
    Engine::ObjectPtr<Engine::UI::TextLabel> buttonText_;
    std::function<std::string()> appName_;
};

} // namespace Corvella::Tillora
