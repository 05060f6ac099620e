/*
 * Checks the small value types and helpers: timestamps, hashes, versions, progress, vectors, CSV,
 * URIs, streams, key-value lists and file names. The tests are independent of each other and
 * mostly run tables of input and expected result. Many rows sit on a boundary, such as the epoch,
 * the ends of the 32-bit range or an absent text. Two helper classes supply a stream that cannot
 * seek and a real file on disk, since the stream reader treats kinds of stream differently.
 */
#include "framework/common/CollectionExtensions.h"
#include "framework/common/DateTimeUtility.h"
#include "framework/common/FileSystemExtensions.h"
#include "framework/common/HashUtility.h"
#include "framework/common/IntProgress.h"
#include "framework/common/IntVector2.h"
#include "framework/common/SemVersion.h"
#include "framework/common/StreamUtility.h"
#include "framework/common/StringUtility.h"
#include "framework/common/UriExtensions.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <streambuf>
#include <unistd.h>
#include <unordered_map>

namespace Corvella {
namespace {

using namespace std::chrono_literals;

TEST(DateTimeUtilityTest, FromUnixTimestampGivesNothingAtOrBeforeTheEpochOrOutOfRange) {
    // Differs from the epoch, so a returned fallback cannot be confused with a zero time.
    const UtcTime fallback{12345s};
    // Zero counts as no time at all, and INT64_MAX is too large to convert. The same three values
    // are tried as seconds and as milliseconds.
    for (const std::int64_t ts : {std::int64_t{0}, std::int64_t{-1}, INT64_MAX}) {
        EXPECT_FALSE(DateTimeUtility::FromUnixTimestamp(ts).has_value()) << ts;
        EXPECT_EQ(DateTimeUtility::FromUnixTimestamp(ts, fallback), fallback) << ts;
        EXPECT_EQ(DateTimeUtility::FromUnixTimestampMs(ts, fallback), fallback) << ts;
    }
}

TEST(DateTimeUtilityTest, ToUnixTimestampGivesZeroAtOrBeforeTheEpoch) {
    EXPECT_EQ(DateTimeUtility::ToUnixTimestamp(UtcTime{}), 0);
    EXPECT_EQ(DateTimeUtility::ToUnixTimestamp(UtcTime{} - 5s), 0);
    EXPECT_EQ(DateTimeUtility::ToUnixTimestampMs(UtcTime{} - 1ms), 0);
    // Part seconds are cut off, not rounded: 1999 ms is 1 second.
    EXPECT_EQ(DateTimeUtility::ToUnixTimestamp(UtcTime{} + 1999ms), 1);
    EXPECT_EQ(DateTimeUtility::ToUnixTimestampMs(UtcTime{} + 1999ms), 1999);
}

TEST(DateTimeUtilityTest, SecondsAndMillisecondsRoundTrip) {
    const auto date = DateTimeUtility::FromUnixTimestamp(1'700'000'000);
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(DateTimeUtility::ToUnixTimestamp(*date), 1'700'000'000);
    // The odd 123 ms would be lost if the conversion went through whole seconds.
    const auto dateMs = DateTimeUtility::FromUnixTimestampMs(1'700'000'000'123, UtcTime{});
    EXPECT_EQ(DateTimeUtility::ToUnixTimestampMs(dateMs), 1'700'000'000'123);
}

TEST(HashUtilityTest, GenerateHash32IsFreshLowercaseHex) {
    const std::string a = HashUtility::GenerateHash32();
    const std::string b = HashUtility::GenerateHash32();
    EXPECT_TRUE(std::regex_match(a, std::regex("[0-9a-f]{32}"))) << a;
    EXPECT_NE(a, b);
}

TEST(HashUtilityTest, Md5OfUtf8Text) {
    struct Case {
        std::string text;
        std::string digest;
    };
    // The last row is one letter of two UTF-8 bytes, so the digest is taken over the bytes.
    for (const Case& c : {Case{"", "d41d8cd98f00b204e9800998ecf8427e"},
                          Case{"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
                          Case{"\xC3\xA9", "66ddcd97cfdeabb2f6fb8a999b4bc76f"}}) {
        EXPECT_EQ(HashUtility::GetMd5Hash(c.text), c.digest) << c.text;
    }
    // MD5 works in blocks of 64 bytes, so 1000 bytes exercise the handling of many blocks and a
    // partial last one.
    const std::string big(1000, 'a');
    EXPECT_EQ(HashUtility::GetMd5Hash(big), "cabe45dcc9ae5b66ba86600cca6b8ba8");
    // An absent text gives no digest, whereas the empty text above has one.
    EXPECT_FALSE(HashUtility::GetMd5Hash(std::optional<std::string>{}).has_value());
}

TEST(SemVersionTest, ParsesVersionsAndBuildNumbers) {
    struct Case {
        const char* input;
        SemVersion expected;
        std::string text;
    };
    // Missing parts become 0 and a fourth part is ignored. A suffix after a dash is dropped, but a
    // number after the plus is kept as the build, so 1.2.3-beta+45 prints as 1.2.3+45. An
    // unreadable build such as x counts as 0 and does not reject the version.
    for (const Case& c : {Case{"2.150.7", {2, 150, 7}, "2.150.7"}, Case{"1.2.3-beta+45", {1, 2, 3, 45}, "1.2.3+45"},
                          Case{"1.2.3+x", {1, 2, 3}, "1.2.3"}, Case{"7", {7, 0, 0}, "7.0.0"},
                          Case{"1.2", {1, 2, 0}, "1.2.0"}, Case{"1.2.3.4", {1, 2, 3}, "1.2.3"},
                          Case{"4.5-rc1", {4, 5, 0}, "4.5.0"}, Case{"1.0.0+65535", {1, 0, 0, 65535}, "1.0.0+65535"}}) {
        SemVersion version;
        ASSERT_TRUE(SemVersion::TryParse(c.input, version)) << c.input;
        EXPECT_EQ(version, c.expected) << c.input;
        EXPECT_EQ(version.ToString(), c.text) << c.input;
    }
}

TEST(SemVersionTest, RejectsMalformedNumbersAndLeavesZeros) {
    for (const char* input : {"", "1..3", "1.2.", ".1", "a.1", "1.-2", " 1.2", "1.2.x", "70000.1", "1.2.3 "}) {
        // Starts from a version that is not zero, so the check below proves that a failed parse
        // overwrites the output.
        SemVersion version(9, 9, 9, 9);
        EXPECT_FALSE(SemVersion::TryParse(input, version)) << input;
        EXPECT_EQ(version, SemVersion{}) << input;
    }
    SemVersion version(1, 1, 1);
    EXPECT_FALSE(SemVersion::TryParse(std::optional<std::string>{}, version));
    EXPECT_EQ(version, SemVersion{});
}

TEST(SemVersionTest, VersionCodeCapsMinorAndPatchAndOrderIncludesBuild) {
    // The code is major * 10000 + minor * 100 + patch, here 10000 + 200 + 3.
    EXPECT_EQ(SemVersion(1, 2, 3).ToVersionCode(), 10203);
    // Minor 150 is capped at 99, giving 20000 + 9900 + 7. Without the cap it would spill into the
    // major digits.
    EXPECT_EQ(SemVersion(2, 150, 7).ToVersionCode(), 29907);
    // Patch 500 is capped at 99 as well, giving 30000 + 400 + 99, and the build 9 plays no part.
    EXPECT_EQ(SemVersion(3, 4, 500, 9).ToVersionCode(), 30499);
    // Ordering does look at the build, so two versions with the same code can still differ in
    // order.
    EXPECT_LT(SemVersion(1, 2, 3), SemVersion(1, 2, 3, 1));
    EXPECT_LT(SemVersion(1, 9, 9), SemVersion(2, 0, 0));
    EXPECT_LT(SemVersion(1, 2, 9), SemVersion(1, 3, 0));
}

TEST(IntProgressTest, NormalizedTextEqualityAndOrder) {
    const IntProgress none(3, 0);
    // A total of 0 gives 0 and not the infinity that 3 / 0 would produce.
    EXPECT_EQ(none.Normalized(), 0.0f);
    EXPECT_EQ(none.ToString(), "3/0");
    // Progress past the total is not clamped to 1.
    EXPECT_FLOAT_EQ(IntProgress(5, 4).Normalized(), 1.25f);

    const IntProgress half(1, 2);
    const IntProgress alsoHalf(2, 4);
    EXPECT_NE(half, alsoHalf);
    // Order goes by the fraction and equality by the two numbers, so 1/2 and 2/4 rank the same
    // without being equal. A comparison result of 0 must not be read as equality.
    EXPECT_EQ(half.CompareTo(alsoHalf), 0);
    EXPECT_EQ(half.CompareTo(IntProgress(3, 4)), -1);
    // Any progress ranks after null.
    EXPECT_EQ(half.CompareTo(nullptr), 1);
    // The conversion takes the first number, not the fraction.
    EXPECT_EQ(static_cast<std::int32_t>(IntProgress(7, 9)), 7);
}

TEST(IntVector2Test, TextFormsAdditionAndHash) {
    EXPECT_EQ(IntVector2(3, -1).ToString(), "{3, -1}");
    // The argument replaces the comma between the coordinates, and 1000 is printed without digit
    // grouping.
    EXPECT_EQ(IntVector2(1000, 2).ToString("."), "{1000. 2}");
    // Addition wraps around on overflow: the largest value plus 1 becomes the smallest.
    EXPECT_EQ(IntVector2(INT32_MAX, 1) + IntVector2(1, 2), IntVector2(INT32_MIN, 3));
    // Pins the exact hash of (1, 2), which is -1521134293, so a change to the formula shows up
    // here.
    EXPECT_EQ(IntVector2(1, 2).GetHashCode(), static_cast<std::int32_t>(-1521134295 + 2));
}

TEST(StringUtilityTest, SplitCsvKeepsOrDropsEmptyPieces) {
    using V = std::vector<std::string>;
    struct Case {
        const char* csv;
        StringSplitOptions options;
        V expected;
    };
    // A lone comma gives two empty pieces, but an empty text gives none. TrimEntries has no effect
    // here: the spaces around a and b are kept.
    for (const Case& c : {Case{"a,,b", StringSplitOptions::None, V{"a", "", "b"}},
                          Case{"a,,b", StringSplitOptions::RemoveEmptyEntries, V{"a", "b"}},
                          Case{",", StringSplitOptions::None, V{"", ""}}, Case{"", StringSplitOptions::None, V{}},
                          Case{" a , b", StringSplitOptions::TrimEntries, V{" a ", " b"}}}) {
        EXPECT_EQ(StringUtility::SplitCsv(std::string_view(c.csv), c.options), c.expected) << c.csv;
    }
    EXPECT_TRUE(StringUtility::SplitCsv(std::optional<std::string>{}).empty());
}

TEST(StringUtilityTest, SplitCsvIntSkipsWhatDoesNotParse) {
    using V = std::vector<std::int32_t>;
    // Spaces around a number are accepted. The x and the empty piece after the last comma are
    // skipped without an error.
    EXPECT_EQ(StringUtility::SplitCsvInt(std::string_view(" 1, x,-2,")), (V{1, -2}));
    // One sign is allowed, so +3 is read while --5 and +-6 are skipped. 2147483648 is one too
    // large for 32 bits, but -2147483648 just fits.
    EXPECT_EQ(StringUtility::SplitCsvInt(std::string_view("+3,\t4 ,--5,+-6,2147483648,-2147483648")),
              (V{3, 4, INT32_MIN}));
    EXPECT_TRUE(StringUtility::SplitCsvInt(std::optional<std::string>{}).empty());

    std::string forty;
    V expected;
    for (int i = 0; i < 40; ++i) {
        // Writes a comma before every number but the first. The values run from -100 to 39 * 7 -
        // 100 = 173, so the long list mixes signs and digit counts.
        forty += (i ? "," : "") + std::to_string(i * 7 - 100);
        expected.push_back(i * 7 - 100);
    }
    EXPECT_EQ(StringUtility::SplitCsvInt(std::string_view(forty)), expected);
}

TEST(UriExtensionsTest, AppendQueryJoinsSegmentsAndEscapesKeysAndValues) {
    struct Case {
        const char* uri;
        const char* key;
        const char* value;
        const char* expected;
    };
    // The query goes before a fragment, so #top stays last. Keys are escaped like values;
    // otherwise the & in x&admin=1 would start a second parameter. Letters, digits and the marks -
    // . _ ~ stay as they are, and other characters are escaped byte by byte in UTF-8.
    for (const Case& c : {
             Case{"https://host/p?a=1", "b", "2", "https://host/p?a=1&b=2"},
             Case{"https://host/p", "b", "2", "https://host/p?b=2"},
             Case{"https://host/p#top", "b", "", "https://host/p?b=#top"},
             Case{"https://host/p", "x&admin=1", "a b/c?d#e", "https://host/p?x%26admin%3D1=a%20b%2Fc%3Fd%23e"},
             Case{"https://host/p", "name", "Az09-._~", "https://host/p?name=Az09-._~"},
             Case{"https://host/p", "w", "\xC3\xA9+%", "https://host/p?w=%C3%A9%2B%25"},
         }) {
        EXPECT_EQ(UriExtensions::AppendQuery(std::string_view(c.uri), c.key, c.value), c.expected) << c.uri;
    }
}

TEST(UriExtensionsTest, UnescapeUndoesEscapingAndLeavesBrokenEscapesAlone) {
    // Holds a percent sign and a two-byte letter, the places where escaping and unescaping could
    // fail to match.
    const std::string raw = "a b/c?d#e%\xD7\x90";
    EXPECT_EQ(UriExtensions::UnescapeDataString(UriExtensions::EscapeDataString(raw)), raw);
    for (const char* kept : {"100%", "%4", "%zz", "%%41", "plain"}) {
        // In %%41 the first percent starts no valid escape and stays, while %41 after it becomes
        // A. The other texts come back unchanged.
        EXPECT_EQ(UriExtensions::UnescapeDataString(kept), std::string(kept) == "%%41" ? "%A" : kept) << kept;
    }
    // Hex digits are read in either case.
    EXPECT_EQ(UriExtensions::UnescapeDataString("%2f%2F"), "//");
}

TEST(UriExtensionsTest, AppendQuerySegmentAndKeyGuard) {
    UriBuilder builder("https://host/p?a=1");
    // An empty segment adds nothing, not even a separator, and the call returns the builder it was
    // given.
    EXPECT_EQ(&UriExtensions::AppendQuery(builder, ""), &builder);
    EXPECT_EQ(builder.Query(), "a=1");
    UriExtensions::AppendQuery(builder, "c=3");
    EXPECT_EQ(builder.ToString(), "https://host/p?a=1&c=3");
    try {
        // The key must not be empty, although an empty value is allowed.
        UriExtensions::AppendQuery(builder, "", "v");
        ADD_FAILURE();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "key");
    }
}

// A stream that cannot seek, as a network body is.
class UnseekableBuffer final : public std::streambuf {
public:
    // The read pointers refer to the object's own string, so a copy would still read from the
    // original. With no seek functions overridden, the base class reports each seek as failed.
    explicit UnseekableBuffer(std::string data) : data_(std::move(data)) {
        setg(data_.data(), data_.data(), data_.data() + data_.size());
    }

private:
    std::string data_;
};

// A file holding `contents` under the system's temporary folder, removed at exit of the test.
class TemporaryFile {
public:
    // The process id in the name keeps parallel test runs apart. Two objects in one process would
    // share the same path, so only one may exist at a time.
    explicit TemporaryFile(const std::string& contents)
        : path_(std::filesystem::temp_directory_path() / ("tillora-values-" + std::to_string(::getpid()) + ".bin")) {
        // The unnamed stream is destroyed at the end of this statement, so the contents are
        // flushed and closed before a test opens the path.
        std::ofstream(path_, std::ios::binary) << contents;
    }
    ~TemporaryFile() {
        // Passing an error code selects the overload that reports failure through it, so a missing
        // file does not throw out of the destructor.
        std::error_code error;
        std::filesystem::remove(path_, error);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

TEST(StreamUtilityTest, ReadsEverythingFromThePositionOn) {
    std::string payload(10000, '\0');
    for (std::size_t i = 0; i < payload.size(); ++i) {
        // Because 31 is odd, the low byte runs through all 256 values, including zero and those
        // that are negative as char.
        payload[i] = static_cast<char>(i * 31);
    }
    UnseekableBuffer buffer(payload);
    std::istream unseekable(&buffer);
    const auto bytes = StreamUtility::ReadAllBytes(&unseekable);
    ASSERT_EQ(bytes.size(), payload.size());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), payload.begin(),
                           [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); }));

    // Any other seekable stream is read from its position on.
    TemporaryFile stored(payload);
    std::ifstream file(stored.Path(), std::ios::binary);
    file.seekg(9000);
    // 10000 bytes less the 9000 skipped leaves 1000.
    EXPECT_EQ(StreamUtility::ReadAllBytes(&file).size(), 1000u);

    const std::string text = "h\xC3\xA9llo " + std::string(5000, 'x');
    std::istringstream textStream(text);
    EXPECT_EQ(StreamUtility::ReadAllText(&textStream), text);

    EXPECT_THROW(StreamUtility::ReadAllBytes(nullptr), ArgumentException);
    EXPECT_THROW(StreamUtility::ReadAllText(nullptr), ArgumentException);
    UnseekableBuffer smallBuffer("abc");
    std::istream small(&smallBuffer);
    // The stream holds three bytes, so it is the second argument of 2147483648, one above the
    // 32-bit maximum, that causes the error.
    EXPECT_THROW(StreamUtility::ReadAllBytes(&small, std::int64_t{1} << 31), IOException);
}

TEST(StreamUtilityTest, AMemoryStreamGivesItsWholeContentsWhereverItsPosition) {
    const std::string payload = "0123456789";
    std::istringstream input(payload);
    input.seekg(4);
    std::stringstream both;
    both << payload;
    both.seekg(7);
    // Both kinds of string stream are tried, each moved off its start. All ten characters are
    // expected, unlike the file above, which gave only the rest.
    for (std::istream* stream : {static_cast<std::istream*>(&input), static_cast<std::istream*>(&both)}) {
        const auto bytes = StreamUtility::ReadAllBytes(stream);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), payload);
    }
    EXPECT_EQ(input.tellg(), std::streampos(4)); // the position is left alone
}

