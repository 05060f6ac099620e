/*
 * Shows the chase level's progress: a bar that fills, milestone icons that get claimed, items that
 * fly to the bar, coin piles and a chest tooltip. The controller receives the game's calls and
 * forwards them to the view, keeping progress, milestones and the free-bees unlock until a view is
 * set. The view's Update moves the slider towards its target, and when the fill ends it tells the
 * icons which milestones are reached. Each icon then animates its own check mark in its own
 * Update. The slider holds the current value, and the filled strip and the texts are derived from
 * it.
 */
#include "wordgame/dailychase/DailyChaseLevelProgress.h"

#include "framework/platform/ComponentUtility.h"
#include "player/skus/SkuId.h"
#include "rewards/RewardItemText.h"
#include "ui/effects/MoveByArcEffect.h"

#include "platform/ui/Button.h"

#include "platform/engine/Time.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace Corvella::Tillora::Presentation {

namespace {

// Places a child by anchors alone, with no extra size. Anchors may lie outside the parent: {0, -1}
// to {1, 0} hangs a strip of the bar's own height below it.
Engine::GameObject* AddBarPart(Engine::GameObject& owner, const char* name, Engine::Vector2 min, Engine::Vector2 max) {
    Engine::GameObject* part = Engine::GameObject::Create(name, &owner);
    auto* rect = part->AddComponent<Engine::UI::RectTransform>();
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    rect->SetSizeDelta({0, 0});
    return part;
}

// "50% 50 coins", "100% 150 coins, 2 shovels": a milestone's share and reward on the bar's text.
std::string ChaseBarMilestoneText(const DailyChaseBarMilestone& milestone) {
    // An empty reward leaves just the share, such as "50%".
    std::string text = std::to_string(milestone.percentage) + "%";
    bool first = true;
    for (const SkuItem& item : milestone.reward) {
        text +=
            (first ? " " : ", ") + std::to_string(item.Amount) + " " + ToLowerCaseString(static_cast<SkuId>(item.Sku));
        first = false;
    }
    return text;
}

constexpr const char* ChaseBarSeparator = " \u00b7 ";
constexpr const char* ChaseBarClaimedMark = " \u2713";

} // namespace

// Called for milestones with a single reward, as a chest has no amount label. It hides the check
// mark but leaves the claimed state alone; ClaimedState owns that.
void DailyChaseProgressItemView::SetFromSku(SkuItem sku) {
    sku_ = sku;
    if (amount) {
        amount->SetText(std::to_string(sku.Amount));
    }
    if (vSign) {
        vSign->SetActive(false);
    }
}

void DailyChaseProgressItemView::ClaimedState(bool claimed) {
    // Has to be worked out before `claimed_` is overwritten. It keeps a repeated claim, which
    // comes with each finished fill, from starting the check mark's animation again.
    const bool newlyClaimed = claimed && !claimed_;
    claimed_ = claimed;
    if (icon) {
        icon->SetColor(claimed ? claimedColor : defaultColor);
    }
    Engine::GameObject* check = vSign.Get();
    if (check == nullptr) {
        return;
    }
    if (!claimed) {
        // Ends a running animation too, so Update does not go on scaling a hidden mark.
        checkShown_.reset();
        check->SetActive(false);
        return;
    }
    check->SetActive(true);
    if (!newlyClaimed) {
        return;
    }
    // The check mark scales in from nothing after a short wait and fades in to its opaque colour meanwhile.
    check->GetTransform()->SetLocalScale({0, 0, 0});
    // A set value means the animation runs; Update adds the frame times to it and clears it at the
    // end.
    checkShown_ = 0;
    ApplyCheckFade(0);
}

// Sets only the mark's alpha from the share, clamped to 0..1. The base colour is chosen here
// again, green for a chest and white otherwise, and has to match what PlaceMilestones gives the
// label.
void DailyChaseProgressItemView::ApplyCheckFade(float share) {
    if (auto* label = vSign ? vSign->GetComponent<Engine::UI::TextLabel>() : nullptr) {
        Engine::Color color = chest_ ? Engine::Color{0, 1, 0, 1} : Engine::Color{1, 1, 1, 1};
        color.a = std::clamp(share, 0.0f, 1.0f);
        label->SetColor(color);
    }
}

