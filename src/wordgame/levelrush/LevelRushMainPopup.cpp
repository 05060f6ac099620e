/*
 * Runs the rush popup from showing to play: the popup sets up its stage views and progress bar
 * from the campaign, waits out its opening animation and then hands the bar a fill. The bar keeps
 * that fill as a queue of steps, one per stage, which its own frame update plays. Whenever the bar
 * snaps to a stage or starts a step it raises an event, and the popup answers by marking the views
 * as passed, selected or ahead. That subscription is made on waking, so it has to exist before the
 * first showing. Both waits, for the fill and for the next level, are countdowns worked off by the
 * popup's frame update.
 */
#include "wordgame/levelrush/LevelRushMainPopup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkuItem.h"
#include "player/tools/AppTools.h"
#include "ui/items/SkuIconTable.h"
#include "ui/widgets/AnimationTiming.h"
#include "ui/widgets/UISafeTool.h"

#include <algorithm>

namespace Corvella::Tillora::Presentation {

using Widgets::UISafeTool;

namespace {

// An empty lookup function is allowed and gives the default text, so callers can pass nullptr.
std::string RushText(const LevelRushLocalize& localize, const char* key, const char* defaultText) {
    return localize ? localize(key, defaultText) : std::string(defaultText);
}

// Replaces only the first "{0}", whose length is the 3 below; a translation without the
// placeholder comes back unchanged. With 3, "in {0} minutes" becomes "in 3 minutes".
std::string RushTextWithValue(std::string text, std::int64_t value) {
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) {
        text.replace(at, 3, std::to_string(value));
    }
    return text;
}

} // namespace

std::string LevelRushLocalizationContainer::GetNewText(const LevelRushLocalize& localize) {
    return RushText(localize, "level_rush.new", LevelRushTexts::New);
}

std::string LevelRushLocalizationContainer::GetStageText(const LevelRushLocalize& localize) {
    return RushText(localize, "level_rush.stage", "Stage");
}

std::string LevelRushLocalizationContainer::GetNoRushText(const LevelRushLocalize& localize) {
    return RushText(localize, "level_rush.no_rush", LevelRushTexts::NoRush);
}

std::string LevelRushLocalizationContainer::GetFinishedText(const LevelRushLocalize& localize) {
    return RushText(localize, "level_rush.finished", LevelRushTexts::Finished);
}

std::string LevelRushLocalizationContainer::GetSkuInfoText(std::int64_t value, const LevelRushLocalize& localize) {
    return RushTextWithValue(
        RushText(localize, "level_rush.sku_info", "Solve levels in {0} minutes to get more rewards!"), value);
}

std::string LevelRushLocalizationContainer::GetTrophyInfoText(std::int64_t value, const LevelRushLocalize& localize) {
    return RushTextWithValue(
        RushText(localize, "level_rush.trophy_info", "Solve levels in {0} minutes to get more tournament trophies!"),
        value);
}

std::string LevelRushLocalizationContainer::GetInfoText(LevelRushTypes type, std::int64_t value,
                                                        const LevelRushLocalize& localize) {
    switch (type) {
    case LevelRushTypes::SKU:
        return GetSkuInfoText(value, localize);
    case LevelRushTypes::TROPHY:
        return GetTrophyInfoText(value, localize);
    // A type without a text of its own gives an empty string, so the popup's info label is blanked
    // rather than left with old text.
    default:
        return {};
    }
}

std::string LevelRushLocalizationContainer::GetStageLabel(std::int32_t stageId, const LevelRushLocalize& localize) {
    return GetStageText(localize) + " " + std::to_string(stageId);
}

std::string LevelRushTexts::Info(LevelRushTypes type, std::int64_t minutes) {
    // No lookup is passed on, so this gives the default wording even where the game has a
    // localized one; the popup itself calls GetInfoText with its services' lookup.
    return LevelRushLocalizationContainer::GetInfoText(type, minutes);
}

std::optional<std::string> LevelRushSpriteTypesContainer::GetSprite(LevelRushTypes type) const {
    for (const LevelRushSpriteType& entry : spriteTypes) {
        if (entry.type == type) {
            return entry.sprite;
        }
    }
    return std::nullopt;
}

// --- stage view ---

