/*
 * Turns level and bonus-word messages into changes on the button, the letter selection and the
 * tooltip. Awake subscribes to the messenger, the handlers then work on the loaded view or the
 * current level screen, and OnDestroy ends the subscriptions. The number on the button is not
 * counted here: it is read from the campaign on a refresh, which is why handling a found word ends
 * with one. In the message handlers the view, the level and the tooltip may be absent, and the
 * step that needs one is then skipped.
 */
#include "wordgame/screen/BonusWordsButtonController.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/globalization/Unicode.h"
#include "wordgame/screen/BonusWordsPopup.h"
#include "wordgame/screen/SelectedLetters.h"

namespace Corvella::Tillora::Presentation {

// The copy constructor leaves the pointer at the source object's tooltip; remapping swaps it for
// the counterpart in the cloned hierarchy.
void BonusWordsButtonController::OnCloned(const Engine::CloneMap& map) {
    FeatureButtonController::OnCloned(map);
    _tooltipView.Reset(map.Remap(_tooltipView.Get()));
}

void BonusWordsButtonController::Awake() {
    FeatureButtonController::Awake();
    if (!services_ || !services_->Messenger) {
        return;
    }
    IMessenger& messenger = *services_->Messenger;
    MessengerExtensions::Register<LevelStartedMessage>(
        messenger, *this, [](BonusWordsButtonController& c, LevelStartedMessage&) { c.OnLevelStarted(); });
    MessengerExtensions::Register<LevelCompletedMessage>(
        messenger, *this, [](BonusWordsButtonController& c, LevelCompletedMessage&) { c.OnLevelCompleted(); });
    // A daily-chase level reports its end with its own message type, so it needs a separate
    // registration to hide the button.
    MessengerExtensions::Register<DailyChaseLevelCompletedMessage>(
        messenger, *this,
        [](BonusWordsButtonController& c, DailyChaseLevelCompletedMessage&) { c.OnLevelCompleted(); });
    MessengerExtensions::Register<BonusWordFoundMessage>(
        messenger, *this, [](BonusWordsButtonController& c, BonusWordFoundMessage& m) { c.OnBonusWordFound(m); });
    MessengerExtensions::Register<BonusWordFailedMessage>(
        messenger, *this, [](BonusWordsButtonController& c, BonusWordFailedMessage& m) { c.OnBonusWordFailed(m); });
}

void BonusWordsButtonController::OnDestroy() {
    // The handlers work on this object, so their registration has to end with it. Without a
    // messenger Awake registered nothing.
    if (services_ && services_->Messenger) {
        MessengerExtensions::UnregisterAll(*services_->Messenger, *this);
    }
    FeatureButtonController::OnDestroy();
}

IBonusWordsTutorialTooltip* BonusWordsButtonController::TutorialTooltip() const {
    return IsViewLoaded() ? View()->_tutorialTooltip.get() : nullptr;
}

// The view and the campaign are dereferenced unchecked, so both must exist; OnBonusWordFound tests
// for a loaded view before it refreshes.
void BonusWordsButtonController::OnUpdateState(const CampaignPtr& campaign) {
    BonusWordsButtonView& view = *View();
    const auto bar = campaign->CurrentProgressBar();
    view.SetCollectIndicatorVisible(bar && bar->CanCollectReward());
    FeatureButtonController::OnUpdateState(campaign);
    // Set after the base refresh, so that expiry has the last word on whether the button is
    // active.
    view.SetEnabled(!campaign->IsExpired());
    const auto count = static_cast<std::int32_t>(campaign->CollectedWords().size());
    view.SetFramesActivated(count > 0);
    view.SetTextCounter(count);
}

void BonusWordsButtonController::OnButtonPressed(const CampaignPtr&) {
    // Besides the running level, the placements and the feature are tested because both are
    // dereferenced below.
    if (!services_ || !services_->Level || !services_->Level->HasLevelScreen() ||
        !services_->Level->IsLevelInProgress() || !services_->Placements || !Feature()) {
        return;
    }
    BonusWordsPopupAction::CreateAndRun(*services_->Placements, Feature()->CreateFunnel(PressSource, PressTrigger),
                                        services_->Rewards);
}

void BonusWordsButtonController::SetVisible(bool visible) {
    if (IsViewLoaded()) {
        View()->SetVisible(visible);
    }
}

void BonusWordsButtonController::OnLevelStarted() {
    SetVisible(true);
}

void BonusWordsButtonController::OnLevelCompleted() {
    SetVisible(false);
}

bool BonusWordsButtonController::TutorialMayRun() const {
    // Expects services_ to be set, which OnBonusWordFound has checked. The setter is required too:
    // without it the hint could not be marked as watched and would return with each found word.
    if (!services_->DidUserWatchTutorial || !services_->SetTutorialWatched ||
        services_->DidUserWatchTutorial(TutorialName)) {
        return false;
    }
    const bool dailyChase = services_->Level && services_->Level->IsDailyChaseActive();
    // Without a level object this counts as no daily chase. In a daily chase with only the first
    // word tutorial watched the result is false, so the hint waits for a later word.
    return !dailyChase || (services_->DidUserWatchTutorial(DailyChaseTutorial1) &&
                           services_->DidUserWatchTutorial(DailyChaseTutorial2));
}

void BonusWordsButtonController::OnBonusWordFound(const BonusWordFoundMessage& message) {
    if (!services_) {
        return;
    }
    if (services_->Level && services_->Level->HasLevelScreen()) {
        if (SelectedLetters* letters = services_->Level->LevelSelectedLetters()) {
            letters->ShowBonusWordFoundEffect();
        }
    }
    if (message.FirstWordFound() && IsViewLoaded()) {
        View()->ShowFirstWordFoundEffect();
    }
    if (TutorialMayRun()) {
        if (IBonusWordsTutorialTooltip* tooltip = TutorialTooltip()) {
            tooltip->SetTooltipActivate(true);
        }
        services_->SetTutorialWatched(TutorialName, true);
    }
    if (IsViewLoaded()) {
        OnUpdateState();
    }
}

void BonusWordsButtonController::OnBonusWordFailed(const BonusWordFailedMessage& message) {
    if (!services_) {
        return;
    }
    if (services_->Level && services_->Level->HasLevelScreen()) {
        if (SelectedLetters* letters = services_->Level->LevelSelectedLetters()) {
            letters->ClearSelectedLetters();
        }
    }
    // The length is counted in code points, not bytes: "été" takes five bytes in UTF-8 but counts
    // as 3 letters.
    if (_tooltipView && !message.WordAlreadyFound()) {
        _tooltipView->Show(static_cast<std::int32_t>(Globalization::Unicode::CodePointCount(message.Word())));
    }
}

} // namespace Corvella::Tillora::Presentation
