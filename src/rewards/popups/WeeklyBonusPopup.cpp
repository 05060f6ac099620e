/*
 * Shows the campaign's sentence as a grid of letter cells with a progress bar, a timer, a tutorial
 * and a reward to claim. OnShowing resets the window, takes the feature and campaign for this
 * showing and starts UpdateState, which may wait for a font before it fills the bar and the cells.
 * From then on Update drives the delayed reveals, the bar and the tutorial by counting seconds,
 * with negative values meaning idle. OnHiding cancels the wait, stops these counters and gives the
 * font back. The services are static and shared by all popups of this class.
 */
#include "rewards/popups/WeeklyBonusPopup.h"

#include "rewards/popups/DailyBonusPopup.h"

#include "placements/PlacementArgs.h"
#include "placements/PlacementCollection.h"
#include "ui/popups/framework/PopupLayouts.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

#include "framework/core/TaskUtilities.h"
#include "framework/globalization/Culture.h"
#include "framework/logging/ILogger.h"

#include <algorithm>

namespace Corvella::Tillora::Presentation {

namespace {

Engine::UI::TextLabel* WeeklyLabel(Engine::GameObject* root, const char* path) {
    Engine::GameObject* found = root != nullptr ? root->FindChild(path) : nullptr;
    return found != nullptr ? found->GetComponent<Engine::UI::TextLabel>() : nullptr;
}

void SetWeeklyLabel(Engine::GameObject* root, const char* path, std::string text) {
    if (Engine::UI::TextLabel* label = WeeklyLabel(root, path)) {
        label->SetText(std::move(text));
    }
}

// A language that has no known culture is laid out left to right.
bool IsRightToLeftLanguage(const std::string& language) {
    std::shared_ptr<const Globalization::Culture> culture;
    return Globalization::Culture::TryGet(language, culture) && culture && culture->IsRightToLeft();
}

} // namespace

// --- the action

WeeklyBonusAction::WeeklyBonusAction(std::shared_ptr<Tillora::Placement> placement, Popups::FunnelPtr funnel)
    : PopupAction(Popups::PopupID::weekly_bonus, std::make_shared<WeeklyBonusInData>(funnel), std::move(placement),
                  funnel, false) {}

void WeeklyBonusAction::RegisterPlacements(PlacementCollection& placements,
                                           std::function<std::shared_ptr<WeeklyBonusFeature>()> feature) {
    placements[Placement]->AddListener([feature = std::move(feature)](IUiActionQueue& queue, PlacementArgs& args) {
        // The feature is looked up when the placement is invoked, not when the listener is added,
        // so one that starts or stops later is judged by its state at that moment. Without a
        // running feature nothing is queued.
        const auto held = feature ? feature() : nullptr;
        if (!held || !held->IsInitializedAndEnabled()) {
            return;
        }
        queue.Add(std::make_shared<WeeklyBonusAction>(args.GetPlacement(), args.Funnel()), Priority);
    });
}

// --- a cell

void WeeklyBonusLetterCellController::SetLetter(const std::string& letter) {
    presentation_ = letter;
    // Redraws in the current state, since the label's text depends on both the letter and the
    // state.
    Apply(state_);
}

void WeeklyBonusLetterCellController::SetActive(bool active) {
    // Remembered even when the cell has no item to switch.
    active_ = active;
    if (item_ != nullptr) {
        item_->SetActive(active);
    }
}

// Without a delay the state applies at once and a waiting one is dropped. With a delay the cell
// keeps its present look until Tick has counted it down, and a newer call replaces the state still
// waiting.
void WeeklyBonusLetterCellController::SetState(CellStates state, float delay) {
    if (delay <= 0) {
        pendingIn_ = -1.0f;
        Apply(state);
        return;
    }
    pending_ = state;
    pendingIn_ = delay;
}

void WeeklyBonusLetterCellController::Tick(float seconds) {
    if (pendingIn_ < 0) {
        return;
    }
    // A delay of 0.5 s with ticks of 0.2 s applies the state on the third tick, after 0.6 s.
    pendingIn_ -= seconds;
    if (pendingIn_ <= 0) {
        pendingIn_ = -1.0f;
        Apply(pending_);
    }
}

// Clears the letter and the waiting state, so a reveal left from an earlier showing cannot open
// the new letter. Whether the item is active is left as it was.
void WeeklyBonusLetterCellController::Reset() {
    presentation_.clear();
    pendingIn_ = -1.0f;
    state_ = CellStates::Hidden;
    Apply(state_);
}

void WeeklyBonusLetterCellController::Apply(CellStates state) {
    state_ = state;
    if (letter_ == nullptr) {
        return;
    }
    // A letter still to collect shows its place; a blank between words shows nothing.
    const bool shown = state == CellStates::Showing || state == CellStates::ShowStatic;
    // With the letter "A" the label reads "A" in Showing and ShowStatic and "_" in the other
    // states; without a letter it is empty.
    letter_->SetText(presentation_.empty() ? std::string() : shown ? presentation_ : std::string("_"));
}

// --- the popup

WeeklyBonusPopupServices& WeeklyBonusPopup::Services() {
    static WeeklyBonusPopupServices services;
    return services;
}

void WeeklyBonusPopup::SetServices(WeeklyBonusPopupServices services) {
    Services() = std::move(services);
}

// Cancels the token that UpdateState may still hold while it waits for the font.
WeeklyBonusPopup::~WeeklyBonusPopup() {
    if (showing_) {
        showing_->Cancel();
    }
}

void WeeklyBonusPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    Popups::PopupLayouts::Register<WeeklyBonusPopup>(loader, "WeeklyBonusPopup");
}

