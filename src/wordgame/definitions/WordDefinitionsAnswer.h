#pragma once

// The word-definitions service's answer: a JSON array of {"w": the word, "def": its definition}, read by the
// application's object serializer (null reads as no entries; members other than w and def are ignored); and
// the lookup of one word among the entries read.

#include "wordgame/game/IWordDefinitions.h"

#include "framework/json/JsonFields.h"

#include <string_view>
#include <vector>

namespace Corvella {
class IObjectSerializer;
} // namespace Corvella

namespace Corvella::Tillora {

CORVELLA_JSON_FIELDS(WordDefinitionDto, w, def)

struct WordDefinitionsAnswer {
    using Entries = std::vector<WordDefinitionDto>;

    // The entries of an answer's text. FormatException for text that is no such array.
    static Entries Read(const IObjectSerializer& serializer, std::string_view text);
    // The first entry whose word equals `word` ignoring case (each code point in its simple upper-case form).
    static bool TryFind(const Entries& entries, std::string_view word, WordDefinitionDto& definition);
};

} // namespace Corvella::Tillora
