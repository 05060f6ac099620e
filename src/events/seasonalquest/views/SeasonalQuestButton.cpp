/*
 * Draws the lobby's quest button and decides what it shows. The controller reads the feature's
 * current quest, turns it into a fill, texts and flags, and pushes them into the view, which knows
 * nothing of quests. UpdateState does the full pass on quest events and on enabling, while Update
 * repeats only the timer texts, the glow and the badge at an interval. A press travels the other
 * way, from the platform button through the view's event to the controller, which answers through
 * the services. Until Bind supplies those, the button stays hidden.
 */
#include "events/seasonalquest/views/SeasonalQuestButton.h"
#include "events/seasonalquest/views/SeasonalQuestViewTools.h"

#include "backend/localization/LabelExtensions.h"

#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Corvella::Tillora::Presentation {

// --- the view

void SeasonalQuestButtonView::SetProgressFill(float value, bool forced) {
    if (!_progressFill) {
        return;
    }
    // Ends a running animation first; otherwise the next Update would overwrite a forced value.
    fillElapsed_ = -1;
    // With clamps 0.1 and 0.9, a value of 0.5 gives 0.1 + 0.8 × 0.5 = 0.5, and 1.7 is cut to 1 and
    // gives 0.9.
    fillTarget_ = lowerClamp + (upperClamp - lowerClamp) * std::clamp(value, 0.0f, 1.0f);
    if (forced) {
        _progressFill->SetValueWithoutNotify(fillTarget_);
        return;
    }
    // Starts from what the slider shows now, so a new target in mid-animation causes no jump.
    fillFrom_ = _progressFill->Value();
    fillElapsed_ = 0;
}

void SeasonalQuestButtonView::Update() {
    if (fillElapsed_ < 0 || !_progressFill) {
        return;
    }
    fillElapsed_ += Engine::Time::DeltaTime();
    const float t = std::min(1.0f, fillElapsed_ / FillSeconds);
    // Cubic ease-out: at half the time, 1 − 0.5³ = 0.875 of the way is done. At t = 1 it is
    // exactly 1, so the fill ends on its target.
    const float eased = 1.0f - std::pow(1.0f - t, 3.0f);
    _progressFill->SetValueWithoutNotify(fillFrom_ + (fillTarget_ - fillFrom_) * eased);
    if (t >= 1.0f) {
        fillElapsed_ = -1;
    }
}

void SeasonalQuestButtonView::SetProgressText(const std::string& text) {
    if (_progressText) {
        // An empty text hides the label's object; UpdateTimerText relies on this to drop the
        // progress while "Collect" is shown.
        SetShown(_progressText->GetGameObject(), !text.empty());
        _progressText->SetText(text);
    }
}

void SeasonalQuestButtonView::SetEnabled(bool enabled) {
    SetShown(GetGameObject(), enabled);
}

void SeasonalQuestButtonView::SetCollectableRewardsCount(std::int32_t count) {
    if (_rewardsCount) {
        _rewardsCount->SetText(std::to_string(count));
    }
    SetShown(_rewardsBadge.Get(), count > 0);
}

void SeasonalQuestButtonView::SetOffline(bool offline) {
    SetShown(_offlineView.Get(), offline);
}

void SeasonalQuestButtonView::SetImage(const std::string& sprite) {
    if (_picture) {
        _picture->SetSprite(sprite);
    }
}

void SeasonalQuestButtonView::SetSuccessEnabled(bool enabled) {
    if (_successImage) {
        // Only the alpha changes, so the image keeps its tint.
        Engine::Color color = _successImage->GetColor();
        color.a = enabled ? 1.0f : 0.0f;
        _successImage->SetColor(color);
    }
    SetShown(_successText.Get(), enabled);
}

void SeasonalQuestButtonView::SetTimerText(const std::string& text) {
    if (_timerText) {
        // Laid out right to left when the language is written so.
        Localization::LabelExtensions::SetLocalizedText(*_timerText, text, false);
    }
}

void SeasonalQuestButtonView::Highlight(bool highlight, bool degraded) {
    // Degraded leaves the flag and the colour as they were instead of clearing them.
    if (degraded) {
        return;
    }
    highlighted_ = highlight;
    if (_picture) {
        _picture->SetColor(highlight ? Engine::Color{1.0f, 0.95f, 0.55f, 1.0f} : Engine::Color{1, 1, 1, 1});
    }
}

void SeasonalQuestButtonView::KillAndClear() {
    fillElapsed_ = -1;
}

