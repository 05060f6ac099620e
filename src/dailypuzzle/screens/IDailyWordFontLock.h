#pragma once

// Keeps the font of a puzzle's language loaded while the puzzle is shown.

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <string>

namespace Corvella::Tillora::Presentation {

class IDailyWordFontLock {
public:
    virtual ~IDailyWordFontLock() = default;
    virtual Task<> LockFontAsync(std::string languageCode, CancellationToken cancellation) = 0;
    virtual void UnlockFont(const std::string& languageCode) = 0;
};

} // namespace Corvella::Tillora::Presentation
