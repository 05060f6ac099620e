/*
 * Keeps the state of the two booster selection modes, hammer and magic wand, which exclude each
 * other, and raises events when a booster is used, ended or cancelled. Board taps enter through
 * the callback set in Reinit, may open a word's definition, and are then passed on to subscribers
 * such as the hammer. Update drives two timers: the delayed out-of-boosters checks and the idle
 * accent. The level is reached in two ways, through the stored WordGame and through the game
 * manager's current screen, so SetWordGame has to come before Reinit.
 */
#include "wordgame/hints/HintController.h"

#include "framework/core/AsciiText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/TouchInput.h"
#include "player/profile/Player.h"
#include "player/skus/SkusExtensions.h"
#include "player/state/SkuDtoExtensions.h"
#include "puzzle/engine/WordPuzzleCell.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/engine/WordPuzzleGameWord.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/screen/LetterUI.h"
#include "wordgame/screen/UISortingChangeble.h"
#include "wordgame/screen/WordBoardGrid.h"

#include <algorithm>

namespace Corvella::Lexiweave {

using Tillora::SkuId;
using Tillora::SkuItem;
using Tillora::Presentation::LetterWheel;
using Tillora::Presentation::UISortingChangeble;

namespace {

// Keeps empty parts, so the result has one part more than there are separators: "a||b" gives "a",
// "" and "b", and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) {
            return parts;
        }
        start = at + 1;
    }
}

std::shared_ptr<Popups::PopupEventData> DefinitionEventData(const char* name) {
    auto data = std::make_shared<Popups::PopupEventData>();
    data->Name = name;
    data->IsInapp = false;
    data->TriggerPlace = HintController::DefinitionTriggerPlace;
    return data;
}

// Each wheel letter's sorting override, in wheel order.
template <typename F> void ForEachLetterSorting(LetterWheel* wheel, F&& action) {
    // A null wheel is accepted, so callers can pass on what they found; letters without an object
    // or a sorting component are skipped.
    if (!wheel) {
        return;
    }
    for (const auto& letter : wheel->LetterUIs()) {
        if (auto* ui = letter.Get()) {
            if (auto* sorting = ui->GetGameObject()->GetComponent<UISortingChangeble>()) {
                action(*sorting);
            }
        }
    }
}

} // namespace

Tillora::WordGame* HintController::WordGame() const {
    return wordGame_.Get();
}

void HintController::SetWordGame(Tillora::WordGame* game) {
    wordGame_.Reset(game);
}

void HintController::Reinit() {
    Tillora::WordGame* game = WordGame();
    Tillora::WordBoardGrid* board = game ? game->GetWordBoardGrid() : nullptr;
    if (!board) {
        return;
    }
    // The board keeps this callback, so it holds an object pointer checked at each tap instead of
    // a bare this.
    Engine::ObjectPtr<HintController> self(this);
    board->SetOnWordBoardCellClicked([self](std::int32_t row, std::int32_t column) {
        if (HintController* controller = self.Get()) {
            controller->OnWordGridCellClicked(row, column);
        }
    });
}

void HintController::Init() {
    if (isInited_) {
        return;
    }
    Reinit();
    // Set even when Reinit found no board. Init will not try again, so a board that appears later
    // needs a direct call to Reinit.
    isInited_ = true;
}

bool HintController::HasLevelScreenWithGame() const {
    // Asks the game manager, not the stored WordGame. A true result also tells the toggles that
    // the manager and its screen are there.
    Tillora::WordGame* screen = services_.GameManager ? services_.GameManager->CurrentLevelScreen() : nullptr;
    return screen && screen->CurrentPuzzleGame();
}

bool HintController::IsTutorialActive() const {
    Tillora::WordGame* game = WordGame();
    return game && game->Services().Tutorials && game->Services().Tutorials->IsTutorialActive();
}

bool HintController::IsInLevelBooster(SkuId sku) {
    return Tillora::SkusExtensions::IsBooster(sku) && sku != SkuId::RevealLevel &&
           !Tillora::SkusExtensions::IsPreGameBooster(sku);
}

