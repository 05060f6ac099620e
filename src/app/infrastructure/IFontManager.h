#pragma once

// The extra fonts of languages whose script the game's own fonts lack: a language's font is loaded and put into
// the labels' fallback fonts while someone holds it locked, and released when the last lock goes.

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <string>

namespace Corvella::Tillora {

class IFontManager {
public:
    virtual ~IFontManager() = default;
    // Locks the language's font; the first lock loads it (the task ends when it is in the fallback fonts). A
    // language without a font, or one already locked, gives a completed task. The token is not used.
    virtual Task<> LockFontAsync(std::string languageCode, CancellationToken cancellationToken) = 0;
    // Unlocks the second language and locks the first, unless both are the same language.
    virtual Task<> ReplaceFontAsync(std::string languageToLock, std::string languageToUnlock,
                                    CancellationToken cancellationToken) = 0;
    virtual void UnlockFont(const std::string& languageCode) = 0;
};

} // namespace Corvella::Tillora
