/*
 * Presents a completed collection's reward as delayed calls planned up front from the SKU count.
 * OnShowing resets what the last showing left, takes the start times from
 * CollectionRewardTimeline::For and schedules the steps through Later, which keeps their handles
 * in timers_. Flying items are taken from pool_, which InitSkusPool refills from made_ at the
 * showing. The button leads through Collect to Hide, and OnHiding kills whatever is still
 * scheduled. Parts are looked up by path at each use and a missing one is skipped.
 */
#include "challenges/collections/views/CollectionRewardPopup.h"

#include "ui/popups/framework/PopupLayouts.h"

#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Corvella::Tillora {

// Start times are offsets from the showing. At 60 frames a second the fill starts at 35 / 60 =
// 0.583 s; with the completion at T, three SKUs leave at T, T + 0.2 and T + 0.4. FlyStarts gets
// exactly one entry per SKU, which OnShowing relies on when it indexes the list by slot.
CollectionRewardTimeline CollectionRewardTimeline::For(std::int32_t skuCount, float inClipFrameRate) {
    CollectionRewardTimeline timeline;
    // A zero or negative rate falls back to 60, so the division below stays finite.
    const float rate = inClipFrameRate > 0 ? inClipFrameRate : 60.0f;
    timeline.TileFillStart = InClipFrames / rate;
    timeline.TileCompleted = timeline.TileFillStart + TileCompletionSeconds;
    const auto n = static_cast<float>(std::max(skuCount, 0));
    for (std::int32_t at = 0; at < skuCount; ++at) {
        timeline.FlyStarts.push_back(timeline.TileCompleted + static_cast<float>(at) * 0.2f);
    }
    // The button shows 0.24 s after this time, while the last SKU lands 0.2 * (n - 1) + 0.5 s
    // after the completion. One SKU gives 0.54 s against 0.5 s and three give 1.26 s against 0.9
    // s, so the button follows the last landing. A change to either spacing has to keep that
    // order.
    timeline.CollectLabelStart = timeline.TileCompleted + (n * 0.2f + n - 0.2f) * 0.3f;
    return timeline;
}

namespace {

// The base constructor takes the finished record, so it is built here, within the initializer
// list, instead of in the constructor's body.
std::shared_ptr<CollectionRewardPopupInData> RewardInData(std::shared_ptr<CollectionsCampaign> campaign,
                                                          const SkuBundle& reward) {
    auto data = std::make_shared<CollectionRewardPopupInData>();
    data->Campaign = std::move(campaign);
    data->Reward.Add(reward);
    return data;
}

} // namespace

CollectionRewardPopupAction::CollectionRewardPopupAction(std::shared_ptr<CollectionsCampaign> campaign,
                                                         const SkuBundle& reward, std::shared_ptr<Placement> placement,
                                                         FunnelPtr funnel)
    : PopupAction(Popups::PopupID::collection_reward_popup, RewardInData(std::move(campaign), reward),
                  std::move(placement), std::move(funnel), false) {}

// Nothing is cached, so callers have to check the result for null each time.
Engine::GameObject* CollectionRewardPopup::Part(const char* path) const {
    return GetGameObject()->FindChild(path);
}

void CollectionRewardPopup::SetText(const char* path, const std::string& text) const {
    Engine::GameObject* part = Part(path);
    if (auto* label = part != nullptr ? part->GetComponent<Engine::UI::TextLabel>() : nullptr) {
        label->SetText(text);
    }
}

// Maps 0..1 onto the slider's own range: with a range of 10 to 20, 0.5 sets 15 and writes "50%".
// Values outside 0..1 are clamped first, so the bar and the label agree.
void CollectionRewardPopup::SetFill(float normalized) const {
    const float clamped = std::clamp(normalized, 0.0f, 1.0f);
    Engine::GameObject* fill = Part("Window/Tile/Fill");
    if (auto* slider = fill != nullptr ? fill->GetComponent<Engine::UI::Slider>() : nullptr) {
        // Set without notifying, so the slider's change listeners don't take this for player
        // input.
        slider->SetValueWithoutNotify(slider->MinValue() + clamped * (slider->MaxValue() - slider->MinValue()));
    }
    SetText("Window/Tile/Percent", std::to_string(static_cast<int>(std::lround(clamped * 100))) + "%");
}

