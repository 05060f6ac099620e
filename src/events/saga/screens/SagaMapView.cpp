/*
 * Drives the scene objects of the saga map from a SagaMapModel, which decides the pooled slot for
 * each level while this code moves, labels and animates the matching views. Init builds the model
 * from the pattern object, creates the views, plans the opening scroll and ends with a first
 * Render; Advance must then be called every frame. Advance runs the timeline, the map's own
 * scroll, the one-time opening step and the header fade, then calls Render, which refreshes the
 * model when the content has moved. Views and pool share their indexes, so a view's level is
 * looked up again at each use. The tutorial runs on the same timeline through ShowTutorial,
 * PointTutorialSlot and EndTutorial.
 */
#include "events/saga/screens/SagaMapView.h"

#include "framework/common/StringUtil.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "player/skus/SkuId.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Tillora {

namespace {

// Carries its own spaces, so SlotLine joins its parts without adding more.
constexpr const char* SlotDot = " \xC2\xB7 ";

// Maps 0..1 to 0..1 with a slow start and end. The two branches meet at 0.5: t = 0.25 gives 0.125,
// t = 0.5 gives 0.5 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float EaseInOutQuad(float t) {
    return t < 0.5F ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0F) / 2;
}

// Passes null through, so callers can hand over an unchecked lookup and test the result once.
Engine::UI::RectTransform* RectOf(Engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<Engine::UI::RectTransform>() : nullptr;
}

// Does nothing for null, which lets animation steps pass a part that may have gone since they were
// scheduled. The z scale stays 1.
void ScaleMapObject(Engine::GameObject* object, float x, float y) {
    if (object != nullptr) {
        object->GetTransform()->SetLocalScale({x, y, 1});
    }
}

void ScaleMapObject(Engine::GameObject* object, float scale) {
    ScaleMapObject(object, scale, scale);
}

// Adds a CanvasGroup to an object that has none, so any object can be faded without preparing it
// in the scene. Null comes back for a null object.
Engine::UI::CanvasGroup* MapGroupOf(Engine::GameObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    auto* group = object->GetComponent<Engine::UI::CanvasGroup>();
    return group != nullptr ? group : object->AddComponent<Engine::UI::CanvasGroup>();
}

// Does not clamp t; callers pass progress from 0 to 1.
float MapLerp(float from, float to, float t) {
    return from + (to - from) * t;
}

// The passed slot's reward: where it goes and how large it grows.
constexpr SagaMapPoint RewardCollectMove{68, 27};
constexpr float RewardCollectScale = 1.5F;

} // namespace

// Every part is optional and checked before use. The parts that appear later start hidden, and the
// two button subscriptions are kept in members because their handlers call back into this view.
SagaMapView::SagaMapView(SagaMapParts parts) : parts_(std::move(parts)) {
    if (Engine::GameObject* slot = parts_.slotTemplate.Get()) {
        slot->SetActive(false);
    }
    if (Engine::GameObject* tutorial = parts_.tutorial.Get()) {
        tutorial->SetActive(false);
    }
    if (Engine::UI::RectTransform* indicator = parts_.indicator.Get()) {
        indicator->GetGameObject()->SetActive(false);
    }
    if (Engine::UI::Button* next = parts_.tutorialButton.Get()) {
        tutorialNext_ = next->OnClick().Subscribe([this] { PointTutorialSlot(); });
    }
    if (Engine::UI::RectTransform* indicator = parts_.scrollIndicator.Get()) {
        indicator->GetGameObject()->SetActive(false);
        // Starts at zero size to match the scale-in of UpdateScrollIndicator, which activates the
        // object before its first step runs.
        ScaleMapObject(indicator->GetGameObject(), 0);
    }
    if (Engine::UI::Button* button = parts_.scrollIndicatorButton.Get()) {
        indicatorPressed_ = button->OnClick().Subscribe([this] { ScrollToCurrentSlot(); });
    }
    if (Engine::UI::RectTransform* collect = parts_.rewardCollect.Get()) {
        collect->GetGameObject()->SetActive(false);
    }
}

SagaMapView::~SagaMapView() = default;

// Gives the short text for a reward, or an empty string when it holds no items; SlotLine and
// CollectReward both take the empty text as nothing to show. A single item reads "+50 " and its
// name for coins, "x3 " and its name for anything else.
std::string SagaMapView::RewardLine(const SagaSlotReward& reward) {
    std::vector<SkuItem> items;
    for (const SkuItem item : reward.Reward) {
        items.push_back(item);
    }
    if (items.empty()) {
        return {};
    }
    // Two SKUs or more, or a picture of the bundle: its button.
    if (items.size() > 1 || !reward.ImageUrl.empty()) {
        return "bundle";
    }
    const auto sku = static_cast<SkuId>(items.front().Sku);
    const std::string amount = std::to_string(items.front().Amount);
    return (sku == SkuId::Coins ? "+" + amount : "x" + amount) + " " + std::string(GetName(sku));
}

