/*
 * Parses the answer through the given serializer and finds single words in the result by a linear
 * search.
 */
#include "wordgame/definitions/WordDefinitionsAnswer.h"

#include "backend/settings/KeyComparer.h"
#include "framework/platform/IObjectSerializer.h"

namespace Corvella::Tillora {

WordDefinitionsAnswer::Entries WordDefinitionsAnswer::Read(const IObjectSerializer& serializer, std::string_view text) {
    return serializer.Deserialize<Entries>(text);
}

// With duplicate words the first entry wins. When nothing matches, definition is left untouched,
// so callers must check the result.
bool WordDefinitionsAnswer::TryFind(const Entries& entries, std::string_view word, WordDefinitionDto& definition) {
    for (const WordDefinitionDto& entry : entries) {
        if (KeyComparerUtility::Equals(KeyComparer::OrdinalIgnoreCase, entry.w, word)) {
            definition = entry;
            return true;
        }
    }
    return false;
}

} // namespace Corvella::Tillora
