/*
 * Shows the VIP subscription offer, lets the player choose a plan and starts its purchase.
 * OnShowing resets the state of the last showing, matches the campaign's plans with payment
 * options and fills either the row of plan buttons or the single-plan view. The chosen option is
 * held in selectedOption_, which feeds the tile and coin bonuses as well as BuyVipAccess, so it
 * has to be set before those views are refreshed. The end of the purchase task does not close the
 * popup: a VipSubscriptionStartedMessage does, through Receive, which hands on the reward.
 * Subscriptions and the messenger registration last for one showing and are released on hiding and
 * on destruction.
 */
#include "store/popups/SubscriptionOfferPopup.h"

#include "ui/effects/TweenerExtensions.h"
#include "ui/widgets/UISafeTool.h"

#include "store/features/VipBenefitsFeature.h"
#include "store/pages/PaymentPageCollection.h"
#include "store/pages/PaymentPageOption.h"
#include "store/popups/SubscriptionOfferScreenServices.h"

#include "backend/localization/LocalizationExtensions.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/common/StringUtil.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/RectTransform.h"
#include "player/skus/SkuId.h"
#include "ui/items/TileImageController.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/AnimationsUtils.h"

namespace Corvella::Tillora {

using Localization::LocalizationExtensions;

namespace {

// The two entries of a plan's bundle shown as sign-up bonuses. For coins the amount is a quantity;
// for the tile the amount is used as the tile's id.
constexpr auto SignUpCoinsSku = static_cast<std::uint16_t>(SkuId::Coins);
constexpr auto SignUpTileSku = static_cast<std::uint16_t>(SkuId::Tile);
// An invisible right-to-left letter, so that a right-to-left line starts on the right.
constexpr const char* RightToLeftMark = "<size=0>\xD7\x99</size>";

// The text is translated first and filled afterwards, so a translation may place the numbered
// arguments in its own order.
std::string LocalizedFormat(const char* key, const char* defaultText, const std::vector<std::string>& arguments) {
    return StringUtil::Format(LocalizationExtensions::Localized(key, defaultText), arguments);
}

// The option's bundle after the catalogue's transforms (the bundle itself when they fail).
SkuBundle FilteredBundle(const PaymentPageOption* option) {
    // No option, or an option without a bundle, gives an empty bundle, so the bonus views can be
    // refreshed before a plan is selected.
    const auto bundle = option ? option->Bundle() : nullptr;
    if (!bundle) {
        return SkuBundle();
    }
    try {
        return bundle->Filtered();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[VipBenefits] The plan's bundle could not be filtered: ") + error.what());
        return *bundle;
    }
}

// Holds nothing but the popup's engine pointer: the purchase may end after the popup is gone.
Task<> MakePurchaseAsync(Task<Store::PurchaseResult> purchase, Engine::ObjectPtr<Engine::UI::Button> buyButton) {
    try {
        // The result is not used here; a started subscription is announced by the message that
        // Receive handles. Cancellation is caught ahead of the general case so that it ends
        // quietly instead of being logged as an error. The caller does not await this task, so
        // failures of the purchase have to be dealt with here.
        co_await purchase;
    } catch (const OperationCanceledException&) {
        co_return;
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[VipBenefits] The subscription purchase failed: ") + error.what());
        co_return;
    }
    if (Engine::UI::Button* button = buyButton.Get()) {
        button->SetInteractable(true);
    }
}

// Asked anew at each use, and null both when no getter is installed and when the getter has no
// feature to give, so callers check the result.
std::shared_ptr<VipBenefitsFeature> Feature() {
    const auto& services = SubscriptionOfferEnvironment::Current();
    return services.feature ? services.feature() : nullptr;
}

} // namespace

// Takes over only the base popup and the layout references. The selection, funnel, subscriptions
// and tween belong to one popup's showing and are not shared with the copy.
SubscriptionOfferPopup::SubscriptionOfferPopup(const SubscriptionOfferPopup& other)
    : GenericPopup(other), _buyButton(other._buyButton), _soloBuyButton(other._soloBuyButton),
      _buttonsContainer(other._buttonsContainer), _bottomPanel(other._bottomPanel), _buttons(other._buttons),
      _singlePlanPriceText(other._singlePlanPriceText), _defaultHeader(other._defaultHeader),
      _trialCompletedHeader(other._trialCompletedHeader), _levelsText(other._levelsText), _noAdsText(other._noAdsText),
      _doubleRewardsText(other._doubleRewardsText), _vipTileText(other._vipTileText), _tileReward(other._tileReward),
      _coinsReward(other._coinsReward), _coinsRewardText(other._coinsRewardText) {}

// Points the copied references at the clone's own objects, after the base has done the same for
// its part. The plan buttons are remapped in place, which keeps their order: OnShowing matches
// plans to buttons by index.
void SubscriptionOfferPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _buyButton.Reset(map.Remap(_buyButton.Get()));
    _soloBuyButton.Reset(map.Remap(_soloBuyButton.Get()));
    _buttonsContainer.Reset(map.Remap(_buttonsContainer.Get()));
    _bottomPanel.Reset(map.Remap(_bottomPanel.Get()));
    for (auto& button : _buttons) {
        button.Reset(map.Remap(button.Get()));
    }
    _singlePlanPriceText.Reset(map.Remap(_singlePlanPriceText.Get()));
    _defaultHeader.Reset(map.Remap(_defaultHeader.Get()));
    _trialCompletedHeader.Reset(map.Remap(_trialCompletedHeader.Get()));
    _levelsText.Reset(map.Remap(_levelsText.Get()));
    _noAdsText.Reset(map.Remap(_noAdsText.Get()));
    _doubleRewardsText.Reset(map.Remap(_doubleRewardsText.Get()));
    _vipTileText.Reset(map.Remap(_vipTileText.Get()));
    _tileReward.Reset(map.Remap(_tileReward.Get()));
    _coinsReward.Reset(map.Remap(_coinsReward.Get()));
    _coinsRewardText.Reset(map.Remap(_coinsRewardText.Get()));
}

