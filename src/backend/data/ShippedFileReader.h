#pragma once

// Reads a file shipped with the application (the engine's streaming assets) whole into memory. A path with
// "file://" names a local file, which is read directly; another "scheme://" address (files inside a package)
// is read with a web request; anything else is a file path. A missing or unreadable file fails with
// FileNotFoundException naming the path; a file above maxBytes with InvalidDataException.

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <cstdint>
#include <string>

namespace Corvella::Data {

struct ShippedFileReader {
    static Task<std::string> ReadAsync(std::string path, std::int64_t maxBytes, CancellationToken cancellationToken);
};

} // namespace Corvella::Data
