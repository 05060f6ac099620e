#pragma once

// The small popups of the ads: the offers popup (a video or the offer wall; nothing opens it yet), the daily
// chase's bees-for-video popup ("bees_for_rv_popup"), and the ads-tracking consent and control popups (nothing
// opens them yet). What they ask of the game comes through their services, set by the composition. Main thread.

#include "ui/popups/IPopupData.h"
#include "ui/popups/framework/GenericPopup.h"

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/UILayoutLoader.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Corvella::Engine::UI {
class Button;
class TextLabel;
} // namespace Corvella::Engine::UI

namespace Corvella::Tillora::Presentation {

class AdsOffersPopupOutData : public Popups::IPopupData {
public:
    explicit AdsOffersPopupOutData(bool isOfferwall) : IsOfferwall(isOfferwall) {}
    // The player chose the offer wall (else the video).
    bool IsOfferwall;
};

class AdsOffersPopupView : public Engine::Behaviour {
public:
    AdsOffersPopupView() = default;
    AdsOffersPopupView(const AdsOffersPopupView& other);

    // Whether the button can be pressed (nothing without it).
    void SetOfferwallEnabled(bool enabled);
    void SetRewardedVideoEnabled(bool enabled);
    void SetRewardedVideoReward(std::int32_t) {}
    void OpenPopup() {}
    void ClosePopup() {}

    Engine::ObjectPtr<Engine::UI::Button> OffersButton;
    Engine::ObjectPtr<Engine::UI::Button> WatchButton;
    Event<> OffersClick;
    Event<> WatchClick;

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

class AdsOffersPopup : public Popups::GenericPopup<Popups::DummyPopupData, AdsOffersPopupOutData> {
public:
    static constexpr const char* Placement = "StoreClose";

    AdsOffersPopup() = default;
    AdsOffersPopup(const AdsOffersPopup& other)
        : GenericPopup(other), CanShowRewardedVideo(other.CanShowRewardedVideo) {}

    // The ads feature's check for a placement; none: no video.
    std::function<bool(const std::string& placement)> CanShowRewardedVideo;

protected:
    void Awake() override;
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    Engine::ObjectPtr<AdsOffersPopupView> view_;
    std::vector<EventSubscription> subscriptions_;
};

// The daily chase's offer of more bees for a rewarded video: watch, then play (the bees are unlocked on the board).
// Each opening starts at the watch view with its close button; its texts come from the localization.
class BeesForRvPopup : public Popups::GenericPopup<Popups::DummyPopupData, Popups::DummyPopupData> {
public:
    static constexpr const char* Placement = "DailyChaseRvPopup";
    static constexpr const char* Sender = "bees_for_rv_popup";
    // The layout file (resources/layouts) and its popup component.
    static constexpr const char* Layout = "bees_for_rv_popup";
    static constexpr const char* LayoutComponent = "BeesForRvPopup";

    // The texts' localization keys and the English they fall back to.
    static constexpr const char* TitleKey = "daily_chase.bees_popup.title";
    static constexpr const char* TitleFallback = "Free Bees";
    static constexpr const char* WatchMessageKey = "daily_chase.bees_popup.watch_message";
    static constexpr const char* WatchMessageFallback = "Watch a video to get extra bees on the board!";
    static constexpr const char* WatchKey = "daily_chase.bees_popup.watch";
    static constexpr const char* WatchFallback = "Watch a video";
    static constexpr const char* PlayMessageKey = "daily_chase.bees_popup.play_message";
    static constexpr const char* PlayMessageFallback = "Your extra bees are ready!";
    static constexpr const char* PlayKey = "daily_chase.bees_popup.play";
    static constexpr const char* PlayFallback = "Play";