// Fade and scale run on one clock but start apart: the fade begins at once, the scale after
// CheckDelaySeconds. Half of CheckSeconds after that delay the scale is 0.5.
void DailyChaseProgressItemView::Update() {
    if (!checkShown_ || !vSign) {
        return;
    }
    *checkShown_ += Engine::Time::DeltaTime();
    const float elapsed = *checkShown_;
    ApplyCheckFade(elapsed / CheckSeconds);
    // The clamp holds the scale at 0 during the delay, and at exactly 1 in the last frame, however
    // far that frame overshoots.
    const float scale = std::clamp((elapsed - CheckDelaySeconds) / CheckSeconds, 0.0f, 1.0f);
    vSign->GetTransform()->SetLocalScale({scale, scale, 1});
    if (elapsed >= CheckDelaySeconds + CheckSeconds) {
        checkShown_.reset();
    }
}

// Builds the bar and its parts from back to front. The order matters in two places: ShowFilled
// needs the slider, the strip and the count label, and MakeFlyItem needs the pool root and the end
// point.
DailyChaseLevelProgressView* DailyChaseLevelProgressView::Create(Engine::GameObject& parent) {
    Engine::GameObject* root = AddBarPart(parent, "DailyChaseProgressBar", {0.05f, 0.86f}, {0.95f, 0.9f});
    auto* view = root->AddComponent<DailyChaseLevelProgressView>();
    // Named states timed as the bar's clips are; the first is the default.
    view->mainAnimator_.Reset(root->AddComponent<Engine::AnimatorComponent>());
    view->mainAnimator_->GetAnimator().AddState({.name = "idle", .frameRate = 60, .length = 1.0f, .loop = true});
    view->mainAnimator_->GetAnimator().AddState({.name = "hit", .frameRate = 60, .length = 0.2f, .loop = false});
    Engine::GameObject* fill = AddBarPart(*root, "FillArea", {0, 0}, {1, 1});
    fill->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.25f, 0.18f, 0.1f, 0.85f});
    view->fillArea_.Reset(fill->GetComponent<Engine::UI::RectTransform>());
    // The filled share of the bar, as wide as the slider's value.
    Engine::GameObject* filled = AddBarPart(*fill, "Fill", {0, 0}, {0, 1});
    filled->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.98f, 0.78f, 0.2f, 1});
    view->filledRect_.Reset(filled->GetComponent<Engine::UI::RectTransform>());
    view->slider_.Reset(root->AddComponent<Engine::UI::Slider>());
    // The count of the bees collected, under the bar.
    Engine::GameObject* count = AddBarPart(*root, "Count", {0, -1}, {1, 0});
    view->count_.Reset(count->AddComponent<Engine::UI::TextLabel>());
    view->count_->SetColor(Engine::Color{1, 1, 1, 1});
    // Gives the strip and the count their first state. ShowFilled returns early without a slider
    // or a strip, so an earlier call would leave the count empty.
    view->ShowFilled();
    view->skusContainer_.Reset(AddBarPart(*root, "Milestones", {0, 0}, {1, 1}));
    view->coinPileContainer_.Reset(AddBarPart(*root, "CoinPiles", {0, 0}, {1, 1}));
    // The flights end at the middle of the bar's left edge.
    view->endFlyPos_.Reset(AddBarPart(*root, "EndFlyPos", {0, 0.5f}, {0, 0.5f})->GetTransform());
    view->flyPoolRoot_.Reset(AddBarPart(*root, "FlyPool", {0, 0}, {1, 1}));
    // The chests' tooltip, beside the bar (over it), hidden until a chest is pressed; pressing it hides it.
    Engine::GameObject* tooltip = AddBarPart(parent, "ChestTooltip", {0.5f, 0.5f}, {0.5f, 0.5f});
    // Both anchors are the same point, so the size delta is the tooltip's whole size.
    tooltip->GetComponent<Engine::UI::RectTransform>()->SetSizeDelta({360, 160});
    tooltip->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.15f, 0.1f, 0.05f, 0.95f});
    Engine::ObjectPtr<Engine::GameObject> shown(tooltip);
    tooltip->AddComponent<Engine::UI::Button>()->OnClick().AddListener([shown] {
        if (Engine::GameObject* held = shown.Get()) {
            held->SetActive(false);
        }
    });
    view->chestTooltipText_.Reset(AddBarPart(*tooltip, "Items", {0, 0}, {1, 1})->AddComponent<Engine::UI::TextLabel>());
    // The text covers the whole tooltip, so it must not catch the press that hides it.
    view->chestTooltipText_->SetRaycastTarget(false);
    tooltip->SetActive(false);
    view->chestTooltip_.Reset(tooltip);
    for (int i = 0; i < 2; ++i) {
        view->idle_.emplace_back(view->MakeFlyItem());
    }
    return view;
}

