/*
 * Drives a progress bar with numbered markers from frame time. Initialize builds the markers, then
 * one of the two SetupProgressState methods sets the range and value; both store max_ first,
 * because Fraction turns points into the 0 to 1 share that the fill and the markers are compared
 * by. An animated run is advanced in Update, which at arrival completes the passed markers and
 * calls progressViewed_. RefreshCompletedItems may then start the refreshedIn_ countdown, which
 * Update runs down to raise ProgressRefreshed once.
 */
#include "challenges/center/views/ChallengeProgressView.h"

#include "challenges/center/views/ChallengesRewardTimings.h"

#include "ui/popups/framework/PopupLayouts.h"
#include "ui/widgets/UISafeTool.h"

#include "platform/engine/Time.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

void SetShown(const Engine::ObjectPtr<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* found = object.Get()) {
        found->SetActive(shown);
    }
}

} // namespace

// completed_ and played_ are not copied, so a marker made from the template starts uncompleted and
// with no states played.
ChallengeProgressItemView::ChallengeProgressItemView(const ChallengeProgressItemView& other)
    : Behaviour(other), _checkSign(other._checkSign), _glow(other._glow), _numberText(other._numberText) {}

void ChallengeProgressItemView::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _checkSign.Reset(map.Remap(_checkSign.Get()));
    _glow.Reset(map.Remap(_glow.Get()));
    _numberText.Reset(map.Remap(_numberText.Get()));
}

void ChallengeProgressItemView::SetupItemText(std::int32_t number) {
    if (Engine::UI::TextLabel* text = _numberText.Get()) {
        text->SetText(std::to_string(number));
    }
}

// `forced` affects only played_: a completion without it appends PassedState, one with it leaves
// the list alone. Going back to not completed shows the number again and adds no entry.
void ChallengeProgressItemView::SetCompletedAnimation(bool completed, bool forced) {
    if (Engine::UI::TextLabel* text = _numberText.Get()) {
        text->GetGameObject()->SetActive(!completed);
    }
    SetShown(_checkSign, completed);
    SetShown(_glow, completed);
    if (completed && !forced) {
        played_.emplace_back(PassedState);
    }
    completed_ = completed;
}

// Only the layout references and the ProgressRefreshed handler are copied. Markers, bundle,
// progressViewed_ and running animation stay behind, so a copy needs its own Initialize and Setup.
ChallengeProgressView::ChallengeProgressView(const ChallengeProgressView& other)
    : Behaviour(other), _bar(other._bar), _fillArea(other._fillArea), _markerContainer(other._markerContainer),
      _markerTemplate(other._markerTemplate), _fill(other._fill), _chestTooltipButton(other._chestTooltipButton),
      _prizeTooltip(other._prizeTooltip), ProgressRefreshed(other.ProgressRefreshed) {}

void ChallengeProgressView::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _bar.Reset(map.Remap(_bar.Get()));
    _fillArea.Reset(map.Remap(_fillArea.Get()));
    _markerContainer.Reset(map.Remap(_markerContainer.Get()));
    _markerTemplate.Reset(map.Remap(_markerTemplate.Get()));
    _fill.Reset(map.Remap(_fill.Get()));
    _chestTooltipButton.Reset(map.Remap(_chestTooltipButton.Get()));
    _prizeTooltip.Reset(map.Remap(_prizeTooltip.Get()));
}

void ChallengeProgressView::Awake() {
    Engine::ObjectPtr<ChallengeProgressView> self(this);
    Widgets::UISafeTool::AddListenerToButton(_chestTooltipButton.Get(), [self] {
        ChallengeProgressView* view = self.Get();
        ChallengePrizeTooltip* tooltip = view != nullptr ? view->_prizeTooltip.Get() : nullptr;
        // bundle_ is read at the press, not when the listener is added, so a later Setup changes
        // what the tooltip tells without a new listener.
        if (tooltip != nullptr && view->bundle_) {
            tooltip->Show(view->bundle_.get());
        }
    });
}

void ChallengeProgressView::Setup(std::shared_ptr<const SkuBundle> bundle) {
    // Shared ownership keeps the bundle alive for later presses. A null or empty one turns the
    // button off, and null also takes away what the tooltip would show.
    bundle_ = std::move(bundle);
    if (Engine::UI::Button* button = _chestTooltipButton.Get()) {
        button->SetInteractable(bundle_ != nullptr && bundle_->Count() > 0);
    }
}

