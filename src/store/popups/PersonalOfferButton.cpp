/*
 * Shows the active personal offer on a button and opens it when pressed. The view turns the engine
 * button's click into its own Pressed event, to which the controller subscribes. UpdateState picks
 * the offer and keeps it in _po, and OnPressed works only from that field, so a press concerns the
 * offer last shown.
 */
#include "store/popups/PersonalOfferButton.h"

#include "store/actions/PersonalOfferAction.h"
#include "store/popups/PersonalOfferScreenServices.h"

#include "placements/PlacementArgs.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

namespace Corvella::Tillora {

// Copies just the two references: a clone starts without the original's Pressed listeners and
// without its click subscription.
PersonalOfferButtonView::PersonalOfferButtonView(const PersonalOfferButtonView& other)
    : Engine::Behaviour(other), _button(other._button), _timerText(other._timerText) {}

void PersonalOfferButtonView::OnCloned(const Engine::CloneMap& map) {
    Engine::Behaviour::OnCloned(map);
    _button.Reset(map.Remap(_button.Get()));
    _timerText.Reset(map.Remap(_timerText.Get()));
}

void PersonalOfferButtonView::OnEnable() {
    if (Engine::UI::Button* button = _button.Get()) {
        // The handler captures this, so the subscription is kept in clicked_ and ended in
        // OnDisable.
        clicked_ = button->OnClick().Subscribe([this] { pressed_.Raise(); });
    }
}

void PersonalOfferButtonView::OnDisable() {
    clicked_.Dispose();
}

void PersonalOfferButtonView::SetEnabled(bool enabled) {
    GetGameObject()->SetActive(enabled);
}

void PersonalOfferButtonView::SetTimerText(const std::string& text) {
    if (Engine::UI::TextLabel* timer = _timerText.Get()) {
        timer->SetText(text);
    }
}

// Each bit is translated on its own, so combined modes stay combined: Word and Pvp together (2 | 8
// = 10) give WordGame | PvpGame.
AppModes PersonalOfferButtonController::ToAppModes(GameMode mode) noexcept {
    const auto bits = static_cast<std::int32_t>(mode);
    AppModes modes = AppModes::None;
    if ((bits & static_cast<std::int32_t>(GameMode::Vistara)) != 0) {
        modes = modes | AppModes::Vistara;
    }
    if ((bits & static_cast<std::int32_t>(GameMode::Word)) != 0) {
        modes = modes | AppModes::WordGame;
    }
    if ((bits & static_cast<std::int32_t>(GameMode::Pvp)) != 0) {
        modes = modes | AppModes::PvpGame;
    }
    if ((bits & static_cast<std::int32_t>(GameMode::SeasonRoom)) != 0) {
        modes = modes | AppModes::SeasonalRoom;
    }
    return modes;
}

std::shared_ptr<PersonalOfferFeature> PersonalOfferButtonController::InitFeature() {
    // The interval is in seconds and is set even when no feature is installed.
    SetUpdateInterval(1.0f);
    const auto& services = PersonalOfferEnvironment::Current();
    return services.feature ? services.feature() : nullptr;
}

void PersonalOfferButtonController::OnViewLoaded() {
    FeatureController::OnViewLoaded();
}

void PersonalOfferButtonController::UpdateState() {
    PersonalOfferButtonView* view = View();
    if (view == nullptr) {
        return;
    }
    // A view set after the controller woke is taken at its first refresh.
    if (pressedView_.Get() != view) {
        // Remembering the subscribed view keeps the repeated refresh from subscribing again each
        // time; only a different view gets a new subscription.
        pressedView_.Reset(view);
        pressed_ = view->Pressed().Subscribe([this] { OnPressed(); });
    }
    const auto& feature = Feature();
    // Cleared first, so every path that ends in hiding the view also leaves no offer for
    // OnPressed.
    _po.reset();
    PersonalOfferFeature::OfferPtr offer;
    const AppModes mode = ToAppModes(Popups::PopupEnvironment::Current().CurrentGameMode());
    // The feature is used only after IsFeatureEnabled has passed. The offer must also name the
    // current game mode.
    if (IsFeatureEnabled() && feature->TryGetActiveOffer(0, offer) && offer->IsActiveInGameMode(mode)) {
        const std::chrono::seconds left = offer->TimeLeftSmart();
        // With 1 second left the offer still shows; at 0 or below the button is hidden.
        if (left > std::chrono::seconds::zero()) {
            _po = std::move(offer);
            view->SetTimerText(PersonalOfferTimerText(left));
            view->SetEnabled(true);
            return;
        }
    }
    view->SetEnabled(false);
}

void PersonalOfferButtonController::OnPressed() {
    if (!IsFeatureEnabled() || !_po) {
        return;
    }
    if (!Popups::PopupManager::CanOpenPurchaseOffer()) {
        return;
    }
    const auto placements = PersonalOfferEnvironment::Current().placements.lock();
    // Checked before the funnel is made, so a press that cannot open the offer sends no icon
    // click.
    if (!placements || placements->IsBusy()) {
        return;
    }
    auto funnel = Feature()->SendIconClicked(*_po);
    placements->InvokeIfNotBusy(PersonalOfferAction::PersonalOfferPlacement,
                                std::make_shared<PlacementArgs>(_po, std::move(funnel)));
}

} // namespace Corvella::Tillora