// Takes the level number, not the index. A completed level returns early, so its reward is never
// listed. A current level 7 with a bundle gives "Level 7 (current)", the separator and "bundle".
std::string SagaMapView::SlotLine(std::int32_t level, SagaSlotState state,
                                  const std::optional<SagaSlotReward>& reward) {
    std::string line = "Level " + std::to_string(level);
    if (state == SagaSlotState::Completed) {
        return line + SlotDot + "done";
    }
    if (state == SagaSlotState::Current) {
        line += " (current)";
    }
    if (reward) {
        if (const std::string shown = RewardLine(*reward); !shown.empty()) {
            line += SlotDot + shown;
        }
    }
    return line;
}

// Builds the tutorial text from a template and two arguments: the highlighted word and a line
// break.
std::string SagaMapView::TutorialOf(const Localization::ILocalizationProvider* localization) {
    const auto localized = [localization](const char* key, const char* fallback) {
        std::string text;
        // An empty translation counts as missing, as does a null provider, so the tooltip falls
        // back to its default text instead of showing blank.
        if (localization == nullptr || !localization->TryGetString(key, text) || text.empty()) {
            return std::string(fallback);
        }
        return text;
    };
    const std::string vip = "<color=#d42b3c><size=150%><b>" + localized("saga.tuts.vip", "VIP") + "</b></size></color>";
    return StringUtil::Format(localized(TutorialKey, TutorialDefault), {vip, "\n"});
}

// Can be called again for a new opening: the model is replaced, the slot views are reused and the
// tutorial, timeline, scroll and header state are reset. The order matters, since the views need
// the model's pool and the scroll limits need its content height.
void SagaMapView::Init(std::int32_t levelsCount, std::int32_t lastCompleted, bool updateAnimation, RewardOf rewards) {
    rewards_ = std::move(rewards);
    std::vector<SagaMapPoint> pattern;
    float patternHeight = 0;
    if (Engine::UI::RectTransform* container = parts_.pattern.Get()) {
        patternHeight = container->GetRect().height;
        Engine::Transform* transform = container->GetGameObject()->GetTransform();
        // Child order is the order of the pattern points, so rearranging the children changes
        // which level stands where. Children without a RectTransform are skipped.
        for (std::size_t i = 0; i < transform->ChildCount(); ++i) {
            if (Engine::UI::RectTransform* point = RectOf(transform->GetChild(i)->GetGameObject())) {
                pattern.push_back({point->AnchoredPosition().x, point->AnchoredPosition().y});
            }
        }
        // The pattern object is a source of positions and a height; it is not meant to be seen on
        // the map.
        container->GetGameObject()->SetActive(false);
    }
    const float viewportHeight = parts_.viewport ? parts_.viewport->GetRect().height : 0;
    // Drops the subscription to the old model's event before emplace destroys that model.
    modelReady_.Dispose();
    model_.emplace(std::move(pattern), patternHeight, viewportHeight);
    holdReady_ = false;
    // Subscribed before the model is initialised, so no raise can be missed. The handler runs
    // inside the model's call, which is why Advance sets holdReady_ before it moves the model on.
    modelReady_ = model_->Initialized().Subscribe([this] {
        // After the move on the map is ready once the next slot has scaled back in.
        if (holdReady_) {
            holdReady_ = false;
            timeline_.After("ready", NextSlotOut + NextSlotIn, [this] { ReleaseReady(); });
            return;
        }
        ReleaseReady();
    });
    model_->Init(levelsCount, lastCompleted, updateAnimation);
    if (Engine::UI::RectTransform* content = parts_.content.Get()) {
        // Sized before any scrolling, so that the content object is as tall as the height
        // ClampPosition works with.
        content->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, model_->ContentHeight());
    }
    // Slots stay unclickable until SetInteractive(true) is called after this Init; a call made
    // before it is undone here.
    interactive_ = false;
    EndTutorial();
    if (Engine::GameObject* blocker = parts_.inputBlocker.Get()) {
        blocker->SetActive(true);
    }
    // Needs the pool, which the model has just made.
    MakeSlotViews();
    scroll_.reset();
    // The model made its pool at position 0, so the content starts there too, whatever position an
    // earlier opening left behind.
    SetContentPosition(0);
    const SagaOpeningScroll opening = model_->PlanOpeningScroll();
    if (opening.JumpTo) {
        // The jump comes before the animated scroll because ScrollTo takes the current position as
        // its starting point.
        SetContentPosition(model_->PositionOfSlot(*opening.JumpTo));
    }
    switch (opening.AnimateTo) {
    case SagaMapScrollTarget::Top:
        ScrollTo(model_->PositionOfTop(), 1.0F, 0.1F);
        break;
    case SagaMapScrollTarget::Bottom:
        ScrollTo(model_->PositionOfBottom(), 1.0F, 0.1F);
        break;
    case SagaMapScrollTarget::Slot:
        ScrollTo(model_->PositionOfSlot(opening.Slot), 1.0F, 0);
        break;
    case SagaMapScrollTarget::None:
        break;
    }
    // Starts the wait after which Advance either moves the map on or reports it ready; waiting_
    // makes that happen once per opening.
    sinceInit_ = 0;
    waiting_ = true;
    // A position the content cannot have, so the Render below sees a move and fills and orders the
    // slots.
    renderedAt_ = -1e9F;
    // Drops the steps left from an earlier opening, whose finishing callbacks would otherwise act
    // on this one. It has to come before the marker's scale-in is added; the opening scroll is
    // held in scroll_ and is not affected.
    timeline_.Clear();
    sparksLevel_ = -1;
    headerFaded_ = false;
    if (Engine::UI::CanvasGroup* header = MapGroupOf(parts_.header.Get())) {
        header->SetAlpha(1);
    }
    indicatorShown_ = false;
    if (Engine::UI::RectTransform* indicator = parts_.scrollIndicator.Get()) {
        indicator->GetGameObject()->SetActive(false);
        ScaleMapObject(indicator->GetGameObject(), 0);
    }
    if (Engine::UI::RectTransform* collect = parts_.rewardCollect.Get()) {
        collect->GetGameObject()->SetActive(false);
    }
    // The marker stands on the level shown as current and scales in as the map opens.
    const std::int32_t levels = model_->LevelsCount();
    // LastCompleted() is a level number and so also the index of the level after it. With 10 of 10
    // levels done it is 10, one past the end, and the clamp makes it 9. The check for levels keeps
    // the clamp's upper bound from falling below 0.
    if (levels > 0) {
        PlaceAvatar(model_->Position(std::clamp(model_->LastCompleted(), 0, levels - 1)));
    }
    avatarState_ = AvatarState::ScalingIn;
    if (Engine::UI::RectTransform* avatar = parts_.avatar.Get()) {
        avatar->GetGameObject()->SetActive(levels > 0);
        ScaleMapObject(avatar->GetGameObject(), 0);
    }
    timeline_.Add(
        "avatar", 0, AvatarScaleIn,
        [this](float t) { ScaleMapObject(parts_.avatar ? parts_.avatar->GetGameObject() : nullptr, t); },
        [this] {
            // Checked so that a late finish of the scale-in cannot mark the marker as standing
            // once a walk has begun.
            if (avatarState_ == AvatarState::ScalingIn) {
                avatarState_ = AvatarState::Standing;
            }
        });
    // Takes the position after the opening jump, so the first frame does not read that jump as a
    // fling by the player.
    lastPosition_ = ContentPosition();
    Render();
}