// Ends whatever could still call into this popup (the out tween, the message registration, the
// plan presses and the buy clicks) before the base is torn down.
void SubscriptionOfferPopup::OnDestroy() {
    Effects::TweenerExtensions::KillAndClear(outTween_);
    Unregister();
    planPresses_.clear();
    buyClicked_.Dispose();
    soloClicked_.Dispose();
    GenericPopup::OnDestroy();
}

// Null when the layout has no tile, and also until UpdateTileBonusView has put a controller on a
// tile that came without one.
Presentation::TileImageController* SubscriptionOfferPopup::TileImage() const {
    Engine::GameObject* tile = _tileReward.Get();
    return tile ? tile->GetComponent<Presentation::TileImageController>() : nullptr;
}

// Both buy buttons lead to the same BuyVipAccess. As this runs at each showing, the old
// subscriptions are dropped first; otherwise a popup shown twice would start two purchases for one
// click.
void SubscriptionOfferPopup::WireBuyButtons() {
    buyClicked_.Dispose();
    soloClicked_.Dispose();
    Engine::ObjectPtr<SubscriptionOfferPopup> self(this);
    // The press reaction on the button pressed, then the purchase.
    const auto wire = [self](Engine::UI::Button* button) {
        const Engine::ObjectPtr<Engine::UI::Button> pressed(button);
        return button->OnClick().Subscribe([self, pressed] {
            Engine::UI::Button* shown = pressed.Get();
            if (shown == nullptr) {
                return;
            }
            // The purchase starts from the animation's callback, not from the click itself. The
            // popup may be gone by then, so it is looked up again through its engine pointer.
            Widgets::AnimationsUtils::PlayReactionAnimation(*shown->GetGameObject()->GetTransform(), PressSeconds,
                                                            [self] {
                                                                if (SubscriptionOfferPopup* popup = self.Get()) {
                                                                    popup->BuyVipAccess();
                                                                }
                                                            });
        });
    };
    if (Engine::UI::Button* main = _buyButton.Get()) {
        buyClicked_ = wire(main);
    }
    if (Engine::UI::Button* solo = _soloBuyButton.Get()) {
        soloClicked_ = wire(solo);
    }
}