void SeasonalQuestButtonView::OnEnable() {
    if (_button) {
        // Subscribed from enabling to disabling only, so the view raises no press while it is
        // disabled.
        click_ = _button->OnClick().Subscribe([this] { pressed_.Raise(); });
    }
}

void SeasonalQuestButtonView::OnDisable() {
    click_.Dispose();
}

// Points the clone's scene references at its own objects instead of the source's. A new reference
// field needs its line here too.
void SeasonalQuestButtonView::OnCloned(const Engine::CloneMap& map) {
    _progressFill.Reset(map.Remap(_progressFill.Get()));
    _progressText.Reset(map.Remap(_progressText.Get()));
    _button.Reset(map.Remap(_button.Get()));
    _timerText.Reset(map.Remap(_timerText.Get()));
    _picture.Reset(map.Remap(_picture.Get()));
    _successImage.Reset(map.Remap(_successImage.Get()));
    _successText.Reset(map.Remap(_successText.Get()));
    _rewardsBadge.Reset(map.Remap(_rewardsBadge.Get()));
    _rewardsCount.Reset(map.Remap(_rewardsCount.Get()));
    _offlineView.Reset(map.Remap(_offlineView.Get()));
}

// --- the controller

std::string SeasonalQuestButtonController::TimerText(std::chrono::seconds left) {
    // A negative span counts as zero and reads "00:00:00". 90061 s is 1 day, 1 hour, 1 minute and
    // 1 second and reads "1d 01:01"; 3661 s reads "01:01:01".
    const long long total = std::max<long long>(0, left.count());
    const long long days = total / 86400;
    const long long hours = total % 86400 / 3600;
    const long long minutes = total % 3600 / 60;
    const long long seconds = total % 60;
    char text[48];
    if (days > 0) {
        std::snprintf(text, sizeof text, "%lldd %02lld:%02lld", days, hours, minutes);
    } else {
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    }
    return text;
}

void SeasonalQuestButtonController::Bind(SeasonalQuestButtonServices services) {
    services_ = std::move(services);
    // Old subscriptions go first, so that binding again, even without a feature or a view, leaves
    // no handler on the previous ones.
    changed_.Dispose();
    started_.Dispose();
    expired_.Dispose();
    pressed_.Dispose();
    if (services_.Feature) {
        changed_ = services_.Feature->Changed().Subscribe([this] { UpdateState(); });
        started_ = services_.Feature->SeasonalQuestStarted().Subscribe([this] { UpdateState(); });
        expired_ = services_.Feature->SeasonalQuestExpired().Subscribe([this] { UpdateState(); });
    }
    if (view) {
        pressed_ = view->Pressed().Subscribe([this] { OnButtonClicked(); });
    }
    UpdateState();
}

void SeasonalQuestButtonController::OnEnable() {
    UpdateState();
}

void SeasonalQuestButtonController::UpdateState() {
    if (!view) {
        return;
    }
    const GameMode mode = services_.CurrentGameMode ? services_.CurrentGameMode() : GameMode::None;
    const auto quest = services_.Feature ? services_.Feature->CurrentSeasonalQuestRecord() : nullptr;
    // The order matters: the quest is tested for null before its state is read, and past this
    // check the feature is known to exist, so the lines below use it directly.
    if (!IsFeatureEnabled() || (mode != GameMode::Vistara && mode != GameMode::SeasonRoom) || !quest ||
        quest->CurrentState() != CurrentSeasonalQuestState::Active) {
        view->SetEnabled(false);
        return;
    }
    if (const ClientSeasonalQuestLevel* level = quest->CurrentLevel()) {
        // A level that requires nothing counts as full, which also avoids a division by zero. 3
        // items of 10 give 0.3.
        const float value = level->items_required > 0
                                ? static_cast<float>(quest->HeldItems()) / static_cast<float>(level->items_required)
                                : 1.0f;
        view->SetProgressFill(value, true);
    }
    view->SetEnabled(true);
    view->SetCollectableRewardsCount(quest->CollectableRewardsCount());
    view->SetOffline(services_.Feature->IsPaused());
    if (const auto& icon = services_.Feature->CollectableLobbyIcon()) {
        view->SetImage(*icon);
    }
    if (services_.Feature->IsPaused()) {
        return;
    }
    // UpdateState runs often, so the completion event is subscribed only when the quest object
    // differs from the last one seen.
    if (allCollectedOf_ != quest.get()) {
        allCollectedOf_ = quest.get();
        allCollected_ = quest->AllLevelsCollected().Subscribe([this] { UpdateState(); });
    }
    UpdateTimerText();
}

