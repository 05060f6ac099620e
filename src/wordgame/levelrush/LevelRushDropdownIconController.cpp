/*
 * Drives the level rush's element during a level: a level start shows the crown and the countdown,
 * and `Update` then polls the plugin's clock at a fixed interval until the time runs out and a
 * popup opens. A tutorial tip and that popup can each be owed, waiting until the level is free to
 * show them. The popup's callbacks record a purchase or video reward in `bought_`, and its close
 * reads that flag to resume the countdown or reset the rush's progress. The plugin is asked for
 * anew at each use, because there may be none.
 */
#include "wordgame/levelrush/LevelRushDropdownIconController.h"

#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "ui/widgets/UISafeTool.h"

#include "framework/app/MessengerExtensions.h"

#include <algorithm>

namespace Corvella::Tillora::Presentation {

using Widgets::UISafeTool;

namespace {

constexpr const char* TimeIsUpTrigger = "LevelRushTimeIsUp";

} // namespace

LevelRushDropdownIconController::LevelRushDropdownIconController(
    std::shared_ptr<const LevelRushElementServices> services, ElementSource element)
    : services_(services ? std::move(services) : std::make_shared<const LevelRushElementServices>()),
      elementSource_(std::move(element)) {}

// Fetches the element on first need. While the source gives none, callers get the stand-by
// `noElement_` and the next call tries again, so no caller has to test for null.
WordGameFeatureElement& LevelRushDropdownIconController::Element() {
    if (!element_ && elementSource_) {
        element_ = elementSource_();
        if (element_) {
            Engine::ObjectPtr<LevelRushDropdownIconController> self(this);
            // `element_` is already set here, so this nested call returns it without entering the
            // block again. The handler goes through `self` and does nothing once the controller is
            // gone.
            click_ = Element().FeatureClick().Subscribe([self] {
                if (LevelRushDropdownIconController* controller = self.Get()) {
                    controller->FeatureClicked();
                }
            });
        }
    }
    return element_ ? *element_ : noElement_;
}

WordPuzzleLevelRushPlugin* LevelRushDropdownIconController::Plugin() const {
    return services_->CurrentPlugin ? services_->CurrentPlugin() : nullptr;
}

bool LevelRushDropdownIconController::TryGetPlugin(WordPuzzleLevelRushPlugin*& plugin) const {
    plugin = Plugin();
    return plugin != nullptr;
}

std::string LevelRushDropdownIconController::Timer(std::chrono::milliseconds left) const {
    if (services_->TimerText) {
        return services_->TimerText(left);
    }
    return ClockText(left);
}

std::string LevelRushDropdownIconController::ClockText(std::chrono::milliseconds left) {
    // Whole seconds, a started second counted: 179.4 s left reads 3:00 until 179 s are left.
    const auto seconds = std::max<std::int64_t>(0, (left.count() + 999) / 1000);
    // 125,400 ms round up to 126 s and read 2:06. Minutes are not split into hours, so 3,600 s
    // read 60:00, and a negative time reads 0:00.
    const auto minutes = seconds / 60;
    const auto rest = seconds % 60;
    return std::to_string(minutes) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

void LevelRushDropdownIconController::Start() {
    // Hidden until a level start shows it (one may have come before the first frame).
    if (!levelSeen_) {
        Element().SetVisibleElement(false);
    }
    UpdateState();
}

// Board completion is not registered here; a level start with a running rush does that through
// `ListenForBoard`.
void LevelRushDropdownIconController::OnEnable() {
    enabled_ = true;
    if (services_->Messenger) {
        MessengerExtensions::Register<LevelStartedMessage>(*services_->Messenger, *this);
        MessengerExtensions::Register<TournamentProgressChangedMessage>(*services_->Messenger, *this);
    }
}

void LevelRushDropdownIconController::OnDisable() {
    enabled_ = false;
    // `UnregisterAll` also drops the board registration. Without clearing this flag, the next
    // `ListenForBoard(true)` would return early and register nothing.
    listeningForBoard_ = false;
    if (services_->Messenger) {
        MessengerExtensions::UnregisterAll(*services_->Messenger, *this);
    }
}

void LevelRushDropdownIconController::OnDestroy() {
    click_.Dispose();
    tipClick_.Dispose();
    if (services_->Messenger) {
        MessengerExtensions::UnregisterAll(*services_->Messenger, *this);
    }
}

void LevelRushDropdownIconController::Update() {
    Advance(Engine::Time::DeltaTime());
}

void LevelRushDropdownIconController::OnApplicationPause(bool paused) {
    if (WordPuzzleLevelRushPlugin* plugin = Plugin()) {
        plugin->SetApplicationPaused(paused);
        if (paused) {
            SaveTheClock();
        }
    }
}

// Quitting is handled as a pause, with the same save of a running clock.
void LevelRushDropdownIconController::OnApplicationQuit() {
    if (WordPuzzleLevelRushPlugin* plugin = Plugin()) {
        plugin->SetApplicationPaused(true);
        SaveTheClock();
    }
}

void LevelRushDropdownIconController::SaveTheClock() {
    WordPuzzleLevelRushPlugin* plugin = Plugin();
    if (plugin == nullptr || !plugin->IsClockRunning() || !services_->SaveLevel) {
        return;
    }
    if (services_->InOneChange) {
        services_->InOneChange([this] { services_->SaveLevel(); });
    } else {
        services_->SaveLevel();
    }
}

void LevelRushDropdownIconController::Advance(float seconds) {
    sinceUpdate_ += seconds;
    if (sinceUpdate_ >= UpdateInterval) {
        // The excess is dropped, not carried over: a long frame causes one update, not several.
        // The countdown does not drift from this, since the time left is read from the plugin.
        sinceUpdate_ = 0;
        UpdateState();
    }
}

void LevelRushDropdownIconController::ListenForBoard(bool listen) {
    // Repeated calls are harmless: two level starts with no completed board between them register
    // once.
    if (!services_->Messenger || listen == listeningForBoard_) {
        return;
    }
    listeningForBoard_ = listen;
    if (listen) {
        MessengerExtensions::Register<BoardCompletedMessage>(*services_->Messenger, *this);
    } else {
        MessengerExtensions::Unregister<BoardCompletedMessage>(*services_->Messenger, *this);
    }
}

// Clears what the previous level left waiting, then chooses between three cases: no rush state
// hides the element, a paused rush shows it offline without a countdown or tip, and a running one
// starts the display.
void LevelRushDropdownIconController::Receive(LevelStartedMessage&) {
    levelSeen_ = true;
    timeIsUpShowing_ = false;
    timeIsUpOwed_ = false;
    tipOwed_ = false;
    tipShowing_ = false;
    WordPuzzleLevelRushPlugin* plugin = Plugin();
    std::int32_t stageId = 0;
    bool paused = false;
    std::chrono::seconds time{0};
    bool needTip = false;
    if (plugin == nullptr || !plugin->TryGetState(stageId, paused, time, needTip)) {
        Element().SetVisibleElement(false);
        return;
    }
    const auto& crowns = services_->CrownIcons;
    // Stage ids start at 1, so stage 1 takes `crowns[0]`. With three crowns, stage 0 or 4 leaves
    // the icon as it was.
    if (stageId >= 1 && static_cast<std::size_t>(stageId) <= crowns.size()) {
        Element().UpdateIcon(crowns[static_cast<std::size_t>(stageId - 1)]);
    }
    Element().SetVisibleElement(true);
    Element().SetFeatureOffline(paused);
    if (paused) {
        return;
    }
    ListenForBoard(true);
    Element().UpdateWordGameDropdownInstantly(Timer(time));
    Element().SetElementState(ElementState::MainIcon);
    // The tip comes once the level is free of other tutorials and popups, and gives way to one coming later.
    tipOwed_ = needTip;
    // Tries at once; if the level is busy, `UpdateState` tries again at each interval.
    RefreshTip();
}

bool LevelRushDropdownIconController::LevelBusy() const {
    return services_->IsLevelBusy && services_->IsLevelBusy();
}

bool LevelRushDropdownIconController::LevelCovered() const {
    return services_->IsLevelCovered && services_->IsLevelCovered();
}

void LevelRushDropdownIconController::RefreshTip() {
    if (!tipOwed_) {
        return;
    }
    const bool busy = LevelBusy();
    if (!tipShowing_ && !busy) {
        ShowTip();
    } else if (tipShowing_ && busy) {
        // `tipOwed_` stays set, so the tip comes back when the level is free again. Only accepting
        // it, a completed board or a new level start ends the debt.
        tipShowing_ = false;
        tipClick_.Dispose();
        if (WordGameFeatureElementTooltipView* tip = Element().GetElementTooltipData(TutorialTooltip)) {
            tip->HideTooltip();
        }
    }
}

void LevelRushDropdownIconController::ShowTip() {
    tipShowing_ = true;
    Element().ShowElementTooltip(TutorialTooltip);
    WordGameFeatureElementTooltipView* tip = Element().GetElementTooltipData(TutorialTooltip);
    Engine::UI::Button* ok = tip ? tip->mainButton.Get() : nullptr;
    if (ok != nullptr) {
        Engine::ObjectPtr<LevelRushDropdownIconController> self(this);
        tipClick_ = ok->OnClick().Subscribe([self] {
            if (LevelRushDropdownIconController* controller = self.Get()) {
                controller->OnTipAccepted();
            }
        });
    }
}

void LevelRushDropdownIconController::OnTipAccepted() {
    tipClick_.Dispose();
    tipOwed_ = false;
    tipShowing_ = false;
    if (WordGameFeatureElementTooltipView* tip = Element().GetElementTooltipData(TutorialTooltip)) {
        tip->HideTooltip();
    }
    // The plugin hears of the tutorial only here, so a tip taken down by a busy level does not
    // count as watched.
    if (WordPuzzleLevelRushPlugin* plugin = Plugin()) {
        plugin->OnUserWatchedTutorial();
    }
}

// Stops listening until the next level start and drops a popup or tip still waiting, so neither
// carries over from the finished board.
void LevelRushDropdownIconController::Receive(BoardCompletedMessage&) {
    ListenForBoard(false);
    timeIsUpOwed_ = false;
    tipOwed_ = false;
    tipShowing_ = false;
    Element().SetElementState(ElementState::Default);
}

void LevelRushDropdownIconController::Receive(TournamentProgressChangedMessage& message) {
    if (WordPuzzleLevelRushPlugin* plugin = Plugin()) {
        plugin->OnTournamentProgress(message);
    }
}

void LevelRushDropdownIconController::UpdateState() {
    RefreshTip();
    WordPuzzleLevelRushPlugin* plugin = Plugin();
    // An owed popup comes before the clock: until the level is uncovered each update ends here,
    // without ticking the plugin.
    if (plugin != nullptr && timeIsUpOwed_) {
        if (!LevelCovered()) {
            timeIsUpOwed_ = false;
            ShowTimeIsUp(*plugin);
        }
        return;
    }
    std::chrono::milliseconds left{0};
    // The order matters: `timeIsUpShowing_` is tested before `TickTime`, so the clock is not
    // ticked while the popup is open.
    if (plugin == nullptr || timeIsUpShowing_ || !plugin->TickTime(left)) {
        return;
    }
    Element().UpdateWordGameDropdownInstantly(Timer(left));
    if (left <= std::chrono::milliseconds::zero()) {
        // Never over another popup or a story: the clock stays at 0:00 until it has gone.
        if (LevelCovered()) {
            timeIsUpOwed_ = true;
            Element().SetElementState(ElementState::Alert);
            return;
        }
        ShowTimeIsUp(*plugin);
        return;
    }
    // A time equal to the threshold already alerts. The main icon returns only with bought time or
    // a new level start.
    if (left <= ThresholdInSeconds) {
        Element().SetElementState(ElementState::Alert);
    }
}

void LevelRushDropdownIconController::ShowTimeIsUp(WordPuzzleLevelRushPlugin& plugin) {
    // Set before anything opens, because without a popup service `closed` runs within this call
    // and must be what clears it.
    timeIsUpShowing_ = true;
    auto inData = std::make_shared<LevelRushTimeIsUpInData>(
        plugin.Campaign().shared_from_this(),
        Funnel::Create(LevelRushFeature::FeatureTag, TimeIsUpTrigger, LevelRushFeature::FeatureTag));
    Engine::ObjectPtr<LevelRushDropdownIconController> self(this);
    inData->BuyTime = [self](const Popups::FunnelPtr& funnel) {
        LevelRushDropdownIconController* controller = self.Get();
        return controller != nullptr && controller->BuyTime(funnel);
    };
    inData->GrantVideoTime = [self] {
        if (LevelRushDropdownIconController* controller = self.Get()) {
            controller->GrantVideoTime();
        }
    };
    auto closed = [self](std::shared_ptr<const LevelRushBuyTimeClosePopupData> outData) {
        if (LevelRushDropdownIconController* controller = self.Get()) {
            controller->PopupClosed(outData);
        }
    };
    if (!services_->ShowTimeIsUp) {
        // With no popup to offer more time, this counts as closing without a purchase: progress is
        // reset and the element hidden.
        closed(nullptr);
        return;
    }
    services_->ShowTimeIsUp(std::move(inData), std::move(closed));
}

void LevelRushDropdownIconController::AddTimeAndSave() {
    WordPuzzleLevelRushPlugin* plugin = Plugin();
    if (plugin == nullptr) {
        return;
    }
    // The time is added before the save, so the saved level includes it.
    plugin->AddExtraTime();
    if (services_->SaveLevel) {
        services_->SaveLevel();
    }
}

bool LevelRushDropdownIconController::BuyTime(const Popups::FunnelPtr& funnel) {
    // `bought_` allows one grant per popup: a second tap, or a tap after the video reward, is
    // refused before anything is charged.
    if (Plugin() == nullptr || !services_->BuyExtraTime || bought_) {
        return false;
    }
    // Payment, added time and save form one step, and a failed payment leaves the rest untouched.
    // The step captures locals by reference and `bought_` is read right after it, so `InOneChange`
    // must run it before returning.
    const auto step = [&] {
        if (!services_->BuyExtraTime(funnel)) {
            return;
        }
        bought_ = true;
        AddTimeAndSave();
    };
    if (services_->InOneChange) {
        services_->InOneChange(step);
    } else {
        step();
    }
    return bought_;
}

void LevelRushDropdownIconController::GrantVideoTime() {
    if (Plugin() == nullptr || bought_) {
        return;
    }
    // Shares the flag with `BuyTime`, so a video and a purchase cannot both add time in one popup.
    bought_ = true;
    if (services_->InOneChange) {
        services_->InOneChange([this] { AddTimeAndSave(); });
    } else {
        AddTimeAndSave();
    }
}

void LevelRushDropdownIconController::PopupClosed(
    const std::shared_ptr<const LevelRushBuyTimeClosePopupData>& outData) {
    timeIsUpShowing_ = false;
    // Both the flag and the popup's own result must report the purchase; null data counts as none.
    // The flag is then cleared, even without a plugin, so the next popup can sell time again.
    const bool bought = bought_ && outData && outData->IsTimeBought();
    bought_ = false;
    WordPuzzleLevelRushPlugin* plugin = Plugin();
    if (plugin == nullptr) {
        return;
    }
    if (bought) {
        Element().SetElementState(ElementState::MainIcon);
        Element().UpdateWordGameDropdownInstantly(Timer(plugin->TimeLeft()));
        return;
    }
    plugin->ResetProgress();
    Element().SetVisibleElement(false);
}

void LevelRushDropdownIconController::FeatureClicked() {
    // The click has an effect only while the feature is paused and a no-connection display is
    // provided; otherwise nothing happens here.
    if (services_->IsFeaturePaused && services_->IsFeaturePaused() && services_->ShowNoConnection) {
        services_->ShowNoConnection();
    }
}

} // namespace Corvella::Tillora::Presentation