// Cells lie row after row, in the order EnsureCells makes them. Before the cells exist, or for a
// row or column out of range, the result is null.
const WeeklyBonusLetterCellController* WeeklyBonusPopup::Cell(std::int32_t row, std::int32_t column) const {
    const auto index = static_cast<std::size_t>(row * COLUMN + column);
    return row >= 0 && row < RAW && column >= 0 && column < COLUMN && index < letters_.size() ? letters_[index].get()
                                                                                              : nullptr;
}

bool WeeklyBonusPopup::IsTutorialOpen() const {
    const Engine::GameObject* tutorial = GetGameObject()->FindChild("Window/Tutorial");
    return tutorial != nullptr && tutorial->ActiveSelf();
}

// Both must be active: once the reward is collected RewardState stays on and only its button is
// switched off.
bool WeeklyBonusPopup::IsClaimShown() const {
    const Engine::GameObject* state = GetGameObject()->FindChild("Window/RewardState");
    const Engine::GameObject* claim = GetGameObject()->FindChild("Window/RewardState/ClaimButton");
    return state != nullptr && state->ActiveSelf() && claim != nullptr && claim->ActiveSelf();
}

bool WeeklyBonusPopup::IsPlayShown() const {
    const Engine::GameObject* state = GetGameObject()->FindChild("Window/ReadyToPlay");
    return state != nullptr && state->ActiveSelf();
}

void WeeklyBonusPopup::SetShown(const char* path, bool shown) {
    if (Engine::GameObject* found = GetGameObject()->FindChild(path)) {
        found->SetActive(shown);
    }
}

// The subscriptions live in buttons_ until the popup hides or shows again. A press counts only
// while the popup is alive and showing, which is why the actions passed in can use a plain pointer
// to it. A missing button is passed over.
void WeeklyBonusPopup::Subscribe(const char* path, std::function<void()> pressed) {
    Engine::GameObject* found = GetGameObject()->FindChild(path);
    Engine::UI::Button* button = found != nullptr ? found->GetComponent<Engine::UI::Button>() : nullptr;
    if (button == nullptr) {
        return;
    }
    Engine::ObjectPtr<WeeklyBonusPopup> self(this);
    buttons_.push_back(button->OnClick().Subscribe([self, pressed = std::move(pressed)] {
        if (WeeklyBonusPopup* popup = self.Get(); popup != nullptr && popup->IsShowing()) {
            pressed();
        }
    }));
}

