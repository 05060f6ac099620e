#pragma once

// Reads the story character files (the format is described in resources/farms/README.md): a character set
// file (names with the catalogue keys of their character data) and one data file per character. The built-in
// characters and downloaded ones are read the same way. A text that is not of the format, a character without
// a name or a set entry without name or key fails with InvalidDataException naming the file.

#include "farm/data/CharacterSetData_SO.h"

#include "story/data/CharacterData_SO.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class CharacterDataReader {
public:
    // The built-in character set, relative to the farm content root.
    static constexpr const char* BuiltInSetFile = "characters.json";
    // The catalogue of the built-in character data, relative to the farm content root.
    static constexpr const char* BuiltInCatalogFile = "characters.catalog.json";

    static CharacterSetData_SO ReadCharacterSet(const std::string& text, const std::string& path);
    static std::shared_ptr<Story::CharacterData_SO> ReadCharacter(const std::string& text, const std::string& path);
    // The text of a character data file that ReadCharacter reads back as the same description.
    static std::string WriteCharacter(const Story::CharacterInfo& info);
};

} // namespace Corvella::Tillora
