// The definitions generator over a small WordNet written here: the most frequent sense's gloss without its
// examples, base forms for inflections, and a file the game's reader takes back; and the file the build ships.

#include "tools/worddefs/WordDefsCommand.h"
#include "tools/worddefs/WordNet.h"

#include "support/BuildPaths.h"
#include "support/ScratchFolder.h"

#include "framework/platform/JsonObjectSerializer.h"
#include "wordgame/definitions/WordDefinitionsAnswer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Corvella::Tools::WordDefs {
namespace {

using Testing::ReadBytes;
using Testing::ScratchFolder;
using Testing::WriteBytes;

// Stands for the header of the real files. Its leading spaces set it apart from an entry, and its
// length means that the first synset does not start at offset 0.
constexpr const char* Licence = "  1 This software and database is being provided to you, the LICENSEE\n";

// A data file of these synsets (their glosses), each line at the byte offset its text starts with; the offsets
// are handed back in order.
std::string DataFile(const std::vector<std::string>& glosses, std::vector<std::uint64_t>& offsets) {
    std::string text = Licence;
    for (const std::string& gloss : glosses) {
        // Taken before the line is appended, so it is the position of the line's first byte, with
        // the header and all earlier lines counted.
        const std::uint64_t offset = text.size();
        offsets.push_back(offset);
        std::ostringstream line;
        // Pads the offset to eight digits, so 70 is written as 00000070. The width holds for the
        // next output only, which is enough for one number.
        line.width(8);
        line.fill('0');
        line << offset;
        text += line.str() + " 05 n 01 word 0 000 | " + gloss + "  \n";
    }
    return text;
}

// One index entry with a single synset and a single pointer. IndexLine("cat", 'n', 18, 70) gives
// "cat n 1 1 @ 1 18 00000070", where 18 is the tagged sense count that decides between parts of
// speech.
std::string IndexLine(const std::string& lemma, char pos, std::int32_t tagged, std::uint64_t offset) {
    std::ostringstream line;
    line.width(8);
    line.fill('0');
    line << offset;
    return lemma + " " + pos + " 1 1 @ 1 " + std::to_string(tagged) + " " + line.str() + "  \n";
}

// A WordNet folder with nouns and verbs only, so loading has to cope without the other parts of
// speech. Only the nouns have an exception list, which means that verb forms must be reduced by
// their endings.
class WordNetFixture : public ::testing::Test {
protected:
    WordNetFixture() {
        std::vector<std::uint64_t> nouns;
        // The data file has to be made before its index, because DataFile fills in the offsets
        // that the index lines point to.
        WriteBytes(folder / "data.noun", DataFile({"feline mammal usually having thick soft fur; \"domestic cats\"",
                                                   "small rodent", "the act of running; \"he broke into a run\""},
                                                  nouns));
        // The last line is no valid entry. It must be passed over without spoiling the load or the
        // entries before it.
        WriteBytes(folder / "index.noun", std::string(Licence) + IndexLine("cat", 'n', 18, nouns[0]) +
                                              IndexLine("mouse", 'n', 3, nouns[1]) +
                                              IndexLine("run", 'n', 2, nouns[2]) + "bad line\n");
        WriteBytes(folder / "noun.exc", "mice mouse\n");
        std::vector<std::uint64_t> verbs;
        WriteBytes(folder / "data.verb", DataFile({"move fast by using one's feet", "make an effort"}, verbs));
        WriteBytes(folder / "index.verb",
                   std::string(Licence) + IndexLine("run", 'v', 41, verbs[0]) + IndexLine("try", 'v', 9, verbs[1]));
    }

