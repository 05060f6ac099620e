#pragma once

// The lobby's store offer button: it reopens the latest running offer that shows in the lobby, with its timer.
//
// StoreOfferLobbyButtonView holds the button, the icon loader, the timer text and the offline overlay, and raises
// Pressed on a click. StoreOfferLobbyButtonController (on the same object) refreshes it when the feature changes
// and once a second: the offline overlay follows the feature's pause, the container shows with the timer of the
// lobby offer, or hides without one. A press while the placements are busy, or without a lobby offer, does
// nothing; otherwise the offer's popup goes to the placements at priority 0 with the funnel "lobby_button" /
// "button_clicked", shown without being started again. Main thread only.

#include "store/offers/StoreOfferFeature.h"

#include "backend/images/presentation/ImageLoader.h"
#include "features/framework/product/FeatureController.h"
#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class StoreOfferLobbyButtonView final : public Engine::Behaviour {
public:
    StoreOfferLobbyButtonView() = default;
    StoreOfferLobbyButtonView(const StoreOfferLobbyButtonView& other);

    Engine::ObjectPtr<Engine::UI::Button> _button;
    Engine::ObjectPtr<Presentation::ImageLoader> _iconImageLoader;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    Engine::ObjectPtr<Engine::GameObject> _offlineView;

    void SetIconUrl(const std::string& url);
    void SetOffline(bool offline);
    void SetTimerText(const std::string& text);
    Event<>& Pressed() noexcept { return pressed_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Event<> pressed_;
    EventSubscription clicked_;
};

class StoreOfferLobbyButtonController final : public FeatureController<StoreOfferFeature, StoreOfferLobbyButtonView> {
public:
    StoreOfferLobbyButtonController() = default;
    StoreOfferLobbyButtonController(const StoreOfferLobbyButtonController& other);

    // Shown and hidden with the lobby offer (the view's object when none is set).
    Engine::ObjectPtr<Engine::GameObject> _buttonContainer;

    void UpdateState() override;
    // What a press does (the view's Pressed).
    void OnPressed();

protected:
    void OnViewLoaded() override;
    std::shared_ptr<StoreOfferFeature> InitFeature() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    EventSubscription pressed_;
};

} // namespace Corvella::Tillora