void SubscriptionOfferPopup::OnShowing(std::shared_ptr<SubscriptionOfferPopupInData> inData,
                                       std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // Undoes the scale left by an earlier hiding, since the same popup object can be shown again.
    // The registration and plan presses of that showing go too, before new ones are made below.
    RestAnimator();
    Unregister();
    planPresses_.clear();
    firstSelection_ = true;
    selectedOption_.reset();
    // Revealed by the first plan selection.
    if (Engine::UI::Button* main = _buyButton.Get()) {
        Engine::Transform* transform = main->GetGameObject()->GetTransform();
        // A reveal still running from an earlier showing would scale the button up again after it
        // is set to zero, so it is killed first.
        Engine::EngineTweens::Manager().KillByTarget(transform);
        transform->SetLocalScale({0, 0, 0});
    }
    WireBuyButtons();
    // One funnel for each showing, shared by the opened event, the clicked event and the purchase,
    // so the three can be tied together.
    funnel_ = Corvella::Funnel::Create("SubscriptionOfferPopup", "button_clicked", "VIPSubscription");
    // Also refreshes the coin bonus. The selection was cleared above, so that bonus starts without
    // a plan and is filled when one is selected.
    LocalizeTexts();
    const bool trialCompleted = inData && inData->IsTrialCompletedState;
    Widgets::UISafeTool::SetSceneItemActive(_trialCompletedHeader.Get(), trialCompleted);
    Widgets::UISafeTool::SetSceneItemActive(_defaultHeader.Get(), !trialCompleted);

    const std::shared_ptr<VipBenefitsFeature> feature = Feature();
    const std::shared_ptr<VipBenefitsCampaign> campaign = feature ? feature->ActiveCampaign() : nullptr;
    std::vector<std::int32_t> plans;
    std::vector<std::int32_t> savings;
    // Both lists stay empty unless there is an active campaign and the feature is ready and
    // enabled. An offer without a campaign is therefore neither filled nor reported as opened.
    if (campaign && feature->IsInitializedAndEnabled()) {
        plans = campaign->PaymentOptions();
        savings = campaign->SavingPerPaymentOption();
        if (const auto& analytics = feature->AnalyticsAdapter()) {
            analytics->SendOfferOpened(campaign.get(), funnel_);
        }
    }
    const bool one = plans.size() == 1;
    SetOnePlanVisible(one);
    // The uses of the feature below rely on this return: plans can only be non-empty when the
    // campaign came from a feature that exists.
    if (plans.empty() || _buttons.empty()) {
        return;
    }
    const auto pages = feature->PaymentPages();
    const auto segments = feature->Segments() ? feature->Segments()->Query() : nullptr;
    if (!pages || !segments) {
        return;
    }
    // The options are those of the VIP subscription page for the player's segments, so a plan of
    // the campaign may have no option here.
    const PaymentPageQuery query = pages->GetPaymentOptions(PaymentPageTypes::VIPSubscription, *segments);
    const auto& services = SubscriptionOfferEnvironment::Current();
    const bool rightToLeft = services.rightToLeft && services.rightToLeft();
    Engine::ObjectPtr<SubscriptionOfferPopup> self(this);
    // Plan i goes to button i, and the shorter list sets the limit: with three plans and two
    // buttons the third plan is not shown.
    for (std::size_t i = 0; i < plans.size() && i < _buttons.size(); ++i) {
        PaymentPage::OptionPtr option;
        // The campaign names its plans by option group. A plan whose group has no option is
        // skipped, without moving later plans to another button.
        if (!query.TryGetOptionByGroup(plans[i], option) || !option) {
            continue;
        }
        if (!one) {
            SubscriptionOfferButton* button = _buttons[i].Get();
            if (button == nullptr) {
                continue;
            }
            // The savings list may be shorter than the plans. With savings of 0 and 25 for three
            // plans, the second shows "25%" and the third falls back to 0, which hides its badge.
            const std::int32_t save = i < savings.size() ? savings[i] : 0;
            button->SetPriceText(option, save, rightToLeft);
            button->GetGameObject()->SetActive(true);
            planPresses_.push_back(button->Pressed().Subscribe([self](SubscriptionOfferButton& pressed) {
                if (SubscriptionOfferPopup* popup = self.Get()) {
                    popup->RefreshPlanSelectedView(pressed);
                }
            }));
            // The second plan is preselected. Going through the same method as a press also
            // reveals the buy button and fills the bonuses.
            if (i == 1) {
                RefreshPlanSelectedView(*button);
            }
        } else if (_singlePlanPriceText) {
            // With a single plan there is nothing to press, so its option is selected here
            // directly. The text joins price and period, for example "$9.99 Per Month".
            const std::string label = SubscriptionOfferButton::PeriodLabel(option->SubscriptionBillingPeriod());
            _singlePlanPriceText->SetText(option->PriceString().value_or(std::string()) + " " + label);
            selectedOption_ = option;
            UpdateTileBonusView();
            UpdateSignUpBonusText();
        }
    }
    // The messenger is kept so that Unregister leaves the very one that was joined here, without
    // asking the feature again.
    messenger_ = feature->Messenger();
    if (messenger_) {
        MessengerExtensions::Register<VipSubscriptionStartedMessage>(*messenger_, *this);
    }
}

