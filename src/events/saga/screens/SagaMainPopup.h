#pragma once

// The saga's level map popup ("saga_main_popup", 199; resources/layouts/saga_main_popup.json): the map of the
// campaign's levels (SagaMapView), the coins and shovels counters, the extra reward's flight (SagaRewardFlight),
// the info view ("how to play" and "benefits"), "Info" and "Exit".
//
// Shown, it lays out the campaign's MaxLevel levels with the feature's Level passed, moving on by one level first
// when the won level advanced the saga. The counters show only with a reward: the shovels owned less the level's,
// the coins owned less the level's and the extra reward's, counted up (in 0.5 s) as the extra reward's coins land. Once
// the map is ready: the first-time tutorial on the first slot (until a level is tapped), then the extra reward's
// flight, then the level reward's presentation (SagaMainPopupRules' plan, on an immediate queue); when that ends
// the sequence is complete: a trial that is no longer open closes the popup into the lock screen (the farm shown
// first), and the first saga level won opens the info view. A tap on a level before that is ignored; then it plays
// the level (the bank holding it, or after its download: SagaLevelDownload), or, in a trial before any level was
// started here, one beyond the next closes towards the VIP offer. Exit closes it and shows the farm. Every
// callback and routine holds the popup by its engine handle.
//
// Layout component "SagaMainPopup" (besides the shared popup members), every path optional: _exitButton,
// _infoButton, _counters, _coinsText, _shovelsText, _viewport, _content, _pattern, _slotTemplate, _avatar,
// _tutorial, _tutorialText, _mapBlocker, _rewardPanel, _rewardText, _info, _infoClose, _infoLeft, _infoRight,
// _howToPlay, _benefits, _howToPlayOne, _howToPlayTwo, _header, _scrollIndicator, _scrollArrow,
// _scrollIndicatorButton, _rewardCollect, _infoBlocker, _infoLeftDot, _infoRightDot, _brilliance, _brillianceText,
// _flyItem, _flyRoot, _tutorialDim.
//
// When the level reward is presented without the VIP campaign's brilliance multiplier, the brilliance widget then
// shows the points the level gained: it counts from the balance before them to the balance (1 s).
//
// Once the sequence is complete the counters fade out (0.5 s after 1 s). The info view opens on "how to play" (its
// left dot lit); its right button, or a drag ending to the right while that button takes taps, fades to "benefits"
// (the dots in 0.24 s, the pages in 0.3 s, taps held by its blocker until the pages are done), the left button or a
// drag to the left back; a switch to the page shown does nothing. Main thread only.

#include "events/saga/actions/SagaPopupData.h"
#include "events/saga/screens/SagaFlyItems.h"
#include "events/saga/screens/SagaInfoDrag.h"
#include "events/saga/screens/SagaMapView.h"
#include "events/saga/screens/SagaRewardFlight.h"
#include "events/saga/screens/SagaTimeline.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/framework/GenericPopup.h"

#include <memory>
#include <optional>
#include <vector>

namespace Corvella::Tillora {

class SagaMainPopup final : public Popups::GenericPopup<SagaMainPopupInData, SagaMainPopupOutData> {
public:
    static constexpr const char* LayoutKey = "saga_main_popup";
    // The extra reward's flight to the counters.
    static constexpr float FlightDuration = 0.6F;
    static constexpr const char* HighlightColor = "#db1fd4";
    // The coin counter counts each landed amount up in this time.
    static constexpr float CoinsCountDuration = 0.5F;
    static constexpr float BrillianceCountDuration = 1.0F;
    // The info view's "in" and "out".
    static constexpr float InfoClip = 0.25F;

    SagaMainPopup() = default;
    SagaMainPopup(const SagaMainPopup& other);

