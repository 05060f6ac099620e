/*
 * Draws the store's stamp card panel and switches it between an expanded and a collapsed form. The
 * controller calls SetEnabled and then OnShowing, which fills the slots, subscribes to the buttons
 * and the list, and starts expanded. From then on a panel click, a scroll of the list or a run of
 * idle timer ticks leads to OnPanelClick, the one place that toggles after that start. isMax_,
 * downtime_ and scrollPosition_ carry the state between these events. Hiding or disabling the
 * panel drops the subscriptions, so it needs a new OnShowing to react again.
 */
#include "rewards/popups/StampCardView.h"

#include "rewards/popups/StampCardController.h"

#include "ui/popups/framework/PopupLayouts.h"

#include "platform/ui/LayoutReaders.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

namespace Corvella::Tillora::Presentation {

namespace {

template <typename T> void RemapPanelPart(const Engine::CloneMap& map, Engine::ObjectPtr<T>& part) {
    part.Reset(map.Remap(part.Get()));
}

void PlayPanelEffect(Engine::ObjectPtr<Effects::BaseEffect>& effect) {
    if (Effects::BaseEffect* e = effect.Get()) {
        e->Play();
    }
}

// The list's position to one decimal, halves to even.
double RoundedPosition(double position) {
    // 0.97 becomes 1.0 and 0.94 becomes 0.9, so tiny moves within a step do not count as
    // scrolling. Equal steps give exactly equal doubles, which is why OnScrollChanged can compare
    // with !=.
    return std::nearbyint(position * 10.0) / 10.0;
}

} // namespace

void StampCardView::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    RemapPanelPart(map, _timer);
    RemapPanelPart(map, _counter);
    RemapPanelPart(map, _timerContainer);
    RemapPanelPart(map, _setMaxButton);
    RemapPanelPart(map, _infoButton);
    RemapPanelPart(map, _max);
    RemapPanelPart(map, _min);
    RemapPanelPart(map, _minToMax);
    RemapPanelPart(map, _maxToMin);
    for (auto& slot : _stampsCollection) {
        RemapPanelPart(map, slot);
    }
    RemapPanelPart(map, _scrollPanel);
    RemapPanelPart(map, _scrollViewDependsState);
    // Card, golden slot and controller belong to the template's own showing, so the clone starts
    // without them, expanded and at the top of the list, until OnShowing runs.
    card_.reset();
    goldCard_.Reset(nullptr);
    controller_.Reset(nullptr);
    isMax_ = true;
    scrollPosition_ = 1.0;
    downtime_ = 0;
}

// Enabling widens the insets and activates the object but subscribes to nothing; that is left to
// OnShowing, which has to follow. Disabling returns the insets to their start state, so the list
// beside the panel does not keep the space made for it.
void StampCardView::SetEnabled(bool flag) {
    if (ScrollViewDependsState* insets = _scrollViewDependsState.Get()) {
        if (flag) {
            insets->SetOverrideScreenMax(0.0f, 0.0f, false);
        } else {
            insets->SetStartScreen();
        }
    }
    if (!flag) {
        Detach();
    }
    GetGameObject()->SetActive(flag);
}

