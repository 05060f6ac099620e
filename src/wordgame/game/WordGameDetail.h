#pragma once

// What the files of WordGame share: the constants of its placements and texts and a few small helpers.
// Included by WordGame.cpp (start, state, services), WordGamePlayWord.cpp and WordGameEnd.cpp only.

#include "analytics/IAnalyticsProvider.h"
#include "framework/core/AsciiText.h"
#include "puzzle/engine/WordPuzzleGameStatus.h"
#include "puzzle/engine/WordPuzzleGameWord.h"
#include "puzzle/engine/WordPuzzlePlayer.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Corvella::Tillora::WordGameDetail {

using WordPuzzle::WordPuzzleGameStatus;
using WordPuzzle::WordPuzzleGameWord;
using WordPuzzle::WordPuzzleMoveResult;
using WordPuzzle::WordPuzzleMoveResultStatus;

inline constexpr const char* SettingsBlockedText = "The game is not active. Settings is blocked. Exiting.";
inline constexpr const char* LevelQuitPlacement = "LevelQuit";
inline constexpr const char* LevelQuitSegmentsKey = "level_quit_inter_segments";
inline constexpr const char* PreLevelPlacement = "PreLevelStarted";
inline constexpr const char* DictionaryTutorial = "Dictionary";

// The code points of a UTF-8 text (a lead byte starts each one).
inline std::int32_t CodePointCount(const std::string& text) {
    return static_cast<std::int32_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

inline bool ContainsIgnoringCase(std::string text, std::string part) {
    AsciiText::ToLowerInPlace(text);
    AsciiText::ToLowerInPlace(part);
    return text.find(part) != std::string::npos;
}

inline Analytics::AnalyticsParameter Int(const char* name, std::int64_t value) {
    return Analytics::AnalyticsParameter{name, value};
}
inline Analytics::AnalyticsParameter Text(const char* name, std::string value) {
    return Analytics::AnalyticsParameter{name, std::move(value)};
}

} // namespace Corvella::Tillora::WordGameDetail