void WeeklyBonusPopup::EnsureCells() {
    // The cells are built once and reused by later showings, which only reset them.
    if (!letters_.empty()) {
        return;
    }
    Engine::GameObject* grid = GetGameObject()->FindChild("Window/Grid");
    if (grid == nullptr) {
        return;
    }
    auto* layout = grid->GetComponent<Engine::UI::GridLayoutGroup>();
    if (layout == nullptr) {
        layout = grid->AddComponent<Engine::UI::GridLayoutGroup>();
    }
    layout->SetCellSize({80, 80});
    layout->SetSpacing({6, 6});
    layout->SetConstraint(Engine::UI::GridConstraint::FixedColumnCount);
    layout->SetConstraintCount(COLUMN);
    for (std::int32_t i = 0; i < RAW * COLUMN; ++i) {
        Engine::GameObject* cell = Engine::GameObject::Create("Cell" + std::to_string(i), grid);
        cell->AddComponent<Engine::UI::RectTransform>()->SetSizeDelta({80, 80});
        // Each cell has two levels so that they can be switched apart: turning off "Item" blanks a
        // place that still takes up its slot in the grid, while turning off the cell itself
        // removes the slot.
        Engine::GameObject* item = Engine::GameObject::Create("Item", cell);
        auto* rect = item->AddComponent<Engine::UI::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        auto* background = item->AddComponent<Engine::UI::Image>();
        background->SetColor(Engine::Color{0.95f, 0.9f, 0.8f, 1.0f});
        // The background is only drawn and should not catch taps.
        background->SetRaycastTarget(false);
        Engine::GameObject* text = Engine::GameObject::Create("Letter", item);
        auto* textRect = text->AddComponent<Engine::UI::RectTransform>();
        textRect->SetAnchorMin({0, 0});
        textRect->SetAnchorMax({1, 1});
        textRect->SetSizeDelta({0, 0});
        auto* label = text->AddComponent<Engine::UI::TextLabel>();
        label->SetFontSize(52);
        label->SetColor(Engine::Color{0.3f, 0.2f, 0.1f, 1.0f});
        letters_.push_back(std::make_unique<WeeklyBonusLetterCellController>(item, label));
    }
}

void WeeklyBonusPopup::OnShowing(std::shared_ptr<WeeklyBonusInData> inData,
                                 std::shared_ptr<ICompletionAware> completionAware) {
    // Later steps pass funnel_ on with the claim, so it is filled even when the showing brings
    // none.
    funnel_ = inData && inData->Funnel ? inData->Funnel : Funnel::CreateDefault();
    GenericPopup::OnShowing(inData, completionAware);
    const WeeklyBonusPopupServices& services = Services();
    feature_ = services.Feature ? services.Feature() : nullptr;
    campaign_ = feature_ ? feature_->CurrentCampaign() : nullptr;
    // Dropped before subscribing again, or a button would run its action twice.
    buttons_.clear();
    Subscribe("Window/CloseButton", [this] { OnClose(); });
    Subscribe("Window/ReadyToPlay/PlayButton", [this] { OnClickPlayButton(); });
    Subscribe("Window/TutorialButton", [this] { OpenTutorial(); });
    Subscribe("Window/RewardState/ClaimButton", [this] { ClaimReward(); });
    Subscribe("Window/Tutorial/ContinueButton", [this] { Continue(); });
    // The window starts in its play state; UpdateState switches to the reward state later if the
    // campaign turns out to be completed.
    SetShown("Window/Tutorial", false);
    SetShown("Window/ReadyToPlay", true);
    SetShown("Window/RewardState", false);
    SetShown("Window/RewardState/ClaimButton", true);
    // Closes a tooltip left open and drops its blocker's subscription.
    OnMainRewardBlockerClicked();
    SetWeeklyLabel(GetGameObject(), "Window/Reward/Label", RewardCaption);
    EnsureCells();
    // Runs before the language is read below: a campaign that has already ended is let go here,
    // and then no font is locked.
    UpdateTimer();
    // An earlier showing's UpdateState may still be waiting; its token is cancelled before the
    // source is replaced, so it cannot fill in this showing.
    if (showing_) {
        showing_->Cancel();
    }
    showing_ = std::make_unique<CancellationTokenSource>();
    // Copied, because UpdateTimer may let the campaign go before OnHiding needs the language to
    // unlock the font.
    lockedLanguage_ = campaign_ ? campaign_->LangCode() : std::string();
    // Set before the font has arrived, so hiding during the wait also leads to the unlock.
    fontLocked_ = services.LockFont && campaign_ && !lockedLanguage_.empty();
    // Not awaited: it holds the popup weakly and ends with the showing.
    Task<> state = UpdateState(Engine::ObjectPtr<WeeklyBonusPopup>(this), lockedLanguage_, showing_->Token());
    Forget(state, [logger = services.Logger](std::exception_ptr error) {
        if (logger) {
            logger->LogError(error, "[WeeklyBonus] The popup's state failed");
        }
    });
}

