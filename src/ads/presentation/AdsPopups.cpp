/*
 * Runs four popups: the choice between offers and a video, the bees given for a watched video, and
 * two about ads tracking. Button listeners and event handlers hold an ObjectPtr to their owner and
 * look it up on each click, so a click that arrives after the owner is gone does nothing. Copying
 * takes two steps: the copy constructor copies the references, then OnCloned points them at the
 * clone's own objects. Work that leaves the popup, such as running a video or opening a page, goes
 * through callbacks that may be unset.
 */
#include "ads/presentation/AdsPopups.h"

#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupServices.h"

#include "platform/engine/SystemBrowser.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include <memory>

namespace Corvella::Tillora::Presentation {

namespace {

// Replaces a reference with what the clone map gives for it. Every object reference a copy
// constructor copies needs this call in OnCloned, or the clone would go on using the source's
// object.
template <typename T> void AdsPopupRemapRef(Engine::ObjectPtr<T>& ref, const Engine::CloneMap& map) {
    ref.Reset(map.Remap(ref.Get()));
}

void AdsPopupSetPressable(const Engine::ObjectPtr<Engine::UI::Button>& button, bool pressable) {
    if (Engine::UI::Button* held = button.Get()) {
        held->SetInteractable(pressable);
    }
}

void AdsPopupShowObject(const Engine::ObjectPtr<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* held = object.Get()) {
        held->SetActive(shown);
    }
}

// Looks the text up at the time of the call, so a popup that calls this on each showing picks up
// the current localization.
void AdsPopupLocalize(const Engine::ObjectPtr<Engine::UI::TextLabel>& label, const char* key, const char* fallback) {
    if (Engine::UI::TextLabel* held = label.Get()) {
        held->SetText(Popups::PopupEnvironment::Current().Localized(key, fallback));
    }
}

void AdsPopupRemoveListeners(const Engine::ObjectPtr<Engine::UI::Button>& button) {
    if (Engine::UI::Button* held = button.Get()) {
        held->OnClick().RemoveAllListeners();
    }
}

} // namespace

// --- offers ---

AdsOffersPopupView::AdsOffersPopupView(const AdsOffersPopupView& other)
    : Engine::Behaviour(other), OffersButton(other.OffersButton), WatchButton(other.WatchButton) {}

// The two click events are not in the copy constructor's list, so a clone starts without the
// source's subscribers.
void AdsOffersPopupView::OnCloned(const Engine::CloneMap& map) {
    Engine::Behaviour::OnCloned(map);
    AdsPopupRemapRef(OffersButton, map);
    AdsPopupRemapRef(WatchButton, map);
}

// Turns the buttons' clicks into the view's own events, so the popup can subscribe without knowing
// the buttons.
void AdsOffersPopupView::Awake() {
    Engine::ObjectPtr<AdsOffersPopupView> self(this);
    if (Engine::UI::Button* offers = OffersButton.Get()) {
        offers->OnClick().AddListener([self] {
            if (AdsOffersPopupView* view = self.Get()) {
                view->OffersClick.Raise();
            }
        });
    }
    if (Engine::UI::Button* watch = WatchButton.Get()) {
        watch->OnClick().AddListener([self] {
            if (AdsOffersPopupView* view = self.Get()) {
                view->WatchClick.Raise();
            }
        });
    }
}

void AdsOffersPopupView::SetOfferwallEnabled(bool enabled) {
    AdsPopupSetPressable(OffersButton, enabled);
}

void AdsOffersPopupView::SetRewardedVideoEnabled(bool enabled) {
    AdsPopupSetPressable(WatchButton, enabled);
}

void AdsOffersPopup::Awake() {
    GenericPopup::Awake();
    // The view is expected on the popup's own game object. Without one nothing is subscribed, and
    // OnShowing and OnHiding skip their view steps.
    view_.Reset(GetGameObject()->GetComponent<AdsOffersPopupView>());
    AdsOffersPopupView* view = view_.Get();
    if (!view) {
        return;
    }
    Engine::ObjectPtr<AdsOffersPopup> self(this);
    subscriptions_.push_back(view->OffersClick.Subscribe([self] {
        if (AdsOffersPopup* popup = self.Get()) {
            if (AdsOffersPopupView* shown = popup->view_.Get()) {
                shown->ClosePopup();
            }
            // The flag in the result tells the opener which button was pressed: true for offers,
            // false for the video below.
            popup->Hide(false, std::make_shared<AdsOffersPopupOutData>(true), nullptr);
        }
    }));
    subscriptions_.push_back(view->WatchClick.Subscribe([self] {
        if (AdsOffersPopup* popup = self.Get()) {
            popup->Hide(false, std::make_shared<AdsOffersPopupOutData>(false), nullptr);
        }
    }));
}

void AdsOffersPopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                               std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(std::move(inData), std::move(completionAware));
    if (AdsOffersPopupView* view = view_.Get()) {
        // The offers button is turned off on each showing. The video button is on only when the
        // callback is set and accepts this placement, so an unset callback leaves it off.
        view->SetOfferwallEnabled(false);
        view->SetRewardedVideoEnabled(CanShowRewardedVideo && CanShowRewardedVideo(Placement));
        view->OpenPopup();
    }
}

void AdsOffersPopup::OnHiding() {
    if (AdsOffersPopupView* view = view_.Get()) {
        view->ClosePopup();
    }
    GenericPopup::OnHiding();
}

// --- bees for a video ---

BeesForRvPopup::BeesForRvPopup(const BeesForRvPopup& other)
    : GenericPopup(other), WatchView(other.WatchView), PlayView(other.PlayView), WatchButton(other.WatchButton),
      PlayButton(other.PlayButton), PlayCloseButton(other.PlayCloseButton), TitleText(other.TitleText),
      WatchMessageText(other.WatchMessageText), WatchText(other.WatchText), PlayMessageText(other.PlayMessageText),
      PlayText(other.PlayText), Inputs(other.Inputs) {}

// Inputs holds callbacks, not scene objects, so copying it is enough and it is not remapped.
void BeesForRvPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    AdsPopupRemapRef(WatchView, map);
    AdsPopupRemapRef(PlayView, map);
    AdsPopupRemapRef(WatchButton, map);
    AdsPopupRemapRef(PlayButton, map);
    AdsPopupRemapRef(PlayCloseButton, map);
    AdsPopupRemapRef(TitleText, map);
    AdsPopupRemapRef(WatchMessageText, map);
    AdsPopupRemapRef(WatchText, map);
    AdsPopupRemapRef(PlayMessageText, map);
    AdsPopupRemapRef(PlayText, map);
}

// The services are moved into the registered handler once, and each popup built from the layout
// then gets its own copy of them. Moving them into a popup instead would leave nothing for the
// next one.
void BeesForRvPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader, Services services) {
    using Popups::PopupLayouts;
    PopupLayouts::Register<BeesForRvPopup>(
        loader, LayoutComponent,
        [services = std::move(services)](BeesForRvPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                                         const PopupLayouts::Later& later) {
            PopupLayouts::Object(go, c, "watchView", later,
                                 [&popup](Engine::GameObject& found) { popup.WatchView.Reset(&found); });
            PopupLayouts::Object(go, c, "playView", later,
                                 [&popup](Engine::GameObject& found) { popup.PlayView.Reset(&found); });
            PopupLayouts::Reference(go, c, "watchButton", later, popup.WatchButton);
            PopupLayouts::Reference(go, c, "playButton", later, popup.PlayButton);
            PopupLayouts::Reference(go, c, "playCloseButton", later, popup.PlayCloseButton);
            PopupLayouts::Reference(go, c, "titleText", later, popup.TitleText);
            PopupLayouts::Reference(go, c, "watchMessageText", later, popup.WatchMessageText);
            PopupLayouts::Reference(go, c, "watchText", later, popup.WatchText);
            PopupLayouts::Reference(go, c, "playMessageText", later, popup.PlayMessageText);
            PopupLayouts::Reference(go, c, "playText", later, popup.PlayText);
            popup.Inputs = services;
        });
}