void StampCardView::OnShowing(std::shared_ptr<StampCardCampaign> card, StampCardController* controller) {
    card_ = std::move(card);
    controller_.Reset(controller);
    // Without a card the slots, subscriptions and state stay as they were.
    if (!card_) {
        return;
    }
    const std::int32_t need = std::max(card_->CardsNeed(), 0);
    const float multiplier = card_->MultiplierCoins();
    const std::vector<SkuItem>& stamps = card_->StampCards();
    const auto slots = static_cast<std::int32_t>(_stampsCollection.size());
    StampItem::ShowSlots(_stampsCollection, need, _stampCardItemScale);
    // Asked once for the whole card, so all slots work from the same answer. It is false without a
    // controller, which also guards the listener call below.
    const bool canShowVideo = controller != nullptr && controller->CanShowVideo();
    const std::vector<std::int32_t>& videoPositions = card_->ForAdsPositions();
    for (std::int32_t idx = 0; idx < need && idx < slots; ++idx) {
        StampItem* slot = _stampsCollection[static_cast<std::size_t>(idx)].Get();
        if (slot == nullptr) {
            continue;
        }
        // Slots below the number of stamps are filled, with no arrival marked: new stamps are
        // presented by the popup, not here.
        if (static_cast<std::size_t>(idx) < stamps.size()) {
            slot->SetStampData(stamps[static_cast<std::size_t>(idx)], false, multiplier);
            continue;
        }
        slot->PlayAnimation(StampItem::AnimatiomEffects::Idle_empty);
        // Only the next empty position can be earned by a video.
        const bool isAds = static_cast<std::size_t>(idx) == stamps.size() &&
                           std::find(videoPositions.begin(), videoPositions.end(), idx + 1) != videoPositions.end();
        // The slot is told both facts, so a video position is still marked as one when no video
        // can be shown now. Only when both hold does it get a click listener.
        slot->SetAdsButton(isAds, canShowVideo);
        if (isAds && canShowVideo) {
            controller->AddStampItemAdsListener(*slot);
        }
    }
    // The golden slot follows the normal ones, at index need, and is missing when the layout has
    // too few slots. It shows the current reward at once, without the count-up of the popup.
    goldCard_.Reset(need < slots ? _stampsCollection[static_cast<std::size_t>(need)].Get() : nullptr);
    if (StampItem* gold = goldCard_.Get()) {
        gold->PlayAnimation(StampItem::AnimatiomEffects::Idle_golden);
        gold->SetGoldenText(card_->RewardCoins(), card_->RewardBundle(), multiplier);
    }
    if (Engine::UI::TextLabel* counter = _counter.Get()) {
        counter->SetText(std::to_string(stamps.size()) + "/" + std::to_string(need));
    }

    // The controller shows the card again on each UpdateState. Without dropping the old
    // subscriptions first, one click would toggle the panel twice and leave it as it was.
    Detach();
    Engine::ObjectPtr<StampCardView> self(this);
    if (Engine::UI::Button* button = _setMaxButton.Get()) {
        panelClick_ = button->OnClick().Subscribe([self] {
            if (StampCardView* view = self.Get()) {
                view->OnPanelClick();
            }
        });
    }
    if (Engine::UI::Button* button = _infoButton.Get()) {
        infoClick_ = button->OnClick().Subscribe([self] {
            if (StampCardView* view = self.Get()) {
                view->OnInfoClick();
            }
        });
    }
    if (Engine::UI::ScrollRect* scroll = _scrollPanel.Get()) {
        // Only a move from where the list stands now collapses the panel.
        scrollPosition_ = RoundedPosition(scroll->VerticalNormalizedPosition());
        scrolled_ = scroll->OnValueChanged().Subscribe([self](Engine::Vector2 position) {
            if (StampCardView* view = self.Get()) {
                view->OnScrollChanged(position.y);
            }
        });
    }
    // Every showing starts expanded. The effect, isMax_ and the insets are set together, as the
    // next toggle relies on isMax_ matching what is on screen.
    PlayPanelEffect(_max);
    isMax_ = true;
    if (ScrollViewDependsState* insets = _scrollViewDependsState.Get()) {
        insets->SetOverrideScreenMax(0.0f, 0.0f, false);
    }
    if (Engine::GameObject* timer = _timerContainer.Get()) {
        // The countdown stays hidden until the card holds its first stamp.
        timer->SetActive(!stamps.empty());
    }
}

// The controller calls this about once a second, so the calls double as an idle clock. They are
// counted even without a label. Once more than ExpandAfterTicks have passed since the last toggle
// or scroll, a collapsed panel opens again.
void StampCardView::SetTimer(const std::string& text) {
    ++downtime_;
    if (Engine::UI::TextLabel* timer = _timer.Get()) {
        timer->SetText(text);
    }
    if (downtime_ > ExpandAfterTicks && !isMax_) {
        OnPanelClick();
    }
}

// Toggles the panel, whether called by the button, a scroll or the idle clock. Collapsing changes
// the insets with no duration or delay, while expanding uses ExpandDuration and ExpandDelay.
// Without the insets object only the effect plays and the flag flips.
void StampCardView::OnPanelClick() {
    ScrollViewDependsState* insets = _scrollViewDependsState.Get();
    if (isMax_) {
        if (insets != nullptr) {
            insets->SetOverrideScreenMin(0.0f, 0.0f, false);
        }
        PlayPanelEffect(_maxToMin);
        isMax_ = false;
    } else {
        if (insets != nullptr) {
            insets->SetOverrideScreenMax(ExpandDuration, ExpandDelay, true);
        }
        PlayPanelEffect(_minToMax);
        isMax_ = true;
    }
    // Each toggle restarts the idle count, so a panel just collapsed stays so for the full waiting
    // time.
    downtime_ = 0;
}

