#pragma once

// The fallback fonts of the languages the scene lists pair with a font (see IFontManager). A font is loaded
// through the addressable system when its language's lock count leaves 0 and removed from the fallback fonts
// and released when the count returns to 0. An unlock that brings the count to 0 while the load still runs
// leaves the loaded font out of the fallback fonts and releases it when the load ends; a lock before that end
// lets the running load put it in. "zh-Latn-pinyin" is drawn with the font of "zh". Main thread only.
//
//   auto fonts = std::make_shared<FontManager>(FontManager::PairFallbackFonts(codes, references, logger), logger);
//   co_await fonts->LockFontAsync("he", {});

#include "app/infrastructure/IFontManager.h"

#include "platform/assets/AddressableAssets.h"
#include "platform/assets/FontAsset.h"
#include "platform/ui/FallbackFonts.h"

#include "framework/core/OrderedMap.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Corvella::Tillora {

class FallbackFontData {
public:
    FallbackFontData(std::string langCode, Engine::AssetReference reference)
        : langCode_(std::move(langCode)), reference_(std::move(reference)) {}

    const std::string& LangCode() const noexcept { return langCode_; }
    Engine::AssetReference& Reference() noexcept { return reference_; }
    const Engine::AssetReference& Reference() const noexcept { return reference_; }
    std::int32_t LockCount() const noexcept { return lockCount_; }
    void Lock() noexcept { ++lockCount_; }
    // Not below 0.
    void Unlock() noexcept {
        if (lockCount_ > 0) {
            --lockCount_;
        }
    }

private:
    std::string langCode_;
    Engine::AssetReference reference_;
    std::int32_t lockCount_ = 0;
};

class FontManager final : public IFontManager {
public:
    static constexpr const char* PinyinCode = "zh-Latn-pinyin";
    static constexpr const char* ChineseCode = "zh";
    static constexpr const char* LengthMismatchError = "Fallback fonts reference list length not equals fallback "
                                                       "language codes length. Check AM setup";

    // The language codes paired with the font references index by index, up to the shorter list (lists of
    // different lengths are logged as an error). ArgumentException for a language code given twice.
    static OrderedMap<std::string, std::string> PairFallbackFonts(const std::vector<std::string>& languageCodes,
                                                                  const std::vector<std::string>& fontReferences,
                                                                  Logging::ILogger& logger);
    // None for an empty code; "zh" for "zh-Latn-pinyin" in any case; otherwise the code itself.
    static std::optional<std::string> GetLanguageCode(const std::string& languageCode);

    // One entry per language (code to addressable key of its font). The addressable system and the fallback
    // fonts are the engine's when none are given; both must outlive the manager and its loads.
    FontManager(const OrderedMap<std::string, std::string>& fonts, std::shared_ptr<Logging::ILogger> logger,
                Engine::AddressableAssets* assets = nullptr, Engine::FallbackFonts* fallbackFonts = nullptr);

    Task<> LockFontAsync(std::string languageCode, CancellationToken cancellationToken) override;
    Task<> ReplaceFontAsync(std::string languageToLock, std::string languageToUnlock,
                            CancellationToken cancellationToken) override;
    void UnlockFont(const std::string& languageCode) override;

    // The entry of the language (after normalization), or null.
    std::shared_ptr<const FallbackFontData> Entry(const std::string& languageCode) const;
    std::size_t EntryCount() const noexcept;

private:
    struct State {
        std::shared_ptr<Logging::ILogger> logger;
        Engine::AddressableAssets* assets = nullptr;
        Engine::FallbackFonts* fallbackFonts = nullptr;
        std::unordered_map<std::string, std::shared_ptr<FallbackFontData>> fonts;
        std::unordered_set<std::string> loading;

        void Release(FallbackFontData& entry, bool log);
    };

    static Task<> AddFallbackFontAsync(std::shared_ptr<State> state, std::shared_ptr<FallbackFontData> entry);
    std::shared_ptr<FallbackFontData> Find(const std::string& languageCode) const;

    std::shared_ptr<State> state_;
};

} // namespace Corvella::Tillora