// Listeners are added on each enable and removed in OnDisable. Without that pairing, a popup
// enabled twice would run each handler twice per click, and so unlock the bees twice.
void BeesForRvPopup::OnEnable() {
    GenericPopup::OnEnable();
    Engine::ObjectPtr<BeesForRvPopup> self(this);
    if (Engine::UI::Button* watch = WatchButton.Get()) {
        watch->OnClick().AddListener([self] {
            if (BeesForRvPopup* popup = self.Get()) {
                popup->WatchButtonHandler();
            }
        });
    }
    // Both buttons of the second view run the same handler, so closing that view with its own
    // close button still unlocks the bees.
    for (const auto& button : {PlayButton, PlayCloseButton}) {
        if (Engine::UI::Button* play = button.Get()) {
            play->OnClick().AddListener([self] {
                if (BeesForRvPopup* popup = self.Get()) {
                    popup->PlayButtonHandler();
                }
            });
        }
    }
}

// Clears all listeners of the three buttons, including ones that other code may have added.
void BeesForRvPopup::OnDisable() {
    AdsPopupRemoveListeners(WatchButton);
    AdsPopupRemoveListeners(PlayButton);
    AdsPopupRemoveListeners(PlayCloseButton);
    GenericPopup::OnDisable();
}

void BeesForRvPopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                               std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(std::move(inData), std::move(completionAware));
    AdsPopupShowObject(WatchView, true);
    AdsPopupShowObject(PlayView, false);
    // A reused popup hid its close button after the last opening's video.
    if (Engine::UI::Button* close = closeButton.Get()) {
        close->GetGameObject()->SetActive(true);
    }
    // Gives back-button closing back only if VideoRewardResult took it. A popup set up with it off
    // never has the flag set, so it stays off here.
    if (backCloseTaken_) {
        canAndroidBackClosePopup = true;
        backCloseTaken_ = false;
    }
    AdsPopupLocalize(TitleText, TitleKey, TitleFallback);
    AdsPopupLocalize(WatchMessageText, WatchMessageKey, WatchMessageFallback);
    AdsPopupLocalize(WatchText, WatchKey, WatchFallback);
    AdsPopupLocalize(PlayMessageText, PlayMessageKey, PlayMessageFallback);
    AdsPopupLocalize(PlayText, PlayKey, PlayFallback);
}

// Chooses how the player earns the reward. The low-eCPM route needs both of its callbacks and a
// yes for the value; otherwise the normal video runs, and with no callback set the click does
// nothing. For example, if the query sets ecpm to 0.5 and TakesLowEcpmOffer(0.5) is true,
// RunLowEcpmAction gets 0.5 and the video is not started.
void BeesForRvPopup::WatchButtonHandler() {
    double ecpm = 0;
    // The query is made for the eCPM it fills in, and its answer is ignored. Without the callback
    // the value stays 0.
    if (Inputs.CanShowRewardedVideo) {
        (void)Inputs.CanShowRewardedVideo(Placement, ecpm);
    }
    Engine::ObjectPtr<BeesForRvPopup> self(this);
    // May run long after the click, so it finds the popup again and does nothing if it is gone.
    // Each branch below moves it, which is fine because only one of them runs.
    std::function<void()> rewarded = [self] {
        if (BeesForRvPopup* popup = self.Get()) {
            popup->VideoRewardResult();
        }
    };
    if (Inputs.TakesLowEcpmOffer && Inputs.TakesLowEcpmOffer(ecpm) && Inputs.RunLowEcpmAction) {
        Inputs.RunLowEcpmAction(ecpm, std::move(rewarded));
    } else if (Inputs.RunRewardedVideoAction) {
        Inputs.RunRewardedVideoAction(std::move(rewarded));
    }
}

// Swaps the watch view for the play view after the reward. The close button and back-button
// closing are taken away, which leaves the play view's buttons, and both of those unlock the bees.
// OnShowing undoes this for the next opening.
void BeesForRvPopup::VideoRewardResult() {
    AdsPopupShowObject(WatchView, false);
    if (Engine::UI::Button* close = closeButton.Get()) {
        close->GetGameObject()->SetActive(false);
    }
    // Records the change only when closing was allowed, so a second reward call keeps the flag.
    // With true at the start, the first call gives false and a set flag, a second call changes
    // nothing, and the next OnShowing returns it to true.
    if (canAndroidBackClosePopup) {
        canAndroidBackClosePopup = false;
        backCloseTaken_ = true;
    }
    AdsPopupShowObject(PlayView, true);
}