// Reached directly from the model's event or, after an animated move on, from the delayed "ready"
// step. The blocker is hidden before the raise, so listeners find the map already open to input.
void SagaMapView::ReleaseReady() {
    if (Engine::GameObject* blocker = parts_.inputBlocker.Get()) {
        blocker->SetActive(false);
    }
    initialized_.Raise();
}

// Remembers the map point without the sideways offset. A later walk starts from that point, so the
// offset is added once per placement and does not build up.
void SagaMapView::PlaceAvatar(SagaMapPoint point) {
    avatarAt_ = point;
    if (Engine::UI::RectTransform* avatar = parts_.avatar.Get()) {
        avatar->SetAnchoredPosition({point.X + AvatarOffset, point.Y});
    }
}

// Ignores an index outside the levels, which happens when the level just passed was the last one.
// The walk starts from the marker's last placed point, not from a slot, so it works even if the
// old slot is off screen.
void SagaMapView::WalkAvatarTo(std::int32_t level) {
    if (!model_ || level < 0 || level >= model_->LevelsCount()) {
        return;
    }
    const SagaMapPoint from = avatarAt_;
    const SagaMapPoint to = model_->Position(level);
    avatarState_ = AvatarState::Walking;
    // A scale-in still running ends at full size first.
    ScaleMapObject(parts_.avatar ? parts_.avatar->GetGameObject() : nullptr, 1);
    timeline_.Add(
        "avatar", 0, AvatarMove,
        [this, from, to](float t) {
            // One eased value drives both axes, which keeps the path a straight line between the
            // two points.
            const float eased = EaseInOutQuad(t);
            PlaceAvatar({MapLerp(from.X, to.X, eased), MapLerp(from.Y, to.Y, eased)});
        },
        [this] { avatarState_ = AvatarState::Standing; });
}

// Flies the reward's text off the slot of the given level index. It does nothing when the part is
// missing, the reward has no text or the index is out of range.
void SagaMapView::CollectReward(std::int32_t level, const SagaSlotReward& reward) {
    Engine::UI::RectTransform* collect = parts_.rewardCollect.Get();
    const std::string line = RewardLine(reward);
    if (collect == nullptr || !model_ || line.empty() || level < 0 || level >= model_->LevelsCount()) {
        return;
    }
    Engine::GameObject* object = collect->GetGameObject();
    // The later steps look the object up through this holder, so they find nothing to change once
    // it has been reset or the object is gone.
    rewardCollect_.Reset(object);
    if (auto* label = object->GetComponentInChildren<Engine::UI::TextLabel>(true)) {
        label->SetText(line);
    }
    // The sparks are expected as the second child; with fewer children the reward plays without
    // them.
    Engine::GameObject* sparks =
        object->GetTransform()->ChildCount() > 1 ? object->GetTransform()->GetChild(1)->GetGameObject() : nullptr;
    const SagaMapPoint start = model_->Position(level);
    // Scale and alpha are set back along with the position, because an earlier run ends at 1.5
    // times the size and fully transparent.
    collect->SetAnchoredPosition({start.X, start.Y});
    ScaleMapObject(object, 1);
    if (Engine::UI::CanvasGroup* group = MapGroupOf(object)) {
        group->SetAlpha(1);
    }
    if (sparks != nullptr) {
        sparks->SetActive(false);
    }
    object->SetActive(true);
    collect->SetAsLastSibling();
    // It grows for 0.5 s while it moves for 0.2 s; the sparks show when the move ends and it fades out in 0.5 s.
    timeline_.Add("reward grow", 0, 0.5F,
                  [this](float t) { ScaleMapObject(rewardCollect_.Get(), MapLerp(1, RewardCollectScale, t)); });
    timeline_.Add(
        "reward move", 0, 0.2F,
        [this, start](float t) {
            if (Engine::UI::RectTransform* rect = RectOf(rewardCollect_.Get())) {
                rect->SetAnchoredPosition({start.X + RewardCollectMove.X * t, start.Y + RewardCollectMove.Y * t});
            }
        },
        [this, sparks] {
            if (sparks != nullptr && rewardCollect_.Get() != nullptr) {
                sparks->SetActive(true);
            }
            // Added when the move ends, so the fade runs from 0.2 s to 0.7 s and overlaps the last
            // 0.3 s of the growth. The object is hidden and released at the end.
            timeline_.Add(
                "reward fade", 0, 0.5F,
                [this](float t) {
                    if (Engine::UI::CanvasGroup* group = MapGroupOf(rewardCollect_.Get())) {
                        group->SetAlpha(1 - t);
                    }
                },
                [this] {
                    if (Engine::GameObject* held = rewardCollect_.Get()) {
                        held->SetActive(false);
                    }
                    rewardCollect_.Reset(nullptr);
                });
        });
}

