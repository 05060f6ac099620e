/*
 * Builds a puzzle from a config record and carries one player's game through guessing, saving and
 * loading. GetAttemptData hands out the open row, CheckDailyWordAttempt colours it, and
 * SetAttemptValid marks it submitted, after which the next GetAttemptData call appends a fresh row
 * if that one is also complete. Nearly everything measures itself against Word(), whose answer
 * depends on playLanguage_, playState_ and the host's language, so these must be settled before
 * rows are checked or restored. revealed_ holds the hammer positions of the last row. GetState
 * flattens the rows to plain text, and RestoreState rebuilds their colours and flags from it.
 */
#include "dailypuzzle/model/DailyWordItem.h"

#include "player/record/IPlayerInventory.h"
#include "player/skus/SkuBundleExtensions.h"
#include "player/skus/SkuId.h"

#include "framework/core/Exceptions.h"
#include "framework/globalization/Culture.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

// Stamps after the year 9999 are damaged saves.
constexpr std::int64_t LatestPlausibleStamp = 253402300799;

// Case-insensitive equality of two code units: ASCII at once, the rest through the invariant case rules.
bool SameLetterIgnoringCase(char16_t a, char16_t b) noexcept {
    if (a == b) {
        return true;
    }
    if (a < 0x80 && b < 0x80) {
        const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
        return lower(a) == lower(b);
    }
    // Half of a surrogate pair has no case of its own, so it can match only the identical unit,
    // which the first test has already accepted.
    if ((a >= 0xD800 && a <= 0xDFFF) || (b >= 0xD800 && b <= 0xDFFF)) {
        return false;
    }
    const auto& invariant = Globalization::Culture::Invariant();
    return invariant->ToUpper(static_cast<char32_t>(a)) == invariant->ToUpper(static_cast<char32_t>(b));
}

// Zero means "never" for every stamp kept here. Negative values and values above the limit become
// zero too: 253402300799 passes, 253402300800 gives 0.
std::int64_t StampOrNever(std::int64_t stamp) {
    return stamp > 0 && stamp <= LatestPlausibleStamp ? stamp : 0;
}

} // namespace

DailyWordItem::DailyWordItem(const DailyWordDto& record, std::shared_ptr<const IClock> clock, IDailyWordItemHost* host,
                             std::shared_ptr<Logging::ILogger> logger)
    : id_(record.id), clock_(std::move(clock)), host_(host), logger_(std::move(logger)) {
    const std::string name = "DailyWord " + std::to_string(record.id);
    if (record.a < 1 || record.a > MaxAttempts) {
        throw ArgumentException(name + ": the row count " + std::to_string(record.a) + " is outside 1-8");
    }
    if (record.mh < 0) {
        throw ArgumentException(name + ": the hammer allowance " + std::to_string(record.mh) + " is negative");
    }
    if (record.tomp < 0) {
        throw ArgumentException(name + ": the extra row's price " + std::to_string(record.tomp) + " is negative");
    }
    if (record.set) {
        const std::vector<std::string>& set = *record.set;
        // The set is a flat list of pairs, language then word: ["en", "crane", "de", "kranz"]
        // gives two entries. The i + 1 bound leaves out a last language that has no word after it.
        for (std::size_t i = 0; i + 1 < set.size(); i += 2) {
            if (!words_.emplace(set[i], DailyWordToUtf16(set[i + 1])).second) {
                throw ArgumentException(name + ": the language " + set[i] + " is given twice");
            }
        }
    }
    const auto en = words_.find("en");
    if (en == words_.end() || en->second.empty()) {
        throw ArgumentException(name + ": no \"en\" word");
    }
    // A missing time keeps the member's default, Earliest or Latest, so a record without times is
    // open on both sides.
    if (const auto start = record.StartTime()) {
        startTime_ = *start;
    }
    if (const auto end = record.EndTime()) {
        endTime_ = *end;
    }
    // A reversed range puts both ends at Earliest. The puzzle then counts as started and ended, so
    // IsActive is false and both timers give zero.
    if (startTime_ > endTime_) {
        startTime_ = endTime_ = Earliest;
    }
    segments_ = record.s.value_or(std::vector<std::int32_t>{});
    interstitialDuration_ = std::chrono::seconds(record.idur);
    interstitialDelay_ = std::chrono::seconds(record.idel);
    attempts_ = record.a;
    maxHammers_ = record.mh;
    tryOnceMorePrice_ = record.tomp;
    reward_ = SkuBundleExtensions::ToBundle(record.r, true);
}

