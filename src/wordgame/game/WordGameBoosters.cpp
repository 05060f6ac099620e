// The level screen's booster services: charging a booster's use, the cost of a booster, the next word, the
// word definitions of the level, the moves counter's skip and coin animation, the plugins' view of the screen
// and the debug hooks.

#include "wordgame/game/WordGame.h"
#include "wordgame/game/WordGameDetail.h"

#include "framework/core/Exceptions.h"
#include "player/profile/Player.h"
#include "player/state/SkuDtoExtensions.h"
#include "player/tools/ProductMessages.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"

namespace Corvella::Tillora {

using namespace WordGameDetail;

// Spends boosters, looks up words and runs delayed or repeated steps on the level screen, all
// against the one running puzzle and the services handed to the screen. Charging takes from the
// player's inventory, then counts and announces the use. Delayed steps go through CallAfter or
// DelayedCall and look the screen up again when they fire, since it may be gone by then. The debug
// hooks feed words through PlayWord, as real play does, or start level after level through
// StartLevelAsync and inspect the puzzle each start leaves behind.
void WordGame::ChargePlayerUnsafe(SkuId sku) {
    RaisePlacement(BoosterUsedPlacement);
    HighlightLastWordOnBoard();

    InGameBooster booster;
    // The short-circuit order matters: booster is filled by the lookup, so its price may be read
    // further down only when instantBuy is true.
    const bool instantBuy = services_.InGameBoosters && services_.InGameBoosters->TryGetActiveBooster(sku, booster) &&
                            booster.IsInstantBuyBooster();
    if (services_.PlayerProfile) {
        PlayerInventory& inventory = services_.PlayerProfile->UserInventory();
        // An owned unit goes before coins. With 2 units held and an instant-buy price of 50, one
        // unit is taken and no coins; with none held, 50 coins are.
        if (SkuDtoExtensions::HasSkuForAction(inventory, sku, 1)) {
            inventory.Consume(SkuItem(static_cast<std::uint16_t>(sku), 1), BoosterUsageBonusType, BoosterUsageSender,
                              nullptr, SkuTransactionFlags::None);
        } else if (instantBuy) {
            inventory.Consume(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), booster.InstantBuyPrice()),
                              BoosterUsageBonusType, BoosterUsageSender, nullptr, SkuTransactionFlags::None);
        }
        services_.PlayerProfile->SetUsedBoosters(1);
        LogEvent(BoosterUsedEvent, {Int("amount", services_.PlayerProfile->UsedBoosters())});
    }
    if (sku != SkuId::Beetle) {
        SendMessage(BoosterUsedMessage(sku));
    }
}

std::int64_t WordGame::CalcHintCost(SkuId sku) const {
    std::int64_t cost = 0;
    // A result of 0 can mean a price of zero or no price found, so callers cannot tell the two
    // apart.
    if (!services_.SkuCosts || !services_.SkuCosts->TryGetCost(SkuItem(static_cast<std::uint16_t>(sku), 1), cost)) {
        return 0;
    }
    return cost;
}

std::optional<std::string> WordGame::GetNextWord() const {
    if (!wordPuzzleGame_) {
        return std::nullopt;
    }
    // The loop returns on its first pass; an empty list falls through to the empty result.
    for (const WordPuzzleGameWord* word : wordPuzzleGame_->Words().GetUnrevealedWords()) {
        return word->WordStr();
    }
    return std::nullopt;
}

void WordGame::GetWordDefinitions(std::function<void()> onSuccess, std::function<void()> onFailure) {
    std::vector<std::string> words;
    if (wordPuzzleGame_) {
        for (const auto& entry : wordPuzzleGame_->Words().Words()) {
            words.push_back(entry.second->WordStr());
        }
    }
    // Without a game the request still goes out with an empty word list, so the callbacks remain
    // the service's to run. The service itself must be set.
    services_.WordDefinitions->GetWordDefinitions(words, std::move(onSuccess), std::move(onFailure));
}

void WordGame::CompleteLevelSkip() {
    services_.Hud->CompleteLevelSkip();
    if (movesController_) {
        movesController_->CompleteLevelSkip();
    }
}

void WordGame::CoinCounterAnimate() {
    // The turns are checked here only, not again when the delayed step fires; with 0 left nothing
    // is scheduled.
    if (!wordPuzzleGame_ || !movesController_ || wordPuzzleGame_->TurnsLeft() <= 0) {
        return;
    }
    Engine::ObjectPtr<WordGame> self(this);
    DelayedCall(0.8f, [self] {
        if (WordGame* screen = self.Get(); screen && screen->movesController_) {
            screen->movesController_->AnimateConvertExtraMovesToCoins();
        }
    });
}