// Any one of three grounds is enough: an active instant-buy booster, at least one in stock, or a
// free use. Without a level screen even a free use is refused, and null options count as not free.
bool HintController::CanUseBooster(SkuId sku, const HintOptions* options) const {
    Tillora::WordGame* game = services_.GameManager ? services_.GameManager->CurrentLevelScreen() : nullptr;
    if (!game) {
        return false;
    }
    const auto& screenServices = game->Services();
    Tillora::InGameBooster booster;
    if (screenServices.InGameBoosters && screenServices.InGameBoosters->TryGetActiveBooster(sku, booster) &&
        booster.IsInstantBuyBooster()) {
        return true;
    }
    if (screenServices.PlayerProfile &&
        Tillora::SkuDtoExtensions::HasSkuForAction(screenServices.PlayerProfile->UserInventory(), sku, 1)) {
        return true;
    }
    return options && options->IsFree;
}

void HintController::TogglePlayerSelectingHint(const HintOptions* options) {
    // While the wand waits for a letter the hammer cannot open; the wand's toggle has the mirrored
    // check, which keeps the two modes exclusive.
    if (!HasLevelScreenWithGame() || playerSelectingMagicWandHint_) {
        return;
    }
    if (playerSelectingHammerHint_) {
        EndPlayerSelectingHint(true);
        return;
    }
    if (CanUseBooster(SkuId::Hammer, options)) {
        playerSelectingHammerHint_ = true;
    }
}

void HintController::EndPlayerSelectingHint(bool canceled) {
    // The early return keeps HintCanceled from being raised when no hammer mode is open.
    if (!playerSelectingHammerHint_) {
        return;
    }
    // Cleared before the event, so a subscriber that asks for the mode already sees it closed.
    playerSelectingHammerHint_ = false;
    if (canceled) {
        HideBoosterTooltip();
        hintCanceled_.Raise();
    }
}

void HintController::TogglePlayerSelectingMagicWandHint(const HintOptions* options) {
    if (!HasLevelScreenWithGame() || playerSelectingHammerHint_) {
        return;
    }
    if (playerSelectingMagicWandHint_) {
        EndPlayerSelectingMagicWandHint(true);
        return;
    }
    if (!CanUseBooster(SkuId::MagicWand, options)) {
        return;
    }
    // Set before the game mode is looked at: outside Word mode the wand still waits for a choice,
    // but the wheel is left as it is.
    playerSelectingMagicWandHint_ = true;
    if (services_.GameManager->CurrentGameMode() != Tillora::GameMode::Word) {
        return;
    }
    Tillora::WordGame* screen = services_.GameManager->CurrentLevelScreen();
    LetterWheel* wheel = screen->GetLetterWheel();
    if (wheel) {
        wheel->SetState(LetterWheel::State::TrackClick);
    }
    // During a tutorial the letters go to the "Tutorial" layer at order 1, otherwise to
    // "GameTooltips" at order -2; SetWheelLettersOverToolTip later uses order 2 in that same
    // layer.
    const bool tutorial = IsTutorialActive();
    ForEachLetterSorting(wheel, [tutorial](UISortingChangeble& sorting) {
        SetLettersSorting(sorting, tutorial ? "Tutorial" : "GameTooltips", tutorial ? 1 : -2);
    });
}

void HintController::EndPlayerSelectingMagicWandHint(bool canceled) {
    // Several paths end this mode for one use: EndPlayerSelectedHint, NotifyHintUsed and
    // NotifyHintEnded. The first call does the work and the later ones stop here.
    if (!playerSelectingMagicWandHint_) {
        return;
    }
    Tillora::WordGame* screen = services_.GameManager ? services_.GameManager->CurrentLevelScreen() : nullptr;
    LetterWheel* wheel = screen ? screen->GetLetterWheel() : nullptr;
    // If the screen or its wheel is gone, there is nothing to put back, but the mode flag is still
    // cleared below.
    if (wheel) {
        wheel->SetState(LetterWheel::State::Idle);
    }
    playerSelectingMagicWandHint_ = false;
    ForEachLetterSorting(wheel, [](UISortingChangeble& sorting) { sorting.Restore(); });
    if (canceled) {
        HideBoosterTooltip();
        hintCanceled_.Raise();
    }
}

// Closes whichever mode is open after a successful choice, without HintCanceled. The tooltip stays
// until NotifyHintUsed hides it, so a booster calls both.
void HintController::EndPlayerSelectedHint() {
    playerSelectingHammerHint_ = false;
    EndPlayerSelectingMagicWandHint(false);
}