// Fades towards the state in headerFaded_, which the caller must set first. It starts from the
// present alpha, so a reversal halfway, say at 0.4, goes from 0.4 back to 1 without a jump.
void SagaMapView::FadeHeader() {
    Engine::UI::CanvasGroup* group = MapGroupOf(parts_.header.Get());
    const float from = group != nullptr ? group->Alpha() : 1.0F;
    const float to = headerFaded_ ? 0.0F : 1.0F;
    timeline_.Add("header", 0, 0.5F, [this, from, to](float t) {
        if (Engine::UI::CanvasGroup* header = MapGroupOf(parts_.header.Get())) {
            header->SetAlpha(MapLerp(from, to, t));
        }
    });
}

// Shows the button that leads back to the current level while that level has no slot, and hides it
// once it has one. Render calls it when the position has changed, and indicatorShown_ keeps either
// animation from restarting on each such call.
void SagaMapView::UpdateScrollIndicator() {
    Engine::UI::RectTransform* indicator = parts_.scrollIndicator.Get();
    if (indicator == nullptr || !model_ || model_->LevelsCount() <= 0) {
        return;
    }
    // Used as a level index: with 8 levels completed, index 8 is level 9, the current one.
    const std::int32_t current = model_->LastCompleted();
    Engine::GameObject* object = indicator->GetGameObject();
    if (model_->IsRendered(current)) {
        if (indicatorShown_) {
            indicatorShown_ = false;
            timeline_.Add(
                "scroll indicator", 0, 0.24F, [object](float t) { ScaleMapObject(object, 1 - t); },
                [object] { object->SetActive(false); });
        }
        return;
    }
    if (indicatorShown_) {
        return;
    }
    // The arrow as drawn (pointing down) when every shown slot is at or above the current one, flipped up otherwise.
    bool anyAbove = false;
    // With current index 8, slots 12 to 17 keep the arrow as drawn, since the current level lies
    // below them; slots 2 to 6 flip it. Idle slots are skipped because their -1 would count as a
    // level below.
    bool allAtOrAbove = true;
    for (const SagaMapSlot& slot : model_->Pool()) {
        if (slot.Level < 0) {
            continue;
        }
        anyAbove = anyAbove || slot.Level > current;
        allAtOrAbove = allAtOrAbove && slot.Level >= current;
    }
    if (Engine::UI::RectTransform* arrow = parts_.scrollArrow.Get()) {
        ScaleMapObject(arrow->GetGameObject(), 1, allAtOrAbove && anyAbove ? 1.0F : -1.0F);
    }
    indicatorShown_ = true;
    object->SetActive(true);
    timeline_.Add("scroll indicator", 0, 0.24F, [object](float t) { ScaleMapObject(object, t); });
}

// Near either end it scrolls to the edge of the map instead of centring the slot. With 30 levels,
// indexes 0 to 6 go to the bottom, 24 and up go to the top, and 7 to 23 are centred.
void SagaMapView::ScrollToCurrentSlot() {
    if (!model_) {
        return;
    }
    const std::int32_t current = model_->LastCompleted();
    if (current < 7) {
        ScrollTo(model_->PositionOfBottom(), 1.0F, 0);
    } else if (current > model_->LevelsCount() - 7) {
        ScrollTo(model_->PositionOfTop(), 1.0F, 0);
    } else {
        ScrollTo(model_->PositionOfSlot(current), 1.0F, 0);
    }
}

