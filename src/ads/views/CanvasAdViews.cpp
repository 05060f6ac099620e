/*
 * Makes the canvas views shown around ads and runs their countdown and dismissal. The factory
 * picks a template by ad format, clones it and returns a handle, which reaches the view through a
 * reference that goes null once the view is destroyed. In a clone, OnCloned must point the part
 * references at the clone's own parts before Start hooks the buttons and Update begins counting. A
 * click or an automatic dismissal ends in InvokeDismissed, which raises the event once and then
 * destroys the view's object. RegisterAdViewComponents teaches the layout loader to build these
 * components and fill in their references.
 */
#include "ads/views/CanvasAdViews.h"

#include "ads/views/CanvasDismissibleVideoView.h"

#include "ads/core/AdEnums.h"
#include "ads/core/AdPlacement.h"
#include "ads/core/IAdUnitDefinition.h"
#include "ads/core/NullAdView.h"
#include "framework/core/Exceptions.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutReaders.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Ads {
namespace {

// A copied component still refers to the parts of the object it was copied from. Without this step
// a clone would show, hide and relabel the template's parts instead of its own.
template <typename T> void RemapRef(Engine::ObjectPtr<T>& ref, const Engine::CloneMap& map) {
    ref.Reset(map.Remap(ref.Get()));
}

// A layout may leave a part out, in which case nothing happens.
void SetObjectActive(const Engine::ObjectPtr<Engine::GameObject>& go, bool active) {
    if (Engine::GameObject* object = go.Get()) {
        object->SetActive(active);
    }
}

// Null both for a reference that was not set and for a part that has since been destroyed.
template <typename T> Engine::GameObject* ObjectOf(const Engine::ObjectPtr<T>& ref) {
    T* part = ref.Get();
    return part ? part->GetGameObject() : nullptr;
}

// Shows or hides a component's object; true when it was hidden and is now shown.
template <typename T> bool ShowPart(const Engine::ObjectPtr<T>& ref, bool show) {
    Engine::GameObject* go = ObjectOf(ref);
    if (!go) {
        return false;
    }
    // Read before SetActive, because afterwards a fresh showing cannot be told from a repeated
    // one.
    const bool wasShown = go->ActiveSelf();
    go->SetActive(show);
    return show && !wasShown;
}

} // namespace

// --- disposal ---

CanvasAdView::~CanvasAdView() = default;

void CanvasAdView::Dispose() {
    if (disposed_) {
        return;
    }
    // Set before the destruction, so that a second or nested call returns at once. The object may
    // already be on its way out for another reason, hence the IsAlive check below.
    disposed_ = true;
    if (Engine::GameObject* go = GetGameObject(); go && go->IsAlive()) {
        Engine::Object::Destroy(go);
    }
}

// The handle does not keep the view alive, so a caller may hold it longer than the view exists.
CanvasAdViewHandle::CanvasAdViewHandle(CanvasAdView* view) : view_(view) {}

CanvasAdViewHandle::~CanvasAdViewHandle() = default;

EventSubscription CanvasAdViewHandle::SubscribeDismissed(std::function<void()> handler) {
    CanvasAdView* view = view_.Get();
    // Once the view is gone the caller gets an empty subscription and the handler is not kept.
    return view ? view->SubscribeDismissed(std::move(handler)) : EventSubscription();
}

// False once the view is gone, whatever it would have answered before.
bool CanvasAdViewHandle::CanBeDismissed() const {
    const CanvasAdView* view = view_.Get();
    return view && view->CanBeDismissed();
}

void CanvasAdViewHandle::Dispose() {
    // The posted call captures this copy and not the handle, which may be destroyed before the
    // call runs.
    Engine::ObjectPtr<CanvasAdView> view = view_;
    // At once on the main thread, else posted there; a view already destroyed is left alone.
    SyncContextUtility::InvokeOnEngineThread([view] {
        if (CanvasAdView* alive = view.Get()) {
            alive->Dispose();
        }
    });
}

// --- the spinner ---

CanvasNonDismissibleAdView::CanvasNonDismissibleAdView(const CanvasNonDismissibleAdView& other)
    : CanvasAdView(other), Spinner(other.Spinner), SpinTime(other.SpinTime) {}

void CanvasNonDismissibleAdView::OnCloned(const Engine::CloneMap& map) {
    RemapRef(Spinner, map);
}

