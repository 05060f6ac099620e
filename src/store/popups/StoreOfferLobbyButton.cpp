/*
 * Keeps a lobby button in step with the store offer feature. The view wraps the widgets and turns
 * a button click into its Pressed event; the controller decides what the view shows and what a
 * press does. OnViewLoaded joins the two and sets the refresh interval, and UpdateState then
 * redraws from the feature. The offer is looked up anew on each refresh and each press, so the
 * controller keeps no copy that could go stale.
 */
#include "store/popups/StoreOfferLobbyButton.h"

#include "store/actions/StoreOfferAction.h"
#include "store/popups/StoreOfferServices.h"

#include "backend/localization/LocalizationProvider.h"
#include "player/tools/AppTools.h"

namespace Corvella::Tillora {

// Copies only the layout references. pressed_ and clicked_ start empty, so a clone does not carry
// the original's listeners and subscribes to its own button in OnEnable.
StoreOfferLobbyButtonView::StoreOfferLobbyButtonView(const StoreOfferLobbyButtonView& other)
    : Engine::Behaviour(other), _button(other._button), _iconImageLoader(other._iconImageLoader),
      _timerText(other._timerText), _offlineView(other._offlineView) {}

void StoreOfferLobbyButtonView::OnCloned(const Engine::CloneMap& map) {
    Engine::Behaviour::OnCloned(map);
    _button.Reset(map.Remap(_button.Get()));
    _iconImageLoader.Reset(map.Remap(_iconImageLoader.Get()));
    _timerText.Reset(map.Remap(_timerText.Get()));
    _offlineView.Reset(map.Remap(_offlineView.Get()));
}

void StoreOfferLobbyButtonView::OnEnable() {
    if (Engine::UI::Button* button = _button.Get()) {
        // The lambda holds a plain this, so the subscription must not outlast the enabled view:
        // clicked_ owns it and OnDisable disposes it.
        clicked_ = button->OnClick().Subscribe([this] { pressed_.Raise(); });
    }
}

void StoreOfferLobbyButtonView::OnDisable() {
    clicked_.Dispose();
}

void StoreOfferLobbyButtonView::SetIconUrl(const std::string& url) {
    // An empty address keeps the icon already showing.
    if (Presentation::ImageLoader* loader = _iconImageLoader.Get(); loader != nullptr && !url.empty()) {
        loader->SetImageUrl(url);
    }
}

void StoreOfferLobbyButtonView::SetOffline(bool offline) {
    if (Engine::GameObject* overlay = _offlineView.Get()) {
        overlay->SetActive(offline);
    }
}

void StoreOfferLobbyButtonView::SetTimerText(const std::string& text) {
    if (Engine::UI::TextLabel* timer = _timerText.Get()) {
        timer->SetText(text);
    }
}

StoreOfferLobbyButtonController::StoreOfferLobbyButtonController(const StoreOfferLobbyButtonController& other)
    : FeatureController(other), _buttonContainer(other._buttonContainer) {}

void StoreOfferLobbyButtonController::OnCloned(const Engine::CloneMap& map) {
    FeatureController::OnCloned(map);
    _buttonContainer.Reset(map.Remap(_buttonContainer.Get()));
}

std::shared_ptr<StoreOfferFeature> StoreOfferLobbyButtonController::InitFeature() {
    return StoreOfferEnvironment::Current().feature;
}

void StoreOfferLobbyButtonController::OnViewLoaded() {
    StoreOfferLobbyButtonView* view = View();
    view->SetIconUrl(StoreOfferEnvironment::Current().lobbyIconUrl);
    pressed_ = view->Pressed().Subscribe([this] { OnPressed(); });
    // The timer text has to move on each second even when the feature reports no change. The base
    // call comes last, with the press subscription and the interval already in place.
    SetUpdateInterval(1.0f);
    FeatureController::OnViewLoaded();
}

void StoreOfferLobbyButtonController::UpdateState() {
    StoreOfferLobbyButtonView* view = View();
    if (view == nullptr) {
        return;
    }
    Engine::GameObject* container = _buttonContainer ? _buttonContainer.Get() : view->GetGameObject();
    const auto& feature = Feature();
    // Set before the offer is looked up, so the overlay follows the pause with or without an
    // offer; a missing feature counts as not paused.
    view->SetOffline(feature && feature->IsPaused());
    StoreOfferFeature::OfferPtr offer;
    if (feature && feature->TryGetLastLobbyOffer(offer)) {
        container->SetActive(true);
        view->SetTimerText(AppTools::GetLocalizedTimerString(std::chrono::duration_cast<SkuDuration>(offer->TimeLeft()),
                                                             Localization::LocalizationProvider::Shared().get()));
        return;
    }
    container->SetActive(false);
}

void StoreOfferLobbyButtonController::OnPressed() {
    const StoreOfferServices& services = StoreOfferEnvironment::Current();
    const auto& feature = Feature();
    StoreOfferFeature::OfferPtr offer;
    // The offer on display may have ended since the last refresh, so it is asked for again. The
    // lookup stands last in the condition and runs only when the placements are free and there is
    // a feature.
    if (!services.placements || services.placements->IsBusy() || !feature || !feature->TryGetLastLobbyOffer(offer)) {
        return;
    }
    auto funnel = feature->CreateFunnel("lobby_button", "button_clicked");
    services.placements->Invoke(std::make_shared<StoreOfferAction>(feature, offer, nullptr, std::move(funnel), false),
                                0);
}

} // namespace Corvella::Tillora
