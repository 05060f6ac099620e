/*
 * Runs PlayerPrefs across the end of one EngineRuntime and the start of the next, because only a
 * new runtime shows what really reached the disk. Tests either set values and restart, or put a
 * hand-written file in place while no runtime is alive. They then check the values read back, the
 * log, and the .tmp and .corrupt files beside the preferences file. One bad entry costs only
 * itself, while a file that is bad as a whole is set aside and the store starts empty.
 */
#include "EngineTestSupport.h"

#include "platform/engine/PlayerPrefs.h"

#include <cmath>
#include <fstream>
#include <limits>

namespace Corvella::Engine::Testing {
namespace {

class PreferenceTest : public EngineTest {
protected:
    std::filesystem::path PrefsFile() const { return folder.Path() / "data" / EngineRuntime::PreferencesFileName; }
    void Restart() {
        // Without this reset, make_unique would build the new runtime while the old one still
        // lived on the same folder.
        runtime.reset();
        runtime = std::make_unique<EngineRuntime>(Options());
    }
    void WriteFile(const std::string& text) const {
        // Opening a stream creates no folder, so "data" must already exist. Binary mode keeps the
        // bytes exactly as given.
        std::ofstream out(PrefsFile(), std::ios::binary | std::ios::trunc);
        out << text;
    }
};

TEST_F(PreferenceTest, Values_SurviveARestartOfTheRuntime) {
    PlayerPrefs::SetString("name", "Zoë \"quoted\"\n");
    PlayerPrefs::SetInt("_cv_session_index", 9);
    PlayerPrefs::SetInt("min", INT32_MIN);
    PlayerPrefs::SetFloat("volume", 0.35f);
    PlayerPrefs::SetString("gone", "x");
    PlayerPrefs::DeleteKey("gone");
    // Save is not called first: the values have to survive an ordinary shutdown.
    Restart();

    EXPECT_EQ(PlayerPrefs::GetString("name"), "Zoë \"quoted\"\n");
    EXPECT_EQ(PlayerPrefs::GetInt("_cv_session_index"), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT32_MIN);
    // Compared exactly, so the stored text must carry enough digits to give back the same float.
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.35f);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    // A value of another type reads as absent.
    EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("volume", "d"), "d");

    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    EXPECT_FALSE(std::filesystem::exists(PrefsFile().string() + ".tmp"));
}

TEST_F(PreferenceTest, FailedSave_IsReportedAndKeepsTheValuesPending) {
    PlayerPrefs::SetInt("coins", 5);
    const auto blocker = PrefsFile().string() + ".tmp";
    std::filesystem::create_directories(blocker); // the temporary file cannot be written
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log->Contains(LogType::Error, "could not be written"));
    EXPECT_FALSE(std::filesystem::exists(PrefsFile()));

    std::filesystem::remove_all(blocker);
    // Nothing is set again after the failure, so the 5 read below comes from the value the failed
    // save left pending.
    EXPECT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
}

TEST_F(PreferenceTest, FloatsThatAreNotFinite_SurviveARestartWithEverythingElse) {
    PlayerPrefs::SetInt("coins", 5);
    // JSON has no number for NaN or the infinities. Written carelessly, one of them could make the
    // whole file unreadable, which "coins" would reveal.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetFloat("up", std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("down", -std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("largest", std::numeric_limits<float>::max());
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();

    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
    // NaN compares unequal even to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetFloat("up"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(PlayerPrefs::GetFloat("down"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(PlayerPrefs::GetFloat("largest"), std::numeric_limits<float>::max());
    EXPECT_FALSE(log->Contains(LogType::Warning, "could not be read"));
}

TEST_F(PreferenceTest, ABadEntry_IsSkippedWithALogLineAndTheOthersAreKept) {
    // Shut down before writing, so that the old runtime cannot save over the prepared file.
    runtime.reset();
    // The text is valid JSON throughout; only single entries are wrong. For example, 1e300 is
    // beyond the largest float (about 3.4e38), and 4294967296 is 2^32, which cut to 32 bits would
    // pass as 0.
    WriteFile(R"({"format":"tillora-engine-prefs","version":1,"values":{)"
              R"("coins":{"i":5},"name":{"s":"Zoe"},"volume":{"f":0.5},)"
              R"("huge":{"f":1e300},"text":{"i":"1"},"wide":{"i":4294967296},"null":{"f":null},)"
              R"("word":{"f":"loud"},"list":[1],"both":{"i":1,"s":"x"}}})");
    runtime = std::make_unique<EngineRuntime>(Options());

    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Zoe");
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    for (const char* bad : {"huge", "text", "wide", "null", "word", "list", "both"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(bad)) << bad;
        EXPECT_TRUE(log->Contains(LogType::Warning, std::string("'") + bad + "'")) << bad;
    }
    EXPECT_FALSE(log->Contains(LogType::Warning, "could not be read"));
    EXPECT_FALSE(std::filesystem::exists(PrefsFile().string() + ".corrupt"));
}

class CorruptPreferenceTest : public PreferenceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CorruptPreferenceTest, UnreadableFile_IsKeptAsideAndTheStoreStartsEmpty) {
    runtime.reset();
    WriteFile(GetParam());
    runtime = std::make_unique<EngineRuntime>(Options());

    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(log->Contains(LogType::Warning, "could not be read"));
    std::ifstream aside(PrefsFile().string() + ".corrupt", std::ios::binary);
    // The extra parentheses stop this from being parsed as a function declaration.
    std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, GetParam());

    // The store must still be able to save after a bad start.
    PlayerPrefs::SetInt("a", 1);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

// Some cases are not complete JSON; the others parse but have the wrong root, format name, version
// or type of "values".
INSTANTIATE_TEST_SUITE_P(Files, CorruptPreferenceTest,
                         ::testing::Values("\x01\x02garbage",
                                           "{\"format\":\"tillora-engine-prefs\",\"version\":1,\"values\":{\"a\":",
                                           "[1,2,3]", "{\"format\":\"other\",\"version\":1,\"values\":{}}",
                                           "{\"format\":\"tillora-engine-prefs\",\"version\":2,\"values\":{}}",
                                           "{\"format\":\"tillora-engine-prefs\",\"version\":1,\"values\":[]}"));

} // namespace
} // namespace Corvella::Engine::Testing
