#pragma once

// The localization feature as the rest of the game sees it: the operating system's language, the current
// language and the supported ones, and the farm texts installed before a farm or seasonal room is shown.
// The feature itself comes with the settings; until then the game holds StandInLocalizationFeature.

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <string>
#include <vector>

namespace Corvella::Tillora {

class LocalizationFeature {
public:
    virtual ~LocalizationFeature() = default;
    virtual bool IsInitializedAndEnabled() const = 0;
    // The ISO code of the operating system's language.
    virtual std::string GetSystemLanguage() const = 0;
    // The current language code.
    virtual std::string Language() const = 0;
    virtual std::vector<std::string> SupportedLanguages() const = 0;
    // The feature's analytics tag.
    virtual std::string Tag() const = 0;
    // Loads the farm's texts and installs those of the current language as the farm texts. A cancellation ends
    // it quietly and any other failure is logged; the task itself always completes normally.
    virtual Task<> UpdateVistaraLocalizationProviderAsync(const std::string& farmId,
                                                          CancellationToken cancellationToken) = 0;
};

// The feature while the game has none: English only, and farm texts that are there at once.
class StandInLocalizationFeature final : public LocalizationFeature {
public:
    bool IsInitializedAndEnabled() const override { return false; }
    std::string GetSystemLanguage() const override { return "en"; }
    std::string Language() const override { return "en"; }
    std::vector<std::string> SupportedLanguages() const override { return {"en"}; }
    std::string Tag() const override { return "Localization"; }
    Task<> UpdateVistaraLocalizationProviderAsync(const std::string&, CancellationToken) override {
        return Task<>::CompletedTask();
    }
};

} // namespace Corvella::Tillora