void LevelRushStageView::OnCloned(const Engine::CloneMap& map) {
    // The default copy constructor copied pointers into the source's objects; each is remapped to
    // its counterpart in the clone. A new pointer member needs a line here too, or the clone would
    // go on driving the source's object.
    Behaviour::OnCloned(map);
    _selector.Reset(map.Remap(_selector.Get()));
    _customItem.Reset(map.Remap(_customItem.Get()));
    _customItemValue.Reset(map.Remap(_customItemValue.Get()));
    _overAllToon.Reset(map.Remap(_overAllToon.Get()));
    _particles.Reset(map.Remap(_particles.Get()));
    for (auto& image : _toonImages) {
        image.Reset(map.Remap(image.Get()));
    }
    _indicator.Reset(map.Remap(_indicator.Get()));
    // The bob state was copied as well. The handle is replaced without a Kill, since the running
    // bob belongs to the source, and clearing bobbing_ and restY_ lets the clone start its own bob
    // from its own indicator's height.
    bob_ = Engine::Tween{};
    bobbing_ = false;
    restY_.reset();
}

void LevelRushStageView::OnDestroy() {
    // The bob loops without end, so nothing else would finish it once the view is gone.
    bob_.Kill();
    Behaviour::OnDestroy();
}

void LevelRushStageView::SetSelected(bool selected) {
    selected_ = selected;
    if (Engine::GameObject* selector = _selector.Get()) {
        selector->SetActive(selected);
    }
    SetIndicatorState(selected);
}

void LevelRushStageView::SetIndicatorState(bool bob) {
    Engine::UI::RectTransform* indicator = _indicator.Get();
    // Selecting an already selected stage must not restart the bob; this happens in normal use,
    // because an animated fill raises its first stage twice, on the snap and again on the first
    // step. Without an indicator, bobbing_ stays as it is.
    if (bob == bobbing_ || indicator == nullptr) {
        return;
    }
    bobbing_ = bob;
    bob_.Kill();
    bob_ = Engine::Tween{};
    // Read once, before the first bob moves the indicator. Reading it again later could catch the
    // indicator partway down, and the resting height would sink with each selection.
    if (!restY_) {
        restY_ = indicator->AnchoredPosition().y;
    }
    const Engine::Vector2 at = indicator->AnchoredPosition();
    // Killing a bob leaves the indicator wherever it was, so it goes back to rest first; a new bob
    // then also starts from the resting height.
    indicator->SetAnchoredPosition({at.x, *restY_});
    // Without installed tweens the indicator stays at rest, though bobbing_ is already set and
    // IndicatorState reports "Bob".
    if (!bob || !Engine::EngineTweens::IsInstalled()) {
        return;
    }
    // The tween's callbacks hold a checked pointer, since they can run after the rect is
    // destroyed; the getter then gives 0 and the setter does nothing.
    Engine::ObjectPtr<Engine::UI::RectTransform> weak(indicator);
    bob_ = Engine::EngineTweens::Manager()
               .To<float>(
                   [weak] {
                       const Engine::UI::RectTransform* rect = weak.Get();
                       return rect ? rect->AnchoredPosition().y : 0.0f;
                   },
                   [weak](float value) {
                       if (Engine::UI::RectTransform* rect = weak.Get()) {
                           // Keeps the x of the moment, so that only the height belongs to the bob
                           // and a sideways layout change survives it.
                           rect->SetAnchoredPosition({rect->AnchoredPosition().x, value});
                       }
                   },
                   *restY_ - IndicatorDistance, IndicatorSeconds * 0.5f)
               .SetEase(Engine::Ease::InOutSine)
               .SetLoops(-1, Engine::LoopType::Yoyo);
}

void LevelRushStageView::SetPassed(bool passed) {
    // passed_ starts as false, so a first call with false changes nothing: the layout itself must
    // show the look of a stage not yet passed.
    if (passed == passed_) {
        return;
    }
    passed_ = passed;
    // Passed stages are drawn at half brightness with full alpha, and going back to not passed
    // restores white, so a reset rush brightens its stages again.
    const float tint = passed ? 0.5f : 1.0f;
    const Engine::Color tinted{tint, tint, tint, 1};
    for (const auto& image : _toonImages) {
        if (Engine::UI::Image* toon = image.Get()) {
            toon->SetColor(tinted);
        }
    }
    if (Engine::UI::TextLabel* value = _customItemValue.Get()) {
        value->SetColor(tinted);
    }
    if (Engine::GameObject* toon = _overAllToon.Get()) {
        toon->SetActive(passed);
    }
    if (Engine::GameObject* particles = _particles.Get()) {
        particles->SetActive(!passed);
    }
}

