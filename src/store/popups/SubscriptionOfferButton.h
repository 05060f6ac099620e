#pragma once

// One plan of the VIP subscription offer: the option shown, its price text, its period label ("Per Week", "Per
// Month", "Per Year"), the price per week ("2.31 USD/week"; hidden for a weekly plan; in a right-to-left language the
// localized word's letters reversed, then "/", the price and the currency), the savings badge ("25%", shown above 0)
// and whether it is the selected plan (the popup's view scales the selected one to 1.31).
//
// The price per week is the store price over the weeks of the period: a week's price itself, a month's times 12 / 52
// (a month is 52 / 12 weeks, not 4), a year's / 52.
//
// On a layout (component "SubscriptionOfferButton"), the texts and the badge go to its objects as they are set, a
// click of its purchase button raises Pressed, and selection scales its mover to 1.31 (back to 1) in 0.24 s with
// the selected border shown while selected. The paths: _purchaseButton, _mover, _selectedBorder, _priceText,
// _pricePeriodText, _pricePerPeriodText, _badge, _badgeText; each may be missing. Main thread only.

#include "features/config/schema/StoreConfigs.h"
#include "player/record/Decimal.h"

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class PaymentPageOption;

class SubscriptionOfferButton final : public Engine::Behaviour {
public:
    static constexpr float SelectedScale = 1.31F;
    static constexpr float SelectionSeconds = 0.24F;

    SubscriptionOfferButton() = default;
    SubscriptionOfferButton(const SubscriptionOfferButton& other);

    Engine::ObjectPtr<Engine::UI::Button> _purchaseButton;
    Engine::ObjectPtr<Engine::GameObject> _mover;
    Engine::ObjectPtr<Engine::GameObject> _selectedBorder;
    Engine::ObjectPtr<Engine::UI::TextLabel> _priceText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _pricePeriodText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _pricePerPeriodText;
    Engine::ObjectPtr<Engine::GameObject> _badge;
    Engine::ObjectPtr<Engine::UI::TextLabel> _badgeText;

    // The price of one week of a plan of the period.
    static double PricePerWeek(SubscriptionBillingPeriod period, Decimal price);
    // The localized label of the period; empty for another value.
    static std::string PeriodLabel(SubscriptionBillingPeriod period);
    // "<price F2> <currency>/<week>" (right to left: "<week reversed>/<price F2> <currency>").
    static std::string PerWeekText(double pricePerWeek, const std::string& currency, bool rightToLeft);

    // Remembers the option and fills the texts; the badge shows the percent above 0.
    void SetPriceText(std::shared_ptr<const PaymentPageOption> option, std::int32_t savePercent,
                      bool rightToLeft = false);
    void SetBadgeVisible(bool visible);
    // Kept also without a badge text object.
    void SetBadgeText(std::string text);
    void SetSelected(bool selected);
    // Raised with this button when its purchase button is clicked.
    Event<SubscriptionOfferButton&>& Pressed() noexcept { return pressed_; }

    const std::shared_ptr<const PaymentPageOption>& Option() const noexcept { return option_; }
    bool Selected() const noexcept { return selected_; }
    float Scale() const noexcept { return selected_ ? SelectedScale : 1.0F; }
    const std::string& PriceText() const noexcept { return priceText_; }
    const std::string& PeriodText() const noexcept { return periodText_; }
    // None while hidden (a weekly plan).
    const std::optional<std::string>& PricePerPeriodText() const noexcept { return perWeekText_; }
    bool BadgeVisible() const noexcept { return badgeVisible_; }
    const std::string& BadgeText() const noexcept { return badgeText_; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDestroy() override;

private:
    void ShowTexts();
    void WireClick();

    std::shared_ptr<const PaymentPageOption> option_;
    bool selected_ = false;
    std::string priceText_;
    std::string periodText_;
    std::optional<std::string> perWeekText_;
    bool badgeVisible_ = false;
    std::string badgeText_;
    Event<SubscriptionOfferButton&> pressed_;
    EventSubscription clicked_;
};

} // namespace Corvella::Tillora
