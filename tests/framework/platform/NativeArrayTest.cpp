/*
 * Exercises a read-only stream over a byte buffer, and the owning, borrowing and read-only
 * wrappers around native arrays. The stream tests share ten known bytes and follow the position
 * through seeks, reads and refused calls. The array tests check range errors, whether memory is
 * copied or shared, and who still holds a buffer after Dispose or a transfer of ownership.
 */
#include "framework/platform/NativeArrayMemory.h"
#include "framework/platform/ReadOnlyNativeArrayStream.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <sstream>
#include <vector>

namespace Corvella {
namespace {

// The byte at index i is 100 + i, so a value tells where it was read: 107 comes from index 7.
std::vector<std::uint8_t> TenBytes() {
    std::vector<std::uint8_t> bytes(10);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{100});
    return bytes;
}

TEST(ReadOnlyNativeArrayStreamTest, SeekReadAndReadByteAtTheEnd) {
    const auto bytes = TenBytes();
    ReadOnlyNativeArrayStream stream(bytes);
    EXPECT_TRUE(stream.CanRead() && stream.CanSeek() && !stream.CanWrite());
    EXPECT_EQ(stream.Length(), 10);
    // Three back from the length of 10 is position 7. Only 107, 108 and 109 remain, so a read into
    // five bytes returns 3.
    EXPECT_EQ(stream.Seek(-3, SeekOrigin::End), 7);
    std::array<std::uint8_t, 5> buffer{};
    EXPECT_EQ(stream.Read(buffer), 3);
    EXPECT_EQ(buffer[0], 107);
    EXPECT_EQ(buffer[2], 109);
    EXPECT_EQ(stream.Read(buffer), 0);
    // The end is reported as -1, which no byte from 0 to 255 can be; a block read reports it as 0.
    EXPECT_EQ(stream.ReadByte(), -1);

    EXPECT_EQ(stream.Seek(2, SeekOrigin::Begin), 2);
    EXPECT_EQ(stream.Seek(3, SeekOrigin::Current), 5);
    EXPECT_EQ(stream.ReadByte(), 105);
    EXPECT_EQ(stream.Position(), 6);
}

TEST(ReadOnlyNativeArrayStreamTest, PositionAndSeekStayWithinTheBuffer) {
    const auto bytes = TenBytes();
    ReadOnlyNativeArrayStream stream(bytes);
    // A position equal to the length is valid and means the end; 11 is the first value refused.
    stream.SetPosition(10);
    EXPECT_EQ(stream.Position(), 10);
    try {
        stream.SetPosition(11);
        ADD_FAILURE();
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "Position");
    }
    EXPECT_THROW(stream.SetPosition(-1), ArgumentOutOfRangeException);

    // Position 4 sets the limits for the cases relative to Current: 7 more gives 11, one past the
    // end, and 5 less gives -1.
    stream.SetPosition(4);
    struct Case {
        std::int64_t offset;
        SeekOrigin origin;
    };
    for (const Case& c : {Case{-1, SeekOrigin::Begin}, Case{11, SeekOrigin::Begin}, Case{7, SeekOrigin::Current},
                          Case{-5, SeekOrigin::Current}, Case{1, SeekOrigin::End}, Case{-11, SeekOrigin::End},
                          Case{INT64_MAX, SeekOrigin::End}, Case{INT64_MIN, SeekOrigin::Current}}) {
        EXPECT_THROW(stream.Seek(c.offset, c.origin), ArgumentOutOfRangeException) << c.offset;
        // A refused seek leaves the position alone. The INT64_MAX case also needs care with the
        // sum, since adding it to the length of 10 would overflow.
        EXPECT_EQ(stream.Position(), 4);
    }
    EXPECT_EQ(stream.Seek(0, SeekOrigin::End), 10);
    EXPECT_EQ(stream.Seek(-10, SeekOrigin::Current), 0);
}

TEST(ReadOnlyNativeArrayStreamTest, ReadRangesMustLieInsideTheCallersBuffer) {
    const auto bytes = TenBytes();
    ReadOnlyNativeArrayStream stream(bytes);
    std::array<std::uint8_t, 4> buffer{};
    EXPECT_EQ(stream.Read(buffer, 1, 3), 3);
    EXPECT_EQ(buffer[1], 100);
    EXPECT_EQ(buffer[0], 0);
    struct Case {
        std::int32_t offset;
        std::int32_t count;
    };
    // Offset 2 with count 3 ends at 5 in a buffer of 4. Offset 5 is refused even with count 0,
    // because it starts outside. The INT32_MAX pair would overflow a 32-bit sum, which could then
    // pass a simple end check.
    for (const Case& c : {Case{-1, 1}, Case{0, -1}, Case{2, 3}, Case{5, 0}, Case{INT32_MAX, INT32_MAX}}) {
        EXPECT_THROW(stream.Read(buffer, c.offset, c.count), ArgumentOutOfRangeException) << c.offset << "," << c.count;
    }
    EXPECT_EQ(stream.Read({}, 0, 0), 0);
    // Still 3 from the one successful read: neither the refused reads nor the empty one consumed
    // anything.
    EXPECT_EQ(stream.Position(), 3);
}

