// The repair of a batch whose last record a kill cut short, and the order and names of batch files.

#include "analytics/eventlog/BatchFiles.h"
#include "analytics/eventlog/EventLogTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Analytics::EventLog::Testing {
namespace {

// This record is 23 characters long, so the case below that keeps 22 of them loses just the outer
// closing brace. The text then still ends in the brace of "p", and a check of the last character
// alone would take it for whole.
constexpr const char* RecordA = R"({"ts":1,"e":"a","p":{}})";
constexpr const char* RecordB = R"({"ts":2,"e":"b","p":{"x":"},{"}})";

TEST(BatchFilesTest, OnlyACutLastLineIsRemovedAndTheCompleteRecordsStayByteForByte) {
    const std::string ab = std::string(RecordA) + "\n" + RecordB;
    struct Case {
        const char* name;
        std::string text;
        std::string kept;
    };
    // A line feed stands between records and not after the last one, so when a cut line goes, the
    // line feed before it goes too. With no complete record the length is 0 and nothing is kept.
    const Case cases[] = {
        {"whole records stay", ab, ab},
        {"one whole record stays", RecordA, RecordA},
        {"a record cut inside a string", ab + "\n" + R"({"ts":3,"e":"c)", ab},
        {"a record cut before its last brace", ab + "\n" + std::string(RecordA).substr(0, 22), ab},
        {"a line feed and nothing after it", ab + "\n", ab},
        {"a cut record alone", R"({"ts":3,"e)", ""},
        {"a last line that is an array, not an object", std::string(RecordA) + "\n[1]", RecordA},
        {"a last line of spaces", std::string(RecordA) + "\n   ", RecordA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::string_view(c.text).substr(0, BatchFiles::CompleteLength(c.text)), c.kept);
    }
}

TEST(BatchFilesTest, TheCutTruncatesInPlaceKeepsTheFileTimeAndDeletesAFileLeftEmpty) {
    ScratchFolder folder;
    const auto cut = folder / "cut.jsonl";
    const auto whole = folder / "whole.jsonl";
    const auto empty = folder / "empty.jsonl";
    // A kill right after a batch was created leaves a file of no bytes: no record in it, so it goes too, and no
    // empty upload is ever sent for it.
    const auto created = folder / "created.jsonl";
    WriteBytes(created, "");
    WriteBytes(cut, std::string(RecordA) + "\n" + R"({"ts":3,"e":"c)");
    WriteBytes(whole, RecordA);
    // Despite its name the file starts with bytes in it, a lone cut record; the repair leaves none
    // of them and so deletes the file.
    WriteBytes(empty, R"({"ts":)");
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours{30};
    // Set after the write, which stamps the file with the present. At 30 hours back, a time
    // renewed by the cut would show up below.
    std::filesystem::last_write_time(cut, old);

    EXPECT_EQ(BatchFiles::CutToLastCompleteRecord(cut).Outcome, BatchFiles::Repair::Cut);
    EXPECT_EQ(EventLogTest::Read(cut), RecordA);
    EXPECT_EQ(std::filesystem::last_write_time(cut), old);
    EXPECT_EQ(BatchFiles::CutToLastCompleteRecord(whole).Outcome, BatchFiles::Repair::Complete);
    EXPECT_EQ(EventLogTest::Read(whole), RecordA);
    EXPECT_EQ(BatchFiles::CutToLastCompleteRecord(empty).Outcome, BatchFiles::Repair::Removed);
    EXPECT_FALSE(std::filesystem::exists(empty));
    EXPECT_EQ(BatchFiles::CutToLastCompleteRecord(created).Outcome, BatchFiles::Repair::Removed);
    EXPECT_FALSE(std::filesystem::exists(created));
}

TEST(BatchFilesTest, ANewNameIsThirtyTwoHexDigitsTheOriginalUserIdAndTheExtension) {
    const std::string name = BatchFiles::NewBatchFileName("ou-1");
    // For "ou-1" the sum is 44. It is an ASSERT because substr(32) below would throw on a shorter
    // name.
    ASSERT_EQ(name.size(), 32u + 2u + 4u + 6u);
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), 32u);
    EXPECT_EQ(name.substr(32), "__ou-1.jsonl");
    // The user id is the same empty text both times, so the hex digits have to make the two names
    // differ.
    EXPECT_NE(BatchFiles::NewBatchFileName(""), BatchFiles::NewBatchFileName(""));
}

} // namespace
} // namespace Corvella::Analytics::EventLog::Testing
