#pragma once

// Upper bounds for what of a data archive is read into memory. Archives are outside input (downloads and
// their cached copies): a larger archive or an entry that claims more is refused as damaged
// (InvalidDataException) before anything is inflated. A configuration archive takes well below a megabyte.

#include <cstdint>

namespace Corvella::Data {

struct DataArchiveLimits {
    // A whole archive file.
    static constexpr std::int64_t MaxArchiveBytes = 64LL * 1024 * 1024;
    // One data set inside it, inflated.
    static constexpr std::int64_t MaxEntryBytes = 16LL * 1024 * 1024;
};

} // namespace Corvella::Data
