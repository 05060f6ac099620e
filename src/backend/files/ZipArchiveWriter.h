#pragma once

// Writes ZIP archives in memory: every entry deflated at the highest level and stamped with one fixed time,
// so that the same entries always give the same bytes (build-time archives and test fixtures).

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella {

struct ZipArchiveWriter {
    struct Entry {
        std::string Name;
        std::string Content;
    };

    // The archive of the entries, in order. IOException "Unable to write ZIP archive: ..." on failure.
    static std::vector<std::uint8_t> Build(const std::vector<Entry>& entries);
};

} // namespace Corvella
