/*
 * Runs a dropdown slot and its tooltips as small state machines stepped by frame time. Values,
 * icons and alerts come in through the slot's setters; `Advance` then moves the alert blink and
 * the flying items, while fades step separately through `AdvanceFade`. Fly items circulate between
 * `availableFlyItems` and `flights_`: taken on a flight, given back on landing. Variants replace
 * how a value is drawn or which tooltips exist, and the tooltips count down their own hiding or
 * closing. Widget pointers are mostly optional and checked at use.
 */
#include "events/dropdown/WordGameFeatureElementView.h"

#include "backend/images/presentation/ImageLoader.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "ui/effects/BaseEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Corvella::Tillora::Presentation {

namespace {

void SetText(const Engine::ObjectPtr<Engine::UI::TextLabel>& label, const std::string& text) {
    if (Engine::UI::TextLabel* shown = label.Get()) {
        shown->SetText(text);
    }
}

void Play(const Engine::ObjectPtr<Effects::BaseEffect>& effect) {
    if (Effects::BaseEffect* played = effect.Get()) {
        played->Play();
    }
}

// `t` isn't clamped; the alert blink passes values from 0 to 1.
Engine::Color Lerp(Engine::Color a, Engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

// Restarting overwrites a running ramp, and its `done` is dropped without being called. Negative
// times count as 0.
void DropdownRamp::Start(float start, float target, float seconds, float wait, std::function<void()> onDone) {
    from = start;
    to = target;
    duration = std::max(seconds, 0.0f);
    delay = std::max(wait, 0.0f);
    elapsed = 0;
    active = true;
    done = std::move(onDone);
}

// Nothing is returned during the delay, so the caller leaves its value alone until then. Going
// from 0 to 1 with a delay of 0.5 and a duration of 1, an elapsed time of 0.75 gives t = 0.25 and
// the value 0.25.
std::optional<float> DropdownRamp::Advance(float seconds) {
    if (!active) {
        return std::nullopt;
    }
    elapsed += seconds;
    if (elapsed < delay) {
        return std::nullopt;
    }
    // A zero duration jumps to the target on the first step past the delay, and avoids dividing by
    // zero.
    const float t = duration <= 0 ? 1.0f : std::min((elapsed - delay) / duration, 1.0f);
    const float value = from + (to - from) * t;
    // The value is already computed, and the ramp is made idle and `done` emptied before the call,
    // so the callback may start a new ramp on this same object without it being cleared
    // afterwards.
    if (t >= 1.0f) {
        active = false;
        if (auto finished = std::exchange(done, nullptr)) {
            finished();
        }
    }
    return value;
}

// --- tooltips ---

void WordGameFeatureElementTooltipView::ShowTooltip() {
    // Only a pending hide is cancelled and answered with the "in" effect. The object isn't
    // activated here; the slots' `ShowTooltip` does that first.
    if (disabling_) {
        disabling_ = false;
        Play(inAnimation);
    }
}

// Sets `disableDelay` anew on every hide: 1 second to let the "out" effect play, or 0 without one,
// which deactivates the tooltip on the next late frame.
void WordGameFeatureElementTooltipView::HideTooltip() {
    const bool animated = static_cast<bool>(outAnimation);
    Play(outAnimation);
    disableDelay = animated ? 1.0f : 0.0f;
    disableTimer_ = disableDelay;
    disabling_ = true;
}

// Forgets a pending hide without playing an effect or changing whether the object is active.
void WordGameFeatureElementTooltipView::ResetTooltip() {
    disabling_ = false;
    disableTimer_ = 0;
}

void WordGameFeatureElementTooltipView::AdvanceLate(float seconds) {
    if (!disabling_) {
        return;
    }
    disableTimer_ -= seconds;
    if (disableTimer_ <= 0) {
        // Cleared before deactivation, so a later show doesn't take this finished hide for a
        // pending one.
        disabling_ = false;
        GetGameObject()->SetActive(false);
    }
}

void WordGameFeatureElementTooltipView::LateUpdate() {
    AdvanceLate(Engine::Time::DeltaTime());
}

// Restarts the countdown from `waitTime` on every call, even while one is running.
void WGFE_LRTimesUpTooltipView::ShowTooltip() {
    timer_ = waitTime;
    autoClosing_ = true;
    WordGameFeatureElementTooltipView::ShowTooltip();
    if (Engine::UI::TextLabel* end = endText.Get()) {
        end->SetAlignment(Engine::UI::TextAlignment::Right);
    }
}

// Stops the countdown without raising `AutoClose`. The flag makes `Advance` return early, so the
// blanked seconds stay blank.
void WGFE_LRTimesUpTooltipView::DisableAutoClose() {
    autoClosing_ = false;
    SetText(secondsText, "");
    SetText(endText, "");
}

void WGFE_LRTimesUpTooltipView::SetReceivedSeconds(std::int32_t seconds) {
    secondsToGet = seconds;
    const std::string format =
        localized ? localized("level_rush.times.get_seconds", "Get {0}s MORE!") : std::string("Get {0}s MORE!");
    std::string text = format;
    // Replaces the first "{0}", three characters long: 60 gives "Get 60s MORE!" from the default
    // text. A localized text without the placeholder is shown as it is.
    if (const auto at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, std::to_string(seconds));
    }
    for (const auto& label : giveSecondsTexts) {
        SetText(label, text);
    }
}

void WGFE_LRTimesUpTooltipView::SetCoinsValue(std::int64_t coins) {
    SetText(coinsText, std::to_string(coins));
}

void WGFE_LRTimesUpTooltipView::Advance(float seconds) {
    if (!autoClosing_) {
        return;
    }
    timer_ -= seconds;
    // The timer truncated toward zero plus one, never below "1s": at exactly -1 the count would read "0s" for a
    // frame before the close.
    SetText(secondsText, std::to_string(std::max(static_cast<std::int32_t>(std::trunc(timer_)) + 1, 1)) + "s");
    // The close waits until the timer is below -1, so "1s" stays up from just under 1 down to -1,
    // and a `waitTime` of 5 closes after slightly more than 6 seconds. The flag is cleared before
    // the event is raised, so a handler that shows the tooltip again keeps its new countdown.
    if (timer_ < -1) {
        autoClosing_ = false;
        timer_ = 5;
        autoClose_.Raise();
    }
}

void WGFE_LRTimesUpTooltipView::Update() {
    Advance(Engine::Time::DeltaTime());
}

// --- fly items ---

void WordGameFeatureElementFlyItem::Fly(Engine::Vector3 from, Engine::Vector3 to) {
    from_ = from;
    to_ = to;
    elapsed_ = 0;
    flying_ = true;
    GetTransform()->SetPosition(from);
}

bool WordGameFeatureElementFlyItem::Advance(float seconds) {
    if (!flying_) {
        return false;
    }
    elapsed_ += seconds;
    const float t = duration <= 0 ? 1.0f : std::min(elapsed_ / duration, 1.0f);
    // A parabola that is 0 at both ends and peaks halfway: with a height of 80, t = 0.5 gives 80 *
    // 4 * 0.5 * 0.5 = 80.
    const float lift = height * 4 * t * (1 - t);
    GetTransform()->SetPosition(
        {from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t + lift, from_.z + (to_.z - from_.z) * t});
    if (t < 1.0f) {
        return false;
    }
    // Stopping here makes the landing report true once; further calls return false until the next
    // `Fly`.
    flying_ = false;
    return true;
}

// The copy constructor takes over the template's `icon` and `text` pointers. Remapping turns them
// to the clone's own widgets, as otherwise the copies would write to the template's.
void WordGameFeatureElementFlyItem::OnCloned(const Engine::CloneMap& map) {
    icon.Reset(map.Remap(icon.Get()));
    text.Reset(map.Remap(text.Get()));
}

// --- the slot ---

float WordGameFeatureElementView::Alpha() const {
    const Engine::UI::CanvasGroup* group = groupFade.Get();
    return group ? group->Alpha() : 1.0f;
}

void WordGameFeatureElementView::SetAlpha(float alpha) {
    if (Engine::UI::CanvasGroup* group = groupFade.Get()) {
        group->SetAlpha(alpha);
    }
}

// Starts from the alpha at the time of the call, so replacing a half-finished fade continues from
// where it stood. The replaced fade's callback isn't run.
void WordGameFeatureElementView::FadeTo(float alpha, float duration, float delay, std::function<void()> done) {
    fade_.Start(Alpha(), alpha, duration, delay, std::move(done));
}

void WordGameFeatureElementView::Awake() {
    if (Engine::UI::Button* button = featureButton.Get()) {
        // The handler holds an object pointer instead of `this` and checks it at click time, so a
        // click after the view is gone does nothing.
        Engine::ObjectPtr<WordGameFeatureElementView> self(this);
        buttonClick_ = button->OnClick().Subscribe([self] {
            if (WordGameFeatureElementView* view = self.Get()) {
                view->FeatureClicked();
            }
        });
    }
    BuildFlyPool();
    OnWake();
}

void WordGameFeatureElementView::OnDestroy() {
    buttonClick_.Dispose();
}

void WordGameFeatureElementView::Update() {
    Advance(Engine::Time::DeltaTime());
}

// Without a template there is no pool, and `FlyElementItem` does nothing either.
void WordGameFeatureElementView::BuildFlyPool() {
    const WordGameFeatureElementFlyItem* original = flyItemTemplate.Get();
    if (original == nullptr) {
        return;
    }
    Engine::GameObject* root = flyItemPoolRoot ? flyItemPoolRoot.Get() : GetGameObject();
    for (std::size_t i = 0; i < FlyPoolSize; ++i) {
        auto* item = Engine::GameObject::Instantiate(*original, root);
        item->GetGameObject()->SetActive(false);
        availableFlyItems.emplace_back(item);
    }
    // Each pooled item flies the value 0 once, so that the first real flight finds its arc ready.
    const bool active = GetGameObject()->ActiveInHierarchy();
    // `FlyElementItem` refuses to fly in an inactive hierarchy, so an inactive slot keeps its
    // items in the pool. In an active one the pool is empty until these first flights land.
    if (active) {
        for (std::size_t i = 0; i < FlyPoolSize; ++i) {
            // The explicit type selects the alternative that `FlyElementItem` accepts.
            FlyElementItem(std::int32_t{0});
        }
    }
}

// The main text reacts only in the `Default` state; the other effect plays in any state.
void WordGameFeatureElementView::PlayTextReactions() {
    Play(textReactionEffect);
    if (elementState == ElementState::Default) {
        Play(mainTextReactionEffect);
    }
}

// Takes text only. Another kind of value is ignored and leaves `lastValue_` as it was.
void WordGameFeatureElementView::UpdateElementValue(const DropdownValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    if (text == nullptr) {
        return;
    }
    lastValue_ = value;
    SetText(defaultText, *text);
    SetText(defaultMainText, *text);
    PlayTextReactions();
}

void WordGameFeatureElementView::SetupImagesByURL(const std::string& url) {
    iconUrl_ = url;
    // Only one icon source is remembered at a time. A leftover sprite name would win in
    // `FlyElementItem` and give the flying items the old icon.
    iconSprite_.clear();
    for (ImageLoader* loader : {imageLoader.Get(), mainImageLoader.Get()}) {
        if (loader != nullptr) {
            loader->SetImageUrl(url);
        }
    }
}

void WordGameFeatureElementView::SetupImagesSprite(const std::string& sprite) {
    iconSprite_ = sprite;
    iconUrl_.clear();
    for (ImageLoader* loader : {imageLoader.Get(), mainImageLoader.Get()}) {
        if (loader != nullptr) {
            loader->SetSprite(sprite);
        }
    }
}

void WordGameFeatureElementView::FeatureClicked() {
    Play(textReactionEffect);
    featureClick_.Raise();
}

// The plain slot has no tooltips, so these three do nothing or return null; the rush variants
// override them.
void WordGameFeatureElementView::ShowTooltip(std::int32_t) {}

void WordGameFeatureElementView::HideTooltip(std::int32_t) {}

WordGameFeatureElementTooltipView* WordGameFeatureElementView::ElementTooltipData(std::int32_t) {
    return nullptr;
}

// The blink restarts from white on each call. Switching off must restore the look here, because
// `Advance` no longer touches the images or the scale; the images return to white, not to an
// earlier colour.
void WordGameFeatureElementView::SetupAlertState(bool on) {
    alerting_ = on;
    alertTime_ = 0;
    if (!on) {
        for (const auto& image : alertImages) {
            if (Engine::UI::Image* shown = image.Get()) {
                shown->SetColor(Engine::Color::White());
            }
        }
        if (Engine::Transform* transform = alertTransform.Get()) {
            transform->SetLocalScale({1, 1, 1});
        }
    }
}

void WordGameFeatureElementView::SetOffline(bool offline) {
    if (offlineView) {
        offlineView->SetOffline(offline);
    }
}

// Accepts a 32-bit integer only: 5 flies as "+5". Without a template or in an inactive hierarchy
// the request is dropped silently, while a wrong type logs a warning.
void WordGameFeatureElementView::FlyElementItem(const DropdownValue& data) {
    if (!flyItemTemplate || !GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    const auto* amount = std::get_if<std::int32_t>(&data);
    if (amount == nullptr) {
        Engine::Debug::LogWarning("This FlyItems only accepts int data", this);
        return;
    }
    WordGameFeatureElementFlyItem* item = nullptr;
    // Pooled items may have been destroyed meanwhile; their null pointers are discarded until a
    // live item turns up or the pool is empty.
    while (!availableFlyItems.empty() && item == nullptr) {
        item = availableFlyItems.back().Get();
        availableFlyItems.pop_back();
    }
    // With the pool used up, a new item is made. It joins the pool on landing, so the pool can
    // grow beyond `FlyPoolSize`.
    if (item == nullptr) {
        Engine::GameObject* root = flyItemPoolRoot ? flyItemPoolRoot.Get() : GetGameObject();
        item = Engine::GameObject::Instantiate(*flyItemTemplate.Get(), root);
    }
    item->GetGameObject()->SetActive(true);
    if (Engine::UI::Image* icon = item->icon.Get()) {
        // The element's current icon: what its own picture shows.
        const Engine::UI::Image* shown =
            imageLoader ? imageLoader->GetGameObject()->GetComponent<Engine::UI::Image>() : nullptr;
        // A remembered sprite name comes first. An icon set by URL has none, so the sprite the
        // element's picture now shows is used, or an empty name without a picture.
        icon->SetSprite(!iconSprite_.empty() ? iconSprite_ : shown ? shown->Sprite() : std::string());
    }
    SetText(item->text, "+" + std::to_string(*amount));
    const Engine::Transform* start = flyStartAnchor.Get();
    const Engine::Transform* end = flyEndAnchor.Get();
    const Engine::Vector3 from = start ? start->Position() : GetTransform()->Position();
    const Engine::Vector3 to = end ? end->Position() : GetTransform()->Position();
    item->Fly(from, to);
    flights_.emplace_back(item);
}

void WordGameFeatureElementView::ReturnToPool(WordGameFeatureElementFlyItem& item) {
    item.GetGameObject()->SetActive(false);
    if (const Engine::Transform* start = flyStartAnchor.Get()) {
        item.GetTransform()->SetPosition(start->Position());
    }
    availableFlyItems.emplace_back(&item);
}

// While the ramp is idle or waiting, the alpha stays untouched. The ramp calls the fade's callback
// before it returns, so the last alpha is written after that callback.
void WordGameFeatureElementView::AdvanceFade(float seconds) {
    if (const auto alpha = fade_.Advance(seconds)) {
        SetAlpha(*alpha);
    }
}

void WordGameFeatureElementView::Advance(float seconds) {
    if (alerting_) {
        alertTime_ += seconds;
        // `alertSpeed` is the length of one pass in seconds, so a larger value blinks more slowly.
        // Zero or less falls back to 0.66, which also keeps the division below valid.
        const float speed = alertSpeed > 0 ? alertSpeed : 0.66f;
        // Back and forth, easing in and out on a sine: 0 at the start of each pass, 1 at its end.
        const float pass = std::fmod(alertTime_, 2 * speed) / speed;
        // Folds the second pass back towards 0. With a speed of 0.66 and a time of 0.99, `pass` is
        // 1.5, `linear` 0.5 and `t` 0.5: half way to the alert colour at scale 1.05.
        const float linear = pass <= 1 ? pass : 2 - pass;
        const float t = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * linear));
        for (const auto& image : alertImages) {
            if (Engine::UI::Image* shown = image.Get()) {
                shown->SetColor(Lerp(Engine::Color::White(), alertColor, t));
            }
        }
        if (Engine::Transform* transform = alertTransform.Get()) {
            const float scale = 1 + 0.1f * t;
            transform->SetLocalScale({scale, scale, 1});
        }
    }
    // The index moves on only when nothing was erased, since erasing shifts the next flight into
    // the current place. Destroyed items are dropped without returning to the pool.
    for (std::size_t i = 0; i < flights_.size();) {
        WordGameFeatureElementFlyItem* item = flights_[i].Get();
        if (item == nullptr) {
            flights_.erase(flights_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (item->Advance(seconds)) {
            flights_.erase(flights_.begin() + static_cast<std::ptrdiff_t>(i));
            ReturnToPool(*item);
            continue;
        }
        ++i;
    }
}

// --- variants ---

void WordGameFeatureElementCollectionsView::UpdateElementValue(const DropdownValue& value) {
    const auto* progress = std::get_if<IntProgress>(&value);
    if (progress == nullptr) {
        Engine::Debug::LogWarning("This View can draw only IntProgress", this);
        return;
    }
    lastValue_ = value;
    for (Engine::UI::Slider* bar : {slider.Get(), mainSlider.Get()}) {
        if (bar != nullptr) {
            bar->SetRange(0, static_cast<float>(progress->MaxValue()));
            bar->SetValue(static_cast<float>(progress->Value()));
        }
    }
    const std::string text = std::to_string(progress->Value()) + "/" + std::to_string(progress->MaxValue());
    SetText(defaultText, text);
    SetText(defaultMainText, text);
    PlayTextReactions();
}

void WordGameFeatureElementLevelRushView::ShowTooltip(std::int32_t tooltip) {
    // Rejects numbers outside the enum and a request for the tooltip already recorded, so
    // repeating a call doesn't restart the times-up countdown.
    if (tooltip < 0 || tooltip > 2 || static_cast<ElementTooltip>(tooltip) == tooltipStatus) {
        return;
    }
    const auto wanted = static_cast<ElementTooltip>(tooltip);
    if (wanted == ElementTooltip::None) {
        // Needs the old status to know which tooltip to hide, so the status is reset only
        // afterwards: from `TimesUp`, a request for 0 hides tooltip 2.
        HideTooltip(static_cast<std::int32_t>(tooltipStatus));
        tooltipStatus = ElementTooltip::None;
        return;
    }
    WordGameFeatureElementTooltipView* shown = ElementTooltipData(tooltip);
    if (shown != nullptr) {
        shown->GetGameObject()->SetActive(true);
        shown->ShowTooltip();
    }
    tooltipStatus = wanted;
}

// Leaves `tooltipStatus` unchanged; showing `None` is the path that both hides and resets it.
void WordGameFeatureElementLevelRushView::HideTooltip(std::int32_t tooltip) {
    if (WordGameFeatureElementTooltipView* shown = ElementTooltipData(tooltip)) {
        shown->HideTooltip();
    }
}

// `None` and numbers outside the enum give null, which callers treat as nothing to show or hide.
WordGameFeatureElementTooltipView* WordGameFeatureElementLevelRushView::ElementTooltipData(std::int32_t tooltip) {
    switch (static_cast<ElementTooltip>(tooltip)) {
    case ElementTooltip::Tutorial:
        return tutorialTooltip.Get();
    case ElementTooltip::TimesUp:
        return timesUpTooltip.Get();
    default:
        return nullptr;
    }
}

// Follows the level rush's scheme with a single tooltip. The status is recorded even when no bonus
// tooltip is assigned.
void WordGameFeatureElementTrophyRushView::ShowTooltip(std::int32_t tooltip) {
    if (tooltip < 0 || tooltip > 1 || static_cast<TrophyRushElementTooltip>(tooltip) == tooltipStatus) {
        return;
    }
    const auto wanted = static_cast<TrophyRushElementTooltip>(tooltip);
    if (wanted == TrophyRushElementTooltip::None) {
        HideTooltip(static_cast<std::int32_t>(tooltipStatus));
    } else if (WordGameFeatureElementTooltipView* shown = bonusTooltip.Get()) {
        shown->GetGameObject()->SetActive(true);
        shown->ShowTooltip();
    }
    tooltipStatus = wanted;
}

void WordGameFeatureElementTrophyRushView::HideTooltip(std::int32_t tooltip) {
    if (WordGameFeatureElementTooltipView* shown = ElementTooltipData(tooltip)) {
        shown->HideTooltip();
    }
}

WordGameFeatureElementTooltipView* WordGameFeatureElementTrophyRushView::ElementTooltipData(std::int32_t tooltip) {
    return static_cast<TrophyRushElementTooltip>(tooltip) == TrophyRushElementTooltip::Bonus ? bonusTooltip.Get()
                                                                                             : nullptr;
}

} // namespace Corvella::Tillora::Presentation
