/*
 * Fills and animates one plan button of the VIP subscription offer. SetPriceText takes a payment
 * option, derives the price, period and per-week texts from it, and pushes them to the layout
 * objects together with the savings badge. A click on the purchase button is passed on as Pressed
 * with this plan as its argument; the button does not select itself, so whoever listens has to
 * call SetSelected. The texts, badge state and selection are also kept in fields, so they can be
 * read back when a layout object is missing.
 */
#include "store/popups/SubscriptionOfferButton.h"
#include "ui/widgets/UISafeTool.h"

#include "store/pages/PaymentPageOption.h"

#include "backend/localization/LocalizationExtensions.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/widgets/TextHelper.h"

#include <cstdio>

namespace Corvella::Tillora {

using Localization::LocalizationExtensions;

namespace {

// Both constants turn a period's price into a weekly one: a monthly price is first made yearly
// (times 12) and then spread over 52 weeks.
constexpr double WeeksPerYear = 52.0;
constexpr double MonthsPerYear = 12.0;

// Rounds to two decimals and keeps trailing zeros, so 2 gives "2.00" and 2.305 or so is shown with
// two digits after the point.
std::string FixedTwo(double value) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f", value);
    return text;
}

} // namespace

// Copies only the layout references. The option, texts, selection and click subscription start
// empty in the copy, so a clone needs its own SetPriceText and is not wired to the source's
// clicks.
SubscriptionOfferButton::SubscriptionOfferButton(const SubscriptionOfferButton& other)
    : Behaviour(other), _purchaseButton(other._purchaseButton), _mover(other._mover),
      _selectedBorder(other._selectedBorder), _priceText(other._priceText), _pricePeriodText(other._pricePeriodText),
      _pricePerPeriodText(other._pricePerPeriodText), _badge(other._badge), _badgeText(other._badgeText) {}

// The copied references still point at the source's objects. Each is remapped to its counterpart
// in the clone, otherwise the clone would write its texts and scale onto the original.
void SubscriptionOfferButton::OnCloned(const Engine::CloneMap& map) {
    _purchaseButton.Reset(map.Remap(_purchaseButton.Get()));
    _mover.Reset(map.Remap(_mover.Get()));
    _selectedBorder.Reset(map.Remap(_selectedBorder.Get()));
    _priceText.Reset(map.Remap(_priceText.Get()));
    _pricePeriodText.Reset(map.Remap(_pricePeriodText.Get()));
    _pricePerPeriodText.Reset(map.Remap(_pricePerPeriodText.Get()));
    _badge.Reset(map.Remap(_badge.Get()));
    _badgeText.Reset(map.Remap(_badgeText.Get()));
}

void SubscriptionOfferButton::Awake() {
    WireClick();
}

// Runs from Awake and again once a layout has set its references. The old subscription is dropped
// first, so one click raises Pressed once however often this is called.
void SubscriptionOfferButton::WireClick() {
    clicked_.Dispose();
    if (Engine::UI::Button* button = _purchaseButton.Get()) {
        Engine::ObjectPtr<SubscriptionOfferButton> self(this);
        clicked_ = button->OnClick().Subscribe([self] {
            if (SubscriptionOfferButton* plan = self.Get()) {
                plan->pressed_.Raise(*plan);
            }
        });
    }
}

// The selection tween is run by the shared tween manager, not by this object, so it is killed here
// before it can go on scaling a mover that is being destroyed.
void SubscriptionOfferButton::OnDestroy() {
    clicked_.Dispose();
    if (Engine::GameObject* mover = _mover.Get()) {
        Engine::EngineTweens::Manager().KillByTarget(mover->GetTransform());
    }
}

void SubscriptionOfferButton::SetBadgeVisible(bool visible) {
    badgeVisible_ = visible;
    Widgets::UISafeTool::SetSceneItemActive(_badge.Get(), visible);
}

void SubscriptionOfferButton::SetBadgeText(std::string text) {
    badgeText_ = std::move(text);
    Widgets::UISafeTool::SetText(_badgeText.Get(), badgeText_);
}

// The field is set first because Scale() reads it. The running tween is killed before the new one
// starts, so a quick change of plan does not leave two tweens pulling the mover towards 1.31 and 1
// at once.
void SubscriptionOfferButton::SetSelected(bool selected) {
    selected_ = selected;
    Widgets::UISafeTool::SetSceneItemActive(_selectedBorder.Get(), selected);
    if (Engine::GameObject* mover = _mover.Get()) {
        Engine::Transform* transform = mover->GetTransform();
        const float scale = Scale();
        Engine::EngineTweens::Manager().KillByTarget(transform);
        Engine::TransformTweens::ScaleTo(*transform, {scale, scale, scale}, SelectionSeconds);
    }
}

