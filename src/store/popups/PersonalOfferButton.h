#pragma once

// The lobby's personal offer button: the current offer of group 0 with its time left, while that offer names the
// game mode shown.
//
// PersonalOfferButtonView holds the button and the timer text and raises Pressed on a click while it is enabled;
// SetEnabled shows or hides its object. PersonalOfferButtonController (over the feature of the installed services)
// refreshes it once a second and on the feature's change (a view set after it woke is taken at the first refresh):
// enabled with the offer's timer, disabled without an offer for the mode or once the time left is zero (the offer is
// dropped then). A press does nothing unless an offer shows; offline the no-internet popup shows, before the store is
// ready the store-not-initialized popup; otherwise, unless the placements are busy, "PersonalOffer" runs with the offer
// and the icon's funnel (SendIconClicked). Main thread only.

#include "store/features/PersonalOfferFeature.h"

#include "features/config/schema/AppModes.h"
#include "features/framework/product/FeatureController.h"
#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "puzzle/plugins/GameMode.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class PersonalOfferButtonView final : public Engine::Behaviour {
public:
    PersonalOfferButtonView() = default;
    PersonalOfferButtonView(const PersonalOfferButtonView& other);

    Engine::ObjectPtr<Engine::UI::Button> _button;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;

    void SetEnabled(bool enabled);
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

class PersonalOfferButtonController final : public FeatureController<PersonalOfferFeature, PersonalOfferButtonView> {
public:
    PersonalOfferButtonController() = default;
    PersonalOfferButtonController(const PersonalOfferButtonController& other) = default;

    // The offers' modes of a game mode: Vistara 1 to Vistara, Word 2 to WordGame, Pvp 8 to PvpGame, SeasonRoom 16 to
    // SeasonalRoom; other bits to none.
    static AppModes ToAppModes(GameMode mode) noexcept;

    void UpdateState() override;
    void OnPressed();
    const std::shared_ptr<PersonalOffer>& ShownOffer() const noexcept { return _po; }

protected:
    void OnViewLoaded() override;
    std::shared_ptr<PersonalOfferFeature> InitFeature() override;

private:
    std::shared_ptr<PersonalOffer> _po;
    Engine::ObjectPtr<PersonalOfferButtonView> pressedView_;
    EventSubscription pressed_;
};

} // namespace Corvella::Tillora
