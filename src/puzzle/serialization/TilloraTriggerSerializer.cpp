/*
 * Records which variant of a booster trigger a move used and picks that variant again on load.
 * Serialize turns the trigger's dynamic type into a short text. Deserialize tries knownTriggers_
 * first, then asks the engine's serializer and uses the type of its answer to choose between the
 * variants. Both directions must cover the same boosters, or a saved variant would come back as
 * the plain trigger.
 */
#include "puzzle/serialization/TilloraTriggerSerializer.h"

#include "puzzle/engine/WordPuzzleTilloraTriggers.h"

namespace Corvella::Tillora {

namespace {

// Writes data only on a match, so the chained calls in Serialize can share one string. A null
// trigger fails both casts and gives false.
template <class TInGame, class TPreGame> bool IsVariant(const WordPuzzleInputTrigger* trigger, std::string& data) {
    if (dynamic_cast<const TPreGame*>(trigger) != nullptr) {
        data = TilloraTriggerSerializer::PreGame;
        return true;
    }
    if (dynamic_cast<const TInGame*>(trigger) != nullptr) {
        data = TilloraTriggerSerializer::InGame;
        return true;
    }
    return false;
}

// An absent optional equals neither text, so missing or unknown data, such as "IN", gives null and
// Deserialize falls back to the engine's trigger.
template <class TInGame, class TPreGame> TriggerPtr Variant(const std::optional<std::string>& data) {
    if (data == TilloraTriggerSerializer::InGame) {
        return std::make_shared<const TInGame>();
    }
    if (data == TilloraTriggerSerializer::PreGame) {
        return std::make_shared<const TPreGame>();
    }
    return nullptr;
}

} // namespace

TilloraTriggerSerializer::TilloraTriggerSerializer()
    : knownTriggers_(WordPuzzle::Serialization::TriggerSerializer::BuildTriggers(
          {std::make_shared<const WordPuzzleGameBeetleTrigger>(),
           std::make_shared<const WordPuzzleGameDailyChaseTrigger>()})) {}

const std::shared_ptr<const TilloraTriggerSerializer>& TilloraTriggerSerializer::Instance() {
    static const auto instance = std::make_shared<const TilloraTriggerSerializer>();
    return instance;
}

std::optional<std::string> TilloraTriggerSerializer::Serialize(const WordPuzzleInputTrigger* trigger) const {
    std::string data;
    if (IsVariant<WordPuzzleInGameFireworksTrigger, WordPuzzlePreGameFireworksTrigger>(trigger, data) ||
        IsVariant<WordPuzzleInGameMagicWandTrigger, WordPuzzlePreGameMagicWandTrigger>(trigger, data) ||
        IsVariant<WordPuzzleInGameWoodpeckerTrigger, WordPuzzlePreGameWoodpeckerTrigger>(trigger, data)) {
        return data;
    }
    return std::nullopt;
}

TriggerPtr TilloraTriggerSerializer::Deserialize(const std::string& id, const std::optional<std::string>& data) const {
    // Must come before the engine's serializer, which would answer an id it does not know with a
    // plain trigger instead of these types.
    if (const auto it = knownTriggers_.find(id); it != knownTriggers_.end()) {
        return it->second;
    }
    TriggerPtr trigger = WordPuzzle::Serialization::TriggerSerializer::Default()->Deserialize(id, data);
    TriggerPtr variant;
    if (dynamic_cast<const WordPuzzlePlayFireworksTrigger*>(trigger.get()) != nullptr) {
        variant = Variant<WordPuzzleInGameFireworksTrigger, WordPuzzlePreGameFireworksTrigger>(data);
    } else if (dynamic_cast<const WordPuzzlePlayMagicWandTrigger*>(trigger.get()) != nullptr) {
        variant = Variant<WordPuzzleInGameMagicWandTrigger, WordPuzzlePreGameMagicWandTrigger>(data);
    } else if (dynamic_cast<const WordPuzzlePlayWoodpeckerTrigger*>(trigger.get()) != nullptr) {
        variant = Variant<WordPuzzleInGameWoodpeckerTrigger, WordPuzzlePreGameWoodpeckerTrigger>(data);
    }
    return variant ? variant : trigger;
}

} // namespace Corvella::Tillora