// Never negative: an ended puzzle gives zero, while an unset end gives a huge count because Latest
// is used as it stands.
std::chrono::seconds DailyWordItem::TimeLeft() const {
    const std::int64_t now = Now();
    return std::chrono::seconds(endTime_ > now ? endTime_ - now : 0);
}

std::chrono::seconds DailyWordItem::TimeBeforeStart() const {
    const std::int64_t now = Now();
    return std::chrono::seconds(startTime_ > now ? startTime_ - now : 0);
}

// Once the puzzle is guessed the pinned play language no longer counts, and the word follows the
// game's language again. The lower-case copy serves only the pinyin comparison; any other code is
// returned in the host's own spelling, and words_ is searched with exactly that spelling.
std::string DailyWordItem::GetLangCode() const {
    if (playLanguage_.empty() || IsGuessed()) {
        std::string language = host_ ? host_->PlayerLanguage() : std::string("en");
        std::string lower = language;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return lower == "zh-latn-pinyin" ? std::string("zh") : language;
    }
    return playLanguage_;
}

// With words for "en" and "de", a game running in "fr" gives "en" here, although GetLangCode still
// says "fr".
std::string DailyWordItem::LanguageCode() const {
    std::string code = GetLangCode();
    return words_.contains(code) ? code : std::string("en");
}

// The reference points into words_, which is filled only by the constructor, so it stays valid as
// long as the item. A later call may still pick another word, since the language can change in
// between.
const std::u16string& DailyWordItem::Word() const {
    const auto found = words_.find(GetLangCode());
    return found != words_.end() ? found->second : words_.find("en")->second;
}

// Pins the language at the first sign of play, so that switching the game's language halfway does
// not swap the hidden word. Later calls change nothing until ClearState empties the field.
// LanguageCode is stored rather than GetLangCode, so the pinned code has a word.
void DailyWordItem::DailyWordProgressStarted() {
    if (playLanguage_.empty()) {
        playLanguage_ = LanguageCode();
    }
}

void DailyWordItem::Save() const {
    if (host_) {
        host_->SaveDailyWordItemChanges(*this);
    }
}

void DailyWordItem::Warn(const std::string& message) const {
    if (logger_) {
        logger_->LogWarning("DailyWord {0}: {1}", id_, message);
    }
}

// Returns the last row for as long as it is incomplete or not submitted, and appends a new one
// only after both flags are set. Calling it repeatedly is therefore harmless to the row count. It
// does not compare that count with attempts_.
DailyWordItem::Row DailyWordItem::GetAttemptData() {
    if (!attemptsList_.empty()) {
        const Row& last = attemptsList_.back();
        if (!(last->IsWordComplete && last->IsValidated)) {
            // Puts the hammer letters back on the open row, in case its cells were changed since
            // the reveal.
            SetRevealedChars(*last);
            Save();
            return last;
        }
    }
    auto row = std::make_shared<DailyWordAttemptData>(Word().size(), static_cast<std::int32_t>(attemptsList_.size()));
    attemptsList_.push_back(row);
    // Revealed positions belong to the row they were bought on, so a new row starts without them.
    // usedHammers_ keeps counting.
    revealed_.clear();
    Save();
    return row;
}