void HintController::HideBoosterTooltip() {
    if (services_.Popups) {
        services_.Popups->HidePopup(Popups::PopupID::booster_tooltip, true);
    }
}

void HintController::NotifyHintUsed(SkuId sku, bool unlockHints) {
    HideBoosterTooltip();
    // Raised before the wand mode is closed below, so subscribers can still find that mode on;
    // NotifyHintEnded closes it first and raises afterwards.
    hintUsed_.Raise(sku, unlockHints);
    if (sku == SkuId::MagicWand) {
        EndPlayerSelectingMagicWandHint(false);
    }
    if (!Tillora::SkusExtensions::IsPreGameBooster(sku)) {
        // Each use queues its own countdown, so two uses in quick succession lead to two checks.
        outOfBoostersChecks_.push_back(OutOfBoostersCheckDelay);
    }
    Tillora::WordGame* game = WordGame();
    if (game && game->Services().AnalyticsProvider) {
        game->Services().AnalyticsProvider->LogEvent(HintUsedEvent,
                                                     {Analytics::AnalyticsParameter{"sku_id", Tillora::ToString(sku)},
                                                      Analytics::AnalyticsParameter{"game_mode", std::string()}});
    }
}

void HintController::NotifyHintEnded(SkuId sku) {
    if (sku == SkuId::MagicWand) {
        EndPlayerSelectingMagicWandHint(false);
    }
    hintEnded_.Raise(sku);
}

void HintController::CheckUserOutOfBoosters() {
    Tillora::WordGame* game = WordGame();
    if (!game || !game->Services().PlayerProfile) {
        return;
    }
    const WordPuzzle::WordPuzzleGame* puzzle = game->CurrentPuzzleGame();
    // A completed level gets no placement, even if its last move used up the last booster.
    if (puzzle && puzzle->IsCompleted()) {
        return;
    }
    for (const SkuItem& item : game->Services().PlayerProfile->UserInventory().SkuItems()) {
        // One stocked in-level booster is enough to stop. A player with no hammers but one
        // RevealLevel still counts as out, because RevealLevel is not an in-level booster.
        if (item.Amount != 0 && IsInLevelBooster(static_cast<SkuId>(item.Sku))) {
            return;
        }
    }
    if (game->Services().Placements) {
        game->Services().Placements->InvokeImmediate(OutOfBoostersPlacement);
    }
}

// Raises the letters to order 2 of the tooltip layer. The matching Restore is in
// EndPlayerSelectingMagicWandHint, which runs it only while the wand mode is on.
void HintController::SetWheelLettersOverToolTip() {
    if (!services_.GameManager || services_.GameManager->CurrentGameMode() != Tillora::GameMode::Word) {
        return;
    }
    Tillora::WordGame* screen = services_.GameManager->CurrentLevelScreen();
    ForEachLetterSorting(screen ? screen->GetLetterWheel() : nullptr,
                         [](UISortingChangeble& sorting) { SetLettersSorting(sorting, "GameTooltips", 2); });
}

void HintController::SetLettersSorting(UISortingChangeble& changeble, const std::string& layerName,
                                       std::int32_t order) {
    changeble.SetLayer(layerName, order, std::string());
}

void HintController::HighlightRandomHint() {
    Tillora::WordGame* game = WordGame();
    if (!services_.BoosterBar || !game || !game->Services().PlayerProfile) {
        return;
    }
    std::vector<SkuId> usable;
    for (const SkuItem& item : game->Services().PlayerProfile->UserInventory().SkuItems()) {
        const auto sku = static_cast<SkuId>(item.Sku);
        if (IsInLevelBooster(sku) && !services_.BoosterBar->IsLockedSku(sku)) {
            usable.push_back(sku);
        }
    }
    // Has to come before the pick: without a random source index 0 is used, which an empty list
    // does not have.
    if (usable.empty()) {
        return;
    }
    const std::int32_t index = services_.Random ? services_.Random->Next(static_cast<std::int32_t>(usable.size())) : 0;
    services_.BoosterBar->PlayBoosterAccentAnimation(usable[static_cast<std::size_t>(index)]);
}

