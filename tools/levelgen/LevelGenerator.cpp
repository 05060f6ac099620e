/*
 * Builds the levels of a pack one after another, each from a plan worked out from its place in the
 * pack. A seed word supplies the wheel's letters, the dictionary lists what they spell, and a
 * crossword is laid out from the words allowed on boards. The remaining words become extras. Used
 * wheels and a position in each shuffled seed list carry over from level to level, so levels
 * depend on those made before them. All randomness comes from the one source passed in, so the
 * order of its draws is part of the result.
 */
#include "tools/levelgen/LevelGenerator.h"

#include "framework/core/Exceptions.h"
#include "tools/levelgen/CrosswordLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace Corvella::Tools::LevelGen {

namespace {

// Fisher-Yates from the back: slot i - 1 swaps with a slot below i, possibly itself. A list of n
// items takes n - 1 draws, and lists of none or one take no draw, so a changed list length shifts
// all later draws for the same seed.
template <typename T> void Shuffle(std::vector<T>& items, IRandom& random) {
    for (std::size_t i = items.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(random.Next(static_cast<std::int32_t>(i)));
        std::swap(items[i - 1], items[j]);
    }
}

// From and To are places in the pack from 0 to 1. Each To equals the next band's From, and the
// last lies a little above 1 so that the final level still falls inside its band.
struct Band {
    double From;
    double To;
    std::int32_t Letters;
    std::int32_t FewestWords;
    std::int32_t MostWords;
};

// The number of different letters of a letter key (sorted letters).
std::int32_t DistinctLettersOf(const std::string& key) {
    std::int32_t distinct = 0;
    // Comparing neighbours is enough only because the key is sorted: "eelrtt" counts e, l, r and
    // t, giving 4.
    for (std::size_t i = 0; i < key.size(); ++i) {
        distinct += i == 0 || key[i] != key[i - 1] ? 1 : 0;
    }
    return distinct;
}

// Share of the pack spent on each wheel size, and the board words wanted in it.
constexpr Band Bands[] = {
    {0.00, 0.07, 4, 3, 4},
    {0.07, 0.30, 5, 4, 6},
    {0.30, 0.63, 6, 5, 8},
    {0.63, 1.01, 7, 6, 10},
};

} // namespace

// Only a reference to the dictionary is kept, so it must outlive the generator; the options are
// owned.
LevelGenerator::LevelGenerator(const Dictionary& dictionary, LevelGeneratorOptions options)
    : dictionary_(dictionary), options_(std::move(options)) {
    if (options_.Count < 1) {
        throw ArgumentOutOfRangeException("options.Count", "The pack needs at least one level.");
    }
}

// Worked example, level 151 of 300: t = 150 / 299 = 0.502 picks the 6-letter band, and inBand =
// 0.202 / 0.33 = 0.61. That asks for 6 different letters, 5 + floor(0.61 * 4) = 7 words, at least
// 4 words, 28 extras and 7 spare moves.
LevelPlan LevelGenerator::PlanFor(std::int32_t number, std::int32_t count) {
    // A pack of one level would divide by zero here, so it gets the easiest plan.
    const double t = count <= 1 ? 0.0 : static_cast<double>(number - 1) / static_cast<double>(count - 1);
    const Band* band = &Bands[0];
    // Bands rise by From, so the last one that t has reached wins.
    for (const Band& candidate : Bands) {
        if (t >= candidate.From) {
            band = &candidate;
        }
    }
    // Kept below 1 because the word count below scales by the number of steps: at exactly 1 it
    // would come out one above MostWords.
    const double inBand = std::clamp((t - band->From) / (band->To - band->From), 0.0, 0.999);
    LevelPlan plan;
    plan.Letters = band->Letters;
    plan.DistinctLetters = inBand < 0.5 ? band->Letters - 1 : band->Letters;
    plan.Words =
        band->FewestWords + static_cast<std::int32_t>(std::floor(inBand * (band->MostWords - band->FewestWords + 1)));
    // The floor of 3 matters for 4-letter wheels, where one less than the fewest would be 2.
    plan.MinWords = std::max(3, band->FewestWords - 1);
    plan.MaxExtras = static_cast<std::int32_t>(std::lround(40.0 - 24.0 * t));
    plan.SpareMoves = static_cast<std::int32_t>(std::lround(10.0 - 6.0 * t));
    return plan;
}

std::string LevelGenerator::LevelId(const std::string& language, std::int32_t number) {
    // Zero padding makes ids up to 9999 sort by number: 7 in "en" becomes "en_0007". Sixteen
    // characters hold the digits and sign of any 32-bit value.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", number);
    return language + "_" + digits;
}

std::string LevelGenerator::EntryName(const std::string& language, std::int32_t number) {
    return LevelId(language, number) + ".bytes";
}

