#pragma once

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <string>

namespace Corvella::LevelBank {

// The chunks shipped with the application.
class IFallbackChunkProvider {
public:
    virtual ~IFallbackChunkProvider() = default;
    // A stream over the shipped archive of the language's chunk, positioned at its start.
    virtual Task<std::shared_ptr<std::istream>> GetFallbackArchiveStream(std::string language, std::int32_t chunkNumber,
                                                                         CancellationToken cancellationToken) = 0;
};

} // namespace Corvella::LevelBank