bool HintController::IsRestartTimerRelevant() const {
    // A supplied IsTouching replaces the engine's touch input entirely; the two are not combined.
    return services_.IsTouching ? services_.IsTouching() : Engine::UI::TouchInput::IsPressed();
}

void HintController::OnEnable() {
    idleTime_ = 0;
    // A negative value means that no pause after an accent is running, so enabling starts a fresh
    // idle count.
    accentWait_ = -1;
}

void HintController::Update() {
    // Unscaled time keeps both timers independent of the game's time scale.
    const float deltaTime = Engine::Time::UnscaledDeltaTime();
    if (!outOfBoostersChecks_.empty()) {
        std::size_t due = 0;
        for (float& left : outOfBoostersChecks_) {
            left -= deltaTime;
            // The small tolerance absorbs rounding: 2 s reduced by 120 frames of 1/60 s may leave
            // a tiny positive rest, which would otherwise cost one more frame.
            due += left <= 1e-4f ? 1 : 0;
        }
        // Finished countdowns are removed before any check runs. The checks call out to the
        // placements, and by then the list is no longer being walked.
        std::erase_if(outOfBoostersChecks_, [](float left) { return left <= 1e-4f; });
        for (std::size_t i = 0; i < due; ++i) {
            CheckUserOutOfBoosters();
        }
    }
    UpdateIdleAccent(deltaTime);
}

// Alternates between two phases of _timerToShowHint seconds each: counting idle time up to the
// accent, then a pause after it. With the default 10 s and no touches, the first accent comes
// after about 10 s and the next ones about 20 s apart.
void HintController::UpdateIdleAccent(float deltaTime) {
    if (accentWait_ >= 0) {
        accentWait_ -= deltaTime;
        if (accentWait_ <= 0) {
            accentWait_ = -1;
            idleTime_ = 0;
        }
        return;
    }
    if (idleTime_ < _timerToShowHint) {
        // A touch restarts the count only in this phase; during the pause after an accent touches
        // are not looked at.
        idleTime_ = IsRestartTimerRelevant() ? 0 : idleTime_ + deltaTime;
        return;
    }
    // The idle time is kept while a popup is open, so the accent follows on the first update after
    // the popups have closed.
    if (services_.Popups && services_.Popups->HasActivePopups()) {
        return;
    }
    HighlightRandomHint();
    // The pause starts even if no booster could be highlighted, so the inventory is not searched
    // again on every frame.
    accentWait_ = _timerToShowHint;
}

void HintController::OnDestroy() {
    outOfBoostersChecks_.clear();
}

void HintController::OnWordGridCellClicked(std::int32_t row, std::int32_t column) {
    Tillora::WordGame* game = WordGame();
    if (!game || !game->CurrentPuzzleGame()) {
        return;
    }
    // While a booster waits, the tap is a choice for it and must not open a definition as well.
    if (!IfHintUsing() && game->HasRemainingWords()) {
        WordPuzzle::WordPuzzleCell* cell = nullptr;
        const WordPuzzle::WordPuzzleGameWord* word = nullptr;
        if (game->CurrentPuzzleGame()->Grid().TryGetCellAt(column, row, cell) && cell && cell->IsRevealed()) {
            // Only a word with all its cells revealed qualifies. Where two such words cross, the
            // horizontal one wins; if it still has a hidden cell, the vertical one is tried.
            if (cell->HorizontalWord() && cell->HorizontalWord()->GetUnrevealedCells().empty()) {
                word = cell->HorizontalWord();
            } else if (cell->VerticalWord() && cell->VerticalWord()->GetUnrevealedCells().empty()) {
                word = cell->VerticalWord();
            }
        }
        // IsTutorialActive comes first because it also establishes that Tutorials is not null.
        const bool tileTutorial =
            IsTutorialActive() && game->Services().Tutorials->ActiveTutorialName() == ChangeTileTutorial;
        if (word && !tileTutorial) {
            ShowDefinitionOf(word->WordStr(), word->WordDefinition());
        }
    }
    // Comes after the definition check on purpose. The hammer's handler closes its mode and
    // reveals the cell, so with the order reversed the same tap could open the definition of the
    // word it has just completed.
    wordGridCellLicked_.Raise(row, column);
}

