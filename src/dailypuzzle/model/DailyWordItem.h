#pragma once

// One daily word puzzle: a hidden word per language, a number of guess rows, a hammer allowance that reveals
// letters, a price in coins for one extra row, a reward, and the player's progress on it. Times are Unix
// seconds in UTC read against the clock it was made with; the puzzle has started strictly after its start and
// ended strictly after its end. Every change of progress ends with the host's save of the item. Main thread
// only.

#include "dailypuzzle/model/DailyWordAttemptData.h"
#include "dailypuzzle/model/DailyWordStates.h"

#include "features/config/schema/RewardsSchema.h"
#include "player/skus/SkuBundle.h"

#include "framework/common/Funnel.h"
#include "framework/core/Clock.h"
#include "framework/core/Event.h"
#include "framework/logging/ILogger.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class DailyWordItem;
class IPlayerInventory;

// What a puzzle uses of the feature that holds it.
class IDailyWordItemHost {
public:
    virtual ~IDailyWordItemHost() = default;
    // Writes the feature state with this item's progress at once.
    virtual void SaveDailyWordItemChanges(const DailyWordItem& item) = 0;
    // The word test of a complete row against the current word list.
    virtual bool CheckDailyWordAttemptIsValidWord(const DailyWordAttemptData& row,
                                                  std::u16string_view targetWord) const = 0;
    // Null refuses every payment.
    virtual IPlayerInventory* Inventory() = 0;
    // The game's language code.
    virtual std::string PlayerLanguage() const = 0;
};

// The word, the rows and the reward the popup shows.
struct DailyWordLevelData {
    std::string language;
    std::u16string word;
    std::int32_t attemptsCount = 0;
    std::shared_ptr<const SkuBundle> reward;
};

class DailyWordItem {
public:
    using Row = std::shared_ptr<DailyWordAttemptData>;
    // Unset start and end.
    static constexpr std::int64_t Earliest = std::numeric_limits<std::int64_t>::min();
    static constexpr std::int64_t Latest = std::numeric_limits<std::int64_t>::max();
    static constexpr std::int32_t MaxAttempts = 8;

    // A record with a row count outside 1..8, a negative hammer allowance or price, a language given twice or
    // no "en" word fails with ArgumentException naming the puzzle's id. A null host saves nothing and refuses
    // payments; a null clock counts as the start of the Unix epoch; a null logger logs nothing.
    DailyWordItem(const DailyWordDto& record, std::shared_ptr<const IClock> clock, IDailyWordItemHost* host = nullptr,
                  std::shared_ptr<Logging::ILogger> logger = nullptr);
    DailyWordItem(const DailyWordItem&) = delete;
    DailyWordItem& operator=(const DailyWordItem&) = delete;

    std::int32_t Id() const noexcept { return id_; }
    std::int64_t StartTime() const noexcept { return startTime_; }
    std::int64_t EndTime() const noexcept { return endTime_; }
    const std::vector<std::int32_t>& Segments() const noexcept { return segments_; }

    // --- timers ---
    bool IsStarted() const { return startTime_ < Now(); }
    bool IsEnded() const { return endTime_ < Now(); }
    bool IsActive() const { return !IsEnded() && IsStarted(); }
    std::chrono::seconds TimeLeft() const;
    std::chrono::seconds TimeBeforeStart() const;

    // --- play state ---
    DailyWordPlayState PlayState() const noexcept { return playState_; }
    bool IsGuessed() const noexcept { return playState_ == DailyWordPlayState::GuessedState; }
    bool IsLost() const noexcept { return playState_ == DailyWordPlayState::LostState; }
    // Lost, and the extra row bought after the loss is not checked yet: the puzzle is still to play.
    bool HasExtraRowToPlay() const noexcept {
        return IsLost() && extraAttemptUsed_ && lastValidatedAttempt_ + 1 < attempts_;
    }
    void SetDailyWordFinished(bool isWin) {
        playState_ = isWin ? DailyWordPlayState::GuessedState : DailyWordPlayState::LostState;
    }

