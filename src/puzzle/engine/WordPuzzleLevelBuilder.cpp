/*
 * Checks words one at a time and gathers them into a level. Each add runs its checks first and
 * changes the builder's state after the last of them, so a refused word leaves no trace. Board
 * words also go through a letter array that lets words cross where their letters agree. Build
 * hands the gathered maps to the level and closes the builder.
 */
#include "puzzle/engine/WordPuzzleLevelBuilder.h"

#include "puzzle/engine/WordUtility.h"

#include "framework/core/Exceptions.h"
#include "framework/globalization/Unicode.h"

#include <algorithm>
#include <limits>

namespace Corvella::WordPuzzle {

namespace {

bool IsBlank(std::string_view text) {
    return Globalization::Unicode::IsNullOrWhiteSpace(text);
}

} // namespace

WordPuzzleLevelBuilder::WordPuzzleLevelBuilder(std::string levelId, std::int32_t cx, std::int32_t cy,
                                               std::int32_t moves, CulturePtr culture)
    : levelId_(std::move(levelId)), cx_(cx), cy_(cy), moves_(moves), culture_(std::move(culture)) {
    if (IsBlank(levelId_)) {
        throw ArgumentException("The value cannot be an empty string or composed entirely of whitespace.", "levelId");
    }
    if (cx_ < 1) {
        throw ArgumentOutOfRangeException("cx", "Must be greater than 0.");
    }
    if (cy_ < 1) {
        throw ArgumentOutOfRangeException("cy", "Must be greater than 0.");
    }
    if (moves_ < 1) {
        throw ArgumentOutOfRangeException("moves", "Must be greater than 0.");
    }
    if (!culture_) {
        throw ArgumentNullException("culture");
    }
    // The product is taken in 64 bits because 32 would overflow: 65536 x 65536 is 4294967296,
    // above the limit of 2147483647.
    if (static_cast<std::int64_t>(cx_) * cy_ > std::numeric_limits<std::int32_t>::max()) {
        throw ArgumentOutOfRangeException("cy", "The board holds more cells than a grid can index.");
    }
    // One comparer serves both maps and later the level, so a word is matched by the same rules in
    // each. It needs the culture, hence its place after the null check.
    comparer_ = std::make_shared<const WordComparer>(culture_);
    words_ = std::make_shared<WordPuzzleLevel::WordMapType>(comparer_);
    extraWords_ = std::make_shared<WordPuzzleLevel::ExtraWordMapType>(comparer_);
    cells_.assign(static_cast<std::size_t>(cx_) * static_cast<std::size_t>(cy_), U'\0');
}

void WordPuzzleLevelBuilder::ThrowIfReadOnly() const {
    if (readOnly_) {
        throw InvalidOperationException("The instance is read-only.");
    }
}

// The set filters repeats while the string keeps the order of first use: c, a, t followed by t, o,
// p leaves c, a, t, o, p.
void WordPuzzleLevelBuilder::AddLetters(const std::u32string& letters) {
    for (const char32_t letter : letters) {
        if (letterSet_.insert(letter).second) {
            letters_.push_back(letter);
        }
    }
}

// The order of the checks decides which result a word with several problems gets: a repeated word
// off the board answers InvalidPosition, not Word.
WordValidationResult WordPuzzleLevelBuilder::AddWord(std::string_view word, std::optional<std::string> alt,
                                                     std::optional<std::string> definition, std::int32_t x,
                                                     std::int32_t y, WordPuzzleAxis axis,
                                                     std::optional<std::vector<std::int32_t>> revealedLetters,
                                                     std::int32_t score) {
    ThrowIfReadOnly();
    if (!WordUtility::Validate(word, *culture_)) {
        return WordValidationResult::Invalid;
    }
    if (x < 0 || x >= cx_ || y < 0 || y >= cy_) {
        return WordValidationResult::InvalidPosition;
    }
    if (score < 0) {
        return WordValidationResult::InvalidScore;
    }
    // Both maps are searched, so a word can be a board word or an extra word but not both;
    // whichever was added first wins.
    if (words_->Contains(word)) {
        return WordValidationResult::Word;
    }
    if (extraWords_->Contains(word)) {
        return WordValidationResult::ExtraWord;
    }
    std::u32string letters;
    const std::int32_t count = WordUtility::GetLetters(word, &letters);
    if (count < 3) {
        return WordValidationResult::TooShort;
    }
    std::int32_t sideLimit = 0;
    if (axis == WordPuzzleAxis::Horizontal) {
        sideLimit = cx_;
    } else if (axis == WordPuzzleAxis::Vertical) {
        sideLimit = cy_;
    } else {
        return WordValidationResult::InvalidAxis;
    }
    // This compares the length with the whole side and ignores the start; the loop below catches
    // words that begin too far along.
    if (count > sideLimit) {
        return WordValidationResult::TooLong;
    }
    std::int32_t stepX = 0;
    std::int32_t stepY = 0;
    if (axis == WordPuzzleAxis::Vertical) {
        stepY = 1;
    } else {
        // With a right-to-left culture, three letters from x = 4 take columns 4, 3 and 2.
        stepX = culture_->IsRightToLeft() ? -1 : 1;
    }

    std::vector<IntVector2> positions;
    std::vector<std::size_t> cellIndexes;
    positions.reserve(letters.size());
    cellIndexes.reserve(letters.size());
    // Works out every cell before writing any, so a conflict at the last letter leaves the array
    // as it was. On a board 5 wide, three letters rightward from x = 3 reach column 5 and answer
    // InvalidPosition.
    for (std::int32_t i = 0; i < count; ++i) {
        // x, y and count are all bounded by the board's sides, so this cannot overflow.
        const std::int32_t px = x + i * stepX;
        const std::int32_t py = y + i * stepY;
        if (px < 0 || py < 0 || px >= cx_ || py >= cy_) {
            return WordValidationResult::InvalidPosition;
        }
        // Row order: on a board 5 wide, column 3 of row 2 is cell 3 + 2 * 5 = 13.
        const auto cellIndex = static_cast<std::size_t>(px) + static_cast<std::size_t>(py) * cx_;
        const char32_t existing = cells_[cellIndex];
        // A filled cell is accepted when the letter is the same, which is how words cross: a cell
        // holding c takes another c but refuses d.
        if (existing != U'\0' && existing != letters[static_cast<std::size_t>(i)]) {
            return WordValidationResult::Conflict;
        }
        positions.push_back(IntVector2{px, py});
        cellIndexes.push_back(cellIndex);
    }
    // A three-letter word accepts indexes 0 to 2. Repeated indexes pass and are stored as given.
    if (revealedLetters) {
        for (const std::int32_t index : *revealedLetters) {
            if (index < 0 || index >= count) {
                return WordValidationResult::InvalidRevealedLetters;
            }
        }
    }

    // The last check is behind, so the board can change from here on.
    for (std::size_t i = 0; i < cellIndexes.size(); ++i) {
        cells_[cellIndexes[i]] = letters[i];
    }
    // Must come before letters is moved into the level word below.
    AddLetters(letters);
    std::string text(word);
    // The word stands in for a missing alt only; an alt that is present but empty stays empty.
    std::string wordAlt = alt ? std::move(*alt) : text;
    auto levelWord = std::make_shared<const WordPuzzleLevel::Word>(
        culture_, text, definition.value_or(std::string{}), std::move(letters), score, std::move(wordAlt),
        std::move(positions), axis, revealedLetters ? std::move(*revealedLetters) : std::vector<std::int32_t>{});
    words_->Add(text, std::move(levelWord));
    return WordValidationResult::Ok;
}

WordValidationResult WordPuzzleLevelBuilder::AddExtraWord(std::string_view word, std::optional<std::string> definition,
                                                          std::int32_t score) {
    ThrowIfReadOnly();
    if (!WordUtility::Validate(word, *culture_)) {
        return WordValidationResult::Invalid;
    }
    if (words_->Contains(word)) {
        return WordValidationResult::Word;
    }
    if (extraWords_->Contains(word)) {
        return WordValidationResult::ExtraWord;
    }
    std::u32string letters;
    const std::int32_t count = WordUtility::GetLetters(word, &letters);
    if (count < 3) {
        return WordValidationResult::TooShort;
    }
    // An extra word has no axis, so it need fit just the longer side: a 5 x 3 board takes five
    // letters and refuses six.
    if (count > cx_ && count > cy_) {
        return WordValidationResult::TooLong;
    }
    AddLetters(letters);
    std::string text(word);
    auto extraWord = std::make_shared<const WordPuzzleLevel::ExtraWord>(
        culture_, text, definition.value_or(std::string{}), std::move(letters), score);
    extraWords_->Add(text, std::move(extraWord));
    return WordValidationResult::Ok;
}

// The level shares the two maps with the builder instead of copying them, so the read-only flag is
// what keeps later adds from changing a finished level. A second call throws.
std::shared_ptr<const WordPuzzleLevel> WordPuzzleLevelBuilder::Build() {
    ThrowIfReadOnly();
    readOnly_ = true;
    return std::make_shared<const WordPuzzleLevel>(levelId_, culture_, comparer_, cx_, cy_, moves_, words_, extraWords_,
                                                   letters_);
}

} // namespace Corvella::WordPuzzle