void SubscriptionOfferButton::ShowTexts() {
    Widgets::UISafeTool::SetText(_priceText.Get(), priceText_);
    Widgets::UISafeTool::SetText(_pricePeriodText.Get(), periodText_);
    // A plan without a per-week text hides the whole label object, not just its words.
    if (Engine::UI::TextLabel* perWeek = _pricePerPeriodText.Get()) {
        perWeek->GetGameObject()->SetActive(perWeekText_.has_value());
        perWeek->SetText(perWeekText_.value_or(std::string()));
    }
}

// A monthly price of 9.99 gives 9.99 * 12 / 52 = 2.305..., shown as "2.31"; a yearly price of 104
// gives 2.
double SubscriptionOfferButton::PricePerWeek(SubscriptionBillingPeriod period, Decimal price) {
    const double value = price.ToDouble();
    switch (period) {
    case SubscriptionBillingPeriod::Weekly:
        return value;
    case SubscriptionBillingPeriod::Monthly:
        return value * MonthsPerYear / WeeksPerYear;
    case SubscriptionBillingPeriod::Yearly:
        return value / WeeksPerYear;
    }
    // Reached only for a value outside the three periods: the price is returned undivided.
    return value;
}

std::string SubscriptionOfferButton::PeriodLabel(SubscriptionBillingPeriod period) {
    switch (period) {
    case SubscriptionBillingPeriod::Weekly:
        return LocalizationExtensions::Localized("vip_subscription.offer.plan.weekly", "Per Week");
    case SubscriptionBillingPeriod::Monthly:
        return LocalizationExtensions::Localized("vip_subscription.offer.plan.monthly", "Per Month");
    case SubscriptionBillingPeriod::Yearly:
        return LocalizationExtensions::Localized("vip_subscription.offer.plan.yearly", "Per Year");
    }
    return std::string();
}

std::string SubscriptionOfferButton::PerWeekText(double pricePerWeek, const std::string& currency, bool rightToLeft) {
    // Only this word is reversed for right-to-left; the digits and the currency code keep their
    // order and move behind the slash.
    const std::string week = LocalizationExtensions::Localized("vip_subscription.offer.plan.week", "week");
    const std::string price = FixedTwo(pricePerWeek) + " " + currency;
    if (rightToLeft) {
        std::string reversed;
        try {
            reversed = Widgets::TextHelper::ReverseHebrewAndArabic(week);
        } catch (...) {
            // A translation that is not UTF-8 shows as it is.
            reversed = week;
        }
        return reversed + "/" + price;
    }
    return price + "/" + week;
}

void SubscriptionOfferButton::SetPriceText(std::shared_ptr<const PaymentPageOption> option, std::int32_t savePercent,
                                           bool rightToLeft) {
    option_ = std::move(option);
    // A null option replaces the remembered one but leaves the texts and the badge as they were.
    if (!option_) {
        return;
    }
    const SubscriptionBillingPeriod period = option_->SubscriptionBillingPeriod();
    priceText_ = option_->PriceString().value_or(std::string());
    periodText_ = PeriodLabel(period);
    // For a weekly plan the price already is the price per week, so the extra line is cleared,
    // including one left from an earlier option.
    if (period == SubscriptionBillingPeriod::Weekly) {
        perWeekText_.reset();
    } else {
        perWeekText_ = PerWeekText(PricePerWeek(period, option_->Price()),
                                   option_->ProductCurrencyCode().value_or(std::string()), rightToLeft);
    }
    ShowTexts();
    // With 25 the badge shows "25%"; with 0 or less it is hidden and its old text stays unchanged.
    SetBadgeVisible(savePercent > 0);
    if (savePercent > 0) {
        SetBadgeText(std::to_string(savePercent) + "%");
    }
}

void SubscriptionOfferButton::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    using Popups::PopupLayouts;
    loader.RegisterComponent("SubscriptionOfferButton", [](Engine::GameObject& go, const nlohmann::json& c,
                                                           const PopupLayouts::Later& later) {
        auto* plan = go.AddComponent<SubscriptionOfferButton>();
        PopupLayouts::Reference(go, c, "_purchaseButton", later, plan->_purchaseButton);
        PopupLayouts::Reference(go, c, "_priceText", later, plan->_priceText);
        PopupLayouts::Reference(go, c, "_pricePeriodText", later, plan->_pricePeriodText);
        PopupLayouts::Reference(go, c, "_pricePerPeriodText", later, plan->_pricePerPeriodText);
        PopupLayouts::Reference(go, c, "_badgeText", later, plan->_badgeText);
        const std::pair<const char*, Engine::ObjectPtr<Engine::GameObject>*> objects[] = {
            {"_mover", &plan->_mover},
            {"_selectedBorder", &plan->_selectedBorder},
            {"_badge", &plan->_badge},
        };
        for (const auto& [key, target] : objects) {
            // The pointer to the plan's field is copied into the callback, because the table it
            // comes from is local and may be gone when the object is found.
            PopupLayouts::Object(go, c, key, later,
                                 [held = target](Engine::GameObject& found) { held->Reset(&found); });
        }
        // Wired once its references are set: a layout object that starts active is woken before them.
        later([plan] { plan->WireClick(); });
    });
}

} // namespace Corvella::Tillora