// Fills the texts that do not depend on a plan. The opening and closing colour tags are passed as
// separate arguments, so each translation decides which of its words they enclose.
void SubscriptionOfferPopup::LocalizeTexts() {
    const auto& services = SubscriptionOfferEnvironment::Current();
    const std::int32_t maxLevel = services.sagaMaxLevel ? services.sagaMaxLevel() : 0;
    const std::string open = std::string("<color=") + VipColor + ">";
    const std::string close = "</color>";
    // Formatted in two steps: the inner one makes the coloured "500 VIP" for a highest level of
    // 500, the outer one puts it into the sentence, giving "Unlock 500 VIP levels". Without a
    // level source the number is 0.
    Widgets::UISafeTool::SetText(
        _levelsText.Get(),
        LocalizedFormat("vip_subscription.offer.description_levels", "Unlock {0} levels",
                        {StringUtil::Format("<color={0}>{1} VIP</color>", {VipColor, std::to_string(maxLevel)})}));
    Widgets::UISafeTool::SetText(_noAdsText.Get(), LocalizedFormat("vip_subscription.offer.description_noads",
                                                                   "{0}No Ads{1} anytime anywhere", {open, close}));
    Widgets::UISafeTool::SetText(
        _doubleRewardsText.Get(),
        LocalizedFormat("vip_subscription.offer.description_x2", "VIP get {0}DOUBLE{1} rewards", {open, close}));
    // The uppercase tag is opened inside the colour tag, so the second argument closes it before
    // the colour.
    std::string tile = LocalizedFormat("vip_subscription.offer.description_vip_tile", "VIP exclusive {0}tile{1}",
                                       {open + "<uppercase>", "</uppercase>" + close});
    if (services.rightToLeft && services.rightToLeft()) {
        tile = RightToLeftMark + tile;
    }
    Widgets::UISafeTool::SetText(_vipTileText.Get(), tile);
    UpdateSignUpBonusText();
}

// Reads the coins from the selected option's filtered bundle, so it has to run after each change
// of selectedOption_. An amount of 500 shows the row ending in "500 coins!"; with 0 the row is
// hidden and its text is left alone.
void SubscriptionOfferPopup::UpdateSignUpBonusText() {
    if (!_coinsReward) {
        return;
    }
    const std::int64_t coins = FilteredBundle(selectedOption_.get()).GetSkuAmount(SignUpCoinsSku);
    Widgets::UISafeTool::SetSceneItemActive(_coinsReward.Get(), coins > 0);
    if (coins > 0) {
        Widgets::UISafeTool::SetText(
            _coinsRewardText.Get(),
            LocalizedFormat("vip_subscription.offer.description_coins_bonus", "{0} Sign up Bonus {1} {2}{3}{4} coins!",
                            {"+", "<sprite=0>", std::string("<b><size=150%><color=") + VipColor + ">",
                             std::to_string(coins), "</color></b></size>"}));
    }
}

// Shows the tile that the selected plan gives. The amount stored under the tile SKU is the tile's
// id: 1207 means tile 1207, not 1207 tiles.
void SubscriptionOfferPopup::UpdateTileBonusView() {
    Engine::GameObject* tile = _tileReward.Get();
    if (tile == nullptr) {
        return;
    }
    const std::int64_t id = FilteredBundle(selectedOption_.get()).GetSkuAmount(SignUpTileSku);
    tile->SetActive(id > 0);
    // The amount has 64 bits and a tile id 32, so a value too large for the cast below is not
    // passed on as some other tile's id.
    if (id <= 0 || id > INT32_MAX) {
        return;
    }
    // The controller is added at the first need and found again on later plan changes. A new one
    // gets the tile feature before its first id.
    auto* controller = tile->GetComponent<Presentation::TileImageController>();
    if (controller == nullptr) {
        controller = tile->AddComponent<Presentation::TileImageController>();
        const auto& services = SubscriptionOfferEnvironment::Current();
        controller->SetTileFeature(services.tiles ? services.tiles() : nullptr);
    }
    controller->SetTileId(static_cast<std::int32_t>(id));
}