// Swaps in a new row object under the same index, which drops the typed letters but keeps the
// revealed ones. Anyone still holding the old pointer has a row that is no longer part of the
// puzzle.
DailyWordItem::Row DailyWordItem::ResetCurrentAttempt() {
    const std::int32_t index = attemptsList_.empty() ? 0 : attemptsList_.back()->AttemptIndex;
    auto row = std::make_shared<DailyWordAttemptData>(Word().size(), index);
    SetRevealedChars(*row);
    if (attemptsList_.empty()) {
        attemptsList_.push_back(row);
    } else {
        attemptsList_.back() = row;
    }
    Save();
    return row;
}

// Positions are checked against both the row and the word, since their lengths can differ when the
// language has changed.
void DailyWordItem::SetRevealedChars(DailyWordAttemptData& row) const {
    const std::u16string& word = Word();
    for (const std::int32_t position : revealed_) {
        if (position >= 0 && static_cast<std::size_t>(position) < row.Length() &&
            static_cast<std::size_t>(position) < word.size()) {
            row.DailyWordChars[position] = {word[position], DailyWordCharState::ExistInThisPlace, true};
        }
    }
}

// Moves the mark that RestoreStateInternal uses to tell submitted rows from the open one.
// IsWordComplete is left alone, and GetAttemptData needs both flags before it moves on.
void DailyWordItem::SetAttemptValid(DailyWordAttemptData& row) {
    row.IsValidated = true;
    lastValidatedAttempt_ = row.AttemptIndex;
    Save();
}

// Worked example: the word APPLE and the guess PAPAL. P occurs twice in the word; the third cell
// is green, and the one copy left makes the first cell yellow. A occurs once, so the second cell
// turns yellow and the fourth stays grey. L turns yellow.
DailyWordAttemptData& DailyWordItem::CheckDailyWordAttempt(DailyWordAttemptData& row) const {
    const std::u16string& word = Word();
    const std::size_t length = row.Length();
    if (word.size() != length) {
        return row;
    }
    auto& cells = row.DailyWordChars;
    for (DailyWordCharData& cell : cells) {
        cell.State = DailyWordCharState::NonExist;
    }
    for (std::size_t i = 0; i < length; ++i) {
        const char16_t symbol = cells[i].Symbol;
        // Each distinct symbol is handled once, at its first cell, and that pass colours all of
        // its copies. Repeating it for a later copy would hand out the yellow cells again.
        bool seen = false;
        for (std::size_t j = 0; j < i && !seen; ++j) {
            seen = cells[j].Symbol == symbol;
        }
        if (seen) {
            continue;
        }
        std::size_t positions = 0;
        std::size_t green = 0;
        for (std::size_t p = 0; p < length; ++p) {
            if (SameLetterIgnoringCase(word[p], symbol)) {
                ++positions;
                if (cells[p].Symbol == symbol) {
                    cells[p].State = DailyWordCharState::ExistInThisPlace;
                    ++green;
                }
            }
        }
        // Cannot go below zero, because a green cell is counted only where a position was counted
        // as well.
        std::size_t left = positions - green;
        for (std::size_t k = 0; k < length && left > 0; ++k) {
            if (cells[k].Symbol == symbol && cells[k].State != DailyWordCharState::ExistInThisPlace) {
                cells[k].State = DailyWordCharState::ExistNotInThisPlace;
                --left;
            }
        }
    }
    return row;
}

// More than a test: a filled cell pins the play language before its letter is compared, so even a
// wrong first letter settles the language. Letters must match exactly here, while the colouring
// ignores case.
bool DailyWordItem::CheckWordCorrect(const DailyWordAttemptData& row) {
    const std::u16string& word = Word();
    if (row.Length() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < row.Length(); ++i) {
        if (!row.DailyWordChars[i].IsEmpty()) {
            DailyWordProgressStarted();
        }
        if (row.DailyWordChars[i].Symbol != Word()[i]) {
            return false;
        }
    }
    return true;
}

std::int32_t DailyWordItem::GetLastAttemptStates(DailyWordCharState state) const {
    return attemptsList_.empty() ? 0 : attemptsList_.back()->CountCells(state);
}

