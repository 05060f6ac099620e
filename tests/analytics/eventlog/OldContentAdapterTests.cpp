// Old ".bin" batches converted to JSON lines while they are read.

#include "analytics/eventlog/EventLogTestSupport.h"
#include "analytics/eventlog/OldContentAdapter.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Corvella::Analytics::EventLog::Testing {
namespace {

// Returns the whole converted text of a batch held in memory. The same string goes into each call,
// so the reader itself has to put the line feed between the lines of two entries, and the expected
// texts show none after the last line.
std::string Convert(const std::string& bytes) {
    std::istringstream input(bytes);
    OldBatchReader reader(input, static_cast<std::int64_t>(bytes.size()));
    std::string out;
    // The call both appends an entry and says whether to go on, so the body stays empty.
    while (reader.AppendNextEntry(out)) {
    }
    return out;
}

TEST(OldContentAdapterTest, EachObjectOfEachEntryBecomesALine) {
    struct Case {
        const char* name;
        std::vector<std::string> payloads;
        std::string lines;
    };
    // The third row shows that splitting comes before line feeds are dropped: in "},\n{" the three
    // characters are not adjacent, so the objects stay on one line, although the output then reads
    // "},{".
    const Case cases[] = {
        {"two entries of two and one objects",
         {R"([{"a":1},{"b":2}])", R"([{"c":3}])"},
         "{\"a\":1}\n{\"b\":2}\n{\"c\":3}"},
        {"white space around the array's content is trimmed", {" [ \n{\"a\":1} \n] "}, "{\"a\":1}"},
        {"objects split only at the exact three characters",
         {"[{\"a\":1}, {\"b\":2},\n{\"c\":3}]"},
         "{\"a\":1}, {\"b\":2},{\"c\":3}"},
        {"line feeds inside an object are left out", {"[{\"a\":\n1},{\"b\":2}]"}, "{\"a\":1}\n{\"b\":2}"},
        {"an empty array gives nothing", {"[]", R"([{"a":1}])"}, "{\"a\":1}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Convert(OldBatchBytes(c.payloads)), c.lines);
    }
}

TEST(OldContentAdapterTest, EntriesWithoutPayloadAndAnEmptyPrefixAreSkippedOrEndTheFile) {
    // The middle entry below is a length byte of 1, the text "x" and four zero bytes of count. Its
    // explicit size of 6 matters, because a string built from the bare literal would end at the
    // first zero byte.
    std::string bytes = OldBatchBytes({R"([{"a":1}])"});
    // An entry whose count is 0: no payload.
    bytes += std::string("\x01x\x00\x00\x00\x00", 6);
    bytes += OldBatchBytes({R"([{"b":2}])"});
    // An empty prefix text ends the file: what follows is not read.
    bytes.push_back('\0');
    // This entry is readable in itself, so its absence from the result shows that reading stopped
    // at the empty prefix.
    bytes += OldBatchBytes({R"([{"c":3}])"});
    EXPECT_EQ(Convert(bytes), "{\"a\":1}\n{\"b\":2}");
}

TEST(OldContentAdapterTest, ADamagedPayloadFailsTheReadWithInvalidData) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string badGzip = OldBatchBytes({R"([{"a":1}])"});
    // XOR with a non-zero value is certain to change the byte, while the number of bytes stays the
    // same, so this row differs from the one that is cut short.
    badGzip[badGzip.size() - 12] ^= 0x5A;
    const Case cases[] = {
        {"gzip that does not inflate", badGzip},
        {"a payload without brackets", OldBatchBytes({R"({"a":1})"})},
        {"a payload cut short", OldBatchBytes({R"([{"a":1}])"}).substr(0, 20)},
        {"a length prefix that never ends", std::string(8, '\xFF')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(Convert(c.bytes), InvalidDataException);
    }
}

TEST(OldContentAdapterTest, TheContentReadsTheFileOnlyWhenItsBodyIsReadAndSaysItIsJsonLines) {
    ScratchFolder folder;
    const auto file = folder / "old.bin";
    // The adapter is built before old.bin exists. Opening the file in the constructor, or while
    // the headers or the length are asked for, would fail here.
    OldContentAdapter content(file);
    EXPECT_EQ(content.Headers().ContentType()->MediaType, "application/jsonl");
    std::int64_t length = 0;
    EXPECT_FALSE(content.TryComputeLength(length));
    WriteBytes(file, OldBatchBytes({R"([{"a":1},{"b":2}])"}));
    EXPECT_EQ(GetResult(content.ReadAsStringAsync()), "{\"a\":1}\n{\"b\":2}");
}

} // namespace
} // namespace Corvella::Analytics::EventLog::Testing