// Switches between the two layouts: one plan with its own buy button, or the row of plan buttons
// with the main one. No plans at all count as the second layout, because the caller passes true
// for exactly one.
void SubscriptionOfferPopup::SetOnePlanVisible(bool one) {
    if (Engine::UI::Button* main = _buyButton.Get()) {
        main->GetGameObject()->SetActive(!one);
    }
    Widgets::UISafeTool::SetSceneItemActive(_buttonsContainer.Get(), !one);
    if (Engine::UI::Button* solo = _soloBuyButton.Get()) {
        solo->GetGameObject()->SetActive(one);
    }
    if (Engine::GameObject* panel = _bottomPanel.Get()) {
        if (auto* rect = panel->GetComponent<Engine::UI::RectTransform>()) {
            // Only the lower edge of the panel moves; the left offset is read and written back
            // unchanged.
            const Engine::Vector2 offset = rect->OffsetMin();
            rect->SetOffsetMin({offset.x, one ? OnePlanBottomOffset : PlansBottomOffset});
        }
    }
}

// Handles a pressed plan as well as the preselection made by OnShowing. The buy button, scaled to
// zero there, grows only on the first selection of a showing, so switching plans does not replay
// the reveal.
void SubscriptionOfferPopup::RefreshPlanSelectedView(SubscriptionOfferButton& pressed) {
    if (firstSelection_) {
        firstSelection_ = false;
        if (Engine::UI::Button* main = _buyButton.Get()) {
            Widgets::AnimationsUtils::PlayScalarShow(*main->GetGameObject()->GetTransform(), RevealSeconds);
        }
    }
    // Goes through all the plan buttons, not only the pressed one, so that the plan selected
    // before is scaled back and loses its border.
    for (const auto& button : _buttons) {
        if (SubscriptionOfferButton* plan = button.Get()) {
            plan->SetSelected(plan == &pressed);
        }
    }
    // Set before the two updates because both read the bonus from the selected option.
    selectedOption_ = pressed.Option();
    UpdateTileBonusView();
    UpdateSignUpBonusText();
}

// Runs after the press animation of either buy button. Each check ends the attempt before anything
// is reported or bought; without a popup manager the store check is skipped and the purchase goes
// on.
void SubscriptionOfferPopup::BuyVipAccess() {
    const Popups::PopupServices& popups = Popups::PopupEnvironment::Current();
    Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    if (manager != nullptr && !manager->ShowStoreErrorIfCannotPurchase(popups.purchasing.get())) {
        return;
    }
    const std::shared_ptr<VipBenefitsFeature> feature = Feature();
    if (!feature) {
        return;
    }
    if (!selectedOption_) {
        Engine::Debug::LogError("[VipBenefits] No plan is selected to buy");
        return;
    }
    const auto campaign = feature->ActiveCampaign();
    // The click is reported before the purchase starts, so it counts even if the purchase is
    // cancelled or fails. A campaign that has ended since the showing skips the report but not the
    // purchase.
    if (const auto& analytics = feature->AnalyticsAdapter(); analytics && campaign) {
        analytics->SendOfferClicked(selectedOption_.get(), campaign.get(), funnel_);
    }
    // Catches only what is thrown while the purchase is being started. A failure inside the
    // running task is caught in MakePurchaseAsync.
    try {
        Forget(MakePurchaseAsync(feature->PurchaseAsync(selectedOption_->Id(), funnel_), _buyButton));
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[VipBenefits] The subscription purchase could not start: ") +
                                error.what());
    }
}

// Closes the popup once the subscription has started. Leaving the messenger first keeps a second
// message from hiding the popup again; the result carries the reward for whoever opened the popup.
void SubscriptionOfferPopup::Receive(VipSubscriptionStartedMessage& message) {
    Unregister();
    Hide(false, std::make_shared<SubscriptionOfferPopupOutData>(true, message.Reward()), Popups::PopupCloseCompleted());
}

// The out animation is begun before the base handles the hiding. From here on plan presses and
// subscription messages no longer reach the popup.
void SubscriptionOfferPopup::OnHiding() {
    PlayOutState();
    Unregister();
    planPresses_.clear();
    GenericPopup::OnHiding();
}

// Stops the out tween and puts the window back to its resting scale. Used before showing, and
// before each out animation so that it starts from a known size.
void SubscriptionOfferPopup::RestAnimator() {
    Effects::TweenerExtensions::KillAndClear(outTween_);
    animatorState_.clear();
    if (Engine::UI::RectTransform* window = animContainer.Get()) {
        // The resting scale is read once, before the out animation has touched the window. Read at
        // each showing, it could pick up the scaled-out size left by the last hiding.
        if (!windowRestTaken_) {
            windowRestTaken_ = true;
            windowRest_ = window->LocalScale();
        }
        window->SetLocalScale(windowRest_);
    }
}