// Makes one view per pooled slot, with view i standing for pool entry i. Without a template or a
// content object no views are made, and Render then has no slots to draw.
void SagaMapView::MakeSlotViews() {
    Engine::GameObject* original = parts_.slotTemplate.Get();
    Engine::GameObject* content = parts_.content ? parts_.content->GetGameObject() : nullptr;
    if (original == nullptr || content == nullptr) {
        return;
    }
    // The views of an earlier opening are taken again; only a larger pool makes more.
    while (slots_.size() < model_->Pool().size()) {
        Engine::GameObject* slot = Engine::GameObject::Instantiate(*original, content);
        const std::size_t index = slots_.size();
        slots_.emplace_back(slot);
        // An entry is added for every view, whether or not it has sparks, so that sparks_ keeps
        // the same indexes as slots_.
        sparks_.emplace_back(slot->FindChild("Sparks"));
        if (auto* button = slot->GetComponent<Engine::UI::Button>()) {
            // The handler keeps the view's index rather than a level, because recycling gives the
            // same view to different levels; OnSlotClicked looks the level up at the tap.
            clicks_.push_back(button->OnClick().Subscribe([this, index] { OnSlotClicked(index); }));
        }
    }
}

// Limits the position so that the content always covers the viewport. A viewport of 1000 and
// content of 3000 allow -2000 to 0. Content shorter than the viewport allows 0 alone, and the min
// keeps the clamp's lower bound from exceeding its upper one.
float SagaMapView::ClampPosition(float position) const {
    const float viewport = parts_.viewport ? parts_.viewport->GetRect().height : 0;
    const float lowest = std::min(0.0F, viewport - (model_ ? model_->ContentHeight() : 0));
    return std::clamp(position, lowest, 0.0F);
}

float SagaMapView::ContentPosition() const {
    return parts_.content ? parts_.content->AnchoredPosition().y : 0;
}

void SagaMapView::SetContentPosition(float position) {
    if (Engine::UI::RectTransform* content = parts_.content.Get()) {
        content->SetAnchoredPosition({content->AnchoredPosition().x, ClampPosition(position)});
    }
}

// Replaces any scroll in progress and starts from where the content is now. The target is clamped
// here, so the easing slows down at the map's edge instead of being cut off there. With neither
// duration nor delay it is a jump.
void SagaMapView::ScrollTo(float position, float duration, float delay) {
    if (duration <= 0 && delay <= 0) {
        scroll_.reset();
        SetContentPosition(position);
        return;
    }
    scroll_ = Scroll{ContentPosition(), ClampPosition(position), duration, delay, 0};
}

// The frame step; it does nothing before Init. Scrolling and the opening step come before Render,
// so their changes are drawn in the same frame.
void SagaMapView::Advance(float seconds) {
    if (!model_) {
        return;
    }
    timeline_.Advance(seconds);
    // Read before the scroll can finish below, so the last frame of the map's own scroll is not
    // taken for a drag.
    const bool dragged = !scroll_;
    if (scroll_) {
        scroll_->Elapsed += seconds;
        // With a delay of 0.1 s and a duration of 1 s, 0.6 s elapsed gives t = 0.5. During the
        // delay t stays 0. A scroll without duration has t = 1 at once, so the position and the
        // end both also test the delay.
        const float t = scroll_->Duration > 0
                            ? std::clamp((scroll_->Elapsed - scroll_->Delay) / scroll_->Duration, 0.0F, 1.0F)
                            : 1.0F;
        if (scroll_->Elapsed >= scroll_->Delay) {
            SetContentPosition(scroll_->From + (scroll_->To - scroll_->From) * EaseInOutQuad(t));
        }
        if (t >= 1.0F && scroll_->Elapsed >= scroll_->Delay) {
            scroll_.reset();
        }
    }
    if (waiting_) {
        sinceInit_ += seconds;
        if (model_->UpdateAnimation() && sinceInit_ >= AdvanceDelay) {
            waiting_ = false;
            // Read before the model moves on. If it is 4, index 4 is the level just passed and 5
            // the next one; the reward lookup takes the level number, 5.
            const std::int32_t passed = model_->LastCompleted();
            const std::int32_t next = passed + 1;
            if (const std::optional<SagaSlotReward> reward = rewards_ ? rewards_(passed + 1) : std::nullopt) {
                CollectReward(passed, *reward);
            }
            WalkAvatarTo(next);
            // Must come before AdvanceToNextLevel, which raises Initialized during the call: the
            // handler reads this flag to decide whether to wait for the slot animation. The slots
            // are also looked up while the pool still matches what is on screen.
            holdReady_ = PlaySlotsMovingOn(passed, next);
            model_->AdvanceToNextLevel();
            // Follows the new level in the middle of the map and leaves the view alone near the
            // ends. With 40 levels this holds for indexes 11 to 29.
            if (next > 10 && next < model_->LevelsCount() - 10) {
                ScrollTo(model_->PositionOfSlot(next), 0.3F, 0);
            }
            // Forces the Render below to refresh and reorder the slots even if the content has not
            // moved.
            renderedAt_ = -1e9F;
        } else if (!model_->UpdateAnimation() && sinceInit_ >= OpenDelay) {
            waiting_ = false;
            model_->FinishWithoutUpdate();
        }
    }
    // The header hides while the player flings the map (the map's own scrolls do not count).
    const float position = ContentPosition();
    // The test on seconds also avoids a division by zero. While the map scrolls itself, the header
    // keeps its present state.
    if (dragged && seconds > 0) {
        const float speed = std::fabs(position - lastPosition_) / seconds;
        // Compared with the stored state, so a fade starts when the speed crosses the limit and
        // not on every frame. Moving 30 units in 0.02 s is a speed of 1500.
        if (speed > HeaderSpeed && !headerFaded_) {
            headerFaded_ = true;
            FadeHeader();
        } else if (speed <= HeaderSpeed && headerFaded_) {
            headerFaded_ = false;
            FadeHeader();
        }
    }
    // Updated after the map's own scrolls too, so their distance is not counted as speed on the
    // next dragged frame.
    lastPosition_ = position;
    Render();
}

