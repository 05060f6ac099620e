/*
 * Counts locks per language and keeps that language's font among the fallback fonts while the
 * count is above 0. Each lock or unlock goes through Find, which normalizes the code and gives the
 * shared entry, or null for a language without a font. The first lock starts AddFallbackFontAsync
 * and the unlock that reaches 0 calls Release; the two meet through the loading set and the lock
 * count when an unlock comes before the load ends. All of this lives in a shared State, which a
 * running load holds too, so the load can finish after the manager is gone.
 */
#include "app/infrastructure/FontManager.h"

#include "backend/assets/AddressableExtensions.h"
#include "platform/assets/engine/EngineAssets.h"

#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"

#include <algorithm>

namespace Corvella::Tillora {

OrderedMap<std::string, std::string> FontManager::PairFallbackFonts(const std::vector<std::string>& languageCodes,
                                                                    const std::vector<std::string>& fontReferences,
                                                                    Logging::ILogger& logger) {
    if (languageCodes.size() != fontReferences.size()) {
        logger.LogError("{Message}", std::string(LengthMismatchError));
    }
    OrderedMap<std::string, std::string> fonts;
    // With three codes and two references, two pairs are made and the third code gets no font.
    const std::size_t count = std::min(languageCodes.size(), fontReferences.size());
    for (std::size_t i = 0; i < count; ++i) {
        // A repeated key inserts nothing, so without this check the second reference would be
        // dropped silently.
        if (!fonts.emplace(languageCodes[i], fontReferences[i]).second) {
            throw ArgumentException("An item with the same key has already been added. Key: " + languageCodes[i]);
        }
    }
    return fonts;
}

std::optional<std::string> FontManager::GetLanguageCode(const std::string& languageCode) {
    if (languageCode.empty()) {
        return std::nullopt;
    }
    if (AsciiText::EqualsIgnoreCase(languageCode, PinyinCode)) {
        return std::string(ChineseCode);
    }
    return languageCode;
}

FontManager::FontManager(const OrderedMap<std::string, std::string>& fonts, std::shared_ptr<Logging::ILogger> logger,
                         Engine::AddressableAssets* assets, Engine::FallbackFonts* fallbackFonts)
    : state_(std::make_shared<State>()) {
    if (!logger) {
        throw ArgumentNullException("logger");
    }
    state_->logger = std::move(logger);
    state_->assets = assets;
    // Without a caller's object the process-wide list is used, fixed here once; the addressable
    // system, by contrast, is looked up at each use.
    state_->fallbackFonts = fallbackFonts ? fallbackFonts : &Engine::FallbackFonts::Global();
    for (const auto& [code, reference] : fonts) {
        state_->fonts.emplace(code, std::make_shared<FallbackFontData>(code, Engine::AssetReference(reference)));
    }
}

std::shared_ptr<FallbackFontData> FontManager::Find(const std::string& languageCode) const {
    const std::optional<std::string> code = GetLanguageCode(languageCode);
    if (!code) {
        return nullptr;
    }
    const auto found = state_->fonts.find(*code);
    return found == state_->fonts.end() ? nullptr : found->second;
}

std::shared_ptr<const FallbackFontData> FontManager::Entry(const std::string& languageCode) const {
    return Find(languageCode);
}

std::size_t FontManager::EntryCount() const noexcept {
    return state_->fonts.size();
}

Task<> FontManager::LockFontAsync(std::string languageCode, CancellationToken) {
    const std::shared_ptr<FallbackFontData> entry = Find(languageCode);
    if (!entry) {
        return Task<>::CompletedTask();
    }
    // Read before Lock raises the count, as only the step from 0 to 1 may start a load.
    const bool first = entry->LockCount() == 0;
    entry->Lock();
    if (!first || state_->loading.contains(entry->LangCode())) {
        // A load that is still running puts the font in once it ends, as the entry is locked again.
        return Task<>::CompletedTask();
    }
    return AddFallbackFontAsync(state_, entry);
}

Task<> FontManager::ReplaceFontAsync(std::string languageToLock, std::string languageToUnlock,
                                     CancellationToken cancellationToken) {
    // Codes are compared after normalization: going from "zh" to "zh-Latn-pinyin" compares "zh"
    // with "zh", so the lock and the font stay as they are.
    if (GetLanguageCode(languageToLock).value_or("") == GetLanguageCode(languageToUnlock).value_or("")) {
        return Task<>::CompletedTask();
    }
    // The old language gives up its lock first, so its font may already be out while the new one
    // is still loading.
    UnlockFont(languageToUnlock);
    return LockFontAsync(std::move(languageToLock), std::move(cancellationToken));
}

void FontManager::UnlockFont(const std::string& languageCode) {
    const std::shared_ptr<FallbackFontData> entry = Find(languageCode);
    if (!entry) {
        return;
    }
    entry->Unlock();
    if (entry->LockCount() == 0) {
        state_->Release(*entry, true);
    }
}

// Takes the font out of the fallback list before its asset goes back to the addressable system, so
// the list does not keep a released font. With nothing loaded yet, only the log line remains.
void FontManager::State::Release(FallbackFontData& entry, bool log) {
    const std::shared_ptr<const Engine::Asset> loaded = entry.Reference().LoadedAsset();
    if (auto font = std::dynamic_pointer_cast<const Engine::FontAsset>(loaded)) {
        fallbackFonts->Remove(font);
    }
    if (loaded) {
        Engine::AddressableAssets& system = assets ? *assets : Engine::EngineAssets::Addressables();
        system.ReleaseAsset(loaded);
        entry.Reference().SetLoadedAsset(nullptr);
    }
    if (log) {
        logger->LogInformation("[FontManager] fallback font {LangCode} released", entry.LangCode());
    }
}

// Both parameters are taken by value, so the coroutine keeps the state and the entry alive across
// its suspension.
Task<> FontManager::AddFallbackFontAsync(std::shared_ptr<State> state, std::shared_ptr<FallbackFontData> entry) {
    // Marked before the wait, so a lock that arrives after an unlock in mid-load joins this load
    // and does not start a second one.
    state->loading.insert(entry->LangCode());
    std::shared_ptr<const Engine::FontAsset> font;
    try {
        Engine::AddressableAssets& system = state->assets ? *state->assets : Engine::EngineAssets::Addressables();
        auto handle = system.LoadAssetAsync<Engine::FontAsset>(entry->Reference());
        font = co_await Assets::AddressableExtensions::ToTask(handle, CancellationToken());
    } catch (...) {
        state->logger->LogError(std::current_exception(), "[FontManager] fallback font {LangCode} failed to load",
                                entry->LangCode());
    }
    // Reached after a failure as well, or later locks would wait on a load that is no longer
    // running. A failed load leaves the lock count as it was, so the next attempt comes after the
    // count has gone back to 0.
    state->loading.erase(entry->LangCode());
    if (!font) {
        co_return;
    }
    if (entry->LockCount() == 0) {
        // Unlocked while loading (the unlock logged the release): nobody wants the font any more.
        state->Release(*entry, false);
        co_return;
    }
    state->fallbackFonts->Add(font);
    state->logger->LogInformation("[FontManager] fallback font {LangCode} added", entry->LangCode());
}

} // namespace Corvella::Tillora
