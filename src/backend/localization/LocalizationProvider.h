#pragma once

// The process-wide localization provider: set once at start-up (the game's localization manager sets itself),
// read by the text components and LocalizationExtensions. Thread-safe.

#include "backend/localization/ILocalizationProvider.h"

#include <memory>

namespace Corvella::Localization {

struct LocalizationProvider {
    // None until set.
    static std::shared_ptr<ILocalizationProvider> Shared();
    // ArgumentNullException "Shared" for none; InvalidOperationException "Localization provider is already set."
    // the second time.
    static void SetShared(std::shared_ptr<ILocalizationProvider> provider);
    // Forgets the shared provider (tests, and the end of the process).
    static void ResetShared();
};

} // namespace Corvella::Localization
