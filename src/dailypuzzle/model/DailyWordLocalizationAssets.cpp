/*
 * Loads word list texts through the addressable system and turns the localization JSON into
 * dictionaries and keyboards, passing over entries that lack what they need.
 */
#include "dailypuzzle/model/DailyWordLocalizationAssets.h"

#include "dailypuzzle/model/DailyWordAttemptData.h"

#include "backend/assets/AddressableExtensions.h"
#include "platform/assets/Asset.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"

namespace Corvella::Tillora {

// The file name is taken by value so that it lives in the coroutine across the wait. The handle is
// released on success, failure and cancellation alike.
Task<std::string> AddressableDailyWordTextSource::LoadTextAsync(std::string file, CancellationToken cancellation) {
    auto& addressables = Engine::EngineAssets::Addressables();
    auto handle = addressables.LoadAssetAsync<Engine::TextAsset>(file);
    std::string text;
    std::exception_ptr error;
    try {
        Task<std::shared_ptr<const Engine::TextAsset>> load =
            Assets::AddressableExtensions::ToTask(handle, file, std::move(cancellation));
        std::shared_ptr<const Engine::TextAsset> asset = co_await load;
        if (asset) {
            // The text is copied out here, since the asset must not be used once its handle is
            // released.
            text = asset->Text();
        }
    } catch (...) {
        // The error is held back until the handle has been released, then thrown on to the caller.
        error = std::current_exception();
    }
    if (handle.IsValid()) {
        addressables.Release(handle);
    }
    if (error) {
        std::rethrow_exception(error);
    }
    co_return text;
}

// An absent list counts as an empty one, so an empty JSON object gives an asset with no
// dictionaries and no keyboards.
DailyWordLocalizationAssetsSo DailyWordLocalizationAssetsSo::FromJson(std::string_view json) {
    DailyWordLocalizationAssetsRecord record;
    try {
        record = Json::FieldBased::FromJson<DailyWordLocalizationAssetsRecord>(json);
    } catch (const std::exception& e) {
        throw InvalidDataException(std::string("The daily word lists and keyboards cannot be read: ") + e.what());
    }
    std::vector<DailyWordDictionary> dictionaries;
    for (const DailyWordDictionaryRecord& d : record.dictionaries.value_or(std::vector<DailyWordDictionaryRecord>{})) {
        // A dictionary with an empty file name is dropped as well, as there would be nothing to
        // load.
        if (d.language && d.file && !d.file->empty()) {
            dictionaries.push_back({*d.language, *d.file, d.wordsLenght});
        }
    }
    std::vector<DailyWordKeyboardData> keyboards;
    for (const DailyWordKeyboardRecord& k : record.keyboards.value_or(std::vector<DailyWordKeyboardRecord>{})) {
        if (!k.language) {
            continue;
        }
        DailyWordKeyboardData keyboard{*k.language, {}};
        for (const DailyWordKeysLineRecord& line : k.keyLines.value_or(std::vector<DailyWordKeysLineRecord>{})) {
            DailyWordKeysLine keys;
            for (const DailyWordKeyRecord& key : line.keys.value_or(std::vector<DailyWordKeyRecord>{})) {
                const std::u16string units = key.symbol ? DailyWordToUtf16(*key.symbol) : std::u16string();
                if (!units.empty()) {
                    keys.keys.push_back({units.front()});
                }
            }
            // The line is added even when none of its keys were usable, so the lines after it keep
            // their position.
            keyboard.keyLines.push_back(std::move(keys));
        }
        keyboards.push_back(std::move(keyboard));
    }
    return DailyWordLocalizationAssetsSo(std::move(dictionaries), std::move(keyboards));
}

} // namespace Corvella::Tillora