void LevelRushStageView::SetupReward(const SkuItem& reward) {
    const bool shown = reward.Amount > 0;
    if (Engine::UI::Image* picture = _customItem.Get()) {
        // The whole object is switched, not just the picture, so anything placed under it hides
        // with it. The other overload switches it on again when a rush of another type follows.
        picture->GetGameObject()->SetActive(shown);
        if (shown) {
            picture->SetSprite(SkuIconTable::SpriteOf(static_cast<SkuId>(reward.Sku)));
        }
    }
    if (Engine::UI::TextLabel* value = _customItemValue.Get(); value != nullptr && shown) {
        value->SetText("+" + std::to_string(reward.Amount));
    }
}

void LevelRushStageView::SetupReward(const std::optional<std::string>& sprite, std::int32_t value) {
    Engine::UI::Image* picture = _customItem.Get();
    if (picture != nullptr) {
        picture->GetGameObject()->SetActive(true);
    }
    // Leaves before the label is touched, so the layout's or the previous showing's text stays
    // when the type has no sprite entry.
    if (!sprite) {
        return;
    }
    if (picture != nullptr) {
        picture->SetSprite(*sprite);
    }
    if (Engine::UI::TextLabel* label = _customItemValue.Get()) {
        label->SetText("+" + std::to_string(value));
    }
}

// --- progress bar ---

void LevelRushProgressBarView::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    for (auto* list : {&_levelContainers, &_levelContainersBack}) {
        for (auto& container : *list) {
            container.Reset(map.Remap(container.Get()));
        }
    }
    _mainSlider.Reset(map.Remap(_mainSlider.Get()));
    for (auto& slider : _levelsSliders) {
        slider.Reset(map.Remap(slider.Get()));
    }
}

void LevelRushProgressBarView::Awake() {
    // Waking zeroes the segment counts, so counts given earlier are lost and SetupLevelSegments
    // has to run after this for the fills by segments to work.
    _segmentsPerLevel.assign(_levelContainers.size(), 0);
    if (Engine::UI::Slider* main = _mainSlider.Get()) {
        // One unit per stage: with three stages the range is 0 to 3, and the middle of stage 1
        // lies at 1.5. The fills below rely on this scale.
        main->SetRange(0, static_cast<float>(StageCount()));
        main->SetValueWithoutNotify(0);
    }
    for (auto& slider : _levelsSliders) {
        if (Engine::UI::Slider* s = slider.Get()) {
            s->SetRange(0, 1);
        }
    }
}

void LevelRushProgressBarView::Update() {
    Advance(Engine::Time::DeltaTime());
}

void LevelRushProgressBarView::SetSlider(std::int32_t stage, float value) {
    // Stages without a slider are skipped silently, so the bar may have fewer stage sliders than
    // segment holders.
    if (stage >= 0 && static_cast<std::size_t>(stage) < _levelsSliders.size()) {
        if (Engine::UI::Slider* slider = _levelsSliders[static_cast<std::size_t>(stage)].Get()) {
            slider->SetValueWithoutNotify(value);
        }
    }
}

std::int32_t LevelRushProgressBarView::Segments(std::int32_t stage) const {
    return stage >= 0 && static_cast<std::size_t>(stage) < _segmentsPerLevel.size()
               ? _segmentsPerLevel[static_cast<std::size_t>(stage)]
               : 0;
}