    Engine::ObjectPtr<Engine::UI::Button> _exitButton;
    Engine::ObjectPtr<Engine::UI::Button> _infoButton;
    Engine::ObjectPtr<Engine::GameObject> _counters;
    Engine::ObjectPtr<Engine::UI::TextLabel> _coinsText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _shovelsText;
    SagaMapParts _map;
    Engine::ObjectPtr<Engine::GameObject> _rewardPanel;
    Engine::ObjectPtr<Engine::UI::TextLabel> _rewardText;
    Engine::ObjectPtr<Engine::GameObject> _info;
    Engine::ObjectPtr<Engine::UI::Button> _infoClose;
    Engine::ObjectPtr<Engine::UI::Button> _infoLeft;
    Engine::ObjectPtr<Engine::UI::Button> _infoRight;
    Engine::ObjectPtr<Engine::GameObject> _howToPlay;
    Engine::ObjectPtr<Engine::GameObject> _benefits;
    Engine::ObjectPtr<Engine::UI::TextLabel> _howToPlayOne;
    Engine::ObjectPtr<Engine::UI::TextLabel> _howToPlayTwo;
    Engine::ObjectPtr<Engine::GameObject> _infoBlocker;
    Engine::ObjectPtr<Engine::GameObject> _infoLeftDot;
    Engine::ObjectPtr<Engine::GameObject> _infoRightDot;
    // The brilliance widget: its progress after a level reward the VIP campaign does not double.
    Engine::ObjectPtr<Engine::GameObject> _brilliance;
    Engine::ObjectPtr<Engine::UI::TextLabel> _brillianceText;
    // The extra reward's flying items: the template's copies under the root, flying to the coin and shovel counters.
    Engine::ObjectPtr<Engine::GameObject> _flyItem;
    Engine::ObjectPtr<Engine::UI::RectTransform> _flyRoot;

    enum class BrillianceWidgetState : std::int32_t { Hidden = 0, Counting = 1, Shown = 2 };
    BrillianceWidgetState BrillianceWidget() const noexcept { return brillianceState_; }
    // The widget's line: "Brilliance <points>".
    static std::string BrillianceLine(std::int64_t points);

    bool RewardSequenceCompleted() const noexcept { return sequenceCompleted_; }
    bool LevelStarted() const noexcept { return levelStarted_; }
    // The two "how to play" texts with the highlighted word.
    static std::string HowToPlayText(const Localization::ILocalizationProvider* localization, bool second);

    void OnLevelTapped(std::int32_t level);
    void OnExit();
    void ShowInfo();
    // The info view's close button: its "out", then it goes.
    void CloseInfo();
    // The info view's page switch (the page buttons, or a drag: right forward, left back).
    void SwitchInfoPage(bool benefits);
    void OnInfoDragged(DraggedDirection direction);
    bool BenefitsShown() const noexcept { return benefitsShown_; }
    const SagaMapView* Map() const noexcept { return mapView_.get(); }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnShowing(std::shared_ptr<SagaMainPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDestroy() override;
    void Update() override;

private:
    void Subscribe();
    void OnMapInitialized();
    void PresentLevelReward();
    void CompleteSequence();
    void PlayLevel(std::int32_t level);
    void DownloadThenPlay(std::int32_t level);
    void ShowPage(bool benefits);
    void SetInfoBlocked(bool blocked);
    void ShowCoins(std::int64_t coins);
    void CountCoinsUp(std::int64_t amount);
    void PlayBrillianceProgress(std::int32_t gained);
    void LeaveToFarm();

    std::unique_ptr<SagaMapView> mapView_;
    std::optional<SagaRewardFlight> flight_;
    std::unique_ptr<SagaFlyItems> flyItems_;
    std::shared_ptr<SagaMainPopupInData> inData_;
    std::int64_t coins_ = 0;
    std::int64_t coinsShown_ = 0;
    bool sequenceCompleted_ = false;
    bool levelStarted_ = false;
    bool downloading_ = false;
    bool benefitsShown_ = false;
    BrillianceWidgetState brillianceState_ = BrillianceWidgetState::Hidden;
    SagaTimeline timeline_;
    EventSubscription infoDragged_;
    std::vector<EventSubscription> subscriptions_;
    EventSubscription mapInitialized_;
    EventSubscription mapTapped_;
    EventSubscription flightLanded_;
    EventSubscription flightCollected_;
};

} // namespace Corvella::Tillora
