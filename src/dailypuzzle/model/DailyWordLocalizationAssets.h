#pragma once

// The word lists and keyboards of the daily word puzzle, one data asset the game hands to the feature: per
// language and word length a text asset of accepted guesses (one word per line), per language the keyboard's
// lines of keys. The asset is read from JSON:
//   {"dictionaries": [{"language": "en", "file": "<addressable key>", "wordsLenght": 5}],
//    "keyboards": [{"language": "en", "keyLines": [{"keys": [{"symbol": "Q"}, ...]}, ...]}]}
// A key's symbol is one UTF-16 code unit (the first of its text).

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/json/JsonFields.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct DailyWordKeyRecord {
    std::optional<std::string> symbol;
};
CORVELLA_JSON_FIELDS(DailyWordKeyRecord, symbol)

struct DailyWordKeysLineRecord {
    std::optional<std::vector<DailyWordKeyRecord>> keys;
};
CORVELLA_JSON_FIELDS(DailyWordKeysLineRecord, keys)

struct DailyWordKeyboardRecord {
    std::optional<std::string> language;
    std::optional<std::vector<DailyWordKeysLineRecord>> keyLines;
};
CORVELLA_JSON_FIELDS(DailyWordKeyboardRecord, language, keyLines)

struct DailyWordDictionaryRecord {
    std::optional<std::string> language;
    std::optional<std::string> file;
    std::int32_t wordsLenght = 0;
};
CORVELLA_JSON_FIELDS(DailyWordDictionaryRecord, language, file, wordsLenght)

struct DailyWordLocalizationAssetsRecord {
    std::optional<std::vector<DailyWordDictionaryRecord>> dictionaries;
    std::optional<std::vector<DailyWordKeyboardRecord>> keyboards;
};
CORVELLA_JSON_FIELDS(DailyWordLocalizationAssetsRecord, dictionaries, keyboards)

struct DailyWordKeyData {
    char16_t symbol = u' ';
};

struct DailyWordKeysLine {
    std::vector<DailyWordKeyData> keys;
};

struct DailyWordKeyboardData {
    std::string language;
    std::vector<DailyWordKeysLine> keyLines;
};

// Loads the text of a word list by its addressable key: the empty text when the load does not succeed or the
// asset is no text; a thrown error ends the load with it.
class IDailyWordTextSource {
public:
    virtual ~IDailyWordTextSource() = default;
    virtual Task<std::string> LoadTextAsync(std::string file, CancellationToken cancellation) = 0;
};

// The text source over the engine's addressable asset system; the load's handle is released afterwards.
class AddressableDailyWordTextSource final : public IDailyWordTextSource {
public:
    Task<std::string> LoadTextAsync(std::string file, CancellationToken cancellation) override;
};

struct DailyWordDictionary {
    std::string language;
    std::string file;
    std::int32_t wordsLenght = 0;

    Task<std::string> GetWordsAsync(IDailyWordTextSource& source, CancellationToken cancellation) const {
        return source.LoadTextAsync(file, std::move(cancellation));
    }
};

class DailyWordLocalizationAssetsSo {
public:
    DailyWordLocalizationAssetsSo() = default;
    DailyWordLocalizationAssetsSo(std::vector<DailyWordDictionary> dictionaries,
                                  std::vector<DailyWordKeyboardData> keyboards)
        : dictionaries_(std::move(dictionaries)), keyboards_(std::move(keyboards)) {}

    // Reads the asset's JSON; bad JSON fails with InvalidDataException. Entries without a language or file
    // and keys without a symbol are skipped.
    static DailyWordLocalizationAssetsSo FromJson(std::string_view json);

    const std::vector<DailyWordDictionary>& Dictionaries() const noexcept { return dictionaries_; }
    const std::vector<DailyWordKeyboardData>& Keyboards() const noexcept { return keyboards_; }

private:
    std::vector<DailyWordDictionary> dictionaries_;
    std::vector<DailyWordKeyboardData> keyboards_;
};

} // namespace Corvella::Tillora
