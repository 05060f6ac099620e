#pragma once

#include "puzzle/engine/WordPuzzleInput.h"

#include <optional>
#include <string>

namespace Corvella::WordPuzzle::Serialization {

// Writes and reads what a saved move keeps of its trigger beyond the id.
class ITriggerSerializer {
public:
    virtual ~ITriggerSerializer() = default;
    // The trigger's data text; none when it has none (and for no trigger).
    virtual std::optional<std::string> Serialize(const WordPuzzleInputTrigger* trigger) const = 0;
    // The trigger of a saved move. An empty id fails with an ArgumentException ("id").
    virtual TriggerPtr Deserialize(const std::string& id, const std::optional<std::string>& data) const = 0;
};

} // namespace Corvella::WordPuzzle::Serialization