void StampCardView::OnScrollChanged(double position) {
    const double rounded = RoundedPosition(position);
    // The new position still becomes the baseline; otherwise the first real scroll after the
    // resize would be measured against an outdated one. The idle count is left running.
    if (const ScrollViewDependsState* insets = _scrollViewDependsState.Get(); insets && insets->IsResizing()) {
        // The list moved because the panel resized it, not because the player scrolled.
        scrollPosition_ = rounded;
        return;
    }
    // Scrolling only ever collapses: from 1.0, a move to 0.94 rounds to 0.9 and closes an expanded
    // panel. On a collapsed one it just resets the idle count, which keeps the panel small while
    // the player browses.
    if (rounded != scrollPosition_ && isMax_) {
        OnPanelClick();
    }
    downtime_ = 0;
    scrollPosition_ = rounded;
}

void StampCardView::OnInfoClick() {
    const StampCardPanelServices& services = StampCardPanelEnvironment::Current();
    // Without a card there is no message id to run, so the click does nothing.
    if (card_ && services.RunInAppMessage) {
        services.RunInAppMessage(card_->InfoInapp());
    }
}

void StampCardView::OnDisable() {
    Detach();
    Behaviour::OnDisable();
}

// Runs more than once in a row when the panel is hidden: SetEnabled calls it, and so does
// OnDisable.
void StampCardView::Detach() {
    panelClick_.Dispose();
    infoClick_.Dispose();
    scrolled_.Dispose();
}

void StampCardView::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    StampItem::RegisterLayout(loader);
    ScrollViewDependsState::RegisterLayout(loader);
    using Popups::PopupLayouts;
    loader.RegisterComponent("StampCardView",
                             [](Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
                                 auto* view = go.AddComponent<StampCardView>();
                                 // Paths may lead up out of the panel ("../../List"): the list it resizes sits beside
                                 // it.
                                 const std::string what = go.Name() + ".StampCardView";
                                 // Takes the component type from the target pointer itself, so one
                                 // helper serves labels, buttons, effects and plain objects alike.
                                 const auto ref = [&](const char* key, auto& target) {
                                     using Part = std::remove_pointer_t<decltype(target.Get())>;
                                     Engine::UI::LayoutReaders::Ref<Part>(
                                         go, c, key, what, later, [&target](Part* part) { target.Reset(part); });
                                 };
                                 ref("_timer", view->_timer);
                                 ref("_counter", view->_counter);
                                 ref("_timerContainer", view->_timerContainer);
                                 ref("_setMaxButton", view->_setMaxButton);
                                 ref("_infoButton", view->_infoButton);
                                 ref("_max", view->_max);
                                 ref("_min", view->_min);
                                 ref("_minToMax", view->_minToMax);
                                 ref("_maxToMin", view->_maxToMin);
                                 ref("_scrollPanel", view->_scrollPanel);
                                 ref("_scrollViewDependsState", view->_scrollViewDependsState);
                                 if (const auto scale = c.find("_stampCardItemScale"); scale != c.end()) {
                                     // A wrong type is reported as a layout failure here, whereas
                                     // the popup's layout skips it.
                                     if (!scale->is_number()) {
                                         PopupLayouts::Fail("_stampCardItemScale", "is not a number");
                                     }
                                     view->_stampCardItemScale = scale->get<float>();
                                 }
                                 if (const auto slots = c.find("_stampsCollection"); slots != c.end()) {
                                     if (!slots->is_array()) {
                                         PopupLayouts::Fail("_stampsCollection", "is not a list of paths");
                                     }
                                     // Sized in full before the loop, because each reference is
                                     // bound to an element that must not move afterwards.
                                     view->_stampsCollection.resize(slots->size());
                                     for (std::size_t i = 0; i < slots->size(); ++i) {
                                         const nlohmann::json one = {{"slot", (*slots)[i]}};
                                         PopupLayouts::Reference(go, one, "slot", later, view->_stampsCollection[i]);
                                     }
                                 }
                             });
}

} // namespace Corvella::Tillora::Presentation