// Brings the views in line with the model; model_ must be set. Text, state and sparks are written
// on every call, since they can change while the map stands still, but pool refresh, drawing order
// and scroll indicator are handled only after a move.
void SagaMapView::Render() {
    const float position = ContentPosition();
    const bool moved = position != renderedAt_;
    if (moved) {
        model_->Refresh(position);
    }
    renderedAt_ = position;
    const auto& pool = model_->Pool();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Engine::GameObject* slot = slots_[i].Get();
        if (slot == nullptr) {
            continue;
        }
        // Views beyond the pool, left from an earlier opening with a larger one, get -1 and are
        // hidden.
        const std::int32_t level = i < pool.size() ? pool[i].Level : -1;
        slot->SetActive(level >= 0);
        if (level < 0) {
            continue;
        }
        const SagaSlotState state = model_->StateOf(level);
        if (Engine::UI::RectTransform* rect = RectOf(slot)) {
            const SagaMapPoint& point = model_->Position(level);
            rect->SetAnchoredPosition({point.X, point.Y});
        }
        // Rewards are looked up from the current level onwards; the callback takes level numbers,
        // hence the + 1.
        const std::optional<SagaSlotReward> reward =
            level >= model_->LastCompleted() && rewards_ ? rewards_(level + 1) : std::nullopt;
        if (auto* label = slot->GetComponentInChildren<Engine::UI::TextLabel>(true)) {
            label->SetText(SlotLine(level + 1, state, reward));
        }
        if (auto* button = slot->GetComponent<Engine::UI::Button>()) {
            // SetInteractive, the model's input block and SlotAnswers can each disable a slot.
            // OnSlotClicked checks the last two again.
            button->SetInteractable(state != SagaSlotState::Completed && interactive_ && !model_->InputBlocked() &&
                                    SlotAnswers(level));
        }
        if (Engine::GameObject* sparks = i < sparks_.size() ? sparks_[i].Get() : nullptr) {
            sparks->SetActive(level == sparksLevel_ && state == SagaSlotState::Current);
        }
        LiftSlot(*slot, tutorialPointed_ && level == tutorialSlot_);
    }
    if (moved) {
        // Drawn (and read) in level order, the marker above them.
        std::vector<std::pair<std::int32_t, Engine::GameObject*>> shown;
        for (std::size_t i = 0; i < slots_.size() && i < pool.size(); ++i) {
            if (Engine::GameObject* slot = slots_[i].Get(); slot != nullptr && pool[i].Level >= 0) {
                shown.emplace_back(pool[i].Level, slot);
            }
        }
        // Recycling leaves the pool out of level order. Moving each slot to the end in rising
        // order sorts them: pool levels 7, 5, 6 end up drawn as 5, 6, 7.
        std::sort(shown.begin(), shown.end(),
                  [](const auto& left, const auto& right) { return left.first < right.first; });
        for (const auto& [level, slot] : shown) {
            slot->GetTransform()->SetAsLastSibling();
        }
        if (Engine::UI::RectTransform* avatar = parts_.avatar.Get()) {
            avatar->SetAsLastSibling();
        }
        if (Engine::UI::RectTransform* indicator = parts_.indicator.Get()) {
            indicator->SetAsLastSibling();
        }
    }
    if (moved) {
        UpdateScrollIndicator();
    }
}

// Lifts a slot with a canvas of its own that overrides the sorting. The canvas is added at the
// first lift and then kept, so lowering a slot just turns the override off, and a slot never
// lifted gets none.
void SagaMapView::LiftSlot(Engine::GameObject& slot, bool lifted) {
    auto* canvas = slot.GetComponent<Engine::UI::Canvas>();
    if (canvas == nullptr && !lifted) {
        return;
    }
    if (canvas == nullptr) {
        canvas = slot.AddComponent<Engine::UI::Canvas>();
    }
    if (lifted) {
        // One above the canvas it is drawn in, so above the tutorial's dim.
        std::int32_t order = 0;
        // The search starts at the parent, so the slot's own canvas is not found. The nearest
        // canvas above decides; with none the order stays 0 and the slot gets 1.
        for (Engine::Transform* at = slot.GetTransform()->Parent(); at != nullptr; at = at->Parent()) {
            if (const auto* outer = at->GetGameObject()->GetComponent<Engine::UI::Canvas>()) {
                order = outer->SortingOrder();
                break;
            }
        }
        // Render comes through here for every shown slot, so values are compared first and written
        // when they differ.
        if (canvas->SortingOrder() != order + 1) {
            canvas->SetSortingOrder(order + 1);
        }
    }
    if (canvas->OverrideSorting() != lifted) {
        canvas->SetOverrideSorting(lifted);
    }
}

