/*
 * Checks the reader against archives built in memory by the project's own writer. Intact samples
 * are read back by name, from bytes and from a stream, with limits set at and just below the real
 * sizes. For damage, the tests locate the ZIP structures of a fresh sample, change a few bytes and
 * expect the same exception type either on opening or on reading. A last test shares one opened
 * reader between threads.
 */
#include "backend/files/ZipArchiveReader.h"
#include "backend/files/ZipArchiveWriter.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <thread>

namespace Corvella {
namespace {

std::string Text(const std::optional<std::vector<std::uint8_t>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

// The order matters: the damage cases patch the first entry and then read "empty" as an untouched
// neighbour. The long entry has 5000 + 3 = 5003 bytes, the number the limit tests build on.
std::vector<std::uint8_t> Sample() {
    return ZipArchiveWriter::Build(
        {{"first.json", R"({"a":1})"}, {"empty", ""}, {"dir/long.txt", std::string(5000, 'z') + "end"}});
}

// Offsets of the fields patched below: the end record, the first directory entry, its local header.
struct Layout {
    std::size_t end;
    std::size_t directory;
    std::size_t local;
};

// ZIP stores numbers low byte first: 2C 01 00 00 reads as 0x2C + 0x01 * 256 = 300. Each byte is
// widened before the shift, since a high byte of 0x80 or more would not fit a signed int. The
// caller must make sure that four bytes exist at the offset.
std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// Overwrites four bytes in place, so the archive keeps its size and the other offsets stay valid.
void Write32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

Layout LayoutOf(const std::vector<std::uint8_t>& bytes) {
    // The end record is 22 bytes long when the archive has no comment; with one, it would start
    // earlier and this offset would be wrong. Field 16 of the record gives the start of the
    // directory, and field 42 of a directory entry gives its local header.
    const std::size_t end = bytes.size() - 22;
    const std::size_t directory = Read32(bytes, end + 16);
    return {end, directory, Read32(bytes, directory + 42)};
}

TEST(ZipArchiveReader, ReadsEntriesByExactName) {
    const auto archive = ZipArchiveReader::FromBytes(Sample());
    EXPECT_EQ(archive->EntryNames(), (std::vector<std::string>{"first.json", "empty", "dir/long.txt"}));
    EXPECT_EQ(Text(archive->TryReadEntry("first.json", 100)), R"({"a":1})");
    // A limit of 0 is enough for an empty entry, and the limit of 5003 below equals the entry's
    // size, so the bound is inclusive.
    EXPECT_EQ(Text(archive->TryReadEntry("empty", 0)), "");
    EXPECT_EQ(Text(archive->TryReadEntry("dir/long.txt", 5003)), std::string(5000, 'z') + "end");
    EXPECT_TRUE(archive->HasEntry("dir/long.txt"));
    // Names match by case and full path, and a folder that is only part of an entry's name is not
    // an entry itself.
    for (const char* absent : {"FIRST.json", "long.txt", "dir/", ""}) {
        EXPECT_FALSE(archive->HasEntry(absent)) << absent;
        EXPECT_EQ(archive->TryReadEntry(absent, 100), std::nullopt) << absent;
    }
    const std::vector<std::uint8_t> bytes = Sample();
    std::istringstream stream(std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(Text(ZipArchiveReader::Open(stream, 1 << 20)->TryReadEntry("first.json", 100)), R"({"a":1})");
}

TEST(ZipArchiveReader, AnEntryAboveTheCallersBoundIsRefusedBeforeItIsInflated) {
    const auto archive = ZipArchiveReader::FromBytes(Sample());
    try {
        archive->TryReadEntry("dir/long.txt", 5002);
        ADD_FAILURE() << "expected a refusal";
    } catch (const InvalidDataException& error) {
        EXPECT_STREQ(error.what(), "The archive entry dir/long.txt claims 5003 bytes, more than the 5002 allowed.");
    }
    const std::vector<std::uint8_t> bytes = Sample();
    std::istringstream stream(std::string(bytes.begin(), bytes.end()));
    // Here the limit applies to the whole archive. Three local headers of 30 bytes and three
    // directory entries of 46 already take 228 bytes, well above 100.
    EXPECT_THROW(ZipArchiveReader::Open(stream, 100), InvalidDataException);
}

// Every kind of damage is an InvalidDataException, when the archive is opened or when the entry is read.
TEST(ZipArchiveReader, DamagedArchivesAndEntriesAreInvalidData) {
    using Patch = std::function<void(std::vector<std::uint8_t>&, const Layout&)>;
    struct Case {
        const char* what;
        Patch patch;
        // True when the damage shows in the headers and directory, false when it shows only once
        // the entry's data is unpacked and compared.
        bool failsOnOpen;
    };
    // Paired patches keep two fields in agreement so that the intended fault is the one met: both
    // entry counts are raised, and the method is changed in both headers. The name patch turns
    // "first.json" into "First.json" in the local header only. The false sizes are 8 and 6 for 7
    // real bytes, both below the limit of 100 used for reading, so that limit cannot cause the
    // refusal.
    const Case cases[] = {
        {"no data", [](auto& b, const Layout&) { b.clear(); }, true},
        {"not an archive", [](auto& b, const Layout&) { b.assign(100, 'x'); }, true},
        {"truncated", [](auto& b, const Layout&) { b.resize(b.size() / 2); }, true},
        {"trailing bytes after the end record", [](auto& b, const Layout&) { b.push_back(0); }, true},
        {"one entry more than the directory holds",
         [](auto& b, const Layout& l) { b[l.end + 8] += 1, b[l.end + 10] += 1; }, true},
        {"directory outside the archive", [](auto& b, const Layout& l) { Write32(b, l.end + 16, 0xFFFFFF00); }, true},
        {"local header elsewhere", [](auto& b, const Layout& l) { Write32(b, l.directory + 42, 7); }, true},
        {"local header of another name", [](auto& b, const Layout& l) { b[l.local + 30] ^= 0x20; }, true},
        {"encrypted", [](auto& b, const Layout& l) { b[l.directory + 8] |= 1; }, true},
        {"unknown method", [](auto& b, const Layout& l) { b[l.directory + 10] = 12, b[l.local + 8] = 12; }, true},
        {"checksum mismatch", [](auto& b, const Layout& l) { b[l.directory + 16] ^= 0xFF; }, false},
        {"damaged compressed data",
         [](auto& b, const Layout& l) {
             // The data follows the 30 fixed bytes of the local header and the 10 letters of
             // "first.json".
             for (std::size_t i = l.local + 30 + 10; i < l.local + 30 + 10 + 6; ++i) {
                 b[i] ^= 0x5A;
             }
         },
         false},
        {"claims more than it holds",
         [](auto& b, const Layout& l) { Write32(b, l.directory + 24, Read32(b, l.directory + 24) + 1); }, false},
        {"holds more than it claims",
         [](auto& b, const Layout& l) { Write32(b, l.directory + 24, Read32(b, l.directory + 24) - 1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = Sample();
        // Must come before the patch, which may empty or shorten the bytes the offsets are
        // computed from.
        const Layout layout = LayoutOf(bytes);
        c.patch(bytes, layout);
        if (c.failsOnOpen) {
            EXPECT_THROW(ZipArchiveReader::FromBytes(bytes), InvalidDataException);
            continue;
        }
        std::unique_ptr<ZipArchiveReader> archive;
        ASSERT_NO_THROW(archive = ZipArchiveReader::FromBytes(bytes));
        EXPECT_THROW(archive->TryReadEntry("first.json", 100), InvalidDataException);
        EXPECT_EQ(Text(archive->TryReadEntry("empty", 0)), "") << "the other entries stay readable";
    }
}

TEST(ZipArchiveReader, OneOpenedArchiveServesReadsFromSeveralThreads) {
    const std::shared_ptr<const ZipArchiveReader> archive = ZipArchiveReader::FromBytes(Sample());
    std::vector<std::thread> threads;
    // Each thread changes only its own element and the vector is not resized, so the counters need
    // no lock.
    std::vector<int> good(4, 0);
    for (std::size_t t = 0; t < good.size(); ++t) {
        // The index is captured by value because the loop changes it while the thread runs.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                good[t] += Text(archive->TryReadEntry("dir/long.txt", 10000)).size() == 5003 ? 1 : 0;
            }
        });
    }
    for (auto& thread : threads) {
        // The counters may be read only after all threads have ended.
        thread.join();
    }
    EXPECT_EQ(good, std::vector<int>(4, 200));
}

} // namespace
} // namespace Corvella