// Makes an inactive item and records it in `flyItems_`. It does not put it into `idle_`: Create
// does that for the first two, while FlyItem uses a new one straight away.
Engine::GameObject* DailyChaseLevelProgressView::MakeFlyItem() {
    Engine::GameObject* item = AddBarPart(*flyPoolRoot_, "DChaseCellFlyItem", {0.5f, 0.5f}, {0.5f, 0.5f});
    item->AddComponent<Engine::UI::Image>()->SetSprite("daily_chase");
    auto* arc = item->AddComponent<Effects::MoveByArcEffect>();
    arc->SetAnimatedTransform(item->GetTransform());
    arc->SetEndAnchor(endFlyPos_.Get());
    arc->duration = FlySeconds;
    item->SetActive(false);
    flyItems_.emplace_back(item);
    return item;
}

void DailyChaseLevelProgressView::ReturnToPool(Engine::GameObject* item) {
    if (item == nullptr) {
        return;
    }
    item->SetActive(false);
    item->GetTransform()->SetLocalPosition({0, 0, 0});
    // Guards against a double entry, which would let two flights take the same item at once.
    const bool idle = std::any_of(idle_.begin(), idle_.end(), [item](const auto& held) { return held.Get() == item; });
    if (!idle) {
        idle_.emplace_back(item);
    }
}

// Adds icons to those already placed and clears none, so a second call with the same milestones
// would double them. The controller calls it when milestones arrive and when a view is set.
void DailyChaseLevelProgressView::PlaceMilestones(const std::vector<DailyChaseBarMilestone>& milestones) {
    if (!skusContainer_ || !fillArea_) {
        return;
    }
    const Engine::Rect area = fillArea_->GetRect();
    for (const DailyChaseBarMilestone& milestone : milestones) {
        const float position = static_cast<float>(milestone.percentage) / 100.0f;
        // Anything but exactly one reward item is a chest, an empty list included. The other
        // branch can therefore take `front()` without a check.
        const bool chest = milestone.reward.size() != 1;
        Engine::GameObject* icon = AddBarPart(*skusContainer_, chest ? "Chest" : "Sku", {0.5f, 0.5f}, {0.5f, 0.5f});
        auto* item = icon->AddComponent<DailyChaseProgressItemView>();
        item->icon.Reset(icon->AddComponent<Engine::UI::Image>());
        Engine::GameObject* check = AddBarPart(*icon, "VSign", {0, 0}, {1, 1});
        auto* checkLabel = check->AddComponent<Engine::UI::TextLabel>();
        checkLabel->SetText("\u2713");
        checkLabel->SetColor(chest ? Engine::Color{0, 1, 0, 1} : Engine::Color{1, 1, 1, 1});
        check->SetActive(false);
        item->vSign.Reset(check);
        item->chest_ = chest;
        if (chest) {
            Engine::ObjectPtr<DailyChaseLevelProgressView> self(this);
            Engine::ObjectPtr<Engine::GameObject> pressed(icon);
            // The listener keeps its own copy of the reward, because `milestones` belongs to the
            // caller and may be gone by the time of the press.
            icon->AddComponent<Engine::UI::Button>()->OnClick().AddListener([self, pressed, reward = milestone.reward] {
                DailyChaseLevelProgressView* view = self.Get();
                if (view != nullptr && pressed) {
                    view->ShowChestTooltip(*pressed.Get(), reward);
                }
            });
        } else {
            item->amount.Reset(AddBarPart(*icon, "Amount", {0, 0}, {1, 0.4f})->AddComponent<Engine::UI::TextLabel>());
            item->SetFromSku(milestone.reward.front());
        }
        // Brings the icon to its unclaimed look, with the default colour and a hidden mark,
        // whatever the fresh image started with.
        item->ClaimedState(false);
        auto* rect = icon->GetComponent<Engine::UI::RectTransform>();
        // Maps the share onto the bar's own rect, whose middle is the icons' anchor. For an area
        // from -200 to 200, 75% gives -200 + 0.75 * 400 = 100. The clamp keeps the icon on the
        // bar, but the position stored below is the unclamped one that ClaimUpTo compares.
        const float x = area.XMin() + std::clamp(position, 0.0f, 1.0f) * (area.XMax() - area.XMin());
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
        icons_.push_back(PlacedIcon{Engine::ObjectPtr<DailyChaseProgressItemView>(item), position,
                                    ChaseBarMilestoneText(milestone)});
    }
}

