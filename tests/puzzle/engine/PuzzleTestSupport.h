#pragma once

// Small fixtures shared by the puzzle engine tests: cultures, a draw-counting random source, a plugin that
// records what it is told, and levels built in code.

#include "puzzle/engine/IWordPuzzlePlugin.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/engine/WordPuzzleLevelBuilder.h"

#include "framework/core/Clock.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Random.h"
#include "framework/globalization/Culture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvella::WordPuzzle::Testing {

inline CulturePtr En() {
    return Globalization::Culture::Get("en");
}
inline CulturePtr Ar() {
    return Globalization::Culture::Get("ar");
}

// A seeded source that counts its draws.
class CountingRandom final : public IRandom {
public:
    explicit CountingRandom(std::uint64_t seed = 7) : inner_(seed) {}
    std::uint64_t NextUInt64() override {
        ++draws;
        return inner_.NextUInt64();
    }
    int draws = 0;

private:
    SeededRandom inner_;
};

// Appends "<id>:<step>" to a shared log; throws from the step named in failOn.
class RecordingPlugin : public WordPuzzlePlugin {
public:
    RecordingPlugin(std::string id, std::shared_ptr<std::vector<std::string>> log, std::string failOn = {})
        : WordPuzzlePlugin(std::move(id)), log_(std::move(log)), failOn_(std::move(failOn)) {}

    void OnGameCreated(WordPuzzleGame&) override { Note("Created"); }
    void OnGameStarted(WordPuzzleGame&) override { Note("Started"); }
    void OnGameCompleted(WordPuzzleGame&) override { Note("Completed"); }
    void OnMove(WordPuzzleGame&, const WordPuzzleMove& move, WordPuzzlePlayer&) override {
        Note("Move " + ToString(move.Result().Status()));
    }

private:
    void Note(const std::string& step) {
        log_->push_back(Id() + ":" + step);
        if (!failOn_.empty() && step.rfind(failOn_, 0) == 0) {
            throw std::runtime_error(Id() + " failed in " + step);
        }
    }
    std::shared_ptr<std::vector<std::string>> log_;
    std::string failOn_;
};

// One word for a level built in code.
struct WordSpec {
    std::string text;
    std::int32_t x;
    std::int32_t y;
    WordPuzzleAxis axis;
    std::int32_t score = 0;
    std::optional<std::vector<std::int32_t>> shown = std::nullopt;
};

inline std::shared_ptr<const WordPuzzleLevel>
MakeLevel(std::int32_t cx, std::int32_t cy, std::int32_t moves, const std::vector<WordSpec>& words,
          const std::vector<std::pair<std::string, std::int32_t>>& extra = {}, CulturePtr culture = En()) {
    WordPuzzleLevelBuilder builder("test", cx, cy, moves, std::move(culture));
    for (const auto& word : words) {
        const auto result =
            builder.AddWord(word.text, std::nullopt, std::nullopt, word.x, word.y, word.axis, word.shown, word.score);
        EXPECT_EQ(result, WordValidationResult::Ok) << word.text;
    }
    for (const auto& [text, score] : extra) {
        EXPECT_EQ(builder.AddExtraWord(text, std::nullopt, score), WordValidationResult::Ok) << text;
    }
    return builder.Build();
}

constexpr auto H = WordPuzzleAxis::Horizontal;
constexpr auto V = WordPuzzleAxis::Vertical;

// A closed square of four words:
//   c a t
//   u . o
//   p u p
inline std::shared_ptr<const WordPuzzleLevel> SquareLevel(std::int32_t moves = 50) {
    return MakeLevel(3, 3, moves,
                     {{"cat", 0, 0, H, 10}, {"cup", 0, 0, V, 20}, {"top", 2, 0, V, 30}, {"pup", 0, 2, H, 40}},
                     {{"act", 5}, {"opt", 7}});
}

// cat (c and a shown) crossing top at the t, the island sun shown whole, and the hidden island dog:
//   c a t . d
//   . . o . o
//   . . p . g
//   s u n . .
inline std::shared_ptr<const WordPuzzleLevel> ShownLettersLevel() {
    return MakeLevel(5, 4, 50,
                     {{"cat", 0, 0, H, 10, std::vector<std::int32_t>{0, 1}},
                      {"top", 2, 0, V, 30},
                      {"sun", 0, 3, H, 50, std::vector<std::int32_t>{0, 1, 2}},
                      {"dog", 4, 0, V, 70}});
}

inline std::shared_ptr<WordPuzzleGame> StartedGame(std::shared_ptr<const WordPuzzleLevel> level,
                                                   std::vector<PluginPtr> plugins = {},
                                                   std::shared_ptr<IRandom> random = nullptr) {
    auto game = WordPuzzleGame::Create(std::move(level), std::move(plugins), "game-1",
                                       random ? std::move(random) : std::make_shared<SeededRandom>(1),
                                       std::make_shared<ManualClock>());
    game->Start(0);
    return game;
}

inline std::vector<std::string> Texts(std::span<WordPuzzleGameWord* const> words) {
    std::vector<std::string> texts;
    for (const auto* word : words) {
        texts.push_back(word->WordStr());
    }
    return texts;
}

} // namespace Corvella::WordPuzzle::Testing
