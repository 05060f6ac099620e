/*
 * Carries a press on a no-ads button through to the purchase, and keeps the two buttons and the
 * popup timer in step with the game. A view turns a button click into its ButtonPressed event, the
 * controller's subscription calls BuyNoAds, and that starts a detached coroutine which reports a
 * reward or an error through the shared services. In the other direction the controllers gather
 * facts from the features and services, let NoAdsRules decide, and push the result into their
 * views. Services and their callbacks may be empty, so they are tested before use.
 */
#include "ads/presentation/NoAdsButtons.h"

#include "store/engine/PurchaseResult.h"
#include "ui/widgets/UISafeTool.h"

#include "framework/app/Messenger.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/GameObject.h"

namespace Corvella::Tillora {

namespace {

// The parameters are taken by value because the coroutine is not awaited and outlives the call in
// BuyNoAds; its frame has to own what it uses after the first suspension.
Task<> RunNoAdsPurchase(std::shared_ptr<const NoAdsButtonServices> services, std::shared_ptr<NoAdsFeature> feature,
                        std::shared_ptr<const Funnel> funnel) {
    std::shared_ptr<NoAdsDirectPurchaseCampaign> campaign;
    // Ownership and campaign are checked here, after the click was already reported, so a press
    // with no active campaign ends without reward or error.
    if (feature->IsNoAdsActive() || !feature->TryGetActiveDirectPurchaseCampaign(campaign)) {
        co_return;
    }
    std::exception_ptr failure;
    try {
        Task<std::optional<PurchaseResult>> purchase = campaign->PurchaseAsync(funnel);
        std::optional<PurchaseResult> result = co_await purchase;
        // An empty result ends the flow quietly: no reward is shown and nothing is logged.
        // ShowReward runs inside the try, so what it throws is handled like a failed purchase.
        if (result && services->ShowReward) {
            services->ShowReward(*result, funnel);
        }
    } catch (const OperationCanceledException&) {
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        feature->Logger()->LogError(failure, "The no-ads purchase failed");
        if (services->ShowError) {
            services->ShowError(failure);
        }
    }
}

// A button view's click raises its ButtonPressed.
template <typename TView> void RaisePressedOnClick(TView& view) {
    // The listener holds an ObjectPtr instead of the reference and resolves it at each click, so a
    // click that finds no view raises nothing.
    const Engine::ObjectPtr<TView> self(&view);
    Widgets::UISafeTool::AddListenerToButton(view._button.Get(), [self] {
        if (TView* held = self.Get()) {
            held->ButtonPressed.Raise();
        }
    });
}

} // namespace

void BuyNoAds(const std::shared_ptr<const NoAdsButtonServices>& services, const std::string& trigger) {
    // An empty CanStartPurchase counts as permission. A refusal returns before the funnel is
    // created, so no buy click is sent for it.
    if (!services || (services->CanStartPurchase && !services->CanStartPurchase())) {
        return;
    }
    const std::shared_ptr<NoAdsFeature> feature = services->NoAds ? services->NoAds() : nullptr;
    if (!feature) {
        return;
    }
    auto funnel = Funnel::Create(services->ModeSource ? services->ModeSource() : std::string(), trigger,
                                 NoAdsFeature::FeatureTag);
    // Sent before the purchase starts, since the funnel is moved into the coroutine on the next
    // statement.
    feature->SendBuyClicked(funnel);
    // The handler given to Forget is empty because the coroutine itself logs and shows purchase
    // failures.
    Forget(RunNoAdsPurchase(services, feature, std::move(funnel)), [](std::exception_ptr) {});
}

// --- views

void NoAdsCloseButtonView::Awake() {
    RaisePressedOnClick(*this);
}

void NoAdsCloseButtonView::SetVisible(bool visible) {
    if (Engine::GameObject* object = GetGameObject()) {
        object->SetActive(visible);
    }
}

void NoAdsDirectPurchaseView::Awake() {
    RaisePressedOnClick(*this);
}

// The copy constructor copies the pointers as they are, so a clone first refers to the source's
// button, timer and label; remapping points it at its own copies.
void NoAdsDirectPurchaseView::OnCloned(const Engine::CloneMap& map) {
    _button.Reset(map.Remap(_button.Get()));
    _timer.Reset(map.Remap(_timer.Get()));
    _timerText.Reset(map.Remap(_timerText.Get()));
}

void NoAdsDirectPurchaseView::SetVisible(bool visible) {
    if (Engine::GameObject* object = GetGameObject()) {
        object->SetActive(visible);
    }
}

void NoAdsDirectPurchaseView::SetTimerVisibility(bool visible) {
    if (Engine::GameObject* timer = _timer.Get()) {
        timer->SetActive(visible);
    }
}

void NoAdsDirectPurchaseView::SetTimerText(const std::string& text) {
    if (Engine::UI::TextLabel* label = _timerText.Get()) {
        label->SetText(text);
    }
}

void NoAdsTimerView::SetVisible(bool visible) {
    if (Engine::GameObject* object = GetGameObject()) {
        object->SetActive(visible);
    }
}

void NoAdsTimerView::UpdateTimer(SkuDuration left, const Localization::ILocalizationProvider* localization) {
    Engine::UI::TextLabel* label = _timerText.Get();
    if (label == nullptr) {
        return;
    }
    // SkuDuration::max() takes this branch and shows the sign at size 110; an hour left goes on to
    // the localized text.
    if (NoAdsRules::IsUnlimited(left)) {
        autoSizing_ = false;
        label->SetFontSize(UnlimitedFontSize);
        label->SetText("∞");
        return;
    }
    autoSizing_ = true;
    label->SetText(NoAdsRules::TimerText(left, localization));
}

// --- the close-banner button

void NoAdsCloseButtonController::OnEnable() {
    FeatureController::OnEnable();
    UpdateVisibility();
    // Registration lasts from enable to disable, so the flag keeps its last value while the button
    // is disabled and OnEnable evaluates with it.
    MessengerExtensions::Register<DefaultBannerMessage>(*Messenger::Default(), *this);
}

void NoAdsCloseButtonController::OnDisable() {
    MessengerExtensions::Unregister<DefaultBannerMessage>(*Messenger::Default(), *this);
    FeatureController::OnDisable();
}

void NoAdsCloseButtonController::Receive(DefaultBannerMessage& message) {
    isDefaultBannerEnable_ = message.IsEnable();
    UpdateVisibility();
}

// A missing feature, service or callback leaves its fact false. For example, with a campaign that
// shows the button, a ready store and no ownership, a visible mediation banner is enough even if
// the house banner is off; owning no-ads hides the button in any case.
void NoAdsCloseButtonController::UpdateVisibility() {
    NoAdsCloseButtonView* view = View();
    if (view == nullptr) {
        return;
    }
    NoAdsButtonFacts facts;
    const auto& feature = Feature();
    std::shared_ptr<NoAdsDirectPurchaseCampaign> campaign;
    // Has to run before the next fact is read, because it fills `campaign`, which otherwise stays
    // null.
    facts.HasCampaign = feature && feature->TryGetActiveDirectPurchaseCampaign(campaign);
    facts.CampaignShowsCloseBanner = campaign && campaign->IsCloseBannerButtonVisible();
    facts.StoreReady = services_ && services_->StoreReady && services_->StoreReady();
    facts.OwnsNoAds = feature && feature->IsNoAdsActive();
    facts.HouseBannerEnabled = isDefaultBannerEnable_;
    const auto ads = services_ && services_->Ads ? services_->Ads() : nullptr;
    facts.MediationBannerVisible = ads && ads->IsBannerVisible();
    view->SetVisible(NoAdsRules::CloseBannerVisible(facts));
}

// --- the direct-purchase button

void NoAdsDirectPurchaseController::UpdateState() {
    NoAdsDirectPurchaseView* view = View();
    if (view == nullptr) {
        return;
    }
    NoAdsButtonFacts facts;
    const auto& feature = Feature();
    std::shared_ptr<NoAdsDirectPurchaseCampaign> campaign;
    facts.HasCampaign = feature && feature->TryGetActiveDirectPurchaseCampaign(campaign);
    // inVistara takes precedence: with both layout flags set only IsVisibleInVistara is asked, and
    // with neither set the campaign does not show the button here.
    facts.CampaignShowsHere = campaign && ((inVistara && campaign->IsVisibleInVistara()) ||
                                           (!inVistara && inWordGame && campaign->IsVisibleInWordGame()));
    facts.StoreReady = services_ && services_->StoreReady && services_->StoreReady();
    facts.OwnsNoAds = feature && feature->IsNoAdsActive();
    facts.OnFarm = services_ && services_->OnFarm && services_->OnFarm();
    facts.TimerAvailable = feature && feature->IsTimerAvailable();
    // The text is fetched only where the rules use it. If it comes back empty on the farm,
    // DirectPurchase hides the whole button and not just the timer.
    if (facts.OnFarm && facts.TimerAvailable) {
        facts.TimerText = feature->GetTimerText();
    }
    const DirectPurchaseLook look = NoAdsRules::DirectPurchase(facts);
    // The timer is brought up to date before the view is shown, so the button does not appear with
    // an old time.
    view->SetTimerVisibility(look.TimerVisible);
    if (look.TimerVisible) {
        view->SetTimerText(look.TimerText);
    }
    view->SetVisible(look.ViewVisible);
}

// --- the timer

NoAdsTimerController* NoAdsTimerController::PlaceInPopup(Engine::GameObject& popup, Engine::GameObject& timer,
                                                         std::shared_ptr<const NoAdsButtonServices> services) {
    // The holder's name marks a popup that was already set up. In that case only the services are
    // replaced, and the result is null if the object found has no controller.
    if (Engine::GameObject* placed = popup.FindChild(HolderName)) {
        auto* controller = placed->GetComponent<NoAdsTimerController>();
        if (controller != nullptr) {
            controller->SetServices(std::move(services));
        }
        return controller;
    }
    // Each label found overwrites the one before, which leaves the last one visited.
    Engine::UI::TextLabel* label = nullptr;
    timer.ForEachComponentInChildren<Engine::UI::TextLabel>([&label](Engine::UI::TextLabel& found) { label = &found; },
                                                            true);
    // Leaves before anything is added, so a timer without a label keeps both objects unchanged.
    if (label == nullptr) {
        return nullptr;
    }
    auto* view = timer.GetComponent<NoAdsTimerView>();
    if (view == nullptr) {
        view = timer.AddComponent<NoAdsTimerView>();
    }
    view->_timerText.Reset(label);
    Engine::GameObject* holder = Engine::GameObject::Create(HolderName, &popup);
    // Woken once it knows its services and its view.
    holder->SetActive(false);
    auto* controller = holder->AddComponent<NoAdsTimerController>();
    controller->SetServices(std::move(services));
    controller->SetView(view);
    holder->SetActive(true);
    return controller;
}

// The controller's feature is the ads one, which supplies the player, config and interstitial
// count; the time left comes from the no-ads feature in TimeLeft.
std::shared_ptr<AdsFeature> NoAdsTimerController::InitFeature() {
    return services_ && services_->Ads ? services_->Ads() : nullptr;
}

// Zero stands for a missing feature, and TimerVisible requires more than zero, so the timer is
// then hidden.
SkuDuration NoAdsTimerController::TimeLeft() const {
    const auto noAds = services_ && services_->NoAds ? services_->NoAds() : nullptr;
    return noAds ? noAds->NoAdsDurationLeft() : SkuDuration::zero();
}

void NoAdsTimerController::UpdateState() {
    NoAdsTimerView* view = View();
    if (view == nullptr) {
        return;
    }
    const auto& ads = Feature();
    bool visible = false;
    if (ads && ads->Player()) {
        // Stays empty when there is no config or the key is absent, which TimerVisible receives as
        // no segments.
        std::optional<std::string> segments;
        if (const IReadOnlyKeyValueStorage* config = ads->GameConfig()) {
            std::string text;
            if (config->TryGetValue("no_ads_timer_segments", text)) {
                segments = std::move(text);
            }
        }
        const auto& queryable = ads->Context()->Segments();
        // The test of `queryable` comes first because the last argument dereferences its query.
        visible = queryable && NoAdsRules::TimerVisible(TimeLeft(), ads->NumberOfInterstitialsShown(), segments,
                                                        *queryable->Query());
    }
    view->SetVisible(visible);
}

void NoAdsTimerController::Update() {
    FeatureController::Update();
    NoAdsTimerView* view = View();
    if (view == nullptr) {
        return;
    }
    // Read once, so the text shown and the expiry test below use the same value.
    const SkuDuration left = TimeLeft();
    view->UpdateTimer(left, services_ ? services_->Localization : nullptr);
    if (left <= SkuDuration::zero()) {
        UpdateState();
    }
}

} // namespace Corvella::Tillora