// Shows `current` at once and leaves the move to `to` to Update, after `delay` seconds. A fill
// still running is replaced, and the icons keep their state until the new one ends.
void DailyChaseLevelProgressView::SetupProgressStateAnimated(std::int32_t max, std::int32_t current, std::int32_t to,
                                                             float delay) {
    if (slider_) {
        slider_->SetRange(0, static_cast<float>(max));
        slider_->SetValue(static_cast<float>(current));
    }
    ShowFilled();
    fill_ = Fill{static_cast<float>(current), static_cast<float>(to), static_cast<float>(max), delay, 0};
}

void DailyChaseLevelProgressView::SetupProgressStateInstantly(std::int32_t max, std::int32_t current, bool) {
    // Cancels a running fill, which would otherwise overwrite the value set here on the next
    // frame.
    fill_.reset();
    if (slider_) {
        slider_->SetRange(0, static_cast<float>(max));
        slider_->SetValue(static_cast<float>(current));
    }
    ShowFilled();
    // A maximum of 0 counts as nothing reached and avoids a division by zero.
    ClaimUpTo(max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f);
}

// Sets the state of all placed icons, so those beyond the share go back to unclaimed. A milestone
// met exactly counts: 25 of 50 gives 0.5 and claims the 50% icon.
void DailyChaseLevelProgressView::ClaimUpTo(float reached) {
    for (const PlacedIcon& icon : icons_) {
        if (DailyChaseProgressItemView* view = icon.view.Get()) {
            view->ClaimedState(icon.position <= reached);
        }
    }
}

void DailyChaseLevelProgressView::Update() {
    if (!fill_) {
        return;
    }
    float step = Engine::Time::DeltaTime();
    if (fill_->wait > 0) {
        // Uses up the wait first and gives the rest of the frame to the fill. With 0.01 s left to
        // wait and a frame of 0.03 s, the fill moves on by 0.02 s at once.
        const float waited = std::min(step, fill_->wait);
        fill_->wait -= waited;
        step -= waited;
        if (fill_->wait > 0) {
            return;
        }
    }
    // The cap makes the last share exactly 1, so the slider ends on `to` and the test below sees
    // the fill as done.
    fill_->moved = std::min(FillSeconds, fill_->moved + step);
    const float share = fill_->moved / FillSeconds;
    if (slider_) {
        // A straight line between the two values: from 10 to 20, halfway through the time, the
        // slider stands at 15.
        slider_->SetValue(fill_->from + (fill_->to - fill_->from) * share);
    }
    ShowFilled();
    if (fill_->moved < FillSeconds) {
        return;
    }
    // Read before the reset below, which empties the optional that holds both numbers.
    const float reached = fill_->max > 0 ? fill_->to / fill_->max : 0;
    fill_.reset();
    ClaimUpTo(reached);
}

// Takes an idle item, or makes one when the pool has none left, and plays its arc to the bar's end
// point. The number of items grows to the most that were in flight together.
void DailyChaseLevelProgressView::FlyItem(Engine::Transform* start) {
    Engine::GameObject* item = nullptr;
    while (!idle_.empty() && item == nullptr) {
        item = idle_.back().Get();
        idle_.pop_back();
    }
    if (item == nullptr) {
        item = MakeFlyItem();
    }
    // The item is moved before it is switched on, so it does not appear at its resting place
    // first. With a null start it keeps that place.
    if (start != nullptr) {
        item->GetTransform()->SetPosition(start->Position());
    }
    item->SetActive(true);
    auto* arc = item->GetComponent<Effects::MoveByArcEffect>();
    arc->SetStartAnchor(start);
    Engine::ObjectPtr<DailyChaseLevelProgressView> self(this);
    Engine::ObjectPtr<Engine::GameObject> flying(item);
    // The landing counts a hit, makes the bar react and frees the item for the next flight. If the
    // view is gone, nothing is left to update.
    arc->SetOnCompleteAction([self, flying] {
        if (DailyChaseLevelProgressView* view = self.Get()) {
            ++view->hits_;
            view->mainAnimator_->GetAnimator().Play("hit");
            view->ReturnToPool(flying.Get());
        }
    });
    arc->Play();
}