void CanvasNonDismissibleAdView::Update() {
    // Unscaled time keeps the spinner turning while the game's time scale is 0.
    const float delta = Engine::Time::UnscaledDeltaTime();
    Engine::Transform* spinner = Spinner.Get();
    if (IsDisposed() || delta <= 0 || !spinner) {
        return;
    }
    // SpinTime works as turns per second: at 0.5 with a delta of 0.1 s the angle drops by 18
    // degrees. Since fmod keeps the sign, 10 becomes -8, which the next step turns into 352.
    float angle = std::fmod(spinner->LocalRotationZ() - 360.0f * SpinTime * delta, 360.0f);
    if (angle < 0) {
        angle += 360.0f;
    }
    spinner->SetLocalRotationZ(angle);
}

// --- the dismissible view ---

CanvasDismissibleAdView::CanvasDismissibleAdView(const CanvasDismissibleAdView& other)
    : CanvasAdView(other), SafeArea(other.SafeArea), Background(other.Background), Header(other.Header),
      DismissButton(other.DismissButton), DismissXButton(other.DismissXButton), Countdown(other.Countdown),
      DismissTextLabel(other.DismissTextLabel), CountdownTextLabel(other.CountdownTextLabel),
      dismissButtonEnabled_(other.dismissButtonEnabled_), autoDismiss_(other.autoDismiss_),
      dismissText_(other.dismissText_), timerText_(other.timerText_), timer_(other.timer_) {}

CanvasDismissibleAdView::~CanvasDismissibleAdView() = default;

// Every part reference copied by the constructor needs its line here, so a new one must be added
// in both places. The settings and the remaining timer are plain values and need no remapping.
void CanvasDismissibleAdView::OnCloned(const Engine::CloneMap& map) {
    RemapRef(SafeArea, map);
    RemapRef(Background, map);
    RemapRef(Header, map);
    RemapRef(DismissButton, map);
    RemapRef(DismissXButton, map);
    RemapRef(Countdown, map);
    RemapRef(DismissTextLabel, map);
    RemapRef(CountdownTextLabel, map);
}

EventSubscription CanvasDismissibleAdView::SubscribeDismissed(std::function<void()> handler) {
    return dismissed_.Subscribe(std::move(handler));
}

void CanvasDismissibleAdView::SetDismissButtonEnabled(bool enabled) {
    // Setting the same value again causes no refresh, so callers may repeat it freely.
    if (enabled != dismissButtonEnabled_) {
        dismissButtonEnabled_ = enabled;
        MarkChanged();
    }
}

void CanvasDismissibleAdView::SetAutoDismiss(bool autoDismiss) {
    if (autoDismiss != autoDismiss_) {
        autoDismiss_ = autoDismiss;
        MarkChanged();
    }
}

void CanvasDismissibleAdView::SetDismissTimer(std::chrono::duration<float> timer) {
    // Replaces whatever time was left, and negative values count as 0. With automatic dismissal
    // on, a timer of 0 closes the view at its next Update.
    timer_ = std::max(0.0f, timer.count());
    MarkChanged();
}

void CanvasDismissibleAdView::SetDismissTimerText(std::string text) {
    timerText_ = std::move(text);
    MarkChanged();
}

void CanvasDismissibleAdView::SetDismissText(std::string text) {
    dismissText_ = std::move(text);
    MarkChanged();
}

// Replaces each placeholder that begins with "{0", ignoring whatever stands before its closing
// brace. For example, "Close in {0:0}s" with 4.5 seconds gives "Close in 5s", and a format without
// a placeholder comes back unchanged.
std::string CanvasDismissibleAdView::FormatTimer(const std::string& format, float seconds) {
    // Whole seconds, halves away from zero.
    const std::string number = std::to_string(static_cast<long long>(std::lround(seconds)));
    std::string out;
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t open = format.find("{0", at);
        if (open == std::string::npos) {
            break;
        }
        const std::size_t close = format.find('}', open);
        if (close == std::string::npos) {
            break;
        }
        out.append(format, at, open - at);
        out += number;
        at = close + 1;
    }
    // Copies the tail after the last placeholder. If a placeholder has no closing brace, it is
    // copied literally from its opening brace on.
    out.append(format, at, std::string::npos);
    return out;
}