void LevelRushProgressBarView::SetupLevelSegments(std::int32_t stage, std::int32_t segments) {
    if (stage < 0 || stage >= StageCount()) {
        return;
    }
    const auto index = static_cast<std::size_t>(stage);
    // Reduces the holder to its first child and then copies that child until there are `segments`
    // of them. Repeated setups therefore don't pile up segments, and a count of 0 or less still
    // leaves one. Gives the first child back, or null for a holder that is missing or empty.
    const auto fill = [segments](Engine::GameObject* holder) -> Engine::GameObject* {
        if (holder == nullptr || holder->ChildCount() == 0) {
            return nullptr;
        }
        Engine::GameObject* first = holder->GetChild(0);
        while (holder->ChildCount() > 1) {
            // The destruction must be immediate: the loop ends on ChildCount, which would not fall
            // if the child were only removed at the end of the frame.
            Engine::Object::DestroyImmediate(holder->GetChild(holder->ChildCount() - 1));
        }
        for (std::int32_t i = 1; i < segments; ++i) {
            Engine::GameObject::Instantiate(*first, holder);
        }
        return first;
    };
    fill(_levelContainers[index].Get());
    if (index < _levelsSliders.size()) {
        if (Engine::UI::Slider* slider = _levelsSliders[index].Get()) {
            slider->SetRange(0, 1);
        }
    }
    // Holders given after the bar woke have no entry yet.
    if (_segmentsPerLevel.size() < _levelContainers.size()) {
        _segmentsPerLevel.resize(_levelContainers.size(), 0);
    }
    // Records the requested count, which the fills by segments calculate with, even if the holder
    // was empty and no segment could be made.
    _segmentsPerLevel[index] = segments;
    if (index < _levelContainersBack.size()) {
        if (Engine::GameObject* back = fill(_levelContainersBack[index].Get())) {
            // The last stage's track ends without the separator's picture.
            if (auto* picture = back->GetComponent<Engine::UI::Image>()) {
                picture->SetEnabled(stage != 2);
            }
        }
    }
}

// Takes each stage's segments off the value until it drops below 0. With 2, 4 and 3 segments, 5
// goes to 3 and then to -1, giving stage 1; a value of exactly 2 already belongs to stage 1, as
// its first segment would be the next to fill.
std::int32_t LevelRushProgressBarView::GetStageIndex(std::int32_t value) const {
    for (std::int32_t stage = 0; stage < StageCount(); ++stage) {
        value -= Segments(stage);
        if (value < 0) {
            return stage;
        }
    }
    return 2;
}

// With 2, 4 and 3 segments, stage 2 starts at 6. A stage beyond the last gives the total of all
// stages.
std::int32_t LevelRushProgressBarView::GetSegmentOffset(std::int32_t stage) const {
    std::int32_t offset = 0;
    for (std::int32_t i = 0; i < stage && i < StageCount(); ++i) {
        offset += Segments(i);
    }
    return offset;
}

void LevelRushProgressBarView::FillProgressBarInstantly(std::int32_t progress) {
    if (_levelsSliders.empty() || StageCount() == 0) {
        return;
    }
    // Drops a running fill; otherwise its next step would overwrite the sliders set here.
    steps_.clear();
    std::int32_t remaining = progress;
    // Stays at the last stage when the progress covers every stage and the loop below never
    // breaks.
    std::int32_t at = StageCount() - 1;
    for (std::int32_t stage = 0; stage < StageCount(); ++stage) {
        SetSlider(stage, 0);
    }
    for (std::int32_t stage = 0; stage < StageCount(); ++stage) {
        const std::int32_t segments = Segments(stage);
        remaining -= segments;
        if (remaining < 0) {
            // What remains is negative here, and adding the stage's segments back gives the part
            // reached. With 2, 4 and 3 segments, a progress of 5 leaves -1 in stage 1, so its
            // slider stands at (-1 + 4) / 4 = 0.75.
            SetSlider(stage,
                      segments > 0 ? static_cast<float>(remaining + segments) / static_cast<float>(segments) : 0.0f);
            at = stage;
            break;
        }
        SetSlider(stage, 1);
    }
    if (Engine::UI::Slider* main = _mainSlider.Get()) {
        // The main slider stands in the middle of the reached stage, whatever the share of its
        // segments.
        main->SetValueWithoutNotify(static_cast<float>(at) + 0.5f);
    }
    fillStage_.Raise(at);
}

void LevelRushProgressBarView::FillProgressBarAnimated(std::int32_t from, std::int32_t to) {
    if (_levelsSliders.empty() || StageCount() == 0) {
        return;
    }
    // Sets the starting picture and clears the queue, so the steps below follow no older ones.
    FillProgressBarInstantly(from);
    const std::int32_t first = GetStageIndex(from);
    const std::int32_t last = GetStageIndex(to);
    for (std::int32_t stage = first; stage <= last; ++stage) {
        const std::int32_t segments = Segments(stage);
        // Only the last step uses this share. From 1 to 5 with 2, 4 and 3 segments, stage 0 fills
        // to 1 and stage 1 to (5 - 2) / 4 = 0.75. The clamp holds a target past all segments at a
        // full stage, and a stage without segments counts as full.
        const float share =
            segments > 0 ? static_cast<float>(to - GetSegmentOffset(stage)) / static_cast<float>(segments) : 1.0f;
        steps_.push_back({stage, stage < last ? 1.0f : std::clamp(share, 0.0f, 1.0f)});
    }
}