std::vector<GeneratedLevel> LevelGenerator::Generate(IRandom& random) const {
    const auto& words = dictionary_.Words();

    // The seed words of each wheel size, in one shuffled order for the whole pack.
    std::map<std::int32_t, std::vector<std::int32_t>> seeds;
    // Where the next search in each seed list begins; it moves only when a wheel is accepted.
    std::map<std::int32_t, std::size_t> nextSeed;
    for (const Band& band : Bands) {
        auto list = dictionary_.BoardWordsOfLength(static_cast<std::size_t>(band.Letters));
        Shuffle(list, random);
        seeds[band.Letters] = std::move(list);
        nextSeed[band.Letters] = 0;
    }

    // Holds sorted keys, not words, so two anagrams can't both give a wheel.
    std::set<std::string> usedWheels;
    std::vector<GeneratedLevel> levels;
    levels.reserve(static_cast<std::size_t>(options_.Count));

    for (std::int32_t number = 1; number <= options_.Count; ++number) {
        const LevelPlan plan = PlanFor(number, options_.Count);
        const auto& pool = seeds[plan.Letters];
        // Board sides are capped at three more than the wheel size, so 7 letters allow at most 10
        // by 10.
        const std::int32_t side = plan.Letters + 3;
        std::optional<CrosswordLayout> layout;
        std::vector<std::int32_t> made;
        std::string seedWord;

        // Each round asks for one word fewer and starts again at the same seed with a fresh count
        // of tries. An empty pool runs no step, so the modulo by its size is never reached and the
        // level fails below.
        for (std::int32_t wanted = plan.Words; wanted >= plan.MinWords && !layout; --wanted) {
            // Walk the shuffled seeds from where the last level stopped, wrapping once around.
            const std::size_t start = nextSeed[plan.Letters];
            std::int32_t tries = 0;
            for (std::size_t step = 0; step < pool.size() && tries < options_.WheelTries && !layout; ++step) {
                const std::size_t at = (start + step) % pool.size();
                const DictionaryWord& seed = words[static_cast<std::size_t>(pool[at])];
                // Skipped wheels do not count as tries; only those whose words are looked up do.
                if (usedWheels.contains(seed.Key) || DistinctLettersOf(seed.Key) < plan.DistinctLetters) {
                    continue;
                }
                ++tries;
                // Overwritten on each try. The loops stop as soon as a layout is found, so
                // afterwards this holds the words of the accepted wheel, which the extras rely on.
                made = dictionary_.WordsMadeFrom(seed.Key);
                std::vector<std::string> boardCandidates;
                for (const std::int32_t index : made) {
                    if (words[static_cast<std::size_t>(index)].OnBoard) {
                        boardCandidates.push_back(words[static_cast<std::size_t>(index)].Text);
                    }
                }
                if (static_cast<std::int32_t>(boardCandidates.size()) < wanted) {
                    continue;
                }
                CrosswordLayoutOptions layoutOptions;
                layoutOptions.TargetWords = wanted;
                layoutOptions.MaxRows = side;
                layoutOptions.MaxCols = side;
                layout = LayOutCrossword(seed.Text, boardCandidates, layoutOptions, random);
                if (layout) {
                    seedWord = seed.Text;
                    usedWheels.insert(seed.Key);
                    nextSeed[plan.Letters] = (at + 1) % pool.size();
                }
            }
        }
        if (!layout) {
            throw InvalidOperationException("The word list has too few words to make level " + std::to_string(number) +
                                            " with " + std::to_string(plan.Letters) + " letters.");
        }

        LevelRecord record;
        record.Id = LevelId(options_.Language, number);
        record.Rows = layout->Rows;
        record.Cols = layout->Cols;
        // Counts the words really placed, which may differ from the plan: 7 placed words with 7
        // spare moves give 14.
        record.Mov = static_cast<std::int32_t>(layout->Words.size()) + plan.SpareMoves;

        std::set<std::string> onBoard;
        for (const auto& placed : layout->Words) {
            LevelWordRecord word;
            word.W = placed.Text;
            word.V = placed.Vertical;
            word.Row = placed.Row;
            word.Col = placed.Col;
            if (number <= options_.HintedLevels && placed.Text == seedWord) {
                word.Rls = std::vector<std::int32_t>{0};
            }
            onBoard.insert(placed.Text);
            record.Ws.push_back(std::move(word));
        }

        // The wheel shows the seed's letters in an order that spells no board word.
        std::string wheel = seedWord;
        // Shuffling only reorders the seed's letters, so repeated letters stay on the wheel.
        for (std::int32_t attempt = 0; attempt < 12 && onBoard.contains(wheel); ++attempt) {
            std::vector<char> letters(wheel.begin(), wheel.end());
            Shuffle(letters, random);
            wheel.assign(letters.begin(), letters.end());
        }
        record.Letters = wheel;

        // Extra words: every common word the wheel spells that is not on the board, since players try those
        // and a refused one would cost a turn and the streak; then rarer words, shortest first, while the list
        // is shorter than the plan allows. The list is put in alphabetical order.
        const auto longestSide = static_cast<std::size_t>(std::max(record.Rows, record.Cols));
        std::vector<std::string> extras;
        std::vector<const DictionaryWord*> rare;
        for (const std::int32_t index : made) {
            const DictionaryWord& word = words[static_cast<std::size_t>(index)];
            // A word longer than both board sides is left out, common or not: on a 5 by 4 board,
            // no word over five letters is listed.
            if (onBoard.contains(word.Text) || word.Text.size() > longestSide) {
                continue;
            }
            if (word.Common) {
                extras.push_back(word.Text);
            } else {
                rare.push_back(&word);
            }
        }
        // `made` is alphabetical and the sort is stable, so words of one length stay in
        // alphabetical order and the cut-off falls the same way on every run.
        std::stable_sort(rare.begin(), rare.end(), [](const DictionaryWord* a, const DictionaryWord* b) {
            return a->Text.size() < b->Text.size();
        });
        for (const DictionaryWord* word : rare) {
            // With a limit of 28, 25 common words leave room for 3 rarer ones, and 30 common words
            // leave none.
            if (static_cast<std::int32_t>(extras.size()) >= plan.MaxExtras) {
                break;
            }
            extras.push_back(word->Text);
        }
        std::sort(extras.begin(), extras.end());
        record.Dws = std::move(extras);

        levels.push_back({number, std::move(record)});
    }
    return levels;
}

} // namespace Corvella::Tools::LevelGen