// The same popup can be shown again, so timers, the collect guard, slots and tile are reset before
// anything is scheduled. The reset of button and slots comes before the check of the in-data, so a
// popup that closes at once shows neither.
void CollectionRewardPopup::OnShowing(std::shared_ptr<CollectionRewardPopupInData> inData,
                                      std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, std::move(completionAware));
    StopTimers();
    collecting_ = false;
    if (Engine::GameObject* collect = Part("Window/Collect")) {
        collect->SetActive(false);
    }
    // Slots are counted from 0 up to the first missing name, so a gap in the numbering would leave
    // the later ones untouched.
    for (std::int32_t slot = 0;; ++slot) {
        Engine::GameObject* part = Part(("Window/Slots/Slot" + std::to_string(slot)).c_str());
        if (part == nullptr) {
            break;
        }
        part->SetActive(false);
    }
    if (!inData || !inData->Campaign || inData->Reward.IsEmpty()) {
        // Nothing to present: the reward (if any) is already paid, so closing loses nothing.
        if (services_ && services_->Logger) {
            services_->Logger->LogWarning("The collection reward popup has {What} to show and closes",
                                          !inData             ? "no record"
                                          : !inData->Campaign ? "no collection"
                                                              : "no reward");
        }
        // The close is scheduled rather than called, so Hide doesn't run while OnShowing is still
        // on the stack.
        Later(0, [](CollectionRewardPopup& popup) { popup.Hide(true); });
        return;
    }
    const auto& campaign = *inData->Campaign;
    SetText("Window/Title", campaign.LocalizedName() + " complete!");
    for (const char* look : {"Window/Tile/Completed", "Window/Tile/Check"}) {
        if (Engine::GameObject* completed = Part(look)) {
            completed->SetActive(false);
        }
    }
    // The not-completed look: the bar back at its size, empty.
    for (const char* part : {"Window/Tile/Fill", "Window/Tile/Check"}) {
        if (Engine::GameObject* found = Part(part)) {
            // A tween left from an earlier showing would go on writing the scale after the reset,
            // so it is killed first. The bar returns to scale 1 and the check to 0.
            Engine::TransformTweens::Kill(*found->GetTransform());
            CollectionsViewParts::SetScale(found, std::string(part) == "Window/Tile/Fill" ? 1.0f : 0.0f);
        }
    }
    SetFill(0);
    // Both balances are read once here; the landings don't change these labels.
    if (services_ && services_->Coins) {
        SetText("Window/Coins", std::to_string(services_->Coins()));
    }
    if (services_ && services_->Shovels) {
        SetText("Window/Shovels", std::to_string(services_->Shovels()));
    }
    if (Engine::GameObject* collect = Part("Window/Collect")) {
        if (auto* button = collect->GetComponent<Engine::UI::Button>()) {
            // The handler holds an ObjectPtr and checks it, so a click that arrives after the
            // popup is destroyed does nothing.
            Engine::ObjectPtr<CollectionRewardPopup> self(this);
            collect_ = button->OnClick().Subscribe([self] {
                if (CollectionRewardPopup* popup = self.Get()) {
                    popup->Collect();
                }
            });
        }
    }
    const SkuBundle reward = inData->Reward;
    const auto timeline = CollectionRewardTimeline::For(reward.Count(), services_ ? services_->InClipFrameRate : 60.0f);
    // The tile plays its completion (fill, its bar away, the completed look); the SKUs leave as it ends.
    Later(timeline.TileFillStart, [](CollectionRewardPopup& popup) {
        if (Engine::GameObject* tile = popup.Part("Window/Tile")) {
            // The sequence is kept so that StopTimers can kill it; it runs apart from the timers.
            popup.completion_ = CollectionsAlbumItemView::PlayCompleted(*tile, "", nullptr);
        }
    });
    // The pool is filled before the flights are scheduled, so each flight finds its copy ready.
    InitSkusPool(reward.Count());
    for (std::int32_t at = 0; at < reward.Count(); ++at) {
        FlyOut(reward.ElementAt(at), at, timeline.FlyStarts[static_cast<std::size_t>(at)]);
    }
    ShowCollect(timeline.CollectLabelStart);
}

