#pragma once

// ChoicesPopup (`choices`): the row of a task's choice tiles. A tap previews that option on the farm at once;
// OK pays for it (coins, a rewarded video, or the coins-or-video popup) and commits it through the farm; in a
// change of a finished task, cancel (or the back key) restores what was there. The popup never pays or applies
// anything itself.
//
// Guards against double taps: input opens 0.7 s after the showing; taps closer than `_delayToPick` to the last
// accepted one are ignored; while a payment or commit is under way (`_okButtonClicked`) taps and OK are
// ignored. That flag is set when the payment starts (for the video-only path: when the video is asked for) and
// cleared when the store opens for missing coins, when a commit fails, when the payment popup closes and when
// a video ends unwatched, so an unfinished payment leaves the popup usable. Design points are awarded only
// after a successful commit.
//
// A kept popup starts every showing clean: no earlier selection or previous choice, no glow, no running timer.
//
// Layout component "ChoicesPopup" (besides the shared popup members): paths _okButton, _cancelButton
// (buttons), _choicesCanvas (the tiles' parent), _choicePrefab (a Choice tile template), _scrollRect (scroll
// view), _contentRect (rectangle), _horizontalLayout (row layout); values _scrollEndPosition (0 FirstElement,
// 1 CenterOfContent), _delayToPick, _scrollTweenDurationMax, _scrollTweenDurationItem, _scrollDelay, _waitBlink,
// _blinkDelay, _delayRow (seconds). Main thread only.

#include "tasks/choices/Choice.h"
#include "tasks/choices/ChoiceRow.h"
#include "tasks/choices/ChoicesPopupServices.h"

#include "farm/scene/choices/ChoicesPopupInData.h"
#include "rewards/DesignMasterInfoView.h"
#include "ui/popups/framework/GenericPopup.h"

#include "framework/core/Event.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class ChoicesPopup : public Popups::GenericPopup<ChoicesPopupInData, Popups::DummyPopupData> {
public:
    // The ad placement of the popup's videos and the sources it reports.
    static constexpr const char* AdPlacement = "Choices";
    static constexpr const char* Source = "ChoicesPopup";
    static constexpr float EnableControlSeconds = 0.7f;

    ChoicesPopup() = default;
    ChoicesPopup(const ChoicesPopup& other);

    ScrollEndPositions _scrollEndPosition = ScrollEndPositions::FirstElement;
    Engine::ObjectPtr<Engine::UI::Button> _okButton;
    Engine::ObjectPtr<Engine::UI::Button> _cancelButton;
    Engine::ObjectPtr<Engine::GameObject> _choicesCanvas;
    Engine::ObjectPtr<Choice> _choicePrefab;
    Engine::ObjectPtr<Engine::UI::ScrollRect> _scrollRect;
    Engine::ObjectPtr<Engine::UI::RectTransform> _contentRect;
    float _delayToPick = 0.1f;
    Engine::ObjectPtr<Engine::UI::HorizontalOrVerticalLayoutGroup> _horizontalLayout;
    float _scrollTweenDurationMax = 0.6f;
    float _scrollTweenDurationItem = 0.2f;
    float _scrollDelay = 1.0f;
    // The design points' info button opens the explanation panel.
    Engine::ObjectPtr<Engine::UI::Button> _designMasterInfoButton;
    Engine::ObjectPtr<DesignMasterInfoView> _designMasterInfo;
    float _waitBlink = 5.0f;
    float _blinkDelay = 1.0f;
    float _delayRow = 2.0f;

    void SetServices(ChoicesPopupServices services) { services_ = std::move(services); }
    const ChoicesPopupServices& Services() const noexcept { return services_; }

    // Every hide ends here: the closing steps, then the base hide.
    void Hide(bool cancelled, std::shared_ptr<Popups::DummyPopupData> outData,
              Popups::PopupCloseCompleted customCloseCompleted) override;
    using GenericPopup::Hide;

    void OkButtonClickHandler();
    void CancelButtonClickHandler();
    void ChoiceSelectedHandler(Choice* sender, ChoiceInfo* choice);

    // The in-data task's name (empty without in-data).
    std::string CurrentTaskName() const;
    ChoiceSelectionMode SelectionMode() const noexcept { return selectionMode_; }
    void SetSelectionMode(ChoiceSelectionMode mode) noexcept { selectionMode_ = mode; }
    // Selects the tile at the 0-based index of the ordinal order (nothing outside the first choice list).
    void SetChoiceIfExists(std::int32_t index);
    // Selects the tile after the selected one.
    void SetNextChoice();
    bool IsLastChoiceSelected() const;

    // What the design points steps and tools read.
    const std::vector<Engine::ObjectPtr<Choice>>& Tiles() const noexcept { return _choices; }
    const std::shared_ptr<ChoicesPopupInData>& InData() const noexcept { return _inData; }
    ChoiceInfo* SelectedChoice() const noexcept { return _selectedChoice; }
    const std::optional<ChoiceInfo>& PreviousChoice() const noexcept { return _previousChoice; }
    bool CanCancel() const noexcept { return _canCancel; }
    bool IsControlEnabled() const noexcept { return _enableControl; }
    bool IsPaymentUnderWay() const noexcept { return _okButtonClicked; }
    bool IsRewardedAdsEnabled() const noexcept { return _isRewardedAdsEnabled; }
    bool IsChoicesTutorialActive() const noexcept { return _choicesTutorialActive; }
    bool IsTutorialHighlightRunning() const;
    bool IsOkPulseRunning() const;
    bool IsBlinkRowRunning() const;
    // The row's slide (inactive when the row does not move).
    const Engine::Tween& ScrollTween() const noexcept { return _scrollTween; }
    const std::vector<TilloraShared::Objects::StateData>& AllTasksForLocation() const noexcept {
        return _allTasksForLocation;
    }