// Tries the sources in order and stops at the first that applies: loaded definitions, the Chinese
// text stored with the word, a request over the network, and last the no-connection text. The
// caller has already checked that WordGame is not null.
void HintController::ShowDefinitionOf(const std::string& wordText, const std::string& wordDefinition) {
    Tillora::WordGame* game = WordGame();
    Tillora::IWordDefinitions& definitions = game->WordDefinitions();
    Tillora::WordDefinitionDto definition;
    // Once definitions are loaded they are the only source: a word they lack opens no popup.
    if (definitions.HasWordDefinitions()) {
        if (definitions.TryGetWordDefinition(wordText, definition)) {
            SetupDefinitionPopup(definition);
        }
        return;
    }
    const std::string language =
        game->Services().PlayerProfile ? game->Services().PlayerProfile->LanguageCode() : std::string();
    // Matches "zh" anywhere in the code, so "zh-CN" counts too.
    if (language.find("zh") != std::string::npos) {
        // The stored order is header, alternative, text, while the popup takes the text second:
        // "a|b|c" shows header a, text c and alternative b. With fewer than three parts nothing is
        // shown.
        const std::vector<std::string> parts = Split(wordDefinition, '|');
        if (parts.size() >= 3) {
            ShowDefinitionPopupChinese(parts[0], parts[2], parts[1], "Ok");
        }
        return;
    }
    if (services_.Network && services_.Network->IsInternetReachable()) {
        SetupDefinitionPopup(std::string(), std::string());
        Engine::ObjectPtr<HintController> self(this);
        // The empty popup is never left waiting: an answer without this word closes it, no answer at all (no
        // address, a failed request) says that the definitions could not be reached.
        game->GetWordDefinitions(
            [self, wordText] {
                HintController* controller = self.Get();
                // The screen is read again when the answer arrives, since another level may have
                // been set in the meantime.
                Tillora::WordGame* screen = controller ? controller->WordGame() : nullptr;
                if (!screen) {
                    return;
                }
                Tillora::WordDefinitionDto found;
                if (screen->WordDefinitions().TryGetWordDefinition(wordText, found)) {
                    controller->SetupDefinitionPopup(found);
                } else {
                    controller->HideDefinitionPopup();
                }
            },
            [self, wordText] {
                if (HintController* controller = self.Get()) {
                    // The waiting empty popup is closed first, so the message takes its place
                    // instead of opening on top of it.
                    controller->HideDefinitionPopup();
                    controller->SetupDefinitionPopup(AsciiText::ToUpper(wordText), NoConnectionText);
                }
            });
        return;
    }
    SetupDefinitionPopup(AsciiText::ToUpper(wordText), NoConnectionText);
}

void HintController::HideDefinitionPopup() {
    if (services_.Popups) {
        services_.Popups->HidePopup(Popups::PopupID::word_definition, true);
    }
}

void HintController::SetupDefinitionPopup(const Tillora::WordDefinitionDto& definition) {
    SetupDefinitionPopup(AsciiText::ToUpper(definition.w), definition.def);
}

void HintController::SetupDefinitionPopup(const std::string& header, const std::string& text) {
    if (services_.Popups) {
        services_.Popups->ShowWordDefinition({{header, text}}, DefinitionEventData("word_definition"));
    }
}

void HintController::ShowDefinitionPopupChinese(const std::string& header, const std::string& text,
                                                const std::string& alternative, const std::string& buttonText) {
    Tillora::WordGame* game = WordGame();
    if (!game || !game->Services().SegmentQueries || !services_.Popups) {
        return;
    }
    const auto query = game->Services().SegmentQueries->Query();
    // Only players in the WORD_DEFINITION_SEGMENT segment see this popup; if the segment query is
    // not available, it stays closed.
    if (!query || !Tillora::WordGame::IsPlayerSegmentAny(std::to_string(WORD_DEFINITION_SEGMENT), *query)) {
        return;
    }
    services_.Popups->ShowMessage(Popups::PopupID::word_definition_cn, header, text, alternative, buttonText,
                                  DefinitionEventData("word_definition_cn"));
}

Logging::ILogger* HintController::Logger() {
    // Created on first use and then kept. Without a logger factory the result is null, so callers
    // have to check it.
    if (!logger_ && services_.Loggers) {
        logger_ = services_.Loggers->CreateLogger("HintController");
    }
    return logger_.get();
}

} // namespace Corvella::Lexiweave