void ChallengeProgressView::ShowTooltip(bool) {
    if (ChallengePrizeTooltip* tooltip = _prizeTooltip.Get()) {
        tooltip->Close();
    }
}

// Needs max_ to be up to date. With max_ 5 and value 2 the fill's right anchor goes to 0.4; a
// value of 7 would give 1.4 and is held at 1. The slider is set without notifying, so its
// listeners do not take this for user input.
void ChallengeProgressView::SetBarValue(float value) {
    if (Engine::UI::Slider* bar = _bar.Get()) {
        bar->SetValueWithoutNotify(value);
    }
    if (Engine::UI::RectTransform* fill = _fill.Get()) {
        const float share = std::clamp(Fraction(value), 0.0f, 1.0f);
        fill->SetAnchorMax({share, fill->AnchorMax().y});
    }
}

// Can be called again: the old markers are destroyed and new, uncompleted ones built, so a
// SetupProgressState call has to follow to complete those already reached. The callback is
// replaced even when the template or container is missing; then, as with a count of 0 or less, no
// markers remain.
void ChallengeProgressView::Initialize(std::int32_t itemsCount, std::function<void()> progressViewed) {
    progressViewed_ = std::move(progressViewed);
    for (const Marker& marker : markers_) {
        if (ChallengeProgressItemView* view = marker.View.Get()) {
            Engine::Object::Destroy(view->GetGameObject());
        }
    }
    markers_.clear();
    ChallengeProgressItemView* itemTemplate = _markerTemplate.Get();
    Engine::UI::RectTransform* container = _markerContainer.Get();
    if (itemTemplate == nullptr || container == nullptr) {
        return;
    }
    for (std::int32_t index = 1; index <= itemsCount; ++index) {
        ChallengeProgressItemView* item = Engine::GameObject::Instantiate(*itemTemplate, container->GetGameObject());
        // Activated explicitly, so that markers show even when the template itself is kept
        // inactive.
        item->GetGameObject()->SetActive(true);
        item->SetupItemText(index);
        // Forced, so that setting the starting look records no played state.
        item->SetCompletedAnimation(false, true);
        const float percent = ChallengeProgressMarkers::Percent(index, itemsCount);
        UpdateIconPosition(*item, percent);
        markers_.push_back({Engine::ObjectPtr<ChallengeProgressItemView>(item), percent});
    }
}