// Scales the window from rest to rest times OutScale. The target is based on the stored resting
// scale, so repeated hidings end at the same size.
void SubscriptionOfferPopup::PlayOutState() {
    RestAnimator();
    animatorState_ = OutState;
    Engine::UI::RectTransform* window = animContainer.Get();
    if (window == nullptr) {
        return;
    }
    const Engine::Vector3 out = windowRest_ * OutScale;
    // A negative reverse duration means none is set and the normal one is used: -1 with 0.3 gives
    // 0.3 seconds. A reverse duration of 0 is kept and makes the window jump to its end scale
    // below.
    const float seconds = reverseAnimDuration >= 0 ? reverseAnimDuration : animDuration;
    // Written as a negated comparison so that a duration that is not a number also takes the
    // direct path.
    if (!(seconds > 0) || !Engine::EngineTweens::IsInstalled()) {
        window->SetLocalScale(out);
        return;
    }
    // The tween reads and writes through this pointer, so a window destroyed during the animation
    // is skipped instead of being touched.
    const Engine::ObjectPtr<Engine::UI::RectTransform> held(window);
    outTween_ = Engine::EngineTweens::Manager()
                    .To<Engine::Vector3>([held] { return held ? held->LocalScale() : Engine::Vector3::One(); },
                                         [held](Engine::Vector3 value) {
                                             if (Engine::UI::RectTransform* rect = held.Get()) {
                                                 rect->SetLocalScale(value);
                                             }
                                         },
                                         out, seconds)
                    .SetEase(Engine::Ease::InQuad)
                    .SetUpdate(true);
}

// Can be called repeatedly: the messenger is cleared after leaving it, so Receive, OnHiding and
// OnDestroy may follow one another without unregistering twice.
void SubscriptionOfferPopup::Unregister() {
    if (messenger_) {
        MessengerExtensions::Unregister<VipSubscriptionStartedMessage>(*messenger_, *this);
        messenger_.reset();
    }
}

void SubscriptionOfferPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    using Popups::PopupLayouts;
    // The plan component is registered along with the popup, so a layout of this popup can use it
    // without a registration of its own.
    SubscriptionOfferButton::RegisterLayout(loader);
    PopupLayouts::Register<SubscriptionOfferPopup>(
        loader, "SubscriptionOfferPopup",
        [](SubscriptionOfferPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_buyButton", later, popup._buyButton);
            PopupLayouts::Reference(go, c, "_soloBuyButton", later, popup._soloBuyButton);
            const std::pair<const char*, Engine::ObjectPtr<Engine::UI::TextLabel>*> labels[] = {
                {"_singlePlanPriceText", &popup._singlePlanPriceText},
                {"_levelsText", &popup._levelsText},
                {"_noAdsText", &popup._noAdsText},
                {"_doubleRewardsText", &popup._doubleRewardsText},
                {"_vipTileText", &popup._vipTileText},
                {"_coinsRewardText", &popup._coinsRewardText},
            };
            for (const auto& [key, target] : labels) {
                PopupLayouts::Reference(go, c, key, later, *target);
            }
            const std::pair<const char*, Engine::ObjectPtr<Engine::GameObject>*> objects[] = {
                {"_buttonsContainer", &popup._buttonsContainer},
                {"_bottomPanel", &popup._bottomPanel},
                {"_defaultHeader", &popup._defaultHeader},
                {"_trialCompletedHeader", &popup._trialCompletedHeader},
                {"_tileReward", &popup._tileReward},
                {"_coinsReward", &popup._coinsReward},
            };
            for (const auto& [key, target] : objects) {
                PopupLayouts::Object(go, c, key, later,
                                     [held = target](Engine::GameObject& found) { held->Reset(&found); });
            }
            if (const auto plans = c.find("_buttons"); plans != c.end()) {
                if (!plans->is_array()) {
                    PopupLayouts::Fail("_buttons", "a list of paths is needed");
                }
                // The list gets its full size before references to its elements are handed out.
                // Growing it inside the loop could move the elements while a later step still
                // holds the address of an earlier one.
                popup._buttons.resize(plans->size());
                auto* buttons = &popup._buttons;
                for (std::size_t i = 0; i < plans->size(); ++i) {
                    // Reference looks a path up by key, while the list holds bare paths, so each
                    // is wrapped in a small object under the key "plan".
                    const nlohmann::json entry{{"plan", (*plans)[i]}};
                    PopupLayouts::Reference(go, entry, "plan", later, (*buttons)[i]);
                }
            }
        });
}

} // namespace Corvella::Tillora
