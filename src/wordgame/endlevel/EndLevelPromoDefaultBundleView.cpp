/*
 * Runs the page of one bundle offer: its price, a countdown, a hint about the chest and a main
 * button that calls the payment callback. SetServices belongs before Setup, because Setup draws
 * the countdown at once and without a clock the label stays untouched. From then on Update redraws
 * the countdown at intervals and drives the fade that FadeIn starts. Opening the hint turns on a
 * blocker button, and a click on that closes the hint and turns the blocker off. The tooltip and
 * main button listeners last from OnEnable to OnDisable, while the blocker's subscription stays
 * until SetBlockerButton replaces it.
 */
#include "wordgame/endlevel/EndLevelPromoDefaultBundleView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace Corvella::Tillora {

// Of this class's own fields only the scene references are copied. The offer, the callback, the
// clock and the blocker subscription are left out, so a clone needs its own SetServices and Setup.
// Until OnCloned has run, its references still point at the original's objects.
EndLevelPromoDefaultBundleView::EndLevelPromoDefaultBundleView(const EndLevelPromoDefaultBundleView& other)
    : EndLevelPromoGenericView(other), _bundleBox(other._bundleBox), _boxBundleTooltip(other._boxBundleTooltip),
      _tooltipButton(other._tooltipButton), _availableText(other._availableText), _priceText(other._priceText),
      _timer(other._timer), _backgroudImage(other._backgroudImage), blocker_(other.blocker_) {}

void EndLevelPromoDefaultBundleView::OnCloned(const Engine::CloneMap& map) {
    EndLevelPromoGenericView::OnCloned(map);
    _bundleBox.Reset(map.Remap(_bundleBox.Get()));
    _boxBundleTooltip.Reset(map.Remap(_boxBundleTooltip.Get()));
    _tooltipButton.Reset(map.Remap(_tooltipButton.Get()));
    _availableText.Reset(map.Remap(_availableText.Get()));
    _priceText.Reset(map.Remap(_priceText.Get()));
    _timer.Reset(map.Remap(_timer.Get()));
    _backgroudImage.Reset(map.Remap(_backgroudImage.Get()));
    // Goes through the setter and not a plain Reset because the clone has no click subscription
    // yet; this makes one that closes the clone's own hint.
    SetBlockerButton(map.Remap(blocker_.Get()));
}

void EndLevelPromoDefaultBundleView::SetServices(std::function<UtcTime()> utcNow,
                                                 std::function<std::string(std::chrono::seconds)> timerText) {
    utcNow_ = std::move(utcNow);
    timerText_ = std::move(timerText);
}

void EndLevelPromoDefaultBundleView::Setup(std::shared_ptr<const PaymentPageOption> ppo, std::int32_t orderId,
                                           std::shared_ptr<const SkuBundle> chest, UtcTime timestamp,
                                           PaymentPageCallback callback) {
    ppo_ = std::move(ppo);
    orderId_ = orderId;
    chest_ = std::move(chest);
    timestamp_ = timestamp;
    paymentPageCallback_ = std::move(callback);
    SetPageOrderID(orderId);
    if (Engine::UI::TextLabel* price = _priceText.Get()) {
        price->SetText(ppo_ ? ppo_->PriceString().value_or("") : std::string());
    }
    if (Engine::UI::Button* tooltip = _tooltipButton.Get()) {
        tooltip->GetGameObject()->SetActive(HasChest());
    }
    // HasChest guards the dereference below, so it must stay false while chest_ is null. Without a
    // chest the hint keeps its former content, but the button that opens it was switched off
    // above.
    if (GenericPrizeTooltip* hint = _boxBundleTooltip.Get(); hint != nullptr && HasChest()) {
        hint->UpdateView(*chest_);
    }
    RefreshTimer();
}

void EndLevelPromoDefaultBundleView::SetBlockerButton(Engine::UI::Button* blocker) {
    blocker_.Reset(blocker);
    // Drops the subscription to the former blocker, also when the new one is null.
    blockerClick_ = EventSubscription();
    if (blocker != nullptr) {
        // The handler looks the page up through ObjectPtr on each click and does nothing when Get
        // gives null; a raw `this` would dangle if the blocker outlived the page.
        Engine::ObjectPtr<EndLevelPromoDefaultBundleView> self(this);
        blockerClick_ = blocker->OnClick().Subscribe([self] {
            if (EndLevelPromoDefaultBundleView* page = self.Get()) {
                page->CloseHint();
                page->BlockPage(false);
            }
        });
    }
}

void EndLevelPromoDefaultBundleView::BlockPage(bool block) {
    if (Engine::UI::Button* blocker = blocker_.Get()) {
        blocker->GetGameObject()->SetActive(block);
    }
}