    std::int32_t Attempts() const noexcept { return attempts_; }
    const std::shared_ptr<const SkuBundle>& Reward() const noexcept { return reward_; }
    std::int32_t MaxHammers() const noexcept { return maxHammers_; }
    std::int32_t TryOnceMorePrice() const noexcept { return tryOnceMorePrice_; }
    const std::vector<Row>& CurrentAttempts() const noexcept { return attemptsList_; }
    const std::vector<std::int32_t>& RevealedPositions() const noexcept { return revealed_; }
    std::int32_t UsedHammersCount() const noexcept { return usedHammers_; }
    std::int64_t PlayStartTime() const noexcept { return playStartTime_; }
    std::int64_t LastInterShowTime() const noexcept { return lastInterShowTime_; }
    std::int32_t LastValidatedAttempt() const noexcept { return lastValidatedAttempt_; }
    std::int32_t CompleteTriesCount() const noexcept { return completeTriesCount_; }
    const std::string& DailyWordCost() const noexcept { return cost_; }
    std::chrono::seconds InterstitialDuration() const noexcept { return interstitialDuration_; }
    std::chrono::seconds InterstitialDelay() const noexcept { return interstitialDelay_; }
    bool IsExtraAttemptUsed() const noexcept { return extraAttemptUsed_; }
    const std::string& PlayLanguage() const noexcept { return playLanguage_; }
    void SetCompleteRetryCount(std::int32_t count) { completeTriesCount_ = count; }
    void SetDailyWordCost(std::string cost) { cost_ = std::move(cost); }

    // --- language and word ---
    // The play language, or the game's ("zh" for pinyin) when none is set or the puzzle is guessed.
    std::string GetLangCode() const;
    // GetLangCode when the word set has it, else "en".
    std::string LanguageCode() const;
    // The word of LanguageCode (the constructor makes sure "en" exists).
    const std::u16string& Word() const;
    void DailyWordProgressStarted();

    // --- rows ---
    Row GetAttemptData();
    Row ResetCurrentAttempt();
    void SetRevealedChars(DailyWordAttemptData& row) const;
    void SetAttemptValid(DailyWordAttemptData& row);
    // Colours a submitted row: green where the letter is in place, then yellow for the other copies from the
    // left up to the copies in the word not already green, grey for the rest. A row of another length than
    // the word is left as it is.
    DailyWordAttemptData& CheckDailyWordAttempt(DailyWordAttemptData& row) const;
    bool CheckWordCorrect(const DailyWordAttemptData& row);
    std::int32_t GetLastAttemptStates(DailyWordCharState state) const;

    // --- play start, once more, reveal ---
    void InitCurrentLevel();
    bool CanUseOnceMore() const noexcept { return !extraAttemptUsed_; }
    bool PurchaseTryOnceMore(const std::shared_ptr<const Corvella::Funnel>& funnel);
    void TryOnceMore();
    bool CanUseHammer() const;
    // Spends one hammer only when the reveal can happen: the row is not complete, the allowance is not
    // reached, the (visual) cell lies in the row and is empty and not locked.
    bool TryRevealChar(DailyWordAttemptData& row, std::int32_t charIndex, std::optional<DailyWordCharData>& charData);
    void SetInterstitialShown();
    DailyWordLevelData GetLevelData() const;

    // --- saved state ---
    // Null when the puzzle is not active and was never started or is finished.
    std::optional<DailyWordItemState> GetState() const;
    // Saved state is outside input: rows of another length than the word, revealed positions outside it or
    // repeated are dropped, and the last submitted row, hammers, play state and stamps are clamped, each with
    // a warning.
    void RestoreState(const DailyWordItemState& state);
    void ClearState();

    Event<const DailyWordItem&, const Row&>& AttemptChanged() { return attemptChanged_; }

private:
    std::int64_t Now() const { return clock_ ? clock_->UnixSecondsNow() : 0; }
    void Save() const;
    void Warn(const std::string& message) const;
    Row GetAttemptDataFromWord(std::u16string_view text, std::int32_t index) const;
    void RestoreStateInternal();
    void RecomputeFlags(DailyWordAttemptData& row);
    bool IsRightToLeft() const;

    std::int32_t id_ = 0;
    std::int64_t startTime_ = Earliest;
    std::int64_t endTime_ = Latest;
    std::vector<std::int32_t> segments_;
    std::shared_ptr<const IClock> clock_;
    IDailyWordItemHost* host_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::chrono::seconds interstitialDuration_{0};
    std::chrono::seconds interstitialDelay_{0};
    std::map<std::string, std::u16string, std::less<>> words_;
    std::int32_t attempts_ = 0;
    std::shared_ptr<const SkuBundle> reward_;
    std::int32_t maxHammers_ = 0;
    std::int32_t tryOnceMorePrice_ = 0;
    DailyWordPlayState playState_ = DailyWordPlayState::InitialState;
    std::vector<Row> attemptsList_;
    std::vector<std::int32_t> revealed_;
    std::int32_t usedHammers_ = 0;
    std::int32_t lastValidatedAttempt_ = -1;
    std::int64_t playStartTime_ = 0;
    std::int64_t lastInterShowTime_ = 0;
    bool extraAttemptUsed_ = false;
    std::string playLanguage_;
    std::int32_t completeTriesCount_ = 0;
    std::string cost_;
    Event<const DailyWordItem&, const Row&> attemptChanged_;
};

} // namespace Corvella::Tillora