void WordGame::CompleteLevel(bool forceFail, std::chrono::duration<float> delay, bool) {
    Engine::ObjectPtr<WordGame> self(this);
    CallAfter(delay, [self, forceFail] {
        if (WordGame* screen = self.Get()) {
            screen->CompleteLevel(forceFail);
        }
    });
}

void WordGame::CallAfter(std::chrono::duration<float> delay, std::function<void()> action) {
    Engine::ObjectPtr<WordGame> self(this);
    // The check covers the screen, not the level: an action still runs if another level has
    // started on the same screen meanwhile. An action tied to one level has to compare
    // LevelSession itself.
    DelayedCall(delay.count(), [self, action = std::move(action)] {
        if (self.Get() && action) {
            action();
        }
    });
}

WordPuzzleGameWord* WordGame::RandomUnrevealedWord() const {
    if (!wordPuzzleGame_) {
        return nullptr;
    }
    WordPuzzleGameWord* word = nullptr;
    return wordPuzzleGame_->Words().TryGetRandomWord([](const WordPuzzleGameWord& w) { return !w.IsRevealed(); }, word)
               ? word
               : nullptr;
}

void WordGame::WinGameCheat() {
    if (Logger()) {
        Logger()->LogInformation("WinGameCheat");
    }
    // Each word played reveals at least itself, so this ends after as many rounds as the level has words.
    while (WordPuzzleGameWord* word = RandomUnrevealedWord()) {
        PlayWord(word->WordStr());
        // A word that stays hidden after being played could be drawn again forever, so the loop
        // stops and the state check below decides.
        if (word->IsRevealed() == false) {
            break;
        }
    }
    if (!wordPuzzleGame_ || wordPuzzleGame_->State() != WordPuzzleGameStatus::Completed) {
        throw InvalidOperationException("Incorrectly implemented win cheat.");
    }
}

void WordGame::CheatNextWord() {
    if (Logger()) {
        Logger()->LogInformation("CheatNextWord");
    }
    if (WordPuzzleGameWord* word = RandomUnrevealedWord()) {
        PlayWord(word->WordStr());
    }
}

Task<> WordGame::StartLevelWithXLetters(std::int32_t x) {
    // DailyChase only fills in when there is no game, so that GetLevelType is not called on null.
    // The error travels in the returned task instead of being thrown at the caller.
    const LevelType type =
        wordPuzzleGame_ ? WordPuzzleGameConfigExtensions::GetLevelType(*wordPuzzleGame_) : LevelType::DailyChase;
    if (!wordPuzzleGame_ || (type != LevelType::Main && type != LevelType::Saga)) {
        return Task<>::FromException(std::make_exception_ptr(
            InvalidOperationException("The start level with x letters is only available in main or saga levels")));
    }
    return StartLevelWithXLettersRoutine(Engine::ObjectPtr<WordGame>(this), type, x);
}

Task<> WordGame::StartLevelWithXLettersRoutine(Engine::ObjectPtr<WordGame> self, LevelType type, std::int32_t x) {
    const auto letterCount = [](const WordGame& screen) {
        return static_cast<std::int32_t>(
            WordPuzzleGameLetterWheelExtensions::GetLevelLetters(*screen.wordPuzzleGame_).size());
    };
    // Levels are numbered from 1; one pass over the bank at most: a start that brings no new game means the
    // bank has no such level.
    for (std::int32_t index = 1;; ++index) {
        WordGame* screen = self.Get();
        if (screen == nullptr) {
            co_return;
        }
        // Checked before each start, so a running level that already has x letters ends the search
        // at once. With a limit of 3, level 3 is still examined on the pass with index 4, before
        // the limit stops the loop.
        if (screen->wordPuzzleGame_ && letterCount(*screen) == x) {
            co_return;
        }
        if (index > screen->levelSearchLimit_) {
            break;
        }
        // Holding the old game keeps it alive across the start, so a new game cannot reuse its
        // address and the pointer comparison below is reliable.
        const GamePtr before = screen->wordPuzzleGame_;
        auto start = screen->StartLevelAsync(type, index, false, true);
        co_await start;
        // The screen may have been destroyed during the wait, so the earlier raw pointer must not
        // be used again.
        screen = self.Get();
        if (screen == nullptr) {
            co_return;
        }
        if (screen->wordPuzzleGame_ == before) {
            break;
        }
    }
    if (WordGame* screen = self.Get(); screen && screen->Logger()) {
        screen->Logger()->LogError("No {0} level has {1} letters on its wheel.", ToString(type), x);
    }
}

} // namespace Corvella::Tillora