// Without a host no row counts as a word. CheckWordCorrect runs last and may pin the play
// language, which is why this method is not const.
void DailyWordItem::RecomputeFlags(DailyWordAttemptData& row) {
    row.IsWordComplete = row.CheckDailyWordAttemptComplete();
    row.IsWord = host_ != nullptr && host_->CheckDailyWordAttemptIsValidWord(row, Word());
    row.IsWordCorrect = CheckWordCorrect(row);
}

// Runs once per play: a start stamp above zero ends the call at once, also after a restore, and
// ClearState makes it possible again.
void DailyWordItem::InitCurrentLevel() {
    if (playStartTime_ > 0) {
        return;
    }
    playStartTime_ = Now();
    lastInterShowTime_ = Now();
    extraAttemptUsed_ = false;
    // The stamps and the cleared extra-row flag are what this save is for. The colours and flags
    // worked out below are not part of the saved state, nor is completeTriesCount_.
    Save();
    for (const Row& row : attemptsList_) {
        CheckDailyWordAttempt(*row);
        RecomputeFlags(*row);
    }
    ++completeTriesCount_;
}

// The coins are taken first, so a missing inventory or a refused payment leaves the rows
// untouched. CanUseOnceMore is not consulted here.
bool DailyWordItem::PurchaseTryOnceMore(const std::shared_ptr<const Corvella::Funnel>& funnel) {
    IPlayerInventory* inventory = host_ ? host_->Inventory() : nullptr;
    if (inventory == nullptr ||
        !inventory->Consume(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), tryOnceMorePrice_),
                            SkuTransactionContext("DailyWordTryOnceMore", "dailyword", funnel))) {
        return false;
    }
    TryOnceMore();
    return true;
}

// Makes room by dropping the oldest row. With six rows allowed and all six submitted, the last
// submitted index goes from 5 to 4, and HasExtraRowToPlay sees 4 + 1 < 6 on a lost puzzle.
void DailyWordItem::TryOnceMore() {
    if (!attemptsList_.empty()) {
        attemptsList_.erase(attemptsList_.begin());
        for (std::size_t i = 0; i < attemptsList_.size(); ++i) {
            attemptsList_[i]->AttemptIndex = static_cast<std::int32_t>(i);
            // Listeners run in the middle of the renumbering: rows further down still have their
            // old index, and lastValidatedAttempt_ and extraAttemptUsed_ are not updated yet.
            attemptChanged_.Raise(*this, attemptsList_[i]);
        }
        // The submitted rows moved up with the rest.
        lastValidatedAttempt_ = std::max(-1, lastValidatedAttempt_ - 1);
    }
    extraAttemptUsed_ = true;
    Save();
}

bool DailyWordItem::CanUseHammer() const {
    return static_cast<std::size_t>(usedHammers_) < Word().size() && usedHammers_ < maxHammers_;
}

// A language the culture table does not know counts as left to right.
bool DailyWordItem::IsRightToLeft() const {
    std::shared_ptr<const Globalization::Culture> culture;
    return Globalization::Culture::TryGet(LanguageCode(), culture) && culture && culture->IsRightToLeft();
}

// All free checks come before the payment, so a refused reveal costs nothing. On false, charData
// is empty.
bool DailyWordItem::TryRevealChar(DailyWordAttemptData& row, std::int32_t charIndex,
                                  std::optional<DailyWordCharData>& charData) {
    charData.reset();
    const std::u16string& word = Word();
    if (row.IsWordComplete || static_cast<std::int32_t>(revealed_.size()) >= maxHammers_ ||
        revealed_.size() >= word.size()) {
        return false;
    }
    const auto length = static_cast<std::int32_t>(row.Length());
    if (IsRightToLeft()) {
        // The caller counts cells from the left of the screen, while rows and words are stored in
        // reading order. In a right-to-left row of five, visual cell 0 becomes index 4. The range
        // check must follow, as a negative input turns into an index past the end.
        charIndex = length - 1 - charIndex;
    }
    if (charIndex < 0 || charIndex >= length || static_cast<std::size_t>(charIndex) >= word.size()) {
        return false;
    }
    const DailyWordCharData& cell = row.DailyWordChars[charIndex];
    if (!cell.IsEmpty() || cell.IsLocked) {
        return false;
    }
    IPlayerInventory* inventory = host_ ? host_->Inventory() : nullptr;
    if (inventory == nullptr || !inventory->Consume(SkuItem(static_cast<std::uint16_t>(SkuId::Hammer), 1),
                                                    SkuTransactionContext("DailyWord", "DailyWord", nullptr))) {
        return false;
    }
    row.DailyWordChars[charIndex] = {word[charIndex], DailyWordCharState::ExistInThisPlace, true};
    charData = row.DailyWordChars[charIndex];
    // The stored index is the one in reading order, so SetRevealedChars can use it without
    // mirroring.
    revealed_.push_back(charIndex);
    ++usedHammers_;
    Save();
    return true;
}