// Needs the icons placed first, since it makes one pile per live icon; with no icons it makes
// none. The piles appear one by one, the first after no delay, the second after CoinPileInterval,
// the third after twice that.
void DailyChaseLevelProgressView::InitAndShowFreeBeeCoinPiles() {
    if (!coinPileContainer_) {
        return;
    }
    float delay = 0;
    for (const PlacedIcon& icon : icons_) {
        DailyChaseProgressItemView* view = icon.view.Get();
        if (view == nullptr) {
            continue;
        }
        Engine::GameObject* pile = AddBarPart(*coinPileContainer_, "CoinPile", {0.5f, 0.5f}, {0.5f, 0.5f});
        pile->AddComponent<Engine::UI::Image>()->SetSprite("coin_pile");
        auto* rect = pile->GetComponent<Engine::UI::RectTransform>();
        // The icons' and the piles' containers both cover the whole bar and their children share
        // the centre anchor, so the icon's x can be used unchanged.
        rect->SetAnchoredPosition(
            {view->GetGameObject()->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().x, 0});
        // The pile is active from the start but has no size until its turn comes. CoinPilesShown
        // relies on this and counts scales above 0.
        pile->GetTransform()->SetLocalScale({0, 0, 0});
        coinPiles_.emplace_back(pile);
        Engine::ObjectPtr<Engine::GameObject> shown(pile);
        ComponentUtility::DelayedCall(*this, delay, [shown] {
            if (Engine::GameObject* held = shown.Get()) {
                held->GetTransform()->SetLocalScale({1, 1, 1});
            }
        });
        delay += CoinPileInterval;
    }
}

// Moves the one shared tooltip to the pressed chest and rewrites its text, so pressing another
// chest replaces what was shown. Items without a text are left out.
void DailyChaseLevelProgressView::ShowChestTooltip(Engine::GameObject& chest, const std::vector<SkuItem>& reward) {
    Engine::GameObject* tooltip = chestTooltip_.Get();
    if (tooltip == nullptr) {
        return;
    }
    tooltip->GetTransform()->SetPosition(chest.GetTransform()->Position());
    std::string text;
    for (const SkuItem& item : reward) {
        const std::string line = RewardItemText(item);
        if (!line.empty()) {
            // The line break goes in front of later lines only, so the text neither starts nor
            // ends with one.
            text += (text.empty() ? "" : "\n") + line;
        }
    }
    if (chestTooltipText_) {
        chestTooltipText_->SetText(text);
    }
    tooltip->SetActive(true);
}

bool DailyChaseLevelProgressView::IsChestTooltipShown() const {
    return chestTooltip_ && chestTooltip_->ActiveSelf();
}

std::string DailyChaseLevelProgressView::ChestTooltipText() const {
    return chestTooltipText_ ? chestTooltipText_->Text() : std::string();
}

// Derives the strip's width and the count from the slider, so it has to be called after each
// change to the slider. A value of 3 with a maximum of 12 puts the right anchor at 0.25; a maximum
// of 0 gives an empty strip.
void DailyChaseLevelProgressView::ShowFilled() {
    if (!slider_ || !filledRect_) {
        return;
    }
    const float max = slider_->MaxValue();
    const float share = max > 0 ? std::clamp(slider_->Value() / max, 0.0f, 1.0f) : 0.0f;
    filledRect_->SetAnchorMax({share, 1});
    if (count_) {
        count_->SetText(CountText());
    }
}

// Rounds to whole numbers because the slider passes through fractions during a fill: 14.6 of 20
// reads "15/20".
std::string DailyChaseLevelProgressView::CountText() const {
    const auto value = static_cast<std::int64_t>(std::lround(SliderValue()));
    const auto max = static_cast<std::int64_t>(std::lround(SliderMax()));
    return CountPrefix + std::to_string(value) + "/" + std::to_string(max);
}

