#pragma once

// A localization provider over a map, for the tests that hand the code texts of their own:
// `texts["key"] = "Text"` before (or while) the code reads it. Without texts it finds none, so the code shows its
// fallbacks; its culture is English unless the test sets another.

#include "backend/localization/ILocalizationProvider.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace Corvella::Testing {

class MapLocalization final : public Localization::ILocalizationProvider {
public:
    using Texts = std::map<std::string, std::string, std::less<>>;

    MapLocalization() = default;
    explicit MapLocalization(Texts initial, Globalization::CulturePtr of = Globalization::Culture::Get("en"))
        : texts(std::move(initial)), culture(std::move(of)) {}
    explicit MapLocalization(Globalization::CulturePtr of) : culture(std::move(of)) {}

    const Globalization::CulturePtr& Culture() const override { return culture; }
    bool TryGetString(std::string_view key, std::string& value) const override {
        const auto found = texts.find(key);
        if (found == texts.end()) {
            return false;
        }
        value = found->second;
        return true;
    }

    Texts texts;
    Globalization::CulturePtr culture = Globalization::Culture::Get("en");
};

} // namespace Corvella::Testing
