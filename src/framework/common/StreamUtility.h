#pragma once

// Reading whole streams.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace Corvella {

struct StreamUtility {
    // All bytes from the stream's position to its end; of a memory stream (a string stream), a copy of its
    // whole contents whatever its position. `streamLength`, when positive, is the expected count (a capacity
    // hint). A null stream fails with an argument error naming "stream"; an expected size of
    // 2^31 bytes or more fails with an IOException "Stream is too large to read into memory".
    static std::vector<std::uint8_t> ReadAllBytes(std::istream* stream, std::int64_t streamLength = 0);
    // All UTF-8 text from the stream's position to its end. A null stream fails as above.
    static std::string ReadAllText(std::istream* stream);
};

} // namespace Corvella