void LevelRushProgressBarView::FillProgressBarInstantlyByStage(std::int32_t stage) {
    if (_levelsSliders.empty()) {
        return;
    }
    steps_.clear();
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(_levelsSliders.size()); ++i) {
        // For stage 1 of three the sliders read 1, 0.5 and 0: being in a stage is shown as half of
        // it, with no regard to segments.
        SetSlider(i, i < stage ? 1.0f : (i == stage ? 0.5f : 0.0f));
    }
    if (Engine::UI::Slider* main = _mainSlider.Get()) {
        main->SetValueWithoutNotify(static_cast<float>(stage) + 0.5f);
    }
    // Raised even for a snap without animation; this is how the popup's views get their marks when
    // it opens.
    fillStage_.Raise(stage);
}

void LevelRushProgressBarView::FillProgressBarAnimatedByStage(std::int32_t from, std::int32_t to) {
    if (_levelsSliders.empty()) {
        return;
    }
    FillProgressBarInstantlyByStage(from);
    // From 0 to 2 this queues targets of 1, 1 and 0.5. With `from` equal to `to` the single step
    // ends at the half where the snap already put it, so nothing moves; with `to` below `from` no
    // step is queued and only the snap remains.
    for (std::int32_t stage = from; stage <= to; ++stage) {
        steps_.push_back({stage, stage < to ? 1.0f : 0.5f});
    }
}

void LevelRushProgressBarView::Advance(float seconds) {
    // Time left over from one step goes into the next, so a long frame can finish several: at one
    // second per stage, 2.5 seconds complete two steps and bring a third halfway. Negative time
    // does nothing.
    while (!steps_.empty() && seconds >= 0) {
        Step& step = steps_.front();
        if (!step.started) {
            step.started = true;
            // `step` refers into the queue, so a listener must not start or clear a fill from
            // within this event; that would leave the reference dangling.
            fillStage_.Raise(step.stage);
        }
        // The floor keeps the division below valid for a speed of 0 or less, which in effect fills
        // at once.
        const float duration = std::max(_progressSpeed, 0.0001f);
        const float used = std::min(seconds, duration - step.elapsed);
        step.elapsed += used;
        seconds -= used;
        const float fraction = std::min(step.elapsed / duration, 1.0f);
        // Read from the slider again each frame, not kept from the step's start. The fill thus
        // runs ahead of an even pace: from 0 to 1 in quarter steps it passes 0.25, 0.625 and about
        // 0.91 before reaching 1.
        const float start = static_cast<std::size_t>(step.stage) < _levelsSliders.size() &&
                                    _levelsSliders[static_cast<std::size_t>(step.stage)].Get()
                                ? _levelsSliders[static_cast<std::size_t>(step.stage)]->Value()
                                : 0.0f;
        SetSlider(step.stage, start + (step.target - start) * fraction);
        if (Engine::UI::Slider* main = _mainSlider.Get()) {
            // A step that fills its stage moves the main slider from the stage's middle to its
            // end, such as 1.5 to 2; a step with a target of 0.5 or less holds it at the stage
            // plus that target.
            main->SetValueWithoutNotify(static_cast<float>(step.stage) + std::min(step.target, 0.5f + fraction / 2));
        }
        if (step.elapsed < duration) {
            return;
        }
        // Lands on the target exactly, free of rounding, before the step leaves the queue.
        SetSlider(step.stage, step.target);
        steps_.erase(steps_.begin());
        if (seconds <= 0) {
            return;
        }
    }
}

// --- popup ---

LevelRushMainPopup::LevelRushMainPopup(const LevelRushMainPopup& other)
    : GenericPopup(other), _progressBar(other._progressBar), _timerText(other._timerText), _infoText(other._infoText),
      _playButton(other._playButton), _stageTab(other._stageTab), _mainAnimator(other._mainAnimator),
      _clips(other._clips), _spriteContainer(other._spriteContainer), services_(other.services_) {}

