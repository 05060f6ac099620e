#pragma once

// The out-of-moves popup ("out_of_moves"), the view of the out-of-moves offer. Showing it plays the
// negative sound, reports "out_of_moves_dialog" with the price (and, on the level screen, the level), writes
// the localized offer text and shows the video button only when a rewarded video can be shown at
// "OutOfMoves". Buy plays the loading sound and buys; the video runs at once and its reward gives the moves
// and hides the popup; the close button and the device back key give up (the level fails) and hide it.
//
// The sounds, the analytics provider, the localization and the popup manager are the installed popup
// services (PopupEnvironment); the rest comes in OutOfMovesPopupServices.
//
// Layout component "OutOfMovesPopup" (besides the shared popup members): paths descriptionText (label),
// buyButton, rewardedVideoButton (buttons).

#include "wordgame/moves/MovesSeams.h"
#include "wordgame/moves/OutOfMovesController.h"

#include "wordgame/moves/BackKeyWatch.h"

#include "framework/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "ui/popups/framework/GenericPopup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

struct OutOfMovesPopupServices {
    Engine::ObjectPtr<OutOfMovesController> controller;
    // None hides the video button (with an error line).
    std::shared_ptr<IRewardedVideoAds> ads;
    std::shared_ptr<IWordGameScreenProvider> screens;
    std::shared_ptr<IScreenNavigation> navigation;
};

class OutOfMovesPopup : public Popups::DummyPopup {
public:
    static constexpr const char* AdPlacement = "OutOfMoves";
    static constexpr const char* VideoSource = "OutOfMovesPopup";
    static constexpr const char* VideoTrigger = "watch_button";
    static constexpr const char* EventName = "out_of_moves_dialog";
    static constexpr const char* DescriptionKey = "not_enough_moves.description";
    static constexpr const char* DescriptionDefault = "Add {0} moves and instant help for {1} coins";
    static constexpr const char* MovesMarkup = "<color=#cd3449>5</color>";
    static constexpr const char* NoAdsLog = "AdsController = null";

    OutOfMovesPopup() = default;
    OutOfMovesPopup(const OutOfMovesPopup& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> descriptionText;
    Engine::ObjectPtr<Engine::UI::Button> buyButton;
    Engine::ObjectPtr<Engine::UI::Button> rewardedVideoButton;

    void SetServices(OutOfMovesPopupServices services) { services_ = std::move(services); }
    // Where the services are taken from at every show (the level screen's controller changes with the
    // screen); replaces the fixed ones then.
    void SetServicesSource(std::function<OutOfMovesPopupServices()> source) { servicesSource_ = std::move(source); }

    // The buttons.
    void OnBuyClicked();
    void OnRewardedVideoClicked();
    // The close button (and the back key): gives up the level, then hides as cancelled.
    void OnHideButton() override;

    // The offer text for a price: the localized text, or its default when the localized one is no usable
    // pattern of {0} and {1}.
    static std::string Description(const std::string& localized, std::int64_t price);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    void SendDialogEvent(std::int64_t price) const;

    OutOfMovesPopupServices services_;
    std::function<OutOfMovesPopupServices()> servicesSource_;
    BackKeyWatch backKey_;
};

} // namespace Corvella::Tillora
