#pragma once

// The game's overlays under or around a shown mediation ad, as engine components made from templates by the
// view factory (a scene component the shell hands to the provider builder):
//
//   "MRec", "Native"                -> the dismissible view in a full-screen placement, else none
//   "Interstitial", "RewardedVideo" -> the non-dismissible view (a blocker with a spinner)
//   a format of CustomAdUnits       -> the dismissible view
//
// The dismissible view counts down ("Skip in 5"), then shows its "Skip Ad" button (or, with an empty text, its
// "X" button) or dismisses itself (AutoDismiss); a dismissal happens once and disposes the view. Disposal
// destroys the view's object on the main thread (posted there from any other thread). The views run on the
// main thread; only Dispose of the handle the factory returns may come from another.

#include "ads/core/IAdView.h"
#include "ads/runtime/IAdViewFactory.h"
#include "framework/core/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIBehaviour.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Engine {
class Transform;
}
namespace Corvella::Engine::UI {
class Button;
class RectTransform;
class TextLabel;
class UILayoutLoader;
} // namespace Corvella::Engine::UI

namespace Corvella::Ads {

// What both views share: the dismissed event, the dismissal check and the disposal.
class CanvasAdView : public Engine::UI::UIBehaviour {
public:
    ~CanvasAdView() override;
    virtual EventSubscription SubscribeDismissed(std::function<void()> handler) = 0;
    virtual bool CanBeDismissed() const = 0;
    // Once: marks the view disposed and destroys its object (main thread).
    virtual void Dispose();
    bool IsDisposed() const noexcept { return disposed_; }

protected:
    CanvasAdView() = default;
    CanvasAdView(const CanvasAdView& other) : Engine::UI::UIBehaviour(other) {}

private:
    bool disposed_ = false;
};

// The blocker with a spinner under a full-screen ad; the player cannot close it.
class CanvasNonDismissibleAdView final : public CanvasAdView {
public:
    static constexpr float DefaultSpinTime = 0.8f;

    CanvasNonDismissibleAdView() = default;
    CanvasNonDismissibleAdView(const CanvasNonDismissibleAdView& other);

    EventSubscription SubscribeDismissed(std::function<void()>) override { return {}; }
    bool CanBeDismissed() const override { return false; }

    Engine::ObjectPtr<Engine::Transform> Spinner;
    float SpinTime = DefaultSpinTime;

protected:
    // The spinner turns clockwise by 360 x SpinTime degrees a second of unscaled time.
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

// The frame the player can close after its countdown.
class CanvasDismissibleAdView : public CanvasAdView {
public:
    static constexpr const char* DefaultDismissText = "Skip Ad";
    static constexpr const char* DefaultDismissTimerText = "Skip in {0:N0}";

    CanvasDismissibleAdView() = default;
    CanvasDismissibleAdView(const CanvasDismissibleAdView& other);
    ~CanvasDismissibleAdView() override;

    EventSubscription SubscribeDismissed(std::function<void()> handler) override;
    bool CanBeDismissed() const override { return !IsDisposed() && !dismissInvoked_; }

    bool DismissButtonEnabled() const noexcept { return dismissButtonEnabled_; }
    void SetDismissButtonEnabled(bool enabled);
    bool AutoDismiss() const noexcept { return autoDismiss_; }
    void SetAutoDismiss(bool autoDismiss);
    std::chrono::duration<float> DismissTimer() const noexcept { return std::chrono::duration<float>(timer_); }
    void SetDismissTimer(std::chrono::duration<float> timer);
    const std::string& DismissTimerText() const noexcept { return timerText_; }
    void SetDismissTimerText(std::string text);
    const std::string& DismissText() const noexcept { return dismissText_; }
    void SetDismissText(std::string text);

    // The dismissal, at most once: OnDismiss (the Dismissed event), then the disposal, also when it raised.
    void InvokeDismissed();
    bool IsDismissInvoked() const noexcept { return dismissInvoked_; }

    // The countdown text of the remaining seconds: "{0:N0}" (or "{0}") gives whole seconds.
    static std::string FormatTimer(const std::string& format, float seconds);

    Engine::ObjectPtr<Engine::UI::RectTransform> SafeArea;
    Engine::ObjectPtr<Engine::GameObject> Background;
    Engine::ObjectPtr<Engine::GameObject> Header;
    Engine::ObjectPtr<Engine::UI::Button> DismissButton;
    Engine::ObjectPtr<Engine::UI::Button> DismissXButton;
    Engine::ObjectPtr<Engine::GameObject> Countdown;
    Engine::ObjectPtr<Engine::UI::TextLabel> DismissTextLabel;
    Engine::ObjectPtr<Engine::UI::TextLabel> CountdownTextLabel;

protected:
    virtual void OnDismiss();
    // The dismiss button (or "X") was hidden and is now shown.
    virtual void OnDismissShown() {}
    virtual void UpdateState();
    void Start() override;
    void Update() override;
    void OnRectTransformDimensionsChange() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void MarkChanged() noexcept { changed_ = true; }

    Event<> dismissed_;
    bool dismissButtonEnabled_ = true;
    bool autoDismiss_ = false;
    std::string dismissText_ = DefaultDismissText;
    std::string timerText_ = DefaultDismissTimerText;
    float timer_ = 0;
    bool dismissInvoked_ = false;
    bool changed_ = false;
};

// What the factory hands out: the view while its object lives; Dispose from any thread.
class CanvasAdViewHandle final : public IAdView {
public:
    explicit CanvasAdViewHandle(CanvasAdView* view);
    ~CanvasAdViewHandle() override;
    EventSubscription SubscribeDismissed(std::function<void()> handler) override;
    bool CanBeDismissed() const override;
    void Dispose() override;
    CanvasAdView* View() const noexcept { return view_.Get(); }

private:
    Engine::ObjectPtr<CanvasAdView> view_;
};

class CanvasAdViewFactory final : public Engine::Behaviour, public IAdViewFactory {
public:
    CanvasAdViewFactory() = default;
    CanvasAdViewFactory(const CanvasAdViewFactory& other) = default;

    // The view for the unit's format at the placement, made from its template under the root and named after
    // the placement; NullAdView where the format gets none. InvalidOperationException when the template is
    // missing.
    std::shared_ptr<IAdView> CreateView(const IAdUnitDefinition& adUnit, const AdPlacement& placement) override;

    // Where the views are made; the factory's own object when absent.
    Engine::ObjectPtr<Engine::GameObject> Root;
    Engine::ObjectPtr<Engine::GameObject> DismissibleTemplate;
    Engine::ObjectPtr<Engine::GameObject> NonDismissibleTemplate;
    std::vector<std::string> CustomAdUnits;

private:
    std::shared_ptr<IAdView> Make(const Engine::ObjectPtr<Engine::GameObject>& from, const std::string& kind,
                                  const std::string& name);
};

// The layouts' component types "CanvasDismissibleAdView" and "CanvasNonDismissibleAdView".
void RegisterAdViewComponents(Engine::UI::UILayoutLoader& loader);

} // namespace Corvella::Ads