// Also false for a level that has no slot or whose slot has no canvas.
bool SagaMapView::SlotLifted(std::int32_t level) const {
    const std::int32_t slot = model_ ? model_->SlotOf(level) : -1;
    Engine::GameObject* object = slot >= 0 && static_cast<std::size_t>(slot) < slots_.size()
                                     ? slots_[static_cast<std::size_t>(slot)].Get()
                                     : nullptr;
    const auto* canvas = object != nullptr ? object->GetComponent<Engine::UI::Canvas>() : nullptr;
    return canvas != nullptr && canvas->OverrideSorting();
}

void SagaMapView::SetInteractive(bool interactive) {
    interactive_ = interactive;
    if (model_) {
        Render();
    }
}

// Takes a level index. This is the first of two phases: the tooltip shows and no slot is lifted
// until PointTutorialSlot sets tutorialPointed_.
void SagaMapView::ShowTutorial(std::int32_t slot) {
    tutorialSlot_ = slot;
    tutorialPointed_ = false;
    if (Engine::GameObject* tutorial = parts_.tutorial.Get()) {
        tutorial->SetActive(true);
        // The tooltip scales in after 0.2 s, its button after 0.3 s.
        ScaleMapObject(tutorial, 0);
        timeline_.Add("tutorial", 0.2F, 0.4F, [this](float t) { ScaleMapObject(parts_.tutorial.Get(), t); });
    }
    // The dim under the tooltip fades in.
    if (Engine::GameObject* dim = parts_.tutorialDim.Get()) {
        dim->SetActive(true);
        if (Engine::UI::CanvasGroup* group = MapGroupOf(dim)) {
            group->SetAlpha(0);
        }
        timeline_.Add("tutorial dim", 0, 0.4F, [this](float t) {
            if (Engine::UI::CanvasGroup* group = MapGroupOf(parts_.tutorialDim.Get())) {
                group->SetAlpha(t);
            }
        });
    }
    if (Engine::UI::Button* next = parts_.tutorialButton.Get()) {
        // Set to zero at once, because the scale-in waits 0.3 s and the button would stand at its
        // old size until then.
        ScaleMapObject(next->GetGameObject(), 0);
        timeline_.Add("tutorial button", 0.3F, 0.4F, [this](float t) {
            ScaleMapObject(parts_.tutorialButton ? parts_.tutorialButton->GetGameObject() : nullptr, t);
        });
    }
    if (model_) {
        Render();
    }
}

// The second phase, started by the tooltip's button. A repeated press, or one with no tutorial
// slot set, is ignored.
void SagaMapView::PointTutorialSlot() {
    if (tutorialSlot_ < 0 || tutorialPointed_) {
        return;
    }
    tutorialPointed_ = true;
    // The button scales out, then the tooltip, which then goes.
    if (Engine::UI::Button* next = parts_.tutorialButton.Get()) {
        // Starts from the present scale, so a press during the scale-in shrinks the button from
        // the size it has reached.
        const float from = next->GetTransform()->LocalScale().x;
        timeline_.Add("tutorial button", 0, 0.4F, [this, from](float t) {
            ScaleMapObject(parts_.tutorialButton ? parts_.tutorialButton->GetGameObject() : nullptr, from * (1 - t));
        });
    }
    if (Engine::GameObject* tutorial = parts_.tutorial.Get()) {
        const float from = tutorial->GetTransform()->LocalScale().x;
        timeline_.Add(
            "tutorial", 0.2F, 0.4F, [this, from](float t) { ScaleMapObject(parts_.tutorial.Get(), from * (1 - t)); },
            [this] {
                if (Engine::GameObject* held = parts_.tutorial.Get()) {
                    held->SetActive(false);
                    ScaleMapObject(held, 1);
                }
            });
    }
    // A slot of the first ten scrolled off screen is brought back first.
    if (model_ && !model_->IsRendered(tutorialSlot_) && tutorialSlot_ <= 9) {
        ScrollTo(model_->PositionOfBottom(), 0.1F, 0);
    }
    Engine::UI::RectTransform* indicator = parts_.indicator.Get();
    if (indicator != nullptr && model_ && tutorialSlot_ < model_->LevelsCount()) {
        const SagaMapPoint& point = model_->Position(tutorialSlot_);
        // Stands 110 units above the slot's point. The position comes from the model's layout, so
        // it is right even while the slot itself is still off screen.
        indicator->SetAnchoredPosition({point.X, point.Y + 110});
        indicator->GetGameObject()->SetActive(true);
        indicator->SetAsLastSibling();
        ScaleMapObject(indicator->GetGameObject(), 0);
        timeline_.Add("tutorial indicator", 0.16F, 0.33F, [this](float t) {
            ScaleMapObject(parts_.indicator ? parts_.indicator->GetGameObject() : nullptr, t);
        });
    }
    if (model_) {
        // Lifts the slot above the dim now, without waiting for the next frame.
        Render();
    }
}

// Ends the tutorial at once, without animation; Init uses it to reset, and the dim's fade-out
// calls it last. A lifted slot is lowered by the next Render, because tutorialPointed_ is false by
// then.
void SagaMapView::EndTutorial() {
    tutorialSlot_ = -1;
    tutorialPointed_ = false;
    if (Engine::GameObject* tutorial = parts_.tutorial.Get()) {
        tutorial->SetActive(false);
    }
    if (Engine::UI::RectTransform* indicator = parts_.indicator.Get()) {
        indicator->GetGameObject()->SetActive(false);
        ScaleMapObject(indicator->GetGameObject(), 1);
    }
    if (Engine::GameObject* dim = parts_.tutorialDim.Get()) {
        dim->SetActive(false);
    }
}

