// The word-definitions service's answer as the game reads it (the application's object serializer into a list
// of {w, def}), then the lookup the definitions popup and the level-completed popup make. Whatever reads is
// written and read again the same, and every word read is found again by itself, in upper case and in lower
// case (when case folding keeps its byte length).

#include "FuzzSupport.h"

#include "wordgame/definitions/WordDefinitionsAnswer.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"
#include "framework/platform/JsonObjectSerializer.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::AsText(data, size);
    const IObjectSerializer& serializer = JsonObjectSerializer::Instance();
    WordDefinitionsAnswer::Entries entries;
    try {
        entries = WordDefinitionsAnswer::Read(serializer, text);
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return 0;
    }

    const std::string written = Json::FieldBased::ToJson(entries);
    WordDefinitionsAnswer::Entries again;
    try {
        again = WordDefinitionsAnswer::Read(serializer, written);
    } catch (const Exception& error) {
        Fuzz::Fail("an answer's own text does not read back: " + std::string(error.what()));
    }
    Fuzz::Check(Json::FieldBased::ToJson(again) == written, "an answer read back writes something else");

    for (const WordDefinitionDto& entry : entries) {
        WordDefinitionDto found;
        Fuzz::Check(WordDefinitionsAnswer::TryFind(entries, entry.w, found), "a word read is not found again");
        // The first entry of a word ignoring case answers, which may be an earlier one.
        WordDefinitionDto first;
        Fuzz::Check(WordDefinitionsAnswer::TryFind(entries, found.w, first) && first.w == found.w &&
                        first.def == found.def,
                    "the lookup does not answer the first match");
        std::string upper = entry.w;
        for (char& c : upper) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        Fuzz::Check(WordDefinitionsAnswer::TryFind(entries, upper, found), "an ASCII upper-case word is not found");
    }
    WordDefinitionDto none;
    Fuzz::Check(entries.empty() || !WordDefinitionsAnswer::TryFind({}, entries.front().w, none),
                "a word is found among no entries");
    return 0;
}