void DailyWordItem::SetInterstitialShown() {
    lastInterShowTime_ = Now();
    Save();
}

DailyWordLevelData DailyWordItem::GetLevelData() const {
    DailyWordLevelData data;
    data.word = Word();
    data.attemptsCount = attempts_;
    data.reward = std::make_shared<const SkuBundle>(reward_->Filtered());
    return data;
}

// A puzzle that ran out of time in mid-game still gives a state, so started but unfinished play is
// kept. An active one gives a state even when untouched.
std::optional<DailyWordItemState> DailyWordItem::GetState() const {
    if (!IsActive() && (playStartTime_ <= 0 || playState_ != DailyWordPlayState::InitialState)) {
        return std::nullopt;
    }
    DailyWordItemState state;
    state.id = id_;
    state.lc = playLanguage_;
    state.wst = StampOrNever(playStartTime_);
    state.lit = StampOrNever(lastInterShowTime_);
    state.lva = lastValidatedAttempt_;
    state.lkr = revealed_;
    state.lhu = usedHammers_;
    state.nom = extraAttemptUsed_;
    state.s = static_cast<std::int32_t>(playState_);
    state.c = cost_;
    std::vector<std::string> rows;
    rows.reserve(attemptsList_.size());
    for (const Row& row : attemptsList_) {
        rows.push_back(row->GetWord());
    }
    state.lwatt = std::move(rows);
    return state;
}

// Reads revealed_ to decide which cells are locked, so the positions must be restored before any
// row is built.
DailyWordItem::Row DailyWordItem::GetAttemptDataFromWord(std::u16string_view text, std::int32_t index) const {
    auto row = std::make_shared<DailyWordAttemptData>(text.size(), index);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool revealed =
            std::find(revealed_.begin(), revealed_.end(), static_cast<std::int32_t>(i)) != revealed_.end();
        row->DailyWordChars[i] = revealed ? DailyWordCharData{text[i], DailyWordCharState::ExistInThisPlace, true}
                                          : DailyWordCharData{text[i], DailyWordCharState::InitialState, false};
    }
    return row;
}

