#pragma once

// The definitions of the running level's words, from the word-definitions service: fetched when a level
// starts (without waiting) and again when the player taps a found word while none are loaded; read by the
// definition popup, the hint controller's tap and the level-completed popup. NoWordDefinitions (in
// WordGameStandIns.h) knows none.

#include <functional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// One definition as the service answers it.
struct WordDefinitionDto {
    std::string w;   // the word
    std::string def; // its definition text
};

class IWordDefinitions {
public:
    virtual ~IWordDefinitions() = default;
    // Forgets the definitions held and fetches these words' (the level's, in model order), not awaited;
    // onSuccess (may be empty) runs after a successful fetch. A failed fetch leaves none and runs onFailure (may
    // be empty), so that whoever waits for the answer is told.
    virtual void GetWordDefinitions(const std::vector<std::string>& words, std::function<void()> onSuccess,
                                    std::function<void()> onFailure = {}) = 0;
    // Some definitions are held.
    virtual bool HasWordDefinitions() const = 0;
    // The first definition held of this word, ignoring case; none unless the player's language is "en".
    virtual bool TryGetWordDefinition(const std::string& word, WordDefinitionDto& definition) const = 0;
};

} // namespace Corvella::Tillora