// The blocker's active flag is the only record of this state, so a page without a blocker is never
// blocked.
bool EndLevelPromoDefaultBundleView::Blocked() const {
    const Engine::UI::Button* blocker = blocker_.Get();
    return blocker != nullptr && blocker->GetGameObject()->ActiveSelf();
}

void EndLevelPromoDefaultBundleView::MainButtonClicked() {
    if (paymentPageCallback_) {
        paymentPageCallback_(ppo_, orderId_);
    }
}

void EndLevelPromoDefaultBundleView::OnBlockerClicked() {
    CloseHint();
    BlockPage(false);
    if (Engine::UI::Button* tooltip = _tooltipButton.Get(); tooltip != nullptr && HasChest()) {
        tooltip->GetGameObject()->SetActive(true);
    }
}

// Each enable adds listeners, so OnDisable has to clear them: otherwise a page enabled twice would
// run the payment callback twice on one click.
void EndLevelPromoDefaultBundleView::OnEnable() {
    EndLevelPromoGenericView::OnEnable();
    if (Engine::UI::Button* tooltip = _tooltipButton.Get()) {
        Engine::ObjectPtr<EndLevelPromoDefaultBundleView> self(this);
        tooltip->OnClick().AddListener([self] {
            if (EndLevelPromoDefaultBundleView* page = self.Get()) {
                page->ShowHint();
                page->BlockPage(true);
            }
        });
    }
    if (Engine::UI::Button* main = _mainButton.Get()) {
        Engine::ObjectPtr<EndLevelPromoDefaultBundleView> self(this);
        main->OnClick().AddListener([self] {
            if (EndLevelPromoDefaultBundleView* page = self.Get()) {
                page->MainButtonClicked();
            }
        });
    }
}

void EndLevelPromoDefaultBundleView::OnDisable() {
    if (Engine::UI::Button* tooltip = _tooltipButton.Get()) {
        tooltip->OnClick().RemoveAllListeners();
    }
    if (Engine::UI::Button* main = _mainButton.Get()) {
        main->OnClick().RemoveAllListeners();
    }
    EndLevelPromoGenericView::OnDisable();
}

void EndLevelPromoDefaultBundleView::ShowHint() {
    if (GenericPrizeTooltip* hint = _boxBundleTooltip.Get()) {
        hint->ShowTooltip(true, false, HintDelay);
    }
}

void EndLevelPromoDefaultBundleView::CloseHint() {
    if (GenericPrizeTooltip* hint = _boxBundleTooltip.Get()) {
        hint->ShowTooltip(false, false, HintDelay);
    }
}

// Sets alpha to 0 right away, so the image does not keep its old alpha until the next Update. A
// fade_ of 0 or more means a fade is running; Update puts it back to -1 at the end.
void EndLevelPromoDefaultBundleView::FadeIn() {
    fade_ = 0.0f;
    if (Engine::UI::Image* background = _backgroudImage.Get()) {
        Engine::Color color = background->GetColor();
        color.a = 0.0f;
        background->SetColor(color);
    }
}

void EndLevelPromoDefaultBundleView::RefreshTimer() {
    // Reset ahead of the early return, so a page without a label or clock tries again after a full
    // interval and not on every frame.
    update_ = 0.0f;
    Engine::UI::TextLabel* label = _timer.Get();
    if (label == nullptr || !utcNow_) {
        return;
    }
    // The cast drops fractions: 1.9 s left counts as 1, while 0.9 s becomes 0 and blanks the
    // label. A moment already past gives a negative count and blanks it too.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(timestamp_ - utcNow_());
    if (left.count() <= 0) {
        label->SetText(std::string());
        return;
    }
    label->SetText(timerText_ ? timerText_(left) : std::to_string(left.count()) + "s");
}

void EndLevelPromoDefaultBundleView::Update() {
    const float delta = Engine::Time::DeltaTime();
    update_ += delta;
    if (update_ >= TimerRefreshSeconds) {
        RefreshTimer();
    }
    if (fade_ < 0.0f) {
        return;
    }
    // The cap keeps alpha from going above 1 when a frame overshoots the end.
    fade_ = std::min(fade_ + delta, FadeSeconds);
    if (Engine::UI::Image* background = _backgroudImage.Get()) {
        Engine::Color color = background->GetColor();
        color.a = fade_ / FadeSeconds;
        // During the fade only alpha changes; the last step sets opaque white, replacing any tint
        // the image had.
        background->SetColor(fade_ >= FadeSeconds ? Engine::Color{1, 1, 1, 1} : color);
    }
    if (fade_ >= FadeSeconds) {
        fade_ = -1.0f;
    }
}

} // namespace Corvella::Tillora