void DailyWordItem::RestoreState(const DailyWordItemState& state) {
    const std::size_t length = Word().size();
    playStartTime_ = StampOrNever(state.wst);
    lastInterShowTime_ = StampOrNever(state.lit);
    // A negative stamp becomes zero silently, because the right side is raised to zero as well.
    // Only a stamp beyond the upper limit differs and causes the warning.
    if (playStartTime_ != std::max<std::int64_t>(state.wst, 0) ||
        lastInterShowTime_ != std::max<std::int64_t>(state.lit, 0)) {
        Warn("a saved stamp is out of range");
    }
    if (state.lkr) {
        revealed_.clear();
        for (const std::int32_t position : *state.lkr) {
            if (position < 0 || static_cast<std::size_t>(position) >= length ||
                std::find(revealed_.begin(), revealed_.end(), position) != revealed_.end()) {
                Warn("the revealed position " + std::to_string(position) + " is dropped");
                continue;
            }
            revealed_.push_back(position);
        }
    }
    usedHammers_ = state.lhu;
    if (usedHammers_ < 0) {
        Warn("the hammer count " + std::to_string(state.lhu) + " is negative");
        usedHammers_ = 0;
    }
    extraAttemptUsed_ = state.nom;
    // The range is tested before the cast, so playState_ never takes a number outside 0 to 2.
    if (state.s < 0 || state.s > 2) {
        Warn("the play state " + std::to_string(state.s) + " is unknown");
        playState_ = DailyWordPlayState::InitialState;
    } else {
        playState_ = static_cast<DailyWordPlayState>(state.s);
    }
    cost_ = state.c.value_or(std::string());
    // Play state and language are set before the rows are read, because Word(), whose length each
    // row must match, depends on both.
    playLanguage_ = state.lc.value_or(std::string());
    if (!playLanguage_.empty() && !words_.contains(playLanguage_)) {
        Warn("the play language " + playLanguage_ + " has no word");
        playLanguage_.clear();
    }
    // Rows are appended, so any the item already holds stay in front. The index comes from the
    // current list size, which keeps the numbering free of gaps when a row is dropped.
    if (state.lwatt) {
        for (const std::string& text : *state.lwatt) {
            const std::u16string units = DailyWordToUtf16(text);
            if (units.size() != Word().size()) {
                Warn("a saved row of " + std::to_string(units.size()) + " letters is dropped");
                continue;
            }
            attemptsList_.push_back(GetAttemptDataFromWord(units, static_cast<std::int32_t>(attemptsList_.size())));
        }
    }
    lastValidatedAttempt_ = state.lva;
    const auto rows = static_cast<std::int32_t>(attemptsList_.size());
    // With two rows a saved 5 becomes 1. With no rows both bounds are -1, which means nothing has
    // been submitted.
    if (lastValidatedAttempt_ < -1 || lastValidatedAttempt_ > rows - 1) {
        Warn("the last submitted row " + std::to_string(state.lva) + " is clamped");
        lastValidatedAttempt_ = std::clamp(lastValidatedAttempt_, -1, rows - 1);
    }
    RestoreStateInternal();
}

// Rebuilds what the saved text lacks. With three rows and a last submitted index of 1, rows 0 and
// 1 are coloured again and marked validated, while row 2 is open and its typed letters are shown
// as in progress.
void DailyWordItem::RestoreStateInternal() {
    for (std::size_t i = 0; i < attemptsList_.size(); ++i) {
        DailyWordAttemptData& row = *attemptsList_[i];
        if (row.Length() == 0) {
            continue;
        }
        const bool last = i + 1 == attemptsList_.size();
        // revealed_ describes the last row only, so its letters are written over that row and no
        // other.
        if (last) {
            SetRevealedChars(row);
        }
        if (static_cast<std::int32_t>(i) > lastValidatedAttempt_) {
            for (DailyWordCharData& cell : row.DailyWordChars) {
                if (!cell.IsLocked) {
                    cell.State = cell.IsEmpty() ? DailyWordCharState::InitialState : DailyWordCharState::OnProcessState;
                }
            }
            RecomputeFlags(row);
        } else {
            CheckDailyWordAttempt(row);
            row.IsWordComplete = row.CheckDailyWordAttemptComplete();
            row.IsValidated = true;
            row.IsWord = host_ != nullptr && host_->CheckDailyWordAttemptIsValidWord(row, Word());
            if (last) {
                row.IsWordCorrect = CheckWordCorrect(row);
            }
        }
    }
}

// Returns the progress to its unplayed state in memory without saving. The cost, the tries count
// and the last interstitial stamp keep their values.
void DailyWordItem::ClearState() {
    attemptsList_.clear();
    lastValidatedAttempt_ = -1;
    usedHammers_ = 0;
    extraAttemptUsed_ = false;
    revealed_.clear();
    playState_ = DailyWordPlayState::InitialState;
    playStartTime_ = 0;
    playLanguage_.clear();
}

} // namespace Corvella::Tillora