void LevelRushMainPopup::OnCloned(const Engine::CloneMap& map) {
    // The copy constructor leaves out the stage subscription and both waits, so a clone starts
    // idle and subscribes to its own bar in Awake, by way of the pointer remapped here.
    GenericPopup::OnCloned(map);
    _progressBar.Reset(map.Remap(_progressBar.Get()));
    _timerText.Reset(map.Remap(_timerText.Get()));
    _infoText.Reset(map.Remap(_infoText.Get()));
    _playButton.Reset(map.Remap(_playButton.Get()));
    for (auto& stage : _stageTab) {
        stage.Reset(map.Remap(stage.Get()));
    }
    _mainAnimator.Reset(map.Remap(_mainAnimator.Get()));
}

void LevelRushMainPopup::SetServices(std::shared_ptr<const LevelRushMainPopupServices> services) {
    // services_ is never null, which is why the rest of the class uses it unchecked; the functions
    // inside may still be empty and are tested before a call.
    services_ = services ? std::move(services) : std::make_shared<const LevelRushMainPopupServices>();
}

void LevelRushMainPopup::Awake() {
    GenericPopup::Awake();
    if (LevelRushProgressBarView* bar = _progressBar.Get()) {
        Engine::ObjectPtr<LevelRushMainPopup> self(this);
        fillStage_ = bar->FillStage().Subscribe([self](std::int32_t stage) {
            if (LevelRushMainPopup* popup = self.Get()) {
                popup->MarkStages(stage);
            }
        });
    }
}

void LevelRushMainPopup::Update() {
    GenericPopup::Update();
    Advance(Engine::Time::DeltaTime());
}

void LevelRushMainPopup::MarkStages(std::int32_t stage) {
    // For stage 1 of three, view 0 is passed, view 1 selected and view 2 neither. Every view is
    // set each time, so a fill that restarts from stage 0 also clears the later marks.
    for (std::size_t i = 0; i < _stageTab.size(); ++i) {
        if (LevelRushStageView* view = _stageTab[i].Get()) {
            view->SetSelected(static_cast<std::int32_t>(i) == stage);
            view->SetPassed(static_cast<std::int32_t>(i) < stage);
        }
    }
}

void LevelRushMainPopup::OnShowing(std::shared_ptr<LevelRushPopupInData> inData,
                                   std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, std::move(completionAware));
    // Cleared before the campaign check, so waits left from an earlier showing cannot fire in this
    // one; reopening the popup within the play wait cancels that start.
    playWait_.reset();
    progressWait_.reset();
    if (!inData || !inData->Campaign) {
        return;
    }
    UpdateTimer();
    // Reads Data() and its campaign without a check, so it has to come after the base call and the
    // test above.
    SetupStages();
    if (Engine::UI::TextLabel* info = _infoText.Get()) {
        const LevelRushStage* stage = inData->Campaign->CurrentStage();
        // Cuts to whole minutes, so 150 seconds read as 2. Without a current stage the text is
        // built with 0.
        const auto minutes =
            stage ? std::chrono::duration_cast<std::chrono::minutes>(stage->TimeForLevel()).count() : 0;
        info->SetText(
            LevelRushLocalizationContainer::GetInfoText(inData->Campaign->Type(), minutes, services_->Localized));
    }
    Engine::ObjectPtr<LevelRushMainPopup> self(this);
    UISafeTool::AddListenerToButton(_playButton.Get(), [self] {
        if (LevelRushMainPopup* popup = self.Get()) {
            popup->OnPlay();
        }
    });
    if (LevelRushProgressBarView* bar = _progressBar.Get()) {
        // Also marks the stage views, through the event subscribed to in Awake.
        bar->FillProgressBarInstantlyByStage(inData->Campaign->LastSeenStageIndex());
    }
    // The fill runs once the popup is in.
    if (Engine::AnimatorComponent* animator = _mainAnimator.Get()) {
        animator->GetAnimator().Play("in");
    }
    // Lasts as long as the "in" clip, or the popup's own duration when the layout lists no clips.
    // A wait of 0 is still played out by the next Advance, not here.
    progressWait_ =
        std::max(_clips.empty() ? animDuration : Widgets::AnimationTiming::GetClipAnimationTime(&_clips, "in"), 0.0f);
}

void LevelRushMainPopup::OnHiding() {
    if (Engine::AnimatorComponent* animator = _mainAnimator.Get()) {
        animator->GetAnimator().Play("out");
    }
    UISafeTool::RemoveAllListenersFromButton(_playButton.Get());
    // Closing before the fill began leaves the progress unseen, so the next showing plays it.
    // playWait_ is left alone here, because the start of the next level counts down while the
    // popup hides.
    progressWait_.reset();
    GenericPopup::OnHiding();
}