void ChallengeProgressView::UpdateIconPosition(ChallengeProgressItemView& item, float percent) {
    Engine::UI::RectTransform* fill = _fillArea.Get();
    auto* rect = item.GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    if (fill == nullptr || rect == nullptr) {
        return;
    }
    const Engine::Rect area = fill->GetRect();
    // The fill area's left edge: its anchored x plus the offset of its rect. An anchored x of 10
    // and a rect starting at -100 give -90. The marker's y is left as the template has it.
    const float left = fill->AnchoredPosition().x + area.x;
    const float x = ChallengeProgressMarkers::AnchoredX(left, area.width, percent, rect->GetRect().width);
    rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

// Also cancels an animation in progress; progressViewed_ is not called for the cancelled run.
void ChallengeProgressView::SetupProgressStateInstantly(float max, float current) {
    animating_ = false;
    max_ = max;
    if (Engine::UI::Slider* bar = _bar.Get()) {
        bar->SetRange(0, std::max(max, 0.0f));
    }
    SetBarValue(current);
    RefreshCompletedItems(Fraction(current), true, true);
}

// `max`, `current` and `to` are in points, `delay` in seconds, with a negative delay counted as 0.
// A call during a run restarts the clock from `current`.
void ChallengeProgressView::SetupProgressStateAnimated(float max, float current, float to, float delay) {
    max_ = max;
    from_ = current;
    to_ = to;
    delay_ = std::max(delay, 0.0f);
    elapsed_ = 0;
    if (Engine::UI::Slider* bar = _bar.Get()) {
        bar->SetRange(0, std::max(max, 0.0f));
    }
    SetBarValue(current);
    // Markers already reached at the old value complete without "passed", so that only those
    // crossed by this run get it at arrival. No callback yet: the countdown belongs to the
    // arrival.
    RefreshCompletedItems(Fraction(current), true, false);
    animating_ = true;
}

// `current` is a share from Fraction, not points: with markers at 0.25, 0.5, 0.75 and 1, a share
// of 0.5 completes the first two. Markers are only ever completed here; a lower value does not
// undo them, which takes a new Initialize. Those already completed are skipped, so "passed" is not
// recorded twice.
void ChallengeProgressView::RefreshCompletedItems(float current, bool instantly, bool withCallback) {
    for (const Marker& marker : markers_) {
        ChallengeProgressItemView* view = marker.View.Get();
        if (view != nullptr && marker.Percent <= current && !view->IsItemCompleted()) {
            view->SetCompletedAnimation(true, instantly);
        }
    }
    // A hidden bar starts no countdown; a visible one restarts any countdown pending, so refreshes
    // close together raise a single event.
    if (withCallback && GetGameObject()->ActiveInHierarchy()) {
        refreshedIn_ = RefreshedDelay;
    }
}

void ChallengeProgressView::SetActive(bool active) {
    GetGameObject()->SetActive(active);
}

void ChallengeProgressView::Update() {
    const float dt = Engine::Time::DeltaTime();
    if (animating_) {
        elapsed_ += dt;
        // Negative during the delay, so the clamp holds the bar at from_. With a delay of 0.5 and
        // 1 s elapsed t is 0.5, and a bar going from 2 to 4 stands at 3.
        const float t = std::clamp((elapsed_ - delay_) / BarSeconds, 0.0f, 1.0f);
        SetBarValue(from_ + (to_ - from_) * t);
        if (t >= 1) {
            // Cleared before the callback, so that a new animation started from progressViewed_ is
            // not switched off afterwards.
            animating_ = false;
            RefreshCompletedItems(Fraction(to_), false, true);
            if (progressViewed_) {
                progressViewed_();
            }
        }
        // The countdown stands still while the bar animates; one started at arrival begins to run
        // on the next frame.
        return;
    }
    if (refreshedIn_ >= 0) {
        refreshedIn_ -= dt;
        if (refreshedIn_ <= 0) {
            // Back to "none pending" before the handler runs: it fires once, and a refresh made
            // inside the handler can start a new countdown that is kept.
            refreshedIn_ = -1;
            if (ProgressRefreshed) {
                ProgressRefreshed();
            }
        }
    }
}

void ChallengeProgressView::Register(Engine::UI::UILayoutLoader& loader) {
    using Popups::PopupLayouts;
    loader.RegisterComponent("ChallengeProgressItemView",
                             [](Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
                                 auto* item = go.AddComponent<ChallengeProgressItemView>();
                                 // The path callbacks hold an ObjectPtr and check it, so one that
                                 // runs after the item is gone does nothing.
                                 Engine::ObjectPtr<ChallengeProgressItemView> held(item);
                                 using Member = Engine::ObjectPtr<Engine::GameObject> ChallengeProgressItemView::*;
                                 // Shared by the two members that hold a plain game object; the
                                 // member pointer picks which of them receives the object found.
                                 const auto object = [&](const char* key, Member member) {
                                     PopupLayouts::Object(go, c, key, later, [held, member](Engine::GameObject& found) {
                                         if (ChallengeProgressItemView* owner = held.Get()) {
                                             (owner->*member).Reset(&found);
                                         }
                                     });
                                 };
                                 object("_checkSign", &ChallengeProgressItemView::_checkSign);
                                 object("_glow", &ChallengeProgressItemView::_glow);
                                 PopupLayouts::Reference(go, c, "_numberText", later, item->_numberText);
                             });
    loader.RegisterComponent(
        "ChallengeProgressView", [](Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
            auto* view = go.AddComponent<ChallengeProgressView>();
            PopupLayouts::Reference(go, c, "_bar", later, view->_bar);
            PopupLayouts::Reference(go, c, "_fillArea", later, view->_fillArea);
            PopupLayouts::Reference(go, c, "_markerContainer", later, view->_markerContainer);
            PopupLayouts::Reference(go, c, "_markerTemplate", later, view->_markerTemplate);
            PopupLayouts::Reference(go, c, "_fill", later, view->_fill);
            PopupLayouts::Reference(go, c, "_chestTooltipButton", later, view->_chestTooltipButton);
            PopupLayouts::Reference(go, c, "_prizeTooltip", later, view->_prizeTooltip);
        });
}

} // namespace Corvella::Tillora
