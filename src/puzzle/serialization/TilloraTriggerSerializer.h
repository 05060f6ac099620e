#pragma once

#include "puzzle/serialization/ITriggerSerializer.h"
#include "puzzle/serialization/TriggerSerializer.h"

#include <memory>

namespace Corvella::Tillora {

using Corvella::WordPuzzle::TriggerPtr;
using Corvella::WordPuzzle::WordPuzzleInputTrigger;

// The game's trigger serializer. A move's trigger keeps "pre" for the pre-level variants of the fireworks,
// magic wand and woodpecker, "in" for their in-level variants, and nothing for any other trigger. Reading
// gives the serializer's own beetle and daily-chase triggers for "Beetle" and "DailyChase", the variant the
// data names for the three boosters (exact "in" / "pre"), and otherwise what the engine's serializer gives.
class TilloraTriggerSerializer final : public WordPuzzle::Serialization::ITriggerSerializer {
public:
    static constexpr const char* InGame = "in";
    static constexpr const char* PreGame = "pre";

    TilloraTriggerSerializer();

    static const std::shared_ptr<const TilloraTriggerSerializer>& Instance();

    std::optional<std::string> Serialize(const WordPuzzleInputTrigger* trigger) const override;
    TriggerPtr Deserialize(const std::string& id, const std::optional<std::string>& data) const override;

private:
    WordPuzzle::Serialization::TriggerSerializer::TriggerMap knownTriggers_;
};

} // namespace Corvella::Tillora