void CollectionSkuFlyItem::SetSku(Engine::GameObject& item, const std::string& text) {
    CollectionsViewParts::SetText(&item, "Sku", text);
}

void CollectionSkuFlyItem::SetTrailVisible(Engine::GameObject& item, bool visible) {
    CollectionsViewParts::SetShown(&item, "Trail", visible);
}

// Puts the item at the start with its trail on right away, so it waits there through any delay.
// The landing step hides the trail and then calls `landed`.
void CollectionSkuFlyItem::Fly(Engine::GameObject& item, Engine::Vector3 from, Engine::Vector3 to, float seconds,
                               float delay, std::function<void()> landed) {
    Engine::Transform& moved = *item.GetTransform();
    Engine::TransformTweens::Kill(moved);
    moved.SetPosition(from);
    SetTrailVisible(item, true);
    // The item may be destroyed in flight, so the landing checks the handle, but `landed` is still
    // called.
    Engine::ObjectPtr<Engine::GameObject> held(&item);
    auto land = [held, landed = std::move(landed)] {
        if (Engine::GameObject* arrived = held.Get()) {
            SetTrailVisible(*arrived, false);
        }
        if (landed) {
            landed();
        }
    };
    // Without tweens the item is placed at its end and the landing runs before this call returns.
    if (!Engine::EngineTweens::IsInstalled()) {
        moved.SetPosition(to);
        land();
        return;
    }
    Engine::TransformTweens::MoveTo(moved, to, seconds)
        .SetDelay(delay)
        .SetEase(Engine::Ease::OutSine)
        .OnComplete(std::move(land));
}

// made_ keeps every copy ever created and pool_ the ones free for this showing. With 2 copies made
// earlier and a count of 5, both are reused and Fly2, Fly3 and Fly4 are added; with 5 made and a
// count of 3, nothing is created.
void CollectionRewardPopup::InitSkusPool(std::int32_t count) {
    Engine::GameObject* root = Part("Window/FlyPool");
    Engine::GameObject* prototype = Part("Window/FlyTemplate");
    if (root == nullptr || prototype == nullptr) {
        return;
    }
    // The copies of an earlier showing serve again.
    pool_.clear();
    for (Engine::GameObject* made : made_) {
        // A copy may still be in flight from the last showing, so its tween is stopped before it
        // is handed out again.
        Engine::TransformTweens::Kill(*made->GetTransform());
        made->SetActive(false);
        pool_.push_back(made);
    }
    while (static_cast<std::int32_t>(pool_.size()) < count) {
        Engine::GameObject* made = Engine::GameObject::Instantiate(*prototype, root);
        made->SetName("Fly" + std::to_string(made_.size()));
        made->SetActive(false);
        CollectionSkuFlyItem::SetTrailVisible(*made, false);
        made_.push_back(made);
        pool_.push_back(made);
    }
}

// A taken item isn't returned on landing, only deactivated; the next InitSkusPool puts it back.
Engine::GameObject* CollectionRewardPopup::GetPoolObject() {
    if (!pool_.empty()) {
        Engine::GameObject* taken = pool_.back();
        pool_.pop_back();
        return taken;
    }
    Engine::GameObject* root = Part("Window/FlyPool");
    Engine::GameObject* prototype = Part("Window/FlyTemplate");
    if (root == nullptr || prototype == nullptr) {
        return nullptr;
    }
    Engine::GameObject* made = Engine::GameObject::Instantiate(*prototype, root);
    made->SetName("Fly" + std::to_string(made_.size()));
    made_.push_back(made);
    return made;
}

