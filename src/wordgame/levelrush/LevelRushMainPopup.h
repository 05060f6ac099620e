#pragma once

// The level rush's main popup ("level_rush_main_popup", 108): the rush's stages on a bar, each stage's reward, the
// time per level ("Solve levels in 3 minutes to get more rewards!"), the time the campaign has left ("29d 23h") and
// a play button. Shown, the bar stands at the last stage the player saw; once the popup is in it fills on to the
// current stage (from stage 0 after a reset), the views marking the stage being filled and the ones behind it, and
// the campaign records its progress as seen. Play hides the popup and, in the farm, starts the next level half the
// popup's hiding time later.
//
// Layout components: "LevelRushMainPopup" (besides the shared popup members: paths _progressBar, _timerText,
// _infoText, _playButton, _stage1 .. _stage3; "clips" the animator's states, whose "in" times the fill and "out"
// plays on hiding; "spriteTypes" the pictures of the rush types that pay no item, {type, sprite}),
// "LevelRushProgressBarView" (_mainSlider, _levelSlider1 .. _levelSlider3, _levelContainer1 .. 3 and
// _levelContainerBack1 .. 3, each stage's segment holders whose first child is the segment, _progressSpeed),
// "LevelRushStageView" (_selector, _customItem, _customItemValue, _overAllToon, _particles, _toonImage1 .. 3,
// _indicator, the rect that bobs while its stage is selected). The layout holds three stages; a campaign of another
// number of stages leaves the stages as the layout has them. Main thread only.

#include "wordgame/levelrush/LevelRushPopupData.h"

#include "framework/core/Event.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "puzzle/plugins/GameMode.h"
#include "ui/popups/framework/GenericPopup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

// Looks a text up by its localization key; the default when the game has none.
using LevelRushLocalize = std::function<std::string(const std::string& key, const std::string& defaultText)>;

// The rush's texts by their localization keys ("level_rush.new", ...), each with its default; without a lookup, the
// defaults. "{0}" takes the value.
struct LevelRushLocalizationContainer {
    static std::string GetNewText(const LevelRushLocalize& localize = nullptr);
    static std::string GetStageText(const LevelRushLocalize& localize = nullptr);
    static std::string GetNoRushText(const LevelRushLocalize& localize = nullptr);
    static std::string GetFinishedText(const LevelRushLocalize& localize = nullptr);
    static std::string GetSkuInfoText(std::int64_t value, const LevelRushLocalize& localize = nullptr);
    static std::string GetTrophyInfoText(std::int64_t value, const LevelRushLocalize& localize = nullptr);
    // The TROPHY or SKU text with the value; "" for another type.
    static std::string GetInfoText(LevelRushTypes type, std::int64_t value,
                                   const LevelRushLocalize& localize = nullptr);
    // The stage text and the stage's id: "Stage 2".
    static std::string GetStageLabel(std::int32_t stageId, const LevelRushLocalize& localize = nullptr);
};

struct LevelRushTexts {
    static std::string Stage(std::int32_t stageId) { return LevelRushLocalizationContainer::GetStageLabel(stageId); }
    static constexpr const char* New = "New";
    static constexpr const char* NoRush = "No Rush";
    static constexpr const char* Finished = "Finished";
    // The SKU or TROPHY text with the minutes; "" for another type.
    static std::string Info(LevelRushTypes type, std::int64_t minutes);
};

// The pictures of the rush types whose stages pay no item (a trophy rush's cup), by type.
struct LevelRushSpriteType {
    LevelRushTypes type = LevelRushTypes::SKU;
    std::string sprite;
};

struct LevelRushSpriteTypesContainer {
    std::vector<LevelRushSpriteType> spriteTypes;
    // The sprite of the first entry of `type`; none without one.
    std::optional<std::string> GetSprite(LevelRushTypes type) const;
};

class LevelRushStageView : public Engine::Behaviour {
public:
    LevelRushStageView() = default;
    LevelRushStageView(const LevelRushStageView& other) = default;

    Engine::ObjectPtr<Engine::GameObject> _selector;
    // The reward's picture (the item's, or the rush type's) and its "+50".
    Engine::ObjectPtr<Engine::UI::Image> _customItem;
    Engine::ObjectPtr<Engine::UI::TextLabel> _customItemValue;
    Engine::ObjectPtr<Engine::GameObject> _overAllToon;
    Engine::ObjectPtr<Engine::GameObject> _particles;
    std::vector<Engine::ObjectPtr<Engine::UI::Image>> _toonImages;
    // The stage's indicator: while the stage is selected it bobs down by IndicatorDistance and back, each way in half
    // of IndicatorSeconds, without end (the state "Bob"); otherwise it rests where it stood ("Still").
    Engine::ObjectPtr<Engine::UI::RectTransform> _indicator;

    static constexpr float IndicatorSeconds = 3;
    static constexpr float IndicatorDistance = 30;
    static constexpr const char* BobState = "Bob";
    static constexpr const char* StillState = "Still";