void BeesForRvPopup::PlayButtonHandler() {
    // Unlocks before hiding, so the bees are already there when code that reacts to the closing
    // runs.
    if (Inputs.UnlockAdditionalBees) {
        Inputs.UnlockAdditionalBees();
    }
    Hide(false);
}

// --- ads tracking ---

AdsTrackingConsentFlowPopup::AdsTrackingConsentFlowPopup(const AdsTrackingConsentFlowPopup& other)
    : GenericPopup(other), XButton(other.XButton) {}

void AdsTrackingConsentFlowPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    AdsPopupRemapRef(XButton, map);
}

// Added in Start, not OnEnable, so hiding and showing the popup again does not add a second
// listener. OnDestroy removes it.
void AdsTrackingConsentFlowPopup::Start() {
    GenericPopup::Start();
    if (Engine::UI::Button* x = XButton.Get()) {
        Engine::ObjectPtr<AdsTrackingConsentFlowPopup> self(this);
        x->OnClick().AddListener([self] {
            if (AdsTrackingConsentFlowPopup* popup = self.Get()) {
                popup->OnHideButton();
            }
        });
    }
}

void AdsTrackingConsentFlowPopup::OnDestroy() {
    AdsPopupRemoveListeners(XButton);
    GenericPopup::OnDestroy();
}

AdsTrackingControlPopup::AdsTrackingControlPopup(const AdsTrackingControlPopup& other)
    : GenericPopup(other), MainSwitcherButton(other.MainSwitcherButton), SettingsButton(other.SettingsButton),
      LessRelevantButton(other.LessRelevantButton), SwitcherOn(other.SwitcherOn), SwitcherOff(other.SwitcherOff),
      HasTrackingCampaign(other.HasTrackingCampaign), OpenUrl(other.OpenUrl) {}

// The two callbacks are copied by the constructor and need no remapping. The switcher state is not
// copied, so a clone needs its own UpdateSwitcher call.
void AdsTrackingControlPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    AdsPopupRemapRef(MainSwitcherButton, map);
    AdsPopupRemapRef(SettingsButton, map);
    AdsPopupRemapRef(LessRelevantButton, map);
    AdsPopupRemapRef(SwitcherOn, map);
    AdsPopupRemapRef(SwitcherOff, map);
}

void AdsTrackingControlPopup::Awake() {
    GenericPopup::Awake();
    Engine::ObjectPtr<AdsTrackingControlPopup> self(this);
    if (Engine::UI::Button* settings = SettingsButton.Get()) {
        settings->OnClick().AddListener([self] {
            if (AdsTrackingControlPopup* popup = self.Get()) {
                popup->SettingsButtonClickHandler();
            }
        });
    }
    // This button only closes the popup; unlike the settings button it opens no page.
    if (Engine::UI::Button* less = LessRelevantButton.Get()) {
        less->OnClick().AddListener([self] {
            if (AdsTrackingControlPopup* popup = self.Get()) {
                popup->CloseButtonClickHandler();
            }
        });
    }
}

void AdsTrackingControlPopup::OnDestroy() {
    AdsPopupRemoveListeners(MainSwitcherButton);
    AdsPopupRemoveListeners(SettingsButton);
    AdsPopupRemoveListeners(LessRelevantButton);
    GenericPopup::OnDestroy();
}

// Remembers the state and shows exactly one of the two switcher objects, so on and off are never
// visible together.
void AdsTrackingControlPopup::UpdateSwitcher(bool active) {
    switcher_ = active;
    AdsPopupShowObject(SwitcherOn, active);
    AdsPopupShowObject(SwitcherOff, !active);
}

void AdsTrackingControlPopup::SettingsButtonClickHandler() {
    // The page opens only when the callback is set and reports a campaign. In every other case the
    // click just closes the popup.
    if (HasTrackingCampaign && HasTrackingCampaign()) {
        // A supplied OpenUrl replaces the system browser; they are never both used for one click.
        if (OpenUrl) {
            OpenUrl(SettingsUrl);
        } else {
            Engine::SystemBrowser::OpenURL(SettingsUrl);
        }
    }
    Hide(false);
}

void AdsTrackingControlPopup::CloseButtonClickHandler() {
    Hide(false);
}

} // namespace Corvella::Tillora::Presentation