TEST(CollectionExtensionsTest, AddKeyValueRangeSkipsEmptyKeysAndKeepsExistingValues) {
    std::unordered_map<std::string, std::string> map{{"gamma", "old"}};
    // Read in pairs of key and value. The empty key is skipped, gamma keeps its old value, the
    // second alpha loses to the first, and the last key has no value and is dropped.
    const std::vector<std::string> src{"alpha", "one", "", "two", "gamma", "three", "alpha", "four", "dangling"};
    CollectionExtensions::AddKeyValueRange(map, src);
    EXPECT_EQ(map, (std::unordered_map<std::string, std::string>{{"alpha", "one"}, {"gamma", "old"}}));

    std::map<std::string, std::string> ordered;
    // The pairs are a with no value, no key with b, and c with d. Only the last is complete, so a
    // missing value skips the pair just as a missing key does.
    const std::vector<std::optional<std::string>> withNone{"a", std::nullopt, std::nullopt, "b", "c", "d"};
    CollectionExtensions::AddKeyValueRange(ordered, withNone);
    EXPECT_EQ(ordered, (std::map<std::string, std::string>{{"c", "d"}}));
}

TEST(FileSystemExtensionsTest, DiskFullAndFileNames) {
    EXPECT_TRUE(ExceptionExtensions::IsOutOfDiskSpace(std::make_error_code(std::errc::no_space_on_device)));
    EXPECT_FALSE(ExceptionExtensions::IsOutOfDiskSpace(std::make_error_code(std::errc::permission_denied)));
    // The same question can be asked of an exception, and a filesystem_error carries the error
    // code that answers it.
    EXPECT_TRUE(ExceptionExtensions::IsOutOfDiskSpace(
        std::filesystem::filesystem_error("write", std::make_error_code(std::errc::no_space_on_device))));
    EXPECT_FALSE(ExceptionExtensions::IsOutOfDiskSpace(IOException("other")));

    EXPECT_EQ(DirectoryInfoExtensions::GetFile("/data/cache", "a.bin"), std::filesystem::path("/data/cache/a.bin"));
    // A subfolder in the name is allowed as long as the result stays below the directory.
    EXPECT_EQ(DirectoryInfoExtensions::GetFile("/data/cache", "sub/a.bin"),
              std::filesystem::path("/data/cache/sub/a.bin"));
    // A name never leads out of its directory.
    for (const char* outside : {"/etc/passwd", "../a.bin", "sub/../../a.bin", "..", "sub/.."}) {
        // An absolute name would replace the directory when joined. The name sub/../../a.bin ends
        // one level above it, and sub/.. ends at the directory itself, which is refused too
        // because it names no file inside.
        EXPECT_THROW(DirectoryInfoExtensions::GetFile("/data/cache", outside), ArgumentException) << outside;
    }
    // A fixed seed makes the generated name the same on each run.
    SeededRandom random(7);
    const auto name = DirectoryInfoExtensions::GetFileWithRandomName("/data/cache", random).filename().string();
    // The name has eight characters, a dot and three more, drawn from the letters a to z and the
    // digits 0 to 5.
    EXPECT_TRUE(std::regex_match(name, std::regex("[a-z0-5]{8}\\.[a-z0-5]{3}"))) << name;
}

} // namespace
} // namespace Corvella
