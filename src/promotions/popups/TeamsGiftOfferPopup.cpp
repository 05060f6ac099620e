/*
 * Presents a team gift campaign, one offer per panel, and leaves the campaign's state to a
 * controller that calls back to hide the popup or to switch its panels' interactivity. OnShowing
 * chooses the offers, has the controller present the data and then fills the panels in order.
 * While the popup shows, Update counts down to the next refresh of the time left; OnHiding drops
 * the info button subscriptions and tells the controller. Callbacks hold the popup through an
 * ObjectPtr and check it on each call, because the controller or a panel may call late.
 */
#include "promotions/popups/TeamsGiftOfferPopup.h"

#include "promotions/popups/TeamsGiftBundleLayout.h"
#include "promotions/popups/TeamsGiftCompositeBundleView.h"

#include "ui/effects/EffectLayoutMembers.h"
#include "ui/items/tooltips/TooltipLayouts.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupServices.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Corvella::Tillora {

// Copies the layout references only. The controller's callbacks are bound to the popup that
// created them, so a copy starts without one and gets its own from EnsureController.
TeamsGiftOfferPopup::TeamsGiftOfferPopup(const TeamsGiftOfferPopup& other)
    : GenericPopup(other), _panels(other._panels), _timerText(other._timerText),
      _prizeBundleHint(other._prizeBundleHint), _mainAnimator(other._mainAnimator) {}

void TeamsGiftOfferPopup::Awake() {
    GenericPopup::Awake();
    EnsureController();
}

void TeamsGiftOfferPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    // Until remapped, these pointers still name the parts of the popup that was copied, and the
    // clone would fill and hide the wrong panels.
    for (auto& panel : _panels) {
        panel.Reset(map.Remap(panel.Get()));
    }
    _timerText.Reset(map.Remap(_timerText.Get()));
    _prizeBundleHint.Reset(map.Remap(_prizeBundleHint.Get()));
    _mainAnimator.Reset(map.Remap(_mainAnimator.Get()));
}

void TeamsGiftOfferPopup::EnsureController() {
    // Awake and OnShowing both call this; the first call creates the controller and later showings
    // reuse it, with any claim still in flight.
    if (controller_) {
        return;
    }
    Engine::ObjectPtr<TeamsGiftOfferPopup> self(this);
    controller_ = std::make_shared<ThreePartedPromotionController>(
        ThreePartedPromotionController::TeamGiftStyle(),
        [self](std::shared_ptr<ThreePartedPromotionOutData> out) {
            TeamsGiftOfferPopup* popup = self.Get();
            // False tells the controller that nothing was hidden, as the popup is gone or no
            // longer showing.
            if (popup == nullptr || !popup->IsShowing()) {
                return false;
            }
            popup->Hide(false, std::move(out), nullptr);
            return true;
        },
        [self](bool interactable) {
            if (TeamsGiftOfferPopup* popup = self.Get()) {
                popup->SetInteractable(interactable);
            }
        });
}

void TeamsGiftOfferPopup::OnShowing(std::shared_ptr<ThreePartedPromotionInData> inData,
                                    std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    EnsureController();
    shownCount_ = 0;
    // Subscriptions left from an earlier showing would make one press of an info button open the
    // hint more than once.
    hintClicks_.clear();
    const std::vector<ThreePartedPromotionOffer*> offers =
        TeamsGiftBundleLayout::OffersToShow(inData ? inData->Campaign.get() : nullptr);
    // The order matters: without offers Present is never called, and SendOpened below runs only
    // once Present has succeeded.
    if (offers.empty() || !controller_->Present(inData.get())) {
        Hide(true);
        return;
    }
    controller_->SendOpened();
    SetInteractable(!controller_->ClaimInFlight());
    for (std::size_t i = 0; i < _panels.size(); ++i) {
        ThreePartedPromotionPanelView* panel = _panels[i].Get();
        if (panel == nullptr) {
            continue;
        }
        // Panel i takes offer i. With three panels and two offers, panels 0 and 1 are filled and
        // panel 2 is deactivated; offers beyond the last panel are not shown.
        const bool shown = i < offers.size();
        panel->GetGameObject()->SetActive(shown);
        if (shown) {
            controller_->SetupPanel(panel, offers[i]);
            if (auto* composite = panel->GetGameObject()->GetComponent<TeamsGiftCompositeBundleView>()) {
                ThreePartedPromotionOffer& offer = *offers[i];
                composite->SetupMainBundle(offer.PpOption().get(), offer.Reward().get(), offer.BackgroundImageUrl(),
                                           offer.BundleIconUrl());
                // The address of a reference is never null, so the info button is hidden only when
                // the teammates' reward is empty.
                composite->SetupTeamBundle(&offer.TeammateReward());
                Engine::ObjectPtr<TeamsGiftOfferPopup> self(this);
                hintClicks_.push_back(
                    composite->TeamBundleInfoClick().Subscribe([self](Engine::Transform& trs, const SkuBundle& bundle) {
                        if (TeamsGiftOfferPopup* popup = self.Get()) {
                            popup->ShowBundleHint(trs, bundle);
                        }
                    }));
            }
            ++shownCount_;
        }
    }
    RefreshTimer();
}

