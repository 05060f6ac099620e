#pragma once

#include "puzzle/engine/IWordPuzzlePlugin.h"
#include "puzzle/serialization/WordPuzzleChunkLevelDto.h"

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// "Letters": the tiles of the letter wheel. A tile may hold more than one code point (the level's connected
// letters).
class WordPuzzleLetterWheelPlugin final : public Corvella::WordPuzzle::WordPuzzlePlugin {
public:
    static constexpr const char* PluginId = "Letters";

    struct State {
        std::vector<std::string> ltrs;

        bool operator==(const State&) const = default;
        CORVELLA_JSON_FRIEND_FIELDS(State, ltrs)
    };

    explicit WordPuzzleLetterWheelPlugin(const State& state);

    const std::vector<std::string>& Letters() const { return letters_; }
    State GetState() const { return State{letters_}; }

private:
    std::vector<std::string> letters_;
};

struct WordPuzzleLetterWheelPluginExtensions {
    // The tiles of a level record: BuildLetters(letters, the connected-letter indexes, pletters).
    static WordPuzzleLetterWheelPlugin::State
    ToLetterWheelPluginState(const Corvella::WordPuzzle::Serialization::WordPuzzleChunkLevelDto& levelRecord);

    // The connected letters first as one tile (when there are any), then every letter of `letters` whose
    // index (in code points) is not a connected index.
    static std::vector<std::string> BuildLetters(const std::optional<std::string>& letters,
                                                 const std::vector<std::int32_t>& connectedLetterIndexes,
                                                 const std::optional<std::string>& connectedLetters);

    // One text per Unicode code point; an empty or missing text gives no letters. Malformed UTF-8 fails with
    // an ArgumentException.
    static std::vector<std::string> GetLetters(const std::optional<std::string>& word);
};

} // namespace Corvella::Tillora