// Schedules two separate timers, the flight and the slot's reveal. The third SKU, with the
// completion at T, leaves at T + 0.4 and its slot shows at T + 0.9. The reveal doesn't depend on
// the flight, so the slot still shows its amount when no item could fly. The text is made now, so
// neither timer refers to `sku` later.
void CollectionRewardPopup::FlyOut(const SkuItem& sku, std::int32_t slot, float delay) {
    const std::string text = services_ && services_->SkuText ? services_->SkuText(sku) : std::string();
    const std::string path = "Window/Slots/Slot" + std::to_string(slot);
    // The SKU leaves the tile's pool and lands on its slot as the slot shows.
    Later(delay, [path, text](CollectionRewardPopup& popup) {
        Engine::GameObject* target = popup.Part(path.c_str());
        Engine::GameObject* root = popup.Part("Window/FlyPool");
        // An item is taken only once both ends of the flight exist, so a missing slot doesn't use
        // one up.
        Engine::GameObject* flying = target != nullptr && root != nullptr ? popup.GetPoolObject() : nullptr;
        if (flying == nullptr) {
            return;
        }
        CollectionSkuFlyItem::SetSku(*flying, "+" + text);
        CollectionsViewParts::SetScale(flying, 1);
        flying->SetActive(true);
        Engine::ObjectPtr<Engine::GameObject> held(flying);
        // The delay is 0 because the timer has already waited for it.
        CollectionSkuFlyItem::Fly(*flying, root->GetTransform()->Position(), target->GetTransform()->Position(),
                                  CollectionRewardTimeline::FlySeconds, 0, [held] {
                                      if (Engine::GameObject* landed = held.Get()) {
                                          landed->SetActive(false);
                                      }
                                  });
    });
    Later(delay + CollectionRewardTimeline::FlySeconds, [path, text](CollectionRewardPopup& popup) {
        Engine::GameObject* part = popup.Part(path.c_str());
        if (part == nullptr) {
            return;
        }
        part->SetActive(true);
        popup.SetText(path.c_str(), "+" + text);
    });
}

// The extra LabelPopSeconds keeps the button hidden until the label's time has passed.
void CollectionRewardPopup::ShowCollect(float delay) {
    Later(delay + CollectionRewardTimeline::LabelPopSeconds, [](CollectionRewardPopup& popup) {
        if (Engine::GameObject* collect = popup.Part("Window/Collect")) {
            collect->SetActive(true);
        }
    });
}

// The guard lets one press through per showing; OnShowing clears it. Listeners of Collected are
// told before the popup hides.
void CollectionRewardPopup::Collect() {
    if (collecting_) {
        return;
    }
    collecting_ = true;
    if (Engine::GameObject* collect = Part("Window/Collect")) {
        collect->SetActive(false);
    }
    collected_.Raise();
    // A local copy keeps the services alive whatever Hide does to the popup; no member is read
    // after it.
    const auto services = services_;
    Hide(true);
    if (services && services->GoToFarm) {
        services->GoToFarm();
    }
}

// Timers and the click subscription go before the base class hides, so no step can touch a popup
// that is closing.
void CollectionRewardPopup::OnHiding() {
    StopTimers();
    collect_.Dispose();
    GenericPopup::OnHiding();
}

// Each step goes through here so that its handle lands in timers_ and StopTimers can reach it. The
// action gets the popup as an argument and need not capture it.
void CollectionRewardPopup::Later(float seconds, std::function<void(CollectionRewardPopup&)> action) {
    if (!Engine::EngineTweens::IsInstalled()) {
        return;
    }
    Engine::ObjectPtr<CollectionRewardPopup> self(this);
    timers_.push_back(Engine::EngineTweens::Manager().DelayedCall(seconds, [self, action = std::move(action)] {
        if (CollectionRewardPopup* popup = self.Get()) {
            action(*popup);
        }
    }));
}

void CollectionRewardPopup::StopTimers() {
    for (auto& timer : timers_) {
        timer.Kill();
    }
    timers_.clear();
    completion_.Kill();
}

void CollectionRewardPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader,
                                           std::shared_ptr<const CollectionRewardPopupServices> services) {
    // The callback shares one services object among the popups it sets up.
    Popups::PopupLayouts::Register<CollectionRewardPopup>(
        loader, "CollectionRewardPopup",
        [services](CollectionRewardPopup& popup, Engine::GameObject&, const nlohmann::json&,
                   const Popups::PopupLayouts::Later&) { popup.SetServices(services); });
}

} // namespace Corvella::Tillora
