/*
 * Shows the bubble gift's popup and runs the one way of opening it that is on offer. OnShowing
 * takes the gift and wires the button, UpdateState chooses the panel then and again every second,
 * and OnOpenNow acts on the panel stored last. A way that grants a bundle ends in Reward, which
 * stops further opening and hands the bundle to the reward controller, whose callback hides the
 * popup. SetServices has to come before showing, or the popup hides at once; Register sees to that
 * for popups built from a layout.
 */
#include "wordgame/bubblegift/BubbleGiftPopup.h"

#include "wordgame/screen/BubbleGiftButton.h"

#include "events/bubblegift/BubbleGiftFeature.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "ui/effects/EffectLayoutMembers.h"
#include "ui/items/sku/SkuItemLayouts.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/UISafeTool.h"

#include <fmt/format.h>

#include <vector>

namespace Corvella::Tillora {

namespace {

// A link that the layout left out is skipped, so the callers need no test of their own.
void ShowObject(const Engine::ObjectPtr<Engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// The purchase of the popup's gift; the popup is held weakly across the store's answer.
Task<> PurchaseGiftAsync(Engine::ObjectPtr<BubbleGiftPopup> popup,
                         std::function<Task<std::shared_ptr<const SkuBundle>>()> buy,
                         std::shared_ptr<Logging::ILogger> logger, std::function<void()> done) {
    // The parameters are taken by value, so the coroutine keeps its own copies of the functions
    // and the logger while it waits, long after Purchase has returned.
    std::shared_ptr<const SkuBundle> bundle;
    try {
        // The call stands inside the try as well, so an exception thrown before there is a task to
        // await ends in the same handlers.
        Task<std::shared_ptr<const SkuBundle>> bought = buy();
        bundle = co_await bought;
    } catch (const OperationCanceledException&) {
        // A cancel has its own handler ahead of the general one, so that it is not logged as a
        // failure. The null bundle leaves the gift unopened.
        bundle = nullptr;
    } catch (const std::exception&) {
        if (logger) {
            logger->LogError(std::current_exception(), "The bubble gift's purchase failed");
        }
        bundle = nullptr;
    }
    // Runs after success, cancel and failure alike, since it clears purchasing_; skipping it on
    // one path would leave the open-now button dead. The popup is looked up only after the wait,
    // as it may have been destroyed meanwhile.
    done();
    if (BubbleGiftPopup* shown = popup.Get(); shown != nullptr && bundle) {
        shown->Reward(bundle);
    }
}

} // namespace

// Only links into the object tree go through the map. The services are a shared pointer that the
// copy constructor has already copied, so a clone pays through the same ones.
void BubbleGiftPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _openNowButton.Reset(map.Remap(_openNowButton.Get()));
    _animator.Reset(map.Remap(_animator.Get()));
    _rewardController.Reset(map.Remap(_rewardController.Get()));
    _timerLayout.Reset(map.Remap(_timerLayout.Get()));
    _timerText.Reset(map.Remap(_timerText.Get()));
    _videoPanel.Reset(map.Remap(_videoPanel.Get()));
    _softPanel.Reset(map.Remap(_softPanel.Get()));
    _coinText.Reset(map.Remap(_coinText.Get()));
    _hardPanel.Reset(map.Remap(_hardPanel.Get()));
    _hardCurrencyText.Reset(map.Remap(_hardCurrencyText.Get()));
    _openNowText.Reset(map.Remap(_openNowText.Get()));
    _rewardText.Reset(map.Remap(_rewardText.Get()));
}

void BubbleGiftPopup::OnShowing(std::shared_ptr<BubbleGiftPopupInData> inData,
                                std::shared_ptr<ICompletionAware> completionAware) {
    // The data is passed as a copy, not moved, because the next line still reads it.
    GenericPopup::OnShowing(inData, std::move(completionAware));
    item_ = inData ? inData->Item : nullptr;
    // Both flags are cleared on each showing: one left over from an earlier gift would make
    // OnOpenNow return at once.
    rewarded_ = false;
    purchasing_ = false;
    if (!item_ || !services_) {
        Hide(true);
        return;
    }
    if (_rewardText) {
        const auto& reward = item_->Reward();
        const std::string text = reward ? BubbleGiftRewardController::BundleText(*reward) : std::string();
        _rewardText->SetText(text);
        // Reward switches this text and both buttons off, so a popup shown again has to switch
        // them back on.
        _rewardText->GetGameObject()->SetActive(true);
    }
    if (closeButton) {
        closeButton->GetGameObject()->SetActive(true);
    }
    if (_openNowButton) {
        _openNowButton->GetGameObject()->SetActive(true);
        _openNowButton->SetInteractable(true);
        // Clearing first keeps one listener on the button; with two, a single press would call
        // OnOpenNow twice.
        Widgets::UISafeTool::RemoveAllListenersFromButton(_openNowButton.Get());
        Engine::ObjectPtr<BubbleGiftPopup> self(this);
        Widgets::UISafeTool::AddListenerToButton(_openNowButton.Get(), [self] {
            if (BubbleGiftPopup* popup = self.Get()) {
                popup->OnOpenNow();
            }
        });
    }
    // Has to follow the setting of item_ and the clearing of rewarded_, as UpdateState returns
    // early without them. It also sets panel_ before the first press can come.
    UpdateState();
}

void BubbleGiftPopup::UpdateState() {
    // Once rewarded, the one-second tick must do nothing, or it would bring back the timer and
    // panels while the reward is flying.
    if (!item_ || !services_ || rewarded_) {
        return;
    }
    // A missing TimeLeft counts as no time left, which leads to the Free panel.
    const std::chrono::seconds left = services_->TimeLeft ? services_->TimeLeft() : std::chrono::seconds::zero();
    const std::optional<std::string> price = services_->StorePrice ? services_->StorePrice() : std::nullopt;
    const bool video = services_->CanShowVideo && services_->CanShowVideo();
    // Chosen anew on each tick, so the panel follows what is possible now. A VideoReward gift with
    // 90 seconds left shows Coins while no video is ready, Video once one is, and Free at 0
    // seconds.
    panel_ = BubbleGiftPanels::Choose(left, item_->OpenType(), price.has_value(), video);
    const bool free = panel_ == BubbleGiftPanel::Free;
    ShowObject(_timerLayout, !free);
    if (_timerText && !free) {
        _timerText->SetText(BubbleGiftButtonView::TimerText(left));
    }
    ShowObject(_videoPanel, panel_ == BubbleGiftPanel::Video);
    ShowObject(_softPanel, panel_ == BubbleGiftPanel::Coins);
    ShowObject(_hardPanel, panel_ == BubbleGiftPanel::Purchase);
    if (_coinText) {
        _coinText->SetText(std::to_string(item_->OpenPrice()));
    }
    // Without a price the label keeps its old text, which does no harm, as Choose gives Purchase
    // only when there is a price.
    if (_hardCurrencyText && price) {
        _hardCurrencyText->SetText(StoreText(*price));
    }
    if (_openNowText) {
        _openNowText->SetText(Popups::PopupEnvironment::Current().Localized(OpenNowKey, OpenNowText));
        _openNowText->GetGameObject()->SetActive(free);
    }
}

std::string BubbleGiftPopup::StoreText(const std::string& price) {
    const std::string format = Popups::PopupEnvironment::Current().Localized(StoreFormatKey, StoreFormat);
    try {
        // The localized text is known only at run time, so a broken format throws here and the
        // default takes over. With "Open Now {0}" and "$1.99" the result is "Open Now $1.99".
        return fmt::format(fmt::runtime(format), price);
    } catch (const fmt::format_error&) {
        return fmt::format(fmt::runtime(StoreFormat), price);
    }
}

void BubbleGiftPopup::OnOpenNow() {
    // purchasing_ blocks a second press while the store has not answered yet, and rewarded_ blocks
    // one after the gift is paid.
    if (!item_ || !services_ || rewarded_ || purchasing_) {
        return;
    }
    // Uses the stored panel and does not choose again, so a press does what the player sees even
    // if the time ran out since the last tick.
    switch (panel_) {
    case BubbleGiftPanel::Free:
        if (services_->OpenFree) {
            Reward(services_->OpenFree());
        }
        break;
    case BubbleGiftPanel::Purchase:
        Purchase();
        break;
    case BubbleGiftPanel::Video:
        if (services_->WatchVideo) {
            Engine::ObjectPtr<BubbleGiftPopup> self(this);
            // The answer can come after the popup is gone, so the callback holds it weakly and
            // looks it up when called.
            services_->WatchVideo([self](std::shared_ptr<const SkuBundle> bundle) {
                if (BubbleGiftPopup* popup = self.Get()) {
                    popup->Reward(bundle);
                }
            });
        }
        break;
    case BubbleGiftPanel::Coins:
        if (services_->OpenForCoins) {
            // A refusal comes back as a null bundle, which Reward ignores; the popup then stays
            // open and the button keeps working.
            Reward(services_->OpenForCoins());
        }
        break;
    }
}

void BubbleGiftPopup::Purchase() {
    // BuyAsync is tested first, so CanPurchase, which may show the player a message, is not asked
    // when there is nothing to buy with. A missing CanPurchase counts as yes.
    if (!services_->BuyAsync || (services_->CanPurchase && !services_->CanPurchase())) {
        return;
    }
    // Set before the task starts: a purchase that finishes at once clears the flag inside the call
    // below, and setting it afterwards would leave it stuck.
    purchasing_ = true;
    Engine::ObjectPtr<BubbleGiftPopup> self(this);
    Forget(PurchaseGiftAsync(self, services_->BuyAsync, services_->Logger, [self] {
        if (BubbleGiftPopup* popup = self.Get()) {
            popup->purchasing_ = false;
        }
    }));
}

void BubbleGiftPopup::Reward(const std::shared_ptr<const SkuBundle>& bundle) {
    // Accepts one bundle per showing; a second answer, such as a late one from the store, does not
    // start the reward again.
    if (!bundle || rewarded_) {
        return;
    }
    rewarded_ = true;
    if (_rewardText) {
        _rewardText->GetGameObject()->SetActive(false);
    }
    ShowObject(_timerLayout, false);
    if (closeButton) {
        // With both buttons gone, the way out is the reward controller's callback below.
        closeButton->GetGameObject()->SetActive(false);
    }
    if (_openNowButton) {
        _openNowButton->GetGameObject()->SetActive(false);
    }
    if (BubbleGiftRewardController* reward = _rewardController.Get()) {
        // Has to come before PlayRewardReceive, which plays the bundle stored here.
        reward->SetupSkusBundleData(bundle);
        Engine::ObjectPtr<BubbleGiftPopup> self(this);
        reward->PlayRewardReceive([self](bool cancelled) {
            if (BubbleGiftPopup* popup = self.Get()) {
                popup->Hide(cancelled);
            }
        });
    }
}

void BubbleGiftPopup::OnHiding() {
    if (Engine::AnimatorComponent* animator = _animator.Get()) {
        const BubbleGiftRewardController* reward = _rewardController.Get();
        // The controller is asked now whether the last item has left; a popup hidden before that
        // gets the plain clip.
        animator->GetAnimator().Play(reward != nullptr && reward->IsRewardOut() ? WinOutClip : OutClip);
    }
    if (_openNowButton) {
        Widgets::UISafeTool::RemoveAllListenersFromButton(_openNowButton.Get());
    }
    // Dropping the gift makes a later tick or press return at once, until OnShowing sets a new
    // one.
    item_ = nullptr;
    GenericPopup::OnHiding();
}

// Only builds the action; opening the popup is up to whoever receives it.
std::shared_ptr<Popups::PopupAction> BubbleGiftPopup::OpenFromButton(std::shared_ptr<const BubbleGiftItem> gift) {
    auto funnel = Funnel::Create(ButtonTriggerPlace, ButtonTrigger, BubbleGiftFeature::FeatureTag);
    // The funnel is copied here because the action below takes it too, and is moved only at its
    // last use.
    auto inData = std::make_shared<BubbleGiftPopupInData>(ScreenSource::Game, funnel, std::move(gift));
    auto action = std::make_shared<Popups::PopupAction>(Popups::PopupID::bubble_gift, std::move(inData), nullptr,
                                                        std::move(funnel), false);
    Popups::PopupEventData& eventData = *action->EventData();
    eventData.Name = Popups::PopupIDs::ToString(Popups::PopupID::bubble_gift);
    eventData.IsInapp = false;
    eventData.TriggerPlace = ButtonTriggerPlace;
    eventData.Trigger = ButtonTrigger;
    return action;
}

// Registers the builders for the popup and its reward controller along with the SKU item layouts.
// The builders capture the services by shared pointer, which keeps them alive as long as the
// loader holds the builders.
void BubbleGiftPopup::Register(Engine::UI::UILayoutLoader& loader,
                               std::shared_ptr<const BubbleGiftPopupServices> services) {
    using Popups::PopupLayouts;
    PopupLayouts::Register<BubbleGiftPopup>(
        loader, "BubbleGiftPopup",
        [services](BubbleGiftPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_openNowButton", later, popup._openNowButton);
            // The popup's own animator (its clips are assets; without them the hiding plays nothing).
            Engine::AnimatorComponent* animator = go.GetComponent<Engine::AnimatorComponent>();
            popup._animator.Reset(animator != nullptr ? animator : go.AddComponent<Engine::AnimatorComponent>());
            PopupLayouts::Reference(go, c, "_rewardController", later, popup._rewardController);
            PopupLayouts::Object(go, c, "_timerLayout", later,
                                 [&popup](Engine::GameObject& found) { popup._timerLayout.Reset(&found); });
            PopupLayouts::Reference(go, c, "_timerText", later, popup._timerText);
            PopupLayouts::Object(go, c, "_videoPanel", later,
                                 [&popup](Engine::GameObject& found) { popup._videoPanel.Reset(&found); });
            PopupLayouts::Object(go, c, "_softPanel", later,
                                 [&popup](Engine::GameObject& found) { popup._softPanel.Reset(&found); });
            PopupLayouts::Reference(go, c, "_coinText", later, popup._coinText);
            PopupLayouts::Object(go, c, "_hardPanel", later,
                                 [&popup](Engine::GameObject& found) { popup._hardPanel.Reset(&found); });
            PopupLayouts::Reference(go, c, "_hardCurrencyText", later, popup._hardCurrencyText);
            PopupLayouts::Reference(go, c, "_openNowText", later, popup._openNowText);
            PopupLayouts::Reference(go, c, "_rewardText", later, popup._rewardText);
            popup.SetServices(services);
        });
    // The reward's flying items show in SKU views.
    SkuItemLayouts::Register(loader, nullptr);
    loader.RegisterComponent("BubbleGiftRewardController", [services](Engine::GameObject& go, const nlohmann::json& c,
                                                                      const PopupLayouts::Later& later) {
        auto* reward = go.AddComponent<BubbleGiftRewardController>();
        reward->logger = services ? services->Logger : nullptr;
        // The main animator's clips ("clips"): a hit clip also plays as the hit state.
        std::vector<Engine::AnimationClip> clips;
        if (Engine::AnimatorComponent* animator =
                Effects::LayoutMembers::ReadAnimatorClips(go, c, go.Name() + ".BubbleGiftRewardController", &clips)) {
            // PlayHit asks for HitState but trusts a length only from a clip named HitClip, so the
            // clip has to be reachable under the state's name as well.
            for (const Engine::AnimationClip& clip : clips) {
                if (clip.name == BubbleGiftRewardController::HitClip) {
                    animator->GetAnimator().AddState(clip, BubbleGiftRewardController::HitState);
                }
            }
            // The controller's steps also run on unscaled time; on scaled time the animation would
            // drift from them whenever the time scale is not 1.
            animator->SetUnscaledTime(true);
            reward->_mainAnimator.Reset(animator);
        }
        PopupLayouts::Object(go, c, "_tapTextContainer", later,
                             [reward](Engine::GameObject& found) { reward->_tapTextContainer.Reset(&found); });
        PopupLayouts::Reference(go, c, "_locker", later, reward->_locker);
        PopupLayouts::Reference(go, c, "_skuSoloPosition", later, reward->_skuSoloPosition);
        PopupLayouts::Reference(go, c, "_bundleTooltipButton", later, reward->_bundleTooltipButton);
        PopupLayouts::Reference(go, c, "_bundleTooltip", later, reward->_bundleTooltip);
        PopupLayouts::Reference(go, c, "_skusFlyPoolInstance", later, reward->_skusFlyPoolInstance);
        PopupLayouts::Object(go, c, "_skusPoolContainer", later, [reward](Engine::GameObject& found) {
            reward->_skusPoolContainer.Reset(found.GetTransform());
        });
        PopupLayouts::Object(go, c, "_startFlyPos", later,
                             [reward](Engine::GameObject& found) { reward->_startFlyPos.Reset(found.GetTransform()); });
        // Room for all four places is taken up front, because Reference below is given a reference
        // to an element of this vector and a reallocation would leave it dangling. Another key in
        // the list needs a larger reserve.
        reward->_gridPositions.reserve(4);
        for (const char* key : {"_gridPosition0", "_gridPosition1", "_gridPosition2", "_gridPosition3"}) {
            // A missing key leaves no gap: with only "_gridPosition0" and "_gridPosition2" in the
            // layout, the latter becomes index 1.
            if (c.contains(key)) {
                reward->_gridPositions.emplace_back();
                const std::size_t index = reward->_gridPositions.size() - 1;
                PopupLayouts::Reference(go, c, key, later, reward->_gridPositions[index]);
            }
        }
    });
}

} // namespace Corvella::Tillora
