#pragma once

// The texts of one culture in a map (keys compared exactly).

#include "backend/localization/ILocalizationProvider.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace Corvella::Localization {

class DictionaryLocalizationProvider final : public ILocalizationProvider {
public:
    // ArgumentNullException "culture".
    explicit DictionaryLocalizationProvider(Globalization::CulturePtr culture);
    DictionaryLocalizationProvider(Globalization::CulturePtr culture, std::size_t capacity);

    const Globalization::CulturePtr& Culture() const override { return culture_; }
    bool TryGetString(std::string_view key, std::string& value) const override;

    // Adds the text unless the key is already there (the first text wins); true when it was added.
    bool TryAdd(std::string key, std::string text) {
        return texts_.try_emplace(std::move(key), std::move(text)).second;
    }
    std::size_t Count() const noexcept { return texts_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    Globalization::CulturePtr culture_;
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> texts_;
};

} // namespace Corvella::Localization