// Joins the count and the milestones in the order they were placed, adding the mark to claimed
// ones. An icon whose view is gone still adds its text, but no mark.
std::string DailyChaseLevelProgressView::BarText() const {
    std::string text = CountText();
    for (const PlacedIcon& icon : icons_) {
        text += ChaseBarSeparator + icon.text;
        const DailyChaseProgressItemView* view = icon.view.Get();
        if (view != nullptr && view->IsClaimed()) {
            text += ChaseBarClaimedMark;
        }
    }
    return text;
}

std::vector<std::string> DailyChaseLevelProgressView::PresentText() const {
    return {BarText()};
}

std::optional<std::uint64_t> DailyChaseLevelProgressView::PresentTextMark() const {
    // The count's two numbers, and each milestone's text (set once when placed) with its claimed state.
    Engine::UI::TextMark mark;
    // Has to cover whatever BarText prints, or a change in the text would leave the mark the same.
    // The numbers are rounded as in CountText, so a step from 14.6 to 14.9 does not alter it.
    mark.Add(static_cast<std::uint64_t>(std::lround(SliderValue())))
        .Add(static_cast<std::uint64_t>(std::lround(SliderMax())))
        .Add(static_cast<std::uint64_t>(icons_.size()));
    for (const PlacedIcon& icon : icons_) {
        const DailyChaseProgressItemView* view = icon.view.Get();
        mark.Add(icon.text).Add(view != nullptr && view->IsClaimed());
    }
    return mark.Value();
}

float DailyChaseLevelProgressView::SliderValue() const {
    return slider_ ? slider_->Value() : 0;
}

float DailyChaseLevelProgressView::SliderMax() const {
    return slider_ ? slider_->MaxValue() : 0;
}

std::size_t DailyChaseLevelProgressView::CoinPilesShown() const {
    return static_cast<std::size_t>(std::count_if(coinPiles_.begin(), coinPiles_.end(), [](const auto& pile) {
        return pile.Get() != nullptr && pile->GetTransform()->LocalScale().x > 0;
    }));
}

// Keeps the milestones even when a view places them now, as SetView places them again on a view
// that comes later.
void DailyChaseLevelProgressController::InitProgressBar(std::vector<DailyChaseBarMilestone> milestones) {
    milestones_ = std::move(milestones);
    if (DailyChaseLevelProgressView* view = view_.Get()) {
        view->PlaceMilestones(milestones_);
    }
}

// Passes on what arrived before the view did. The milestones must be placed before the unlock,
// because the coin piles are made from the icons. A null view just detaches and keeps what is
// pending.
void DailyChaseLevelProgressController::SetView(DailyChaseLevelProgressView* view) {
    view_.Reset(view);
    if (view == nullptr) {
        return;
    }
    if (pendingState_) {
        // Copied and cleared first; UpdateProgress then finds the view set and does not store the
        // state again.
        const State state = *pendingState_;
        pendingState_.reset();
        UpdateProgress(state.max, state.current, state.to, state.lastMilestone, state.delay);
    }
    view->PlaceMilestones(milestones_);
    if (pendingFreeBeesUnlock_) {
        pendingFreeBeesUnlock_ = false;
        UnlockAdditionalReward();
    }
}

void DailyChaseLevelProgressController::UpdateProgress(std::int32_t max, std::int32_t current, std::int32_t to,
                                                       bool lastMilestone, float delay) {
    if (DailyChaseLevelProgressView* view = view_.Get()) {
        view->SetupProgressStateAnimated(max, current, to, delay);
    } else {
        // Only the latest state is kept: with two updates before a view exists, the bar starts
        // from the second one's `current`.
        pendingState_ = State{max, current, to, lastMilestone, delay};
    }
}

// Without a view the flight is dropped, not kept for later as progress and the unlock are.
void DailyChaseLevelProgressController::ShowItemToProgressBarAnimation(Engine::Transform* start) {
    if (DailyChaseLevelProgressView* view = view_.Get()) {
        view->FlyItem(start);
    }
}

void DailyChaseLevelProgressController::UnlockAdditionalReward() {
    if (DailyChaseLevelProgressView* view = view_.Get()) {
        view->InitAndShowFreeBeeCoinPiles();
    } else {
        // A flag, not a count, so several unlocks before the view exists still make one set of
        // piles.
        pendingFreeBeesUnlock_ = true;
    }
}

} // namespace Corvella::Tillora::Presentation