    void SetSelected(bool selected);
    bool Selected() const noexcept { return selected_; }
    void SetPassed(bool passed);
    bool Passed() const noexcept { return passed_; }
    // The item's picture and "+amount"; the picture hidden and the text left for an amount of 0 or less.
    void SetupReward(const SkuItem& reward);
    // The picture and "+value"; without a sprite only the picture shows, as it was.
    void SetupReward(const std::optional<std::string>& sprite, std::int32_t value);
    // "Bob" or "Still".
    const char* IndicatorState() const noexcept { return bobbing_ ? BobState : StillState; }

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDestroy() override;

private:
    void SetIndicatorState(bool bob);

    bool selected_ = false;
    bool passed_ = false;
    bool bobbing_ = false;
    Engine::Tween bob_;
    // The indicator's resting height, read when it first bobs.
    std::optional<float> restY_;
};

class LevelRushProgressBarView : public Engine::Behaviour {
public:
    LevelRushProgressBarView() = default;
    LevelRushProgressBarView(const LevelRushProgressBarView& other)
        : Behaviour(other), _levelContainers(other._levelContainers), _levelContainersBack(other._levelContainersBack),
          _mainSlider(other._mainSlider), _levelsSliders(other._levelsSliders), _progressSpeed(other._progressSpeed),
          _segmentsPerLevel(other._segmentsPerLevel) {}

    // Each stage's segment holder (its first child the segment), and the same for the track behind.
    std::vector<Engine::ObjectPtr<Engine::GameObject>> _levelContainers;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> _levelContainersBack;
    Engine::ObjectPtr<Engine::UI::Slider> _mainSlider;
    std::vector<Engine::ObjectPtr<Engine::UI::Slider>> _levelsSliders;
    // Seconds per stage.
    float _progressSpeed = 1;
    // Segments of each stage, one entry per container.
    std::vector<std::int32_t> _segmentsPerLevel;

    // The stages: one per segment holder.
    std::int32_t StageCount() const noexcept { return static_cast<std::int32_t>(_levelContainers.size()); }
    // Raised when a stage starts to fill.
    Event<std::int32_t>& FillStage() noexcept { return fillStage_; }
    // `segments` copies of the stage's segment in its holder (and behind it: the last stage's back segment without
    // its picture).
    void SetupLevelSegments(std::int32_t stage, std::int32_t segments);
    // The stages before `stage` full, `stage` half.
    void FillProgressBarInstantlyByStage(std::int32_t stage);
    // From `from` on: each stage up to `to` fills in turn, `to` to its half.
    void FillProgressBarAnimatedByStage(std::int32_t from, std::int32_t to);
    // By segments: the stages `progress` covers full, the one it ends in to its share of segments.
    void FillProgressBarInstantly(std::int32_t progress);
    // By segments: from `from`, stage by stage, up to the share of `to` in its stage.
    void FillProgressBarAnimated(std::int32_t from, std::int32_t to);
    // The stage `value` segments reach into (the last stage, 2, when they reach past all).
    std::int32_t GetStageIndex(std::int32_t value) const;
    // The segments of the stages before `stage`.
    std::int32_t GetSegmentOffset(std::int32_t stage) const;
    void EndFillStage(std::int32_t segment) { fillStage_.Raise(segment); }
    bool IsFilling() const noexcept { return !steps_.empty(); }
    // The frame: the running fill.
    void Advance(float seconds);

protected:
    void Awake() override;
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void SetSlider(std::int32_t stage, float value);
    std::int32_t Segments(std::int32_t stage) const;
    struct Step {
        std::int32_t stage;
        float target;
        float elapsed = 0;
        bool started = false;
    };
    std::vector<Step> steps_;
    Event<std::int32_t> fillStage_;
};

struct LevelRushMainPopupServices {
    // The game's mode now.
    std::function<GameMode()> CurrentMode;
    // The lobby play button's press (the next level).
    std::function<void()> PlayNextLevel;
    // The game's texts (none: the defaults).
    LevelRushLocalize Localized;
};

class LevelRushMainPopup : public Popups::GenericPopup<LevelRushPopupInData, Popups::DummyPopupData> {
public:
    LevelRushMainPopup() = default;
    LevelRushMainPopup(const LevelRushMainPopup& other);

    Engine::ObjectPtr<LevelRushProgressBarView> _progressBar;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _infoText;
    Engine::ObjectPtr<Engine::UI::Button> _playButton;
    std::vector<Engine::ObjectPtr<LevelRushStageView>> _stageTab;
    Engine::ObjectPtr<Engine::AnimatorComponent> _mainAnimator;
    // The animator's states as the layout lists them.
    std::vector<Engine::AnimationClip> _clips;
    LevelRushSpriteTypesContainer _spriteContainer;

    void SetServices(std::shared_ptr<const LevelRushMainPopupServices> services);
    void OnPlay();
    // The frame: the wait for the progress and for the play.
    void Advance(float seconds);

protected:
    void Awake() override;
    void Update() override;
    void OnShowing(std::shared_ptr<LevelRushPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void UpdateEverySecond() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void UpdateTimer();
    void SetupStages();
    void UpdateProgress();
    void MarkStages(std::int32_t stage);

    std::shared_ptr<const LevelRushMainPopupServices> services_ = std::make_shared<const LevelRushMainPopupServices>();
    EventSubscription fillStage_;
    std::optional<float> progressWait_;
    std::optional<float> playWait_;
};

} // namespace Corvella::Tillora::Presentation
