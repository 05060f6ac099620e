/*
 * Connects one button tap to a delayed close. The view listens to the button only between
 * AddSubscription and RemoveSubscription; a tap plays the effect and raises an event, on which the
 * popup sets closeIn_. Update counts that down and hides the popup with its in-data as the result.
 * OnShowing and OnHiding both reset the countdown and the subscriptions, so no tap carries over
 * from one showing to the next.
 */
#include "rewards/popups/PiggyBreakAwardPopup.h"

#include "store/actions/SkuBundleRewardAction.h"
#include "ui/popups/framework/PopupServices.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "ui/popups/framework/PopupLayouts.h"

namespace Corvella::Tillora::Presentation {

// --- the view

PiggyBreakAwardView::PiggyBreakAwardView(const PiggyBreakAwardView& other)
    : BaseView(other), _actionButton(other._actionButton), _breakingEffect(other._breakingEffect) {}

void PiggyBreakAwardView::OnCloned(const Engine::CloneMap& map) {
    BaseView::OnCloned(map);
    _actionButton.Reset(map.Remap(_actionButton.Get()));
    _breakingEffect.Reset(map.Remap(_breakingEffect.Get()));
}

void PiggyBreakAwardView::OnDestroy() {
    RemoveSubscription();
    BaseView::OnDestroy();
}

// Drops an earlier subscription first, so repeated calls leave a single listener and one tap
// raises the event once.
void PiggyBreakAwardView::AddSubscription() {
    RemoveSubscription();
    if (Engine::UI::Button* button = _actionButton.Get()) {
        Engine::ObjectPtr<PiggyBreakAwardView> self(this);
        click_ = button->OnClick().Subscribe([self] {
            if (PiggyBreakAwardView* view = self.Get()) {
                view->ActionClicked();
            }
        });
    }
}

void PiggyBreakAwardView::RemoveSubscription() {
    click_.Dispose();
}

void PiggyBreakAwardView::ActionClicked() {
    if (Effects::BaseEffect* effect = _breakingEffect.Get()) {
        effect->Play();
    }
    // Listeners hear of the tap while the button is still bound; the binding goes afterwards.
    actionClicked_.Raise();
    // The piggy breaks once.
    RemoveSubscription();
}

// --- the popup

PiggyBreakAwardPopup::PiggyBreakAwardPopup(const PiggyBreakAwardPopup& other)
    : GenericPopup(other), piggyBreakAwardView(other.piggyBreakAwardView), _hideDelay(other._hideDelay) {}

void PiggyBreakAwardPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    // Without this the clone would go on listening to the view of the popup it was copied from.
    piggyBreakAwardView.Reset(map.Remap(piggyBreakAwardView.Get()));
}

// Passes null in-data, which OnShowing accepts because it only hands the data on to the base.
void PiggyBreakAwardPopup::DebugShow() {
    GetGameObject()->SetActive(true);
    Show(std::shared_ptr<PiggyBreakPopupInOutData>(), nullptr, nullptr, nullptr, nullptr, nullptr);
}

void PiggyBreakAwardPopup::OnShowing(std::shared_ptr<PiggyBreakPopupInOutData> inData,
                                     std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    closeIn_ = -1.0f;
    actionClicked_.Dispose();
    PiggyBreakAwardView* view = piggyBreakAwardView.Get();
    if (view == nullptr) {
        return;
    }
    view->AddSubscription();
    Engine::ObjectPtr<PiggyBreakAwardPopup> self(this);
    actionClicked_ = view->OnActionCTAClicked().Subscribe([self] {
        if (PiggyBreakAwardPopup* popup = self.Get(); popup != nullptr && popup->IsShowing()) {
            // A negative closeIn_ means that no close is pending, so the delay is clamped: a
            // _hideDelay of -2 becomes 0 and closes on the next Update instead of never.
            popup->closeIn_ = std::max(popup->_hideDelay, 0.0f);
        }
    });
}

void PiggyBreakAwardPopup::Update() {
    GenericPopup::Update();
    if (closeIn_ < 0 || !IsShowing()) {
        return;
    }
    closeIn_ -= Engine::Time::DeltaTime();
    // The frame that reaches or passes zero closes: with 0.01 s left and a frame of 0.02 s the
    // value is -0.01.
    if (closeIn_ <= 0) {
        // Reset before Hide, so a further Update cannot start a second close.
        closeIn_ = -1.0f;
        Hide(false, std::static_pointer_cast<Popups::IPopupData>(Data()), nullptr);
    }
}

void PiggyBreakAwardPopup::OnHiding() {
    GenericPopup::OnHiding();
    closeIn_ = -1.0f;
    if (PiggyBreakAwardView* view = piggyBreakAwardView.Get()) {
        view->RemoveSubscription();
    }
    actionClicked_.Dispose();
}

void PiggyBreakAwardPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    Popups::PopupLayouts::Register<PiggyBreakAwardPopup>(
        loader, "PiggyBreakAwardPopup",
        [](PiggyBreakAwardPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const Popups::PopupLayouts::Later& later) {
            // A missing or non-numeric value leaves the default of 3 seconds.
            if (const auto delay = c.find("_hideDelay"); delay != c.end() && delay->is_number()) {
                popup._hideDelay = delay->get<float>();
            }
            // The view is a part of the popup's own object.
            auto* view = go.AddComponent<PiggyBreakAwardView>();
            popup.piggyBreakAwardView.Reset(view);
            Popups::PopupLayouts::Reference(go, c, "_actionButton", later, view->_actionButton);
            Popups::PopupLayouts::Reference(go, c, "_breakingEffect", later, view->_breakingEffect);
        });
}

UiActionPtr PiggyBreakRewardCollect(const SkuBundle& reward, std::shared_ptr<Placement> placement,
                                    Popups::FunnelPtr funnel) {
    return std::make_shared<SkuBundleRewardAction>(
        reward, std::move(placement), std::move(funnel),
        Popups::PopupEnvironment::Current().Localized("welcome_back_gift_popup.thanks_for_purchase",
                                                      "Thank you for your purchase, enjoy!"),
        std::string(), true, 0.0f, -1.0f);
}

} // namespace Corvella::Tillora::Presentation
