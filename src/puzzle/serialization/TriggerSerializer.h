#pragma once

#include "puzzle/serialization/ITriggerSerializer.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::WordPuzzle::Serialization {

// The engine's trigger serializer: keeps no data, and reads an id back as the shared trigger of that id
// (Word, Ant, Bomb, Fireworks, Hammer, MagicWand, Woodpecker, Cheats) or, for any other id, as a new plain
// trigger with that id.
class TriggerSerializer : public ITriggerSerializer {
public:
    using TriggerMap = std::unordered_map<std::string, TriggerPtr>;

    TriggerSerializer();

    static const std::shared_ptr<const TriggerSerializer>& Default();

    // The triggers keyed by their ids. A missing trigger fails with an ArgumentNullException, two triggers
    // with one id with an ArgumentException.
    static TriggerMap BuildTriggers(const std::vector<TriggerPtr>& triggers);

    // Always none.
    std::optional<std::string> Serialize(const WordPuzzleInputTrigger* trigger) const override;
    // The data is ignored.
    TriggerPtr Deserialize(const std::string& id, const std::optional<std::string>& data) const override;

private:
    TriggerMap triggers_;
};

} // namespace Corvella::WordPuzzle::Serialization
