#pragma once

// The bubble gift's button on the level screen: shown from the butterfly's catch until the gift is opened or the
// feature turns off. While the gift's time of play runs it reads "Gift 02:00" (minutes and seconds left); once
// the time is out its collect face ("Open") shows instead. A caught butterfly flies from its cell into the
// button, which then shows. Pressing it opens the gift's popup.
//
// The first catch of a player also shows a tip over the button once the butterfly has landed ("Open your gift
// later or now", "OK"). The tip runs as an action of the placement queue (BubbleGiftTutorialAction), which holds
// the queue's later actions until the tip is closed; it is marked seen when it is offered, so it shows once.
//
// The controller is made with the level screen's services (the plugin finds it through the screen) and gets its
// view once the screen is built; every call before that is kept until then. Main thread only.

#include "placements/PlacementAction.h"
#include "placements/PlacementCollection.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "puzzle/plugins/LiveOpsServices.h"
#include "puzzle/plugins/WordGameServices.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

// What the button reads of the bubble gift feature, and what pressing it does.
struct BubbleGiftButtonServices {
    // The feature is initialized and enabled.
    std::function<bool()> IsEnabled;
    std::function<bool()> IsButterflyCollected;
    // A gift was opened since the last catch.
    std::function<bool()> IsRewardCollected;
    // Zero or less once the gift is free.
    std::function<std::chrono::seconds()> TimeLeft;
    // Opens the gift's popup for the current gift; false without one (nothing opened).
    std::function<bool()> OpenPopup;
    // The player's tutorials: seen, and marked seen.
    std::function<bool(const std::string&)> DidSeeTutorial;
    std::function<void(const std::string&)> MarkTutorialSeen;
    // "tutorial_started" and "tutorial_ended" of the tip.
    std::function<void(const std::string& eventName)> SendTutorialEvent;
    // Runs the tip's action on the placement queue (priority 0); none: the tip is not offered.
    std::shared_ptr<PlacementCollection> Placements;
};

class BubbleGiftButtonView : public Engine::Behaviour {
public:
    static constexpr const char* Title = "Gift";
    static constexpr float FlySeconds = 0.6f;

    BubbleGiftButtonView() = default;
    BubbleGiftButtonView(const BubbleGiftButtonView& other) = default;

    // The button's root (shown while a gift runs), its button, the timer's label and the collect face.
    Engine::ObjectPtr<Engine::GameObject> _root;
    Engine::ObjectPtr<Engine::UI::Button> _button;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    Engine::ObjectPtr<Engine::GameObject> _collectView;
    // The butterfly flying in.
    Engine::ObjectPtr<Engine::GameObject> _flyObject;
    // The tip and its closing button.
    Engine::ObjectPtr<Engine::GameObject> _tutorial;
    Engine::ObjectPtr<Engine::UI::Button> _tutorialButton;
    // The button's animator ("click" as it is pressed, "receive" as the butterfly lands), the tip's ("out" as it
    // closes) and the canvas lifted to "OverAll" while the tip shows (back to "Game Elements" once it has gone); each
    // may be missing.
    Engine::ObjectPtr<Engine::AnimatorComponent> _mainAnimator;
    Engine::ObjectPtr<Engine::AnimatorComponent> _tutorialAnimator;
    Engine::ObjectPtr<Engine::UI::Canvas> _mainCanvas;

    static constexpr float TutorialOutSeconds = 0.5f;
    static constexpr const char* ClickState = "click";
    static constexpr const char* ReceiveState = "receive";
    static constexpr const char* TutorialOutState = "out";
    static constexpr const char* TutorialLayer = "OverAll";
    static constexpr const char* GameLayer = "Game Elements";

    // "02:00"; "00:00" for no time left; hours as "1:02:03".
    static std::string TimerText(std::chrono::seconds left);

    void SetActive(bool active);
    void SetTimerView(const std::string& text);
    void SetCollectView();
    void PlayClickAnimation();
    // The butterfly flies in; the button receives it when it lands.
    void PlayFlyObject();
    bool IsFlying() const noexcept { return flyLeft_ > 0; }
    // Moves the fly, the tip's way out and the second's tick on (the engine's frames call it with their time).
    void Advance(float seconds);
    // The fly has landed: the button shows, the fly object hides, and the landing handler runs once.
    void ReceiveObject();
    void SetOnReceived(std::function<void()> handler) { onReceived_ = std::move(handler); }
    // Called once a second while the button shows.
    void SetOnSecond(std::function<void()> handler) { onSecond_ = std::move(handler); }

    // The tip: shown (its button closes it), then closed, gone 0.5 s later.
    void ActivateTutorFlow() { needToShowTutorial_ = true; }
    bool NeedToShowTutorial() const noexcept { return needToShowTutorial_; }
    void ShowTutorial();
    void CloseTutorial();
    bool IsTutorialShown() const noexcept { return tutorialShown_; }

protected:
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void AdvanceFly(float seconds);

    float flyLeft_ = 0;
    float secondLeft_ = 1;
    float tutorialOutLeft_ = 0;
    bool needToShowTutorial_ = false;
    bool tutorialShown_ = false;
    std::function<void()> onReceived_;
    std::function<void()> onSecond_;
};

// Shows the tip over the button and completes once it is closed (or the button is gone, or on cancellation).
class BubbleGiftTutorialAction final : public PlacementAction {
public:
    static constexpr std::chrono::milliseconds Step{100};

    explicit BubbleGiftTutorialAction(BubbleGiftButtonView* view) : PlacementAction(nullptr, nullptr), view_(view) {}

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

private:
    Engine::ObjectPtr<BubbleGiftButtonView> view_;
};

class BubbleGiftButtonController final : public IBubbleGiftButtonController,
                                         public std::enable_shared_from_this<BubbleGiftButtonController> {
public:
    static constexpr const char* TutorialName = "BubbleGift";
    static constexpr const char* TutorialType = "bubble_gift";

    explicit BubbleGiftButtonController(BubbleGiftButtonServices services) : services_(std::move(services)) {}

    // The view of the level screen built now; shows the button at once when a gift runs.
    void SetView(BubbleGiftButtonView* view);
    BubbleGiftButtonView* View() const { return view_.Get(); }

    // IBubbleGiftButtonController (the level plugin's calls).
    void EnableView(bool withTutorial) override;
    void PlayFlyAnimation(IBubbleGiftItemView& from) override;

    // The feature changed: the button goes when the feature is off, the gift opened or no butterfly is caught.
    void UpdateState();
    // Once a second while shown: the timer or the collect face; the button goes with the feature.
    void Tick();
    // The button pressed: the popup of the current gift.
    void OnPressed();
    void DisableView();
    bool IsShown() const noexcept { return shown_; }

private:
    bool IsEnabled() const { return services_.IsEnabled && services_.IsEnabled(); }
    void OfferTutorial(BubbleGiftButtonView& view);

    BubbleGiftButtonServices services_;
    Engine::ObjectPtr<BubbleGiftButtonView> view_;
    bool shown_ = false;
};

} // namespace Corvella::Tillora
