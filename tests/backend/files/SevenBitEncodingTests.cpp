// The 7-bit length prefix shared by the settings file and the archive index.

#include "backend/files/SevenBitEncoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace Corvella {
namespace {

TEST(SevenBitEncoding, WritesLeastSignificantGroupFirst) {
    const std::vector<std::pair<std::uint32_t, std::string>> rows = {{0, std::string(1, '\0')},
                                                                     {127, "\x7F"},
                                                                     {128, "\x80\x01"},
                                                                     {300, "\xAC\x02"},
                                                                     {0xFFFFFFFFu, "\xFF\xFF\xFF\xFF\x0F"}};
    for (const auto& [value, bytes] : rows) {
        std::string written;
        SevenBitEncoding::Write(written, value);
        EXPECT_EQ(written, bytes) << value;
        std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
        std::size_t offset = 0;
        std::uint32_t read = 1;
        ASSERT_TRUE(SevenBitEncoding::TryRead(raw, offset, read)) << value;
        EXPECT_EQ(read, value);
        EXPECT_EQ(offset, raw.size());
    }
}

TEST(SevenBitEncoding, RefusesNumbersThatEndEarlyOrDoNotFit) {
    struct Row {
        std::vector<std::uint8_t> bytes;
        std::optional<std::uint32_t> value;
    };
    const std::vector<Row> rows = {
        {{}, std::nullopt},
        {{0x80}, std::nullopt},
        {{0x80, 0x80, 0x80, 0x80}, std::nullopt},
        // Five bytes are allowed, also for a small number written long.
        {{0x85, 0x80, 0x80, 0x80, 0x00}, 5u},
        // A fifth byte with more than four bits, or a sixth byte, does not fit in 32 bits.
        {{0x80, 0x80, 0x80, 0x80, 0x10}, std::nullopt},
        {{0x80, 0x80, 0x80, 0x80, 0x8F, 0x00}, std::nullopt},
    };
    for (const Row& row : rows) {
        std::size_t offset = 0;
        std::uint32_t value = 0;
        const bool read = SevenBitEncoding::TryRead(row.bytes, offset, value);
        EXPECT_EQ(read, row.value.has_value()) << row.bytes.size();
        if (row.value) {
            EXPECT_EQ(value, *row.value);
        }
    }
}

} // namespace
} // namespace Corvella