void SeasonalQuestButtonController::UpdateTimerText() {
    if (!view) {
        return;
    }
    const bool something = IsEnoughItemsToCollect();
    const auto quest = services_.Feature ? services_.Feature->CurrentSeasonalQuestRecord() : nullptr;
    const std::chrono::seconds left = services_.Feature ? services_.Feature->TimeLeft() : std::chrono::seconds(0);
    bool success = false;
    std::string text;
    std::string progress;
    // With no time left or no quest, both texts stay empty and success stays false, which clears
    // the button's labels and its success look.
    if (left.count() > 0 && quest) {
        if (something) {
            text = "Collect";
            success = true;
        } else {
            text = TimerText(left);
            if (const ClientSeasonalQuestLevel* level = quest->CurrentLevel()) {
                // The shown count is capped at the requirement: 12 held of 10 would read "10/10".
                progress = std::to_string(std::min(quest->HeldItems(), level->items_required)) + "/" +
                           std::to_string(level->items_required);
            }
        }
    }
    view->SetSuccessEnabled(success);
    view->SetTimerText(text);
    view->SetProgressText(progress);
    const bool degraded = services_.IsDegraded && services_.IsDegraded();
    // While degraded or paused the glow is not touched and keeps its last state.
    if (!degraded && !(services_.Feature && services_.Feature->IsPaused())) {
        view->Highlight(success, false);
    }
}

bool SeasonalQuestButtonController::IsEnoughItemsToCollect() const {
    if (!IsFeatureEnabled()) {
        return false;
    }
    const auto quest = services_.Feature->CurrentSeasonalQuestRecord();
    if (!quest) {
        return false;
    }
    // A level-up that is ready is enough by itself; the boxes of earlier levels need no look then.
    if (quest->CurrentLevel() != nullptr && quest->CanLevelUp()) {
        return true;
    }
    const bool pass = services_.Feature->Pass() && services_.Feature->Pass()->IsPass();
    const auto& inSegment = quest->Environment().InSegment;
    const auto& levels = quest->Levels();
    // Levels before the current number are the finished ones: with 10 levels and number 3, indexes
    // 0 to 2 are checked. The size caps the count, so a number past the end stays inside the list.
    const auto done = std::min<std::size_t>(levels.size(), static_cast<std::size_t>(quest->CurrentLevelNumber()));
    for (std::size_t i = 0; i < done; ++i) {
        const ClientSeasonalQuestLevel& level = levels[i];
        // A free box counts only when it is enabled for the player's segments, and a pass box only
        // when the pass is owned.
        if ((level.IsFreeEnabled(inSegment) && !level.freeBoxCollected) || (pass && !level.bramwellsBoxCollected)) {
            return true;
        }
    }
    return false;
}

void SeasonalQuestButtonController::OnButtonClicked() {
    if (!IsFeatureEnabled()) {
        return;
    }
    const std::string source = services_.GameModeId ? services_.GameModeId() : std::string();
    auto funnel = Funnel::Create(source, "icon_clicked", FunnelType);
    // A paused feature ends the press with the message: no "icon_clicked" is sent and no quest
    // opened.
    if (services_.Feature->IsPaused()) {
        if (services_.ShowNoInternet) {
            services_.ShowNoInternet();
        }
        return;
    }
    // Sent before the opening, because OpenQuest takes the funnel over by move.
    if (services_.SendIconClicked) {
        services_.SendIconClicked(*funnel);
    }
    if (services_.OpenQuest) {
        services_.OpenQuest(std::move(funnel));
    }
}

void SeasonalQuestButtonController::Update() {
    // The clock runs on unscaled time, so the refresh does not follow the game's time scale, and
    // it advances even while the feature is disabled.
    clock_ += Engine::Time::UnscaledDeltaTime();
    if (!IsFeatureEnabled() || clock_ < nextRefresh_) {
        return;
    }
    UpdateTimerText();
    if (view && services_.Feature->CurrentSeasonalQuestRecord()) {
        view->SetCollectableRewardsCount(services_.Feature->CurrentSeasonalQuestRecord()->CollectableRewardsCount());
    }
    // Adding the interval to the due time, not to the clock, keeps the rhythm from drifting: a
    // refresh due at 5.0 that runs at 5.02 is next due at 6.0.
    nextRefresh_ += refreshInterval;
}

} // namespace Corvella::Tillora::Presentation
