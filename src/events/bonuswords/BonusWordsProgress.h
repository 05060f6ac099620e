#pragma once

// The saved progress of a bonus-words campaign, kept in the player's feature states under the feature's tag:
// which campaign it belongs to, the bar being filled and the words counted towards it, as the text
// {"campaign": 4, "bar": 1, "progress": 2}. The words of the running level are not part of it: the level's own
// save brings them back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Tillora {

struct BonusWordsProgress {
    std::int32_t campaign = 0;
    std::int32_t bar = 0;
    std::int32_t progress = 0;

    bool operator==(const BonusWordsProgress&) const = default;

    // The progress of a saved text, or none with the reason in `error` for a text that is not such an object
    // (a member missing, not a whole number of 32 bits, or a bar or progress below 0).
    static std::optional<BonusWordsProgress> Read(std::string_view text, std::string& error);
    std::string Write() const;
};

} // namespace Corvella::Tillora