TEST(ReadOnlyNativeArrayStreamTest, CopyToWritesTheRestAndWritingIsRefused) {
    const auto bytes = TenBytes();
    ReadOnlyNativeArrayStream stream(bytes);
    stream.SetPosition(4);
    std::ostringstream out;
    // Copies from the current position, not from the start: 10 - 4 = 6 bytes, the first being 104,
    // and leaves the stream at its end.
    stream.CopyTo(out);
    EXPECT_EQ(out.str().size(), 6u);
    EXPECT_EQ(static_cast<std::uint8_t>(out.str()[0]), 104);
    EXPECT_EQ(stream.Position(), 10);
    EXPECT_THROW(stream.Write(bytes), NotSupportedException);
    EXPECT_THROW(stream.SetLength(3), NotSupportedException);
}

TEST(NativeArrayMemoryTest, IndexerAndPinCheckTheRange) {
    const std::array<std::int32_t, 3> source{5, 6, 7};
    // The source is const while the wrapper is written to below, so this constructor has to copy
    // the elements.
    NativeArrayMemory<std::int32_t> memory(std::span<const std::int32_t>(source), Allocator::Persistent);
    EXPECT_EQ(memory.Count(), 3);
    EXPECT_EQ(memory[2], 7);
    memory[0] = 50;
    EXPECT_EQ(memory.GetSpan()[0], 50);
    // Pin gives the address of the element itself, not of a copy.
    EXPECT_EQ(memory.Pin(2).Pointer, &memory.GetSpan()[2]);
    // The two indexes just outside the range 0 to 2. The indexer and Pin report different
    // parameter names, which the checks below keep apart.
    for (const std::int32_t index : {-1, 3}) {
        try {
            memory[index];
            ADD_FAILURE() << index;
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "index");
        }
        try {
            memory.Pin(index);
            ADD_FAILURE() << index;
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "elementIndex");
        }
    }
    // With no elements, even index 0 is out of range.
    NativeArrayMemory<std::int32_t> empty(0, Allocator::Temp, NativeArrayOptions::ClearMemory);
    EXPECT_THROW(empty.Pin(0), ArgumentOutOfRangeException);
    ReadOnlyNativeArrayMemory<std::int32_t> readOnly(source);
    // Unlike the writable wrapper above, the read-only one points into the source array, which
    // must therefore outlive it.
    EXPECT_EQ(readOnly.Pin(2).Pointer, &source[2]);
    EXPECT_THROW(readOnly.Pin(3), ArgumentOutOfRangeException);
}

TEST(NativeArrayMemoryTest, BorrowedBuffersStayTheLendersOwnedOnesAreFreed) {
    NativeArray<std::uint8_t> lent(4, Allocator::Persistent);
    {
        // With false the wrapper only borrows: Dispose empties the wrapper, while lent stays
        // created and keeps the 9 written through it.
        NativeArrayMemory<std::uint8_t> borrowed(lent, false);
        borrowed[1] = 9;
        borrowed.Dispose();
        EXPECT_EQ(borrowed.Count(), 0);
    }
    ASSERT_TRUE(lent.IsCreated());
    EXPECT_EQ(lent.AsReadOnly()[1], 9);

    // With true the buffer moves to the wrapper without losing its contents, and lent no longer
    // counts as created.
    NativeArrayMemory<std::uint8_t> owner(lent, true);
    EXPECT_FALSE(lent.IsCreated());
    EXPECT_EQ(owner[1], 9);
    owner.Dispose();
    // A second Dispose must do nothing, since the buffer has already been given up.
    owner.Dispose();
    EXPECT_EQ(owner.Count(), 0);
    EXPECT_THROW(owner[0], ArgumentOutOfRangeException);
}

TEST(NativeArrayTest, ToNativeArrayCopiesAndCreationChecksItsArguments) {
    const std::array<std::uint16_t, 3> source{1, 2, 65535};
    auto copy = NativeArrayExtensions::ToNativeArray(std::span<const std::uint16_t>(source), Allocator::TempJob);
    ASSERT_EQ(copy.Length(), 3);
    EXPECT_TRUE(std::equal(source.begin(), source.end(), copy.AsReadOnly().begin()));
    // Equal contents at a different address show a real copy, not a view of the source.
    EXPECT_NE(copy.AsReadOnly().data(), source.data());

    NativeArray<std::uint8_t> cleared(16, Allocator::Temp, NativeArrayOptions::ClearMemory);
    EXPECT_TRUE(std::all_of(cleared.AsReadOnly().begin(), cleared.AsReadOnly().end(), [](auto b) { return b == 0; }));
    // A negative length is a range error, while the allocator None is refused as an invalid
    // argument even though the length is valid.
    EXPECT_THROW(NativeArray<std::uint8_t>(-1, Allocator::Temp), ArgumentOutOfRangeException);
    EXPECT_THROW(NativeArray<std::uint8_t>(1, Allocator::None), ArgumentException);
}

} // namespace
} // namespace Corvella
