#pragma once

// The definitions of the running level's words: asked for when a level starts (without waiting), read when the
// level ends. The fetch itself is not built here; NoWordDefinitions (in WordGameStandIns.h) knows none.

#include <string>
#include <vector>

namespace Corvella::Tillora {

class IWordDefinitions {
public:
    virtual ~IWordDefinitions() = default;
    // Forgets the previous level's definitions and asks for these words' (the level's, in model order).
    virtual void Request(const std::vector<std::string>& words, const std::string& languageCode) = 0;
    virtual bool TryGetDefinition(const std::string& word, std::string& definition) const = 0;
};

} // namespace Corvella::Tillora
