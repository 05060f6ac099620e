/*
 * Runs the level generator command in-process through RunLevelGen and checks its exit code, its
 * messages and the files it leaves behind. The fixture writes a full set of small word lists into
 * a scratch folder, Args builds a working command line that points at them, and each test then
 * changes one thing and calls Run. The tests tell three outcomes apart: 0 for a written pack, 2
 * with usage text for rejected arguments, and 1 for a run that fails on its input. Failing runs
 * must also leave no output folder.
 */
#include "tools/levelgen/LevelGenCommand.h"

#include "Fixtures.h"
#include "tools/levelgen/LevelRecord.h"
#include "tools/levelgen/LevelValidator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace Corvella::Tools::LevelGen {
namespace {

namespace fs = std::filesystem;

// Every file below `root`, by relative path, with its bytes.
std::map<std::string, std::string> Files(const fs::path& root) {
    // The map sorts by path, so two folders compare equal whatever order the directory iterator
    // visits them in. Keys are relative to `root`, so packs written to different folders can still
    // match.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            std::ifstream file(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << file.rdbuf();
            files[fs::relative(entry.path(), root).string()] = bytes.str();
        }
    }
    return files;
}

// GoogleTest builds a new fixture object for each test, so a test may overwrite a list file
// without affecting the others.
class LevelGenCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the command reads it.
        std::ofstream(dir_.Path() / "words.txt") << Testing::FixtureWords;
        std::ofstream(dir_.Path() / "blocked.txt") << "rape+\n";
        std::ofstream(dir_.Path() / "non_words.txt") << "rte\n";
        std::ofstream(dir_.Path() / "off_board.txt") << "ale\n";
        // Both words are in the fixture list and among its common words, so a wheel that can spell
        // them also accepts them and the default run succeeds.
        std::ofstream(dir_.Path() / "frequent.txt") << "# frequent\nten\nnet\n";
        std::ofstream common(dir_.Path() / "common.txt");
        for (const auto& word : Testing::FixtureCommonWords()) {
            common << word << "\n";
        }
    }

    // Entries of `more` go after the defaults, and the tests rely on a later option overriding an
    // earlier one: {"--count", "0"} follows "--count", "6". An option passed alone ends up last,
    // with no value after it.
    std::vector<std::string> Args(const std::string& out, std::vector<std::string> more = {}) const {
        std::vector<std::string> args{"--words",        (dir_.Path() / "words.txt").string(),
                                      "--out",          out,
                                      "--lang",         "en",
                                      "--count",        "6",
                                      "--seed",         "1",
                                      "--per-chunk",    "4",
                                      "--blocked",      (dir_.Path() / "blocked.txt").string(),
                                      "--non-words",    (dir_.Path() / "non_words.txt").string(),
                                      "--common-words", (dir_.Path() / "common.txt").string(),
                                      "--off-board",    (dir_.Path() / "off_board.txt").string(),
                                      "--frequent",     (dir_.Path() / "frequent.txt").string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    // Clears both streams first, so the text checked after a call comes from that call alone. The
    // "no-data" folder is not created by the fixture, so the lists have to come from the options.
    int Run(const std::vector<std::string>& args) {
        out_.str("");
        err_.str("");
        return RunLevelGen(args, dir_.Path() / "no-data", out_, err_);
    }

    Testing::TempDir dir_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(LevelGenCommandTest, TwoRunsWithOneSeedWriteTheSameBytes) {
    const fs::path first = dir_.Path() / "first";
    const fs::path second = dir_.Path() / "second";
    ASSERT_EQ(Run(Args(first.string())), 0) << err_.str();
    EXPECT_NE(out_.str().find("wrote 6 en levels in 2 chunks"), std::string::npos) << out_.str();
    ASSERT_EQ(Run(Args(second.string())), 0) << err_.str();

    const auto files = Files(first);
    EXPECT_EQ(files, Files(second));
    // Compares parsed JSON, so key order and spacing in params.json do not matter. The six levels
    // at four per chunk make the two chunks reported above: four levels, then two.
    EXPECT_EQ(nlohmann::json::parse(files.at("params.json")),
              nlohmann::json::parse(R"({"lang":"en","lpc":4,"count":6,"lf":4})"));
    std::int32_t records = 0;
    for (const auto& [name, bytes] : files) {
        if (name.find("custom.bytes") != std::string::npos) {
            ++records;
            EXPECT_TRUE(ValidateLevel(LevelRecord::FromJson(bytes)).empty()) << name;
        }
    }
    EXPECT_EQ(records, 6);

    const fs::path otherSeed = dir_.Path() / "other";
    auto args = Args(otherSeed.string());
    // Index 9 is the value after "--seed" in the list built by Args; adding or reordering options
    // before it there breaks this line.
    args[9] = "2";
    ASSERT_EQ(Run(args), 0) << err_.str();
    EXPECT_NE(Files(otherSeed), files);
}

TEST_F(LevelGenCommandTest, RejectsBadArguments) {
    const std::string out = (dir_.Path() / "out").string();
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Apart from the empty command line, each row is a valid command line with one bad addition,
    // so the expected option name in the message can only come from that addition.
    const Case cases[] = {
        {{}, "--out"},
        {Args(out, {"--count", "0"}), "--count"},
        {Args(out, {"--count", "12x"}), "--count"},
        {Args(out, {"--seed", "-1"}), "--seed"},
        {Args(out, {"--lang", "../en"}), "--lang"},
        {Args(out, {"--per-chunk", "0"}), "--per-chunk"},
        {Args(out, {"--loop-start", "6"}), "--loop-start"},
        {Args(out, {"--colour", "red"}), "--colour"},
        {Args(out, {"--words"}), "--words"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), 2) << c.message;
        EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
        EXPECT_NE(err_.str().find("usage: levelgen"), std::string::npos);
    }
    // Checked once after the loop, since every case that names an output folder names this one.
    EXPECT_FALSE(fs::exists(out));
}

// A frequent word that the lists miss ("tie", "get", "rent", ... are not in the fixture's word list) is refused
// by some wheel of the pack: the run fails, names it and writes nothing.
TEST_F(LevelGenCommandTest, FailsOnAWheelThatRefusesAFrequentWord) {
    const std::string out = (dir_.Path() / "out").string();
    // The same arguments succeed first, which pins the later failure on the new frequent list. The
    // output is then removed, or the final check would find the folder from this run.
    ASSERT_EQ(Run(Args(out)), 0) << err_.str();
    fs::remove_all(out);
    std::ofstream(dir_.Path() / "frequent.txt") << "tie\nget\nrent\nsent\nseat\neast\ntier\nnor\npet\nore\n";
    EXPECT_EQ(Run(Args(out)), 1);
    EXPECT_NE(err_.str().find("refuses frequent words: "), std::string::npos) << err_.str();
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(LevelGenCommandTest, FailsClearlyWithoutItsLists) {
    const std::string out = (dir_.Path() / "out").string();
    struct Case {
        const char* option;
        const char* message;
    };
    // Each row points one list option at a file that does not exist while the other lists stay
    // readable, so the message must name the right list.
    const Case cases[] = {
        {"--blocked", "Unable to read the blocked-word list"},
        {"--non-words", "Unable to read the non-word list"},
        {"--common-words", "Unable to read the common-word list"},
        {"--off-board", "Unable to read the off-board word list"},
        {"--frequent", "Unable to read the frequent-word list"},
        {"--words", "Unable to read the word list"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(Args(out, {c.option, (dir_.Path() / "missing.txt").string()})), 1) << c.option;
        EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    }
    // A pack longer than the list can fill.
    EXPECT_EQ(Run(Args(out, {"--count", "80"})), 1);
    EXPECT_NE(err_.str().find("too few words"), std::string::npos) << err_.str();
    EXPECT_FALSE(fs::exists(out));
}

} // namespace
} // namespace Corvella::Tools::LevelGen
