/*
 * Keeps a map from id to shared trigger, which the constructor fills and the methods only read. An
 * id outside the map becomes a new plain trigger that carries the id, so saved moves with other
 * ids can still be read.
 */
#include "puzzle/serialization/TriggerSerializer.h"

#include "framework/core/Exceptions.h"

namespace Corvella::WordPuzzle::Serialization {

TriggerSerializer::TriggerSerializer()
    : triggers_(BuildTriggers({
          std::make_shared<const WordPuzzlePlayWordTrigger>(),
          std::make_shared<const WordPuzzlePlayAntTrigger>(),
          std::make_shared<const WordPuzzlePlayBombTrigger>(),
          std::make_shared<const WordPuzzlePlayFireworksTrigger>(),
          std::make_shared<const WordPuzzlePlayHammerTrigger>(),
          std::make_shared<const WordPuzzlePlayMagicWandTrigger>(),
          std::make_shared<const WordPuzzlePlayWoodpeckerTrigger>(),
          std::make_shared<const WordPuzzleCheatTrigger>(),
      })) {}

const std::shared_ptr<const TriggerSerializer>& TriggerSerializer::Default() {
    static const auto instance = std::make_shared<const TriggerSerializer>();
    return instance;
}

// Static and independent of triggers_, so TilloraTriggerSerializer can build its own map with the
// same checks.
TriggerSerializer::TriggerMap TriggerSerializer::BuildTriggers(const std::vector<TriggerPtr>& triggers) {
    TriggerMap map;
    for (const auto& trigger : triggers) {
        if (!trigger) {
            throw ArgumentNullException("triggers");
        }
        // try_emplace leaves an existing entry alone and reports false, so a repeated id throws
        // instead of silently dropping one of the two triggers.
        if (!map.try_emplace(trigger->Id(), trigger).second) {
            throw ArgumentException("An item with the same key has already been added. Key: " + trigger->Id(),
                                    "triggers");
        }
    }
    return map;
}

std::optional<std::string> TriggerSerializer::Serialize(const WordPuzzleInputTrigger*) const {
    return std::nullopt;
}

TriggerPtr TriggerSerializer::Deserialize(const std::string& id, const std::optional<std::string>&) const {
    if (const auto it = triggers_.find(id); it != triggers_.end()) {
        // Moves with the same known id share one object, which is const and so can be handed out
        // repeatedly.
        return it->second;
    }
    return std::make_shared<const WordPuzzleInputTrigger>(id);
}

} // namespace Corvella::WordPuzzle::Serialization