void LevelRushMainPopup::UpdateEverySecond() {
    GenericPopup::UpdateEverySecond();
    UpdateTimer();
}

void LevelRushMainPopup::UpdateTimer() {
    const auto& data = Data();
    Engine::UI::TextLabel* timer = _timerText.Get();
    if (!data || !data->Campaign || timer == nullptr) {
        return;
    }
    const auto left = data->Campaign->TimeLeft();
    // With no time left, or less than none, the label changes to the finished text; the check each
    // second makes the switch while the popup is open.
    timer->SetText(left > decltype(left)::zero()
                       ? AppTools::GetLocalizedTimerString(std::chrono::duration_cast<SkuDuration>(left), nullptr)
                       : LevelRushLocalizationContainer::GetFinishedText(services_->Localized));
}

void LevelRushMainPopup::SetupStages() {
    const auto& campaign = Data()->Campaign;
    LevelRushProgressBarView* bar = _progressBar.Get();
    const auto& stages = campaign->Stages();
    // Bar, views and campaign are matched by index below, so all three counts must agree before
    // any of them is touched.
    if (bar == nullptr || static_cast<std::size_t>(bar->StageCount()) != stages.size() ||
        _stageTab.size() != stages.size()) {
        return;
    }
    for (std::size_t i = 0; i < stages.size(); ++i) {
        // One segment per stage is enough, as this popup fills the bar by stages only.
        bar->SetupLevelSegments(static_cast<std::int32_t>(i), 1);
        LevelRushStageView* view = _stageTab[i].Get();
        if (view == nullptr) {
            continue;
        }
        // Only a SKU rush has an item per stage; for another type the picture depends on the type
        // and just the amount on the stage.
        if (campaign->Type() == LevelRushTypes::SKU) {
            view->SetupReward(stages[i].Reward());
        } else {
            view->SetupReward(_spriteContainer.GetSprite(campaign->Type()), stages[i].RewardAmount());
        }
    }
}

void LevelRushMainPopup::UpdateProgress() {
    const auto& data = Data();
    if (!data || !data->Campaign) {
        return;
    }
    LevelRushCampaign& campaign = *data->Campaign;
    if (LevelRushProgressBarView* bar = _progressBar.Get();
        bar != nullptr && campaign.Progress() != campaign.LastSeenProgress()) {
        // Progress below what was last seen means the rush was reset, so the fill starts over:
        // last seen 7 and now 2 runs from stage 0, while last seen 4 and now 7 runs from the stage
        // last seen.
        const std::int32_t from = campaign.LastSeenProgress() < campaign.Progress() ? campaign.LastSeenStageIndex() : 0;
        bar->FillProgressBarAnimatedByStage(from, campaign.CurrentStageIndex());
    }
    // Has to follow the fill, which still needs the old last-seen values. It runs without a bar
    // too, so the progress counts as seen either way.
    campaign.SetProgressViewed();
}

void LevelRushMainPopup::OnPlay() {
    // A second press during the hiding animation is ignored, so it cannot restart the wait for the
    // next level.
    if (!IsShowing() || IsInProcessOfHiding()) {
        return;
    }
    Hide(false);
    if (services_->CurrentMode && services_->CurrentMode() == GameMode::Vistara && services_->PlayNextLevel) {
        // Without a hiding time of its own the popup uses its showing time. A hiding time of 0.6
        // seconds starts the level after 0.3, which relies on Update still running while the popup
        // hides.
        const float hiding = reverseAnimDuration > 0 ? reverseAnimDuration : animDuration;
        playWait_ = std::max(hiding, 0.0f) / 2;
    }
}

void LevelRushMainPopup::Advance(float seconds) {
    if (progressWait_) {
        *progressWait_ -= seconds;
        if (*progressWait_ <= 0) {
            // Cleared before the call so the fill is started once per showing.
            progressWait_.reset();
            UpdateProgress();
        }
    }
    if (playWait_) {
        *playWait_ -= seconds;
        if (*playWait_ <= 0) {
            // Cleared first, since the call below leaves this class and may lead back into the
            // popup; a wait set there must not be wiped afterwards.
            playWait_.reset();
            // Tested again because SetServices may have replaced the services since the press.
            if (services_->PlayNextLevel) {
                services_->PlayNextLevel();
            }
        }
    }
}

} // namespace Corvella::Tillora::Presentation