void CanvasDismissibleAdView::Start() {
    // Both buttons lead to the same dismissal, since UpdateState shows at most one of them at a
    // time. Either may be missing from the layout.
    for (const auto* button : {&DismissButton, &DismissXButton}) {
        if (Engine::UI::Button* target = button->Get()) {
            // The listener holds a reference that can go null and not a bare pointer, so a click
            // that arrives after the view is destroyed does nothing.
            Engine::ObjectPtr<CanvasDismissibleAdView> self(this);
            target->OnClick().AddListener([self] {
                if (CanvasDismissibleAdView* view = self.Get()) {
                    view->InvokeDismissed();
                }
            });
        }
    }
    // Settings made before Start are applied by the UpdateState below, so the first Update need
    // not repeat the work.
    changed_ = false;
    UpdateState();
}

void CanvasDismissibleAdView::Update() {
    // While the timer runs, the state is refreshed on each frame to keep the label current. That
    // includes the frame in which the timer reaches 0, which is when the dismiss button replaces
    // the countdown. Afterwards a refresh happens only when a setting has changed.
    if (timer_ > 0) {
        // This is the scaled delta, unlike the spinner's, so the countdown follows the game's time
        // scale and stands still when that is 0.
        timer_ = std::max(0.0f, timer_ - Engine::Time::DeltaTime());
        UpdateState();
    } else if (changed_) {
        changed_ = false;
        UpdateState();
    }
    // Tested even when no timer was ever set, so such a view closes at its first Update. Repeated
    // calls are harmless because InvokeDismissed acts only once.
    if (autoDismiss_ && timer_ <= 0) {
        InvokeDismissed();
    }
}

// Chooses one of three layouts: the countdown while time is left, a dismiss button once the user
// may close the view, or neither. The last applies after a dismissal, when the button is disabled,
// and when the view closes by itself. Each branch sets all three parts, so the result does not
// depend on the layout before it.
void CanvasDismissibleAdView::UpdateState() {
    if (!dismissInvoked_ && timer_ > 0) {
        SetObjectActive(Countdown, true);
        ShowPart(DismissButton, false);
        ShowPart(DismissXButton, false);
        if (Engine::UI::TextLabel* label = CountdownTextLabel.Get()) {
            label->SetText(FormatTimer(timerText_, timer_));
        }
        return;
    }
    if (!dismissInvoked_ && dismissButtonEnabled_ && !autoDismiss_) {
        SetObjectActive(Countdown, false);
        bool shown = false;
        // An empty text selects the X button, any other text the labelled one. The unwanted button
        // is hidden first, so that the two are not active together.
        if (dismissText_.empty()) {
            ShowPart(DismissButton, false);
            shown = ShowPart(DismissXButton, true);
        } else {
            ShowPart(DismissXButton, false);
            shown = ShowPart(DismissButton, true);
            if (Engine::UI::TextLabel* label = DismissTextLabel.Get()) {
                label->SetText(dismissText_);
            }
        }
        // Told only when the button goes from hidden to shown, so a refresh with the button
        // already up does not repeat it. Changing from the X to the labelled button counts as a
        // new showing.
        if (shown) {
            OnDismissShown();
        }
        return;
    }
    SetObjectActive(Countdown, false);
    ShowPart(DismissButton, false);
    ShowPart(DismissXButton, false);
}

void CanvasDismissibleAdView::OnDismiss() {
    dismissed_.Raise();
}