    struct Services {
        // The ads feature's check of the placement, with the video's eCPM.
        std::function<bool(const std::string& placement, double& ecpm)> CanShowRewardedVideo;
        // The low-eCPM campaign runs, the eCPM is at most its eCPM, and it is ready to present.
        std::function<bool(double ecpm)> TakesLowEcpmOffer;
        // Run at once: the low-eCPM offer's action, or the rewarded video's (funnel: source the sender, trigger
        // "button_clicked"); each calls the reward action after a rewarded view.
        std::function<void(double ecpm, std::function<void()> rewardAction)> RunLowEcpmAction;
        std::function<void(std::function<void()> rewardAction)> RunRewardedVideoAction;
        // The level's daily chase plugin unlocks the extra bees on the board (none: no running game with it).
        std::function<void()> UnlockAdditionalBees;
    };

    BeesForRvPopup() = default;
    BeesForRvPopup(const BeesForRvPopup& other);

    void WatchButtonHandler();
    void PlayButtonHandler();
    // After a rewarded view: the watch view and the close button go (the back key no longer closes it either), the
    // play view comes.
    void VideoRewardResult();

    Engine::ObjectPtr<Engine::GameObject> WatchView;
    Engine::ObjectPtr<Engine::GameObject> PlayView;
    Engine::ObjectPtr<Engine::UI::Button> WatchButton;
    Engine::ObjectPtr<Engine::UI::Button> PlayButton;
    Engine::ObjectPtr<Engine::UI::Button> PlayCloseButton;
    // The texts (each optional).
    Engine::ObjectPtr<Engine::UI::TextLabel> TitleText;
    Engine::ObjectPtr<Engine::UI::TextLabel> WatchMessageText;
    Engine::ObjectPtr<Engine::UI::TextLabel> WatchText;
    Engine::ObjectPtr<Engine::UI::TextLabel> PlayMessageText;
    Engine::ObjectPtr<Engine::UI::TextLabel> PlayText;
    Services Inputs;

    // The layout component `LayoutComponent`: the popup's shared settings and the paths of its views, buttons
    // ("watchView", "playView", "watchButton", "playButton", "playCloseButton") and texts ("titleText",
    // "watchMessageText", "watchText", "playMessageText", "playText"); every popup built gets `services`.
    static void RegisterLayout(Engine::UI::UILayoutLoader& loader, Services services);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    // The back key's closing, taken away after a rewarded view until the next opening.
    bool backCloseTaken_ = false;
};

// The custom ads-tracking consent: its "x" closes it.
class AdsTrackingConsentFlowPopup : public Popups::GenericPopup<Popups::DummyPopupData, Popups::DummyPopupData> {
public:
    AdsTrackingConsentFlowPopup() = default;
    AdsTrackingConsentFlowPopup(const AdsTrackingConsentFlowPopup& other);

    Engine::ObjectPtr<Engine::UI::Button> XButton;

protected:
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

// The ads-tracking control: a switcher, the app's settings (while a tracking campaign runs) and "less relevant".
class AdsTrackingControlPopup : public Popups::GenericPopup<Popups::DummyPopupData, Popups::DummyPopupData> {
public:
    static constexpr const char* SettingsUrl = "app-settings:";

    AdsTrackingControlPopup() = default;
    AdsTrackingControlPopup(const AdsTrackingControlPopup& other);

    void UpdateSwitcher(bool active);
    bool SwitcherState() const noexcept { return switcher_; }
    void SettingsButtonClickHandler();
    void CloseButtonClickHandler();

    Engine::ObjectPtr<Engine::UI::Button> MainSwitcherButton;
    Engine::ObjectPtr<Engine::UI::Button> SettingsButton;
    Engine::ObjectPtr<Engine::UI::Button> LessRelevantButton;
    Engine::ObjectPtr<Engine::GameObject> SwitcherOn;
    Engine::ObjectPtr<Engine::GameObject> SwitcherOff;
    // Whether the ads-tracking feature has an active campaign; none: it has none.
    std::function<bool()> HasTrackingCampaign;
    // Opens an address; none: the system browser.
    std::function<void(const std::string& url)> OpenUrl;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    bool switcher_ = false;
};

} // namespace Corvella::Tillora::Presentation