// Takes the index of the view and finds the level it shows now. Taps are dropped while the model
// blocks the input, on an idle slot, or when SlotAnswers refuses the level.
void SagaMapView::OnSlotClicked(std::size_t slot) {
    if (!model_ || model_->InputBlocked() || slot >= model_->Pool().size()) {
        return;
    }
    const std::int32_t level = model_->Pool()[slot].Level;
    if (level < 0 || !SlotAnswers(level)) {
        return;
    }
    // Read before the event is raised, since a listener may change the tutorial state.
    const bool tutorial = tutorialSlot_ >= 0;
    // The slot's reaction to the tap.
    if (Engine::GameObject* tapped = slot < slots_.size() ? slots_[slot].Get() : nullptr) {
        const Engine::ObjectPtr<Engine::GameObject> held(tapped);
        timeline_.Add(
            "slot tap", 0, 0.24F, [held](float t) { ScaleMapObject(held.Get(), 1 + 0.1F * std::sin(3.14159265F * t)); },
            [held] { ScaleMapObject(held.Get(), 1); });
    }
    // Listeners get the level number: index 4 raises 5.
    levelSlotClick_.Raise(level + 1);
    if (tutorial) {
        // The tutorial ends: its slot alone answers no more, the indicator scales out and goes.
        tutorialSlot_ = -1;
        tutorialPointed_ = false;
        if (Engine::UI::RectTransform* indicator = parts_.indicator.Get()) {
            const float from = indicator->GetTransform()->LocalScale().x;
            // Stops a scale-in that may still be running, so that it does not work against the
            // scale-out, which starts from the size reached so far.
            timeline_.Stop("tutorial indicator");
            timeline_.Add(
                "tutorial indicator", 0, 0.33F,
                [this, from](float t) {
                    ScaleMapObject(parts_.indicator ? parts_.indicator->GetGameObject() : nullptr, from * (1 - t));
                },
                [this] {
                    if (Engine::UI::RectTransform* held = parts_.indicator.Get()) {
                        held->GetGameObject()->SetActive(false);
                        ScaleMapObject(held->GetGameObject(), 1);
                    }
                });
        }
        // The dim fades out after 0.1 s, then the tutorial's parts go.
        Engine::UI::CanvasGroup* dimGroup = MapGroupOf(parts_.tutorialDim.Get());
        // The fade starts from the present alpha, so tapping before the dim has fully appeared
        // causes no flash.
        const float dimFrom = dimGroup != nullptr ? dimGroup->Alpha() : 1.0F;
        timeline_.Stop("tutorial dim");
        timeline_.Add(
            "tutorial dim", 0.1F, 0.4F,
            [this, dimFrom](float t) {
                if (Engine::UI::CanvasGroup* group = MapGroupOf(parts_.tutorialDim.Get())) {
                    group->SetAlpha(dimFrom * (1 - t));
                }
            },
            [this] { EndTutorial(); });
    }
}

// Both slots are looked up in the pool, so this has to run before the model moves on. The result
// tells Advance whether the next slot is animated: if so, Initialized waits 0.24 + 0.3 = 0.54 s
// for it; if not, the map is ready at once.
bool SagaMapView::PlaySlotsMovingOn(std::int32_t passed, std::int32_t next) {
    const auto slotOf = [this](std::int32_t level) -> Engine::GameObject* {
        const std::int32_t slot = model_->SlotOf(level);
        return slot >= 0 && static_cast<std::size_t>(slot) < slots_.size()
                   ? slots_[static_cast<std::size_t>(slot)].Get()
                   : nullptr;
    };
    // The passed slot's reaction (0.33 s); the next one scales out (0.24 s) and back in as the current one (0.3 s).
    if (Engine::GameObject* done = slotOf(passed)) {
        // Held through an ObjectPtr copied into the steps. The sine takes the scale from 1 to 1.15
        // at the middle and back to 1.
        const Engine::ObjectPtr<Engine::GameObject> held(done);
        timeline_.Add(
            "passed slot", 0, 0.33F,
            [held](float t) { ScaleMapObject(held.Get(), 1 + 0.15F * std::sin(3.14159265F * t)); },
            [held] { ScaleMapObject(held.Get(), 1); });
    }
    Engine::GameObject* coming = slotOf(next);
    if (coming == nullptr) {
        return false;
    }
    // Back in as the current one, with its sparks.
    const Engine::ObjectPtr<Engine::GameObject> held(coming);
    // The second half is added when the first ends. sparksLevel_ is set at that moment, while the
    // slot is at zero size, so the sparks appear together with the slot as it grows back.
    timeline_.Add(
        "next slot", 0, NextSlotOut, [held](float t) { ScaleMapObject(held.Get(), 1 - t); },
        [this, held, next] {
            sparksLevel_ = next;
            timeline_.Add("next slot", 0, NextSlotIn, [held](float t) { ScaleMapObject(held.Get(), t); });
        });
    return true;
}

} // namespace Corvella::Tillora