void CanvasDismissibleAdView::InvokeDismissed() {
    if (dismissInvoked_) {
        return;
    }
    // Set before the handlers run, so a handler that triggers another dismissal returns at the
    // check above instead of raising the event again.
    dismissInvoked_ = true;
    MarkChanged();
    // Handlers run while the view still exists. One that throws is only logged, because the view
    // must be disposed of either way or it would stay on the screen.
    try {
        OnDismiss();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
    Dispose();
}

// Fits the content to the safe area by expressing it as fractions of the screen. On a screen 2000
// high with a safe area from 100 to 1900, the vertical anchors become 0.05 and 0.95.
void CanvasDismissibleAdView::OnRectTransformDimensionsChange() {
    Engine::UI::RectTransform* area = SafeArea.Get();
    const auto* ui = Engine::UI::UISystem::Current();
    if (!area || !ui) {
        return;
    }
    const Engine::Vector2 screen = ui->ScreenSize();
    // The sizes are divisors below, so an empty screen leaves the previous anchors in place.
    if (screen.x <= 0 || screen.y <= 0) {
        return;
    }
    const Engine::Rect safe = ui->SafeArea();
    area->SetAnchors({safe.XMin() / screen.x, safe.YMin() / screen.y},
                     {safe.XMax() / screen.x, safe.YMax() / screen.y});
    area->SetAnchoredPosition({0, 0});
    // The vertical offsets become 0 so that the top and bottom edges lie exactly on the anchors.
    // The horizontal ones are read back after the position reset and kept.
    area->SetOffsetMin({area->OffsetMin().x, 0});
    area->SetOffsetMax({area->OffsetMax().x, 0});
}

// --- the factory ---

std::shared_ptr<IAdView> CanvasAdViewFactory::CreateView(const IAdUnitDefinition& adUnit,
                                                         const AdPlacement& placement) {
    const std::string& format = adUnit.AdUnitName();
    // These formats get a view around them only in a fullscreen placement. Elsewhere the caller
    // receives the null view and needs no special case.
    if (format == AdUnitNames::MRec || format == AdUnitNames::Native) {
        return placement.IsFullscreen() ? Make(DismissibleTemplate, "dismissible", placement.Id())
                                        : NullAdView::Instance();
    }
    // These two use the non-dismissible template whether or not the placement is fullscreen.
    if (format == AdUnitNames::Interstitial || format == AdUnitNames::RewardedVideo) {
        return Make(NonDismissibleTemplate, "non-dismissible", placement.Id());
    }
    // Checked after the built-in names, so listing one of those in CustomAdUnits has no effect. A
    // custom format gets the dismissible view in any placement.
    if (std::find(CustomAdUnits.begin(), CustomAdUnits.end(), format) != CustomAdUnits.end()) {
        return Make(DismissibleTemplate, "dismissible", placement.Id());
    }
    // An unlisted format is not an error; it simply gets no canvas view.
    return NullAdView::Instance();
}

std::shared_ptr<IAdView> CanvasAdViewFactory::Make(const Engine::ObjectPtr<Engine::GameObject>& from,
                                                   const std::string& kind, const std::string& name) {
    const Engine::GameObject* original = from.Get();
    // The templates are set from outside, so a missing one is reported by kind before anything is
    // created.
    if (!original) {
        throw InvalidOperationException("The " + kind + " ad view template is not set.");
    }
    // Root is optional; without it the clones become children of the factory's own object.
    Engine::GameObject* root = Root.Get() ? Root.Get() : GetGameObject();
    Engine::GameObject* made = Engine::GameObject::Instantiate(*original, root);
    made->SetName(name);
    // The template may be kept inactive so that it is not seen itself, so the clone is switched on
    // explicitly.
    made->SetActive(true);
    auto* view = made->GetComponent<CanvasAdView>();
    // The clone is already in the scene at this point, so it has to be destroyed before throwing
    // or it would be left behind without a handle.
    if (!view) {
        Engine::Object::Destroy(made);
        throw InvalidOperationException("The " + kind + " ad view template has no view.");
    }
    return std::make_shared<CanvasAdViewHandle>(view);
}

// --- layouts ---

void RegisterAdViewComponents(Engine::UI::UILayoutLoader& loader) {
    namespace R = Engine::UI::LayoutReaders;
    using Engine::UI::Button;
    using Engine::UI::RectTransform;
    using Engine::UI::TextLabel;
    // Shared by the plain and the video view, so both accept the same keys. A key that is absent
    // leaves the component's default in place.
    const auto dismissible = [](CanvasDismissibleAdView* view, Engine::GameObject& go, const R::json& c,
                                const std::string& what, const R::Later& later) {
        // The reference setters below may run after this function has returned, so they capture
        // this by value. If the view has been destroyed by then, self no longer yields it.
        Engine::ObjectPtr<CanvasDismissibleAdView> self(view);
        R::IfFlag(c, "dismissButtonEnabled", what, [&](bool v) { view->SetDismissButtonEnabled(v); });
        R::IfFlag(c, "autoDismiss", what, [&](bool v) { view->SetAutoDismiss(v); });
        // The number is in seconds and goes through the setter, so a negative value in the layout
        // becomes 0.
        R::IfNumber(c, "dismissTimer", what, [&](float v) { view->SetDismissTimer(std::chrono::duration<float>(v)); });
        if (const R::json* text = R::Member(c, "dismissText")) {
            // The second argument names the object, component and key, so that a problem with the
            // text can be traced to its place in the layout.
            view->SetDismissText(Engine::UI::UILayoutLoader::Text(*text, what + ".dismissText"));
        }
        if (const R::json* text = R::Member(c, "dismissTimerText")) {
            view->SetDismissTimerText(Engine::UI::UILayoutLoader::Text(*text, what + ".dismissTimerText"));
        }
        R::Ref<RectTransform>(go, c, "safeArea", what, later, [self](RectTransform* v) { self->SafeArea.Reset(v); });
        R::Ref<Engine::GameObject>(go, c, "background", what, later,
                                   [self](Engine::GameObject* v) { self->Background.Reset(v); });
        R::Ref<Engine::GameObject>(go, c, "header", what, later,
                                   [self](Engine::GameObject* v) { self->Header.Reset(v); });
        R::Ref<Button>(go, c, "dismissButton", what, later, [self](Button* v) { self->DismissButton.Reset(v); });
        R::Ref<Button>(go, c, "dismissXButton", what, later, [self](Button* v) { self->DismissXButton.Reset(v); });
        R::Ref<Engine::GameObject>(go, c, "countdown", what, later,
                                   [self](Engine::GameObject* v) { self->Countdown.Reset(v); });
        R::Ref<TextLabel>(go, c, "dismissTextLabel", what, later,
                          [self](TextLabel* v) { self->DismissTextLabel.Reset(v); });
        R::Ref<TextLabel>(go, c, "countdownTextLabel", what, later,
                          [self](TextLabel* v) { self->CountdownTextLabel.Reset(v); });
    };
    loader.RegisterComponent("CanvasDismissibleAdView", [dismissible](Engine::GameObject& go, const R::json& c,
                                                                      const R::Later& later) {
        dismissible(go.AddComponent<CanvasDismissibleAdView>(), go, c, go.Name() + ".CanvasDismissibleAdView", later);
    });
    loader.RegisterComponent(
        "CanvasDismissibleVideoView", [dismissible](Engine::GameObject& go, const R::json& c, const R::Later& later) {
            auto* view = go.AddComponent<CanvasDismissibleVideoView>();
            const std::string what = go.Name() + ".CanvasDismissibleVideoView";
            // Reads the common keys first; the references below are the ones only the video view
            // has.
            dismissible(view, go, c, what, later);
            Engine::ObjectPtr<CanvasDismissibleVideoView> self(view);
            R::Ref<Engine::VideoPlayer>(go, c, "videoPlayer", what, later,
                                        [self](Engine::VideoPlayer* v) { self->Player.Reset(v); });
            R::Ref<Engine::GameObject>(go, c, "videoImage", what, later,
                                       [self](Engine::GameObject* v) { self->VideoImage.Reset(v); });
            R::Ref<Engine::GameObject>(go, c, "backgroundImage", what, later,
                                       [self](Engine::GameObject* v) { self->BackgroundImage.Reset(v); });
            R::Ref<Engine::GameObject>(go, c, "inAppImage", what, later,
                                       [self](Engine::GameObject* v) { self->InAppImage.Reset(v); });
            R::Ref<Button>(go, c, "linkButton", what, later, [self](Button* v) { self->LinkButton.Reset(v); });
            R::Ref<TextLabel>(go, c, "frameLabel", what, later, [self](TextLabel* v) { self->FrameLabel.Reset(v); });
            R::Ref<RectTransform>(go, c, "frameProgress", what, later,
                                  [self](RectTransform* v) { self->FrameProgress.Reset(v); });
        });
    // Takes no settings from the layout. Registering it lets a layout create the player that a
    // video view's "videoPlayer" key then refers to.
    loader.RegisterComponent("VideoPlayer", [](Engine::GameObject& go, const R::json&, const R::Later&) {
        go.AddComponent<Engine::VideoPlayer>();
    });
    loader.RegisterComponent("CanvasNonDismissibleAdView",
                             [](Engine::GameObject& go, const R::json& c, const R::Later& later) {
                                 auto* view = go.AddComponent<CanvasNonDismissibleAdView>();
                                 const std::string what = go.Name() + ".CanvasNonDismissibleAdView";
                                 Engine::ObjectPtr<CanvasNonDismissibleAdView> self(view);
                                 // Stored without a range check: 0 stops the spinner and a
                                 // negative value turns it the other way.
                                 R::IfNumber(c, "spinTime", what, [&](float v) { view->SpinTime = v; });
                                 R::Ref<Engine::Transform>(go, c, "spinner", what, later,
                                                           [self](Engine::Transform* v) { self->Spinner.Reset(v); });
                             });
}

} // namespace Corvella::Ads