protected:
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<ChoicesPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    IChoicesFarm* Farm() const;
    void ResetShowing();
    void EnableControl();
    void CheckRewardedVideo();
    std::vector<ChoiceInfo>* ShownChoices() const;
    void LoadChoices();
    void ClearTiles();
    void SetShiftXContent(std::int32_t count);
    void StartBlinking();
    void BlinkRow();
    void PauseBlinking();
    void StartTutorialHighlight();
    void StopTutorialHighlight();
    void StartOkPulse();
    void StopOkPulse();
    void SetOkInteractable(bool value);
    void RestoreLocationStates();
    std::int32_t SelectedPrice() const;
    void WatchVideo();
    void OpenCoinsOrVideo(std::int32_t price);
    void CommitWithCoins();
    void AfterPayment();
    void AwardDesignPointsThen(std::function<void()> next);
    void SucceedNextFrame();
    void Succeed();
    std::string Localize(const std::string& key, const std::string& fallback) const;

    ChoicesPopupServices services_;
    std::shared_ptr<ChoicesPopupInData> _inData;
    float _currentTime = 0.0f;
    float _openedTime = 0.0f;
    bool _canCancel = false;
    ChoiceInfo* _selectedChoice = nullptr;
    std::optional<ChoiceInfo> _previousChoice;
    bool _isRewardedAdsEnabled = false;
    bool _okButtonClicked = false;
    std::int32_t _relatedChoiceId = 0;
    bool _enableControl = false;
    std::int32_t _currentChoiceLocationIndex = -1;
    bool _startTrackScroll = false;
    std::vector<Engine::ObjectPtr<Choice>> _choices;
    std::vector<EventSubscription> _tileSubscriptions;
    std::vector<TilloraShared::Objects::StateData> _allTasksForLocation;
    bool _choicesTutorialActive = false;
    ChoiceSelectionMode selectionMode_ = ChoiceSelectionMode::None;
    bool showing_ = false;
    bool backKeyDown_ = false;
    EventSubscription backKey_;
    EventSubscription itemAwarded_;
    Engine::Tween _waitTween;
    Engine::Sequence _waitRowTween;
    Engine::Tween _scrollTween;
    Engine::Tween _tutorialDelay;
    Engine::Sequence _makeChoiceTutorialSeq;
    Engine::Tween _okButtonBumpTween;
    // Bumped by every showing and hiding: steps still pending from an earlier showing do nothing.
    std::shared_ptr<std::int32_t> generation_ = std::make_shared<std::int32_t>(0);
};

} // namespace Corvella::Tillora