// Static, with the popup behind an ObjectPtr and the language by value, because the popup can be
// destroyed while the coroutine is suspended on the font.
Task<> WeeklyBonusPopup::UpdateState(Engine::ObjectPtr<WeeklyBonusPopup> self, std::string language,
                                     CancellationToken cancellation) {
    const WeeklyBonusPopupServices& services = Services();
    if (WeeklyBonusPopup* popup = self.Get(); popup != nullptr && popup->fontLocked_) {
        co_await services.LockFont(language, cancellation);
    }
    // Looked up again after the wait. The popup may be gone or hidden, this showing may have been
    // cancelled, or the timer may have dropped the campaign; in each case there is nothing to
    // fill.
    WeeklyBonusPopup* popup = self.Get();
    if (popup == nullptr || cancellation.IsCancellationRequested() || !popup->IsShowing() || !popup->campaign_) {
        co_return;
    }
    // The reward's button opens its tooltip, which lists the campaign's reward.
    if (popup->GetGameObject()->FindChild("Window/Reward") != nullptr) {
        // Subscribed here and not with the other buttons, so the reward reacts only once its
        // tooltip has a text to show.
        popup->Subscribe("Window/Reward", [popup] { popup->OnMainRewardTooltipClicked(); });
        const auto& reward = popup->campaign_->Reward();
        SetWeeklyLabel(popup->GetGameObject(), "Window/RewardTooltip/Text",
                       reward ? CalendarBundleText(*reward) : std::string());
    }
    // The bar must come before the sentence: it counts the newly received letters, and
    // InitializeSentence ends by clearing that list.
    popup->InitializeProgressBar();
    popup->InitializeSentence();
    // Only arms the countdown; Update opens the tutorial when it runs out.
    if (popup->feature_ && !popup->feature_->IsTutorialFinished()) {
        popup->tutorialIn_ = TutorialDelay;
    }
    // A completed campaign has no more letters to play for, so Play gives way to the reward. The
    // claim button stays on from OnShowing unless the reward has been collected.
    if (popup->campaign_->IsCompleted()) {
        popup->SetShown("Window/RewardState", true);
        popup->SetShown("Window/ReadyToPlay", false);
        if (popup->campaign_->IsRewardCollected()) {
            popup->SetShown("Window/RewardState/ClaimButton", false);
        }
    }
}

void WeeklyBonusPopup::InitializeProgressBar() {
    const auto& wanted = campaign_->LettersToCollect();
    const auto collected = static_cast<std::int32_t>(std::count_if(
        wanted.begin(), wanted.end(), [this](std::int32_t id) { return feature_->IsLetterItemAvailable(id); }));
    const auto total = static_cast<std::int32_t>(wanted.size());
    const auto fresh = static_cast<std::int32_t>(feature_->LastReceivedLetterItems().size());
    SetWeeklyLabel(GetGameObject(), "Window/Progress", std::to_string(collected) + "/" + std::to_string(total));
    // The bar starts where it stood before the new letters: with 5 collected, 2 of them new, it
    // runs from 3 to 5. The floor at zero covers a list of new letters longer than the collected
    // count.
    sliderFrom_ = static_cast<float>(std::max(collected - fresh, 0));
    sliderTo_ = static_cast<float>(collected);
    sliderValue_ = sliderFrom_;
    // The same delay as for the new letters, so the bar sets off as they open.
    sliderWait_ = RevealDelay;
    sliderRun_ = -1.0f;
    if (Engine::GameObject* bar = GetGameObject()->FindChild("Window/Bar")) {
        if (auto* slider = bar->GetComponent<Engine::UI::Slider>()) {
            // A bar to read, not to drag.
            slider->SetInteractable(false);
            // A campaign without letters would give an empty range, so the upper end is at least
            // 1.
            slider->SetRange(0, static_cast<float>(std::max(total, 1)));
            slider->SetValueWithoutNotify(sliderValue_);
        }
    }
}