    // Members are constructed before the constructor's body runs, so the folder is ready when the
    // files are written.
    ScratchFolder folder;
};

TEST_F(WordNetFixture, AWordGetsItsMostFrequentSensesGlossThroughItsBaseForm) {
    const WordNet wordNet = WordNet::Load(folder.Path());
    struct Case {
        const char* word;
        std::optional<std::string> definition;
    };
    // "mice" resolves through the exception list, "cats", "running" and "tried" through their
    // endings. "run" has 41 tagged uses as a verb against 2 as a noun, so the verb's gloss wins.
    // "Cat" finds nothing because the lookup does not change case, so callers must pass lower
    // case.
    const Case cases[] = {
        {"cat", "feline mammal usually having thick soft fur"},
        {"cats", "feline mammal usually having thick soft fur"},
        {"mice", "small rodent"},
        // The verb's senses were tagged more often than the noun's.
        {"run", "move fast by using one's feet"},
        {"running", "move fast by using one's feet"},
        {"tried", "make an effort"},
        {"dog", std::nullopt},
        {"Cat", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wordNet.Definition(c.word), c.definition) << c.word;
    }
}

TEST(WordNetTest, AnIndexLineIsReadOnlyWhenItStartsWithItsLemma) {
    ASSERT_TRUE(WordNet::ParseIndexLine("cat n 1 0 1 0 00002084").has_value());
    EXPECT_EQ(WordNet::ParseIndexLine("cat n 1 0 1 0 00002084")->first, "cat");
    for (const char* line : {"  cat n 1 0 1 0 00002084", "\rcat n 1 0 1 0 00002084", "\ncat n 1 0 1 0 00002084"}) {
        // Prints the first character as a number, since a carriage return or line feed would be
        // invisible in the message.
        EXPECT_FALSE(WordNet::ParseIndexLine(line).has_value()) << static_cast<int>(line[0]);
    }
    // Damaged counts: a negative tagged sense count, a pointer count beyond the line.
    for (const char* line : {"cat n 1 0 1 -8 00002084", "cat n 1 18446744073709551615 1 0 00002084"}) {
        EXPECT_FALSE(WordNet::ParseIndexLine(line).has_value()) << line;
    }
}

TEST(WordNetTest, AFolderWithoutAnIndexIsRefused) {
    ScratchFolder empty;
    EXPECT_THROW(WordNet::Load(empty.Path()), IOException);
}

TEST_F(WordNetFixture, TheFileWrittenForALevelPacksBoardWordsReadsBackThroughTheGamesReader) {
    // The two readable records hold CATS, dog, tried and cats. Once case is ignored that is three
    // different words, and dog has no entry, hence "2 of 3" below.
    WriteBytes(folder / "levels/chunk_1/custom.bytes/en_0001.bytes",
               R"({"id":1,"ws":[{"w":"CATS","v":false,"row":0,"col":0},{"w":"dog","v":true,"row":0,"col":0}]})");
    WriteBytes(folder / "levels/chunk_1/custom.bytes/en_0002.bytes", R"({"id":2,"ws":[{"w":"tried"},{"w":"cats"}]})");
    // An unreadable record is named in the error output but does not stop the run, which still
    // returns 0.
    WriteBytes(folder / "levels/chunk_1/custom.bytes/en_0003.bytes", "not a record");
    // The "out" folder does not exist yet, so the command has to create it.
    const std::string out = (folder / "out/en.json").string();
    std::ostringstream printed;
    std::ostringstream errors;
    ASSERT_EQ(RunWordDefs({"--wordnet", folder.Path().string(), "--levels", (folder / "levels").string(), "--out", out},
                          printed, errors),
              0)
        << errors.str();
    EXPECT_NE(errors.str().find("en_0003.bytes"), std::string::npos) << errors.str();
    EXPECT_NE(printed.str().find("2 of 3 words defined"), std::string::npos) << printed.str();

    const auto entries = Tillora::WordDefinitionsAnswer::Read(JsonObjectSerializer::Instance(), ReadBytes(out));
    ASSERT_EQ(entries.size(), 2u);
    // The entry is keyed by the word on the board, not by its base form "cat", because the game
    // looks up the word as it was played.
    EXPECT_EQ(entries[0].w, "cats");
    EXPECT_EQ(entries[0].def, "feline mammal usually having thick soft fur");
    EXPECT_EQ(entries[1].w, "tried");
    EXPECT_EQ(entries[1].def, "make an effort");
}

// Two kinds of failure are told apart: 2 for arguments that are incomplete, 1 for a complete set
// whose WordNet folder cannot be loaded.
TEST(WordDefsCommandTest, BadArgumentsAreRefused) {
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(RunWordDefs({"--wordnet"}, out, errors), 2);
    EXPECT_EQ(RunWordDefs({"--levels", "x", "--out", "y"}, out, errors), 2);
    EXPECT_EQ(RunWordDefs({"--wordnet", "/nonexistent", "--levels", "x", "--out", "y"}, out, errors), 1);
}

#ifdef TILLORA_SHIPPED_DIR
// The game ships definitions for its own levels' words, in the service's answer form.
TEST(ShippedDefinitionsTest, TheShippedFileReadsAndDefinesWords) {
    const std::filesystem::path file = std::filesystem::path(TILLORA_SHIPPED_DIR) / "definitions" / "en.json";
    // A build without WordNet has no such file, and that counts as a skip, not as a failure.
    if (!std::filesystem::exists(file)) {
        GTEST_SKIP() << "built without WordNet: " << file;
    }
    const auto entries = Tillora::WordDefinitionsAnswer::Read(JsonObjectSerializer::Instance(), ReadBytes(file));
    // A lower bound that catches a file which reads well but was made from almost no words.
    EXPECT_GT(entries.size(), 500u);
    for (const auto& entry : entries) {
        EXPECT_FALSE(entry.def.empty()) << entry.w;
    }
}
#endif

} // namespace
} // namespace Corvella::Tools::WordDefs