void TeamsGiftOfferPopup::ShowBundleHint(const Engine::Transform& trs, const SkuBundle& bundle) {
    GenericPrizeTooltip* hint = _prizeBundleHint.Get();
    if (hint == nullptr) {
        return;
    }
    Engine::Transform* moved = hint->GetGameObject()->GetTransform();
    const Engine::Vector3 at = moved->Position();
    // Only the height follows the pressed button; x and z stay as they were, so the hint moves up
    // and down in its own column.
    moved->SetPosition(Engine::Vector3{at.x, trs.Position().y, at.z});
    moved->SetLocalScale(Engine::Vector3{1, 1, 1});
    hint->UpdateView(bundle);
    hint->ShowTooltip(true, true, GenericPrizeTooltip::CloseDelay);
}

void TeamsGiftOfferPopup::OnHiding() {
    hintClicks_.clear();
    if (Engine::AnimatorComponent* animator = _mainAnimator.Get()) {
        animator->GetAnimator().Play("out");
    }
    GenericPopup::OnHiding();
    // The controller is created lazily, so it is checked before use here.
    if (controller_) {
        controller_->Dismissed();
    }
}

void TeamsGiftOfferPopup::Update() {
    GenericPopup::Update();
    if (!IsShowing()) {
        return;
    }
    // The countdown restarts at 1.0 and does not carry the overshoot: with frames of 0.4 s it runs
    // 0.6, 0.2, -0.2, so the refresh comes after 1.2 s.
    timerIn_ -= Engine::Time::DeltaTime();
    if (timerIn_ <= 0) {
        RefreshTimer();
    }
}

void TeamsGiftOfferPopup::RefreshTimer() {
    timerIn_ = 1.0f;
    const auto& campaign = controller_ ? controller_->Campaign() : nullptr;
    // Zero without a campaign or for an unlimited one: no time is shown.
    const std::chrono::seconds left = campaign && !campaign->IsUnlimited()
                                          ? std::chrono::duration_cast<std::chrono::seconds>(campaign->TimeLeft())
                                          : std::chrono::seconds::zero();
    const auto& services = ThreePartedPromotionPopupServices::Current();
    for (ThreePartedPromotionPanelView* panel : ShownPanels()) {
        if (auto* composite = panel->GetGameObject()->GetComponent<TeamsGiftCompositeBundleView>()) {
            composite->UpdateTimer(left, services.TimerText);
        }
    }
    Engine::UI::TextLabel* label = _timerText.Get();
    // Without a campaign the label keeps its last text, while a campaign that is unlimited or has
    // run out clears it below.
    if (!campaign || label == nullptr) {
        return;
    }
    if (left.count() <= 0) {
        label->SetText(std::string());
        return;
    }
    // Without a formatter the label shows plain seconds, so 90 seconds left reads "90s".
    label->SetText(services.TimerText ? services.TimerText(left) : std::to_string(left.count()) + "s");
}

std::vector<ThreePartedPromotionPanelView*> TeamsGiftOfferPopup::ShownPanels() const {
    std::vector<ThreePartedPromotionPanelView*> shown;
    for (std::size_t i = 0; i < shownCount_ && i < _panels.size(); ++i) {
        if (ThreePartedPromotionPanelView* panel = _panels[i].Get()) {
            shown.push_back(panel);
        }
    }
    return shown;
}

// Covers every panel in the list, including the deactivated ones, so a panel's state does not
// depend on how many offers are shown.
void TeamsGiftOfferPopup::SetInteractable(bool interactable) {
    for (auto& panel : _panels) {
        if (ThreePartedPromotionPanelView* view = panel.Get()) {
            view->SetInteractable(interactable);
        }
    }
}

void TeamsGiftOfferPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    ThreePartedPromotionPanelView::RegisterLayout(loader);
    TeamsGiftCompositeBundleView::RegisterLayout(loader);
    // The prize hint and its item views; every popup loader of the game registers them without SKU pictures.
    TooltipLayouts::Register(loader, nullptr);
    Popups::PopupLayouts::Register<TeamsGiftOfferPopup>(
        loader, "TeamsGiftOfferPopup",
        [](TeamsGiftOfferPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const Popups::PopupLayouts::Later& later) {
            const Effects::LayoutMembers::Members m{go, c, go.Name() + ".TeamsGiftOfferPopup", later};
            m.References("_panels", popup._panels);
            Popups::PopupLayouts::Reference(go, c, "_timerText", later, popup._timerText);
            m.Reference("_prizeBundleHint", popup._prizeBundleHint);
            // When no animator is read, _mainAnimator stays null and OnHiding skips the "out"
            // clip.
            if (Engine::AnimatorComponent* animator =
                    Effects::LayoutMembers::ReadAnimatorClips(go, c, go.Name() + ".TeamsGiftOfferPopup")) {
                popup._mainAnimator.Reset(animator);
            }
        });
}

} // namespace Corvella::Tillora