void WeeklyBonusPopup::InitializeSentence() {
    // The language only decides the direction here; without a code the sentence is laid out as
    // English.
    const std::string language = campaign_->LangCode().empty() ? std::string("en") : campaign_->LangCode();
    const auto sentence = campaign_->Sentence();
    WeeklyBonusSentenceLayout::Lay(sentence.value_or(""), IsRightToLeftLanguage(language), layout_);
    std::size_t lastUsed = 0;
    for (std::size_t i = 0; i < letters_.size() && i < layout_.size(); ++i) {
        const auto& cell = layout_[i];
        WeeklyBonusLetterCellController& controller = *letters_[i];
        // The cells still hold the previous showing's letters, so each is reset before the layout
        // is applied. An untouched cell then stays blank with its item as it was.
        controller.Reset();
        if (cell.active == WeeklyBonusSentenceLayout::CellActive::Untouched) {
            continue;
        }
        controller.SetActive(cell.active == WeeklyBonusSentenceLayout::CellActive::On);
        if (!cell.letter.empty()) {
            controller.SetLetter(cell.letter);
            // Letters start closed; OpenAvailableLetters opens the collected ones once the whole
            // sentence is in place.
            controller.SetState(WeeklyBonusLetterCellController::CellStates::Empty, 0);
        }
        if (cell.active == WeeklyBonusSentenceLayout::CellActive::On) {
            // Ends as the index of the last cell in use, from which the last visible row follows.
            // If no cell is on it stays 0 and the first row remains.
            lastUsed = i;
        }
    }
    // Rows below the sentence take no room on the screen.
    const std::size_t lastRow = lastUsed / static_cast<std::size_t>(COLUMN);
    for (std::size_t i = 0; i < letters_.size(); ++i) {
        // Found by the name EnsureCells gave it. Rows are switched on as well as off, so a longer
        // sentence in a later showing gets its rows back.
        if (Engine::GameObject* cell = GetGameObject()->FindChild("Window/Grid/Cell" + std::to_string(i))) {
            cell->SetActive(i / static_cast<std::size_t>(COLUMN) <= lastRow);
        }
    }
    OpenAvailableLetters();
}

void WeeklyBonusPopup::OpenAvailableLetters() {
    const auto& fresh = feature_->LastReceivedLetterItems();
    for (const std::int32_t id : feature_->AvailableLetters()) {
        WeeklyBonusLetterItem item;
        if (!feature_->TryGetLetterItemById(id, item)) {
            continue;
        }
        // Letters received since the last showing open after RevealDelay, those known before at
        // once.
        const float delay = std::find(fresh.begin(), fresh.end(), id) != fresh.end() ? RevealDelay : 0.0f;
        for (const auto& cell : letters_) {
            // Matched by the letter itself, not by position: if the sentence has "A" in three
            // cells, one collected "A" opens all three. Cells without a letter are left out, so
            // they stay blank.
            if (!cell->Presentation().empty() && cell->Presentation() == item.Presentation()) {
                cell->SetState(WeeklyBonusLetterCellController::CellStates::Showing, delay);
            }
        }
    }
    // Cleared once the delays are given out, so these letters do not count as new in the next
    // showing.
    feature_->ClearLastReceivedItemsList();
}

void WeeklyBonusPopup::Update() {
    // The base class is updated even when the popup is not showing; the counters below run only
    // during a showing.
    GenericPopup::Update();
    if (!IsShowing()) {
        return;
    }
    const float seconds = Engine::Time::DeltaTime();
    for (const auto& cell : letters_) {
        cell->Tick(seconds);
    }
    // The bar moves in two phases: sliderWait_ counts down to below zero, then sliderRun_ counts
    // up from zero. The frame that ends the wait only starts the run, and the bar moves from the
    // next one.
    if (sliderWait_ >= 0) {
        sliderWait_ -= seconds;
        if (sliderWait_ < 0) {
            sliderRun_ = 0;
        }
    } else if (sliderRun_ >= 0) {
        sliderRun_ += seconds;
        // Capped at 1, so a long frame cannot push the bar past its goal. From 3 to 5, half of
        // PROGRESS_ANIMATION_TIME gives 4.
        const float t = std::min(sliderRun_ / PROGRESS_ANIMATION_TIME, 1.0f);
        sliderValue_ = sliderFrom_ + (sliderTo_ - sliderFrom_) * t;
        if (t >= 1.0f) {
            sliderRun_ = -1.0f;
        }
        if (Engine::GameObject* bar = GetGameObject()->FindChild("Window/Bar")) {
            if (auto* slider = bar->GetComponent<Engine::UI::Slider>()) {
                slider->SetValueWithoutNotify(sliderValue_);
            }
        }
    }
    if (tutorialIn_ >= 0) {
        tutorialIn_ -= seconds;
        // Happens once per showing, since the counter stays negative afterwards. The tutorial
        // counts as finished when it opens, not when it is continued; hiding the popup before that
        // leaves it due for the next showing.
        if (tutorialIn_ < 0) {
            OpenTutorial();
            if (feature_) {
                feature_->SetTutorialFinished();
            }
        }
    }
}

void WeeklyBonusPopup::UpdateEverySecond() {
    GenericPopup::UpdateEverySecond();
    UpdateTimer();
}

