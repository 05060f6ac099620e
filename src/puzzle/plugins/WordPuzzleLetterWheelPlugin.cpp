/*
 * Builds the tiles of the letter wheel from a level record and holds them as plugin state.
 * ToLetterWheelPluginState hands the record to BuildLetters, which splits the text through
 * GetLetters and merges the connected letters into one tile. The State that comes out is what the
 * plugin's constructor copies.
 */
#include "puzzle/plugins/WordPuzzleLetterWheelPlugin.h"

#include "framework/globalization/Unicode.h"

#include <algorithm>

namespace Corvella::Tillora {

WordPuzzleLetterWheelPlugin::WordPuzzleLetterWheelPlugin(const State& state)
    : WordPuzzlePlugin(PluginId), letters_(state.ltrs) {}

WordPuzzleLetterWheelPlugin::State WordPuzzleLetterWheelPluginExtensions::ToLetterWheelPluginState(
    const Corvella::WordPuzzle::Serialization::WordPuzzleChunkLevelDto& levelRecord) {
    return WordPuzzleLetterWheelPlugin::State{
        BuildLetters(levelRecord.Letters(), levelRecord.ConnectedLettersIndexes(), levelRecord.ConnectedLetters())};
}

std::vector<std::string>
WordPuzzleLetterWheelPluginExtensions::BuildLetters(const std::optional<std::string>& letters,
                                                    const std::vector<std::int32_t>& connectedLetterIndexes,
                                                    const std::optional<std::string>& connectedLetters) {
    std::vector<std::string> tiles;
    std::vector<std::int32_t> skipped;
    // Indexes are skipped only when a connected text stands in for them; without one, every letter
    // keeps its own tile. Letters "abcd" with indexes 1 and 2 and connected text "bc" give "bc",
    // "a", "d".
    if (connectedLetters && !connectedLetters->empty()) {
        tiles.push_back(*connectedLetters);
        skipped = connectedLetterIndexes;
    }
    const auto all = GetLetters(letters);
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Letters are dropped by position, not by value, so a repeated letter elsewhere in the
        // text keeps its tile. An index outside the text matches nothing.
        if (std::find(skipped.begin(), skipped.end(), static_cast<std::int32_t>(i)) == skipped.end()) {
            tiles.push_back(all[i]);
        }
    }
    return tiles;
}

std::vector<std::string> WordPuzzleLetterWheelPluginExtensions::GetLetters(const std::optional<std::string>& word) {
    std::vector<std::string> letters;
    if (!word || word->empty()) {
        return letters;
    }
    for (const char32_t codePoint : Globalization::Unicode::ToCodePoints(*word)) {
        letters.push_back(Globalization::Unicode::ToUtf8(codePoint));
    }
    return letters;
}

} // namespace Corvella::Tillora