void WeeklyBonusPopup::UpdateTimer() {
    if (!campaign_) {
        SetWeeklyLabel(GetGameObject(), "Window/Timer", "00:00");
        return;
    }
    if (!campaign_->HasEnd()) {
        SetWeeklyLabel(GetGameObject(), "Window/Timer", "No end");
        return;
    }
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(campaign_->TimeLeft());
    // Fractions are cut off, so the campaign counts as ended in its last second.
    if (left.count() <= 0) {
        // Ended while showing: the claim does nothing from now on.
        campaign_.reset();
        SetWeeklyLabel(GetGameObject(), "Window/Timer", "00:00");
        return;
    }
    const WeeklyBonusPopupServices& services = Services();
    SetWeeklyLabel(GetGameObject(), "Window/Timer",
                   services.TimerText ? services.TimerText(left) : std::to_string(left.count()) + "s");
}

void WeeklyBonusPopup::ClaimReward() {
    if (!feature_ || !campaign_ || !campaign_->Reward()) {
        return;
    }
    // A reference of its own keeps the bundle alive through the claim and the presentation, even
    // if the campaign gives it up meanwhile.
    const std::shared_ptr<const SkuBundle> reward = campaign_->Reward();
    // The claim is made first, and the reward is presented only if it succeeded; on a refusal the
    // popup stays open for another try.
    if (!feature_->SetRewardClaimed(*reward, funnel_)) {
        // The inventory refused it: nothing was marked, the claim stays.
        if (const auto& logger = Services().Logger) {
            logger->LogWarning("[WeeklyBonus] The reward of campaign {0} was not claimed", campaign_->Id());
        }
        return;
    }
    if (const auto& present = Services().PresentReward) {
        present(*reward, funnel_);
    }
    Hide(false);
}

void WeeklyBonusPopup::OpenTutorial() {
    SetShown("Window/Tutorial", true);
}

void WeeklyBonusPopup::Continue() {
    SetShown("Window/Tutorial", false);
}

void WeeklyBonusPopup::OnClose() {
    Hide(false);
}

void WeeklyBonusPopup::OnMainRewardTooltipClicked() {
    Engine::GameObject* blocker = GetGameObject()->FindChild("Window/RewardBlocker");
    auto* button = blocker != nullptr ? blocker->GetComponent<Engine::UI::Button>() : nullptr;
    // The blocker takes the tap that closes the tooltip. If the layout has none, the tooltip still
    // opens and stays until the next showing resets it.
    if (button != nullptr) {
        Engine::ObjectPtr<WeeklyBonusPopup> self(this);
        // The new subscription replaces the one from an earlier opening, so one tap closes the
        // tooltip once.
        blocker_ = button->OnClick().Subscribe([self] {
            if (WeeklyBonusPopup* popup = self.Get()) {
                popup->OnMainRewardBlockerClicked();
            }
        });
        blocker->SetActive(true);
    }
    SetShown("Window/RewardTooltip", true);
}

// Serves the blocker's tap and also OnShowing, which uses it to start with the tooltip closed.
void WeeklyBonusPopup::OnMainRewardBlockerClicked() {
    blocker_.Dispose();
    SetShown("Window/RewardTooltip", false);
    SetShown("Window/RewardBlocker", false);
}

bool WeeklyBonusPopup::IsRewardTooltipShown() const {
    const Engine::GameObject* tooltip = GetGameObject()->FindChild("Window/RewardTooltip");
    return tooltip != nullptr && tooltip->ActiveSelf();
}

// Closes the popup even when no service is set to start a level.
void WeeklyBonusPopup::OnClickPlayButton() {
    if (const auto& play = Services().PlayNextLevel) {
        play();
    }
    Hide(false);
}

void WeeklyBonusPopup::OnHiding() {
    GenericPopup::OnHiding();
    buttons_.clear();
    blocker_.Dispose();
    // The counters go back to idle, so a tutorial or a bar movement that was still due does not
    // carry over into the next showing.
    tutorialIn_ = -1.0f;
    sliderWait_ = -1.0f;
    sliderRun_ = -1.0f;
    if (showing_) {
        // Stops an UpdateState still waiting for the font from filling a hidden popup.
        showing_->Cancel();
    }
    // The flag is cleared before the call, so one showing unlocks at most once. The saved language
    // is used because campaign_ may already be empty.
    if (fontLocked_) {
        fontLocked_ = false;
        if (const auto& unlock = Services().UnlockFont) {
            unlock(lockedLanguage_);
        }
    }
}

} // namespace Corvella::Tillora::Presentation
