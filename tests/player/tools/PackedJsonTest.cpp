#include "RawZlib.h"

#include "player/tools/AppTools.h"

#include "framework/common/Base64.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace Corvella::Tillora {
namespace {

using TilloraShared::Objects::StateData;

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Gzip(std::string_view text) {
    return Testing::RawGzip(text, Z_BEST_SPEED);
}
std::string Gunzip(std::string_view bytes) {
    return Testing::RawGunzip(bytes);
}

constexpr std::string_view Json = R"({"player":{"level":12,"name":"Ann"}})";

TEST(PackedJsonWriterTest, WritesTheTreeInDictionaryOrderWithRecordsThroughTheirConverters) {
    TaskStatus status("loc1", "well", 2, "Lisbon");
    status.isCompleted = true;
    JsonTreeMap inner;
    inner["n"] = nullptr;
    inner["empty"] = std::any();
    JsonTreeMap tree;
    tree["z"] = StateData("a", 2);
    tree["status"] = status;
    tree["big"] = std::int64_t{9'007'199'254'740'993};
    tree["ratio"] = 0.1;
    tree["single"] = 0.1f;
    tree["flag"] = false;
    tree["list"] = JsonTreeList{std::string("x"), 1, std::make_shared<StateData>("b", 3), inner};
    tree["states"] = std::vector<StateData>{StateData("c", 4)};
    tree["quote"] = std::string("say \"hi\"\n\x01 \xC3\xA9");
    tree["raw"] = AppTools::ToJsonValue(std::vector<std::int32_t>{1, 2});
    tree["nan"] = std::nan("");
    EXPECT_EQ(AppTools::ToJsonText(tree),
              R"({"z":{"objId":"a","stateId":2},)"
              R"("status":{"t":"well","g":"loc1","f":"Lisbon","ia":false,"ic":true,"b":2,"icl":false},)"
              R"("big":9007199254740993,"ratio":0.1,"single":0.1,"flag":false,)"
              R"("list":["x",1,{"objId":"b","stateId":3},{"n":null,"empty":null}],)"
              R"("states":[{"objId":"c","stateId":4}],)"
              "\"quote\":\"say \\\"hi\\\"\\n\\u0001 \xC3\xA9\",\"raw\":[1,2],\"nan\":null}");
}

TEST(PackedJsonWriterTest, RefusesUnknownTypesAndTextThatIsNotUtf8) {
    struct Unknown {};
    EXPECT_THROW(AppTools::ToJsonText(Unknown{}), NotSupportedException);
    JsonTreeMap tree;
    tree["bad"] = std::string("\xFF\xFE");
    EXPECT_THROW(AppTools::ToJsonText(tree), ArgumentException);
    EXPECT_EQ(AppTools::ToJsonText(std::shared_ptr<TaskStatus>()), "null");
}

TEST(SmartUnpackTest, TakesEveryPackedFormWithoutBeingTold) {
    const std::string base64Json = Base64::Encode(Json);
    ASSERT_EQ(base64Json.substr(0, 2), "ey");
    const std::string gzip = Gzip(Json);
    const std::string base64Gzip = Base64::Encode(gzip);
    ASSERT_EQ(base64Gzip.substr(0, 3), "H4s");
    const struct {
        const char* name;
        std::string bytes;
        std::optional<std::string> text;
    } cases[] = {
        {"plain JSON", std::string(Json), std::string(Json)},
        {"Base64 JSON", base64Json, std::string(Json)},
        {"gzip JSON", gzip, std::string(Json)},
        {"Base64 gzip JSON", base64Gzip, std::string(Json)},
        {"gzip of Base64 JSON", Gzip(base64Json), std::string(Json)},
        {"a plain word starting with e", "eagle has landed", std::string("eagle has landed")},
        {"e but not Base64 of four", "e$$$", std::string("e$$$")},
        {"H4s that is not Base64", "H4s!!!!!", std::string("H4s!!!!!")},
        {"Base64 of text that is no JSON", Base64::Encode("{not json"), std::string("{not json")},
        {"Base64 not starting with e stays as it is", Base64::Encode("hello"), Base64::Encode("hello")},
        {"Base64 gzip that is damaged", Base64::Encode(gzip.substr(0, gzip.size() - 6)),
         gzip.substr(0, gzip.size() - 6)},
        {"three bytes", "{ }", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppTools::UnzipSmart(Bytes(c.bytes)), c.text) << c.name;
    }
}

TEST(SmartUnpackTest, TextsAreBase64AndDamagedGzipFails) {
    EXPECT_EQ(AppTools::UnzipSmart(std::string_view()), std::nullopt);
    EXPECT_EQ(AppTools::UnzipSmart(Base64::Encode(Gzip(Json))), std::string(Json));
    EXPECT_EQ(AppTools::UnzipSmart("  " + Base64::Encode(Json) + "\n"), std::string(Json));
    EXPECT_THROW(AppTools::UnzipSmart(std::string_view("not base64!")), FormatException);

    const std::string gzip = Gzip(Json);
    const std::string truncated = gzip.substr(0, gzip.size() - 6);
    EXPECT_THROW(AppTools::UnzipSmart(Bytes(truncated)), InvalidDataException);
    std::string flipped = gzip;
    flipped[12] = static_cast<char>(flipped[12] ^ 0x55);
    EXPECT_THROW(AppTools::UnzipSmart(Bytes(flipped)), InvalidDataException);
    EXPECT_THROW(AppTools::UnzipSmart(Bytes(gzip + "trailing")), InvalidDataException);
    // Concatenated members read as one text.
    EXPECT_EQ(AppTools::UnzipSmart(Bytes(Gzip("{\"a\":") + Gzip("1}"))), std::string("{\"a\":1}"));
}

TEST(SmartUnpackTest, AGzipBombFailsInsteadOfExpanding) {
    const std::string zeros(AppTools::MaxUnpackedSize + 1, '0');
    const std::string bomb = Gzip(zeros);
    ASSERT_LT(bomb.size(), 1'000'000u);
    for (const std::string& packed : {bomb, Base64::Encode(bomb)}) {
        try {
            AppTools::UnzipSmart(Bytes(packed));
            FAIL();
        } catch (const InvalidDataException& error) {
            EXPECT_NE(std::string(error.what()).find("larger than"), std::string::npos) << error.what();
        }
    }
    std::istringstream source(bomb);
    std::ostringstream sink;
    EXPECT_THROW(AppTools::UnzipToStream(source, sink), InvalidDataException);
    EXPECT_LE(sink.str().size(), AppTools::MaxUnpackedSize);
}

TEST(PackingTest, PackedTreesUnpackToTheirJson) {
    JsonTreeMap tree;
    tree["player"] = JsonTreeMap{{"level", 12}, {"name", std::string("Ann")}};
    const std::string packed = AppTools::ZipToStr(tree);
    EXPECT_EQ(packed.substr(0, 3), "H4s");
    EXPECT_EQ(AppTools::UnzipSmart(packed), std::string(Json));
    EXPECT_EQ(Gunzip(Base64::Decode(AppTools::ZipToStr(Json))), Json);

    std::ostringstream stream;
    AppTools::ZipToStream(tree, stream);
    EXPECT_EQ(Gunzip(stream.str()), Json);
    std::istringstream packedStream(stream.str());
    std::ostringstream unpacked;
    AppTools::UnzipToStream(packedStream, unpacked);
    EXPECT_EQ(unpacked.str(), Json);

    std::ostringstream plain;
    AppTools::ToJsonStream(tree, plain);
    EXPECT_EQ(plain.str(), Json);
}

class PackedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("tillora_packed_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_F(PackedFileTest, FilesRoundTripAndAFailedWriteKeepsThePreviousFile) {
    JsonTreeMap tree;
    tree["player"] = JsonTreeMap{{"level", 12}, {"name", std::string("Ann")}};
    const auto path = folder_ / "save.json";
    AppTools::ZipToFile(tree, path);
    EXPECT_EQ(AppTools::UnzipFileSmart(path), std::string(Json));

    const std::string text = AppTools::ZipToFileStr(JsonTreeMap{{"v", 2}}, path);
    std::ifstream file(path, std::ios::binary);
    const std::string onDisk((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Base64::Encode(onDisk), text);
    EXPECT_EQ(AppTools::UnzipFileSmart(path), std::string("{\"v\":2}"));

    // The temporary file cannot be made: the save stays as it was.
    std::filesystem::create_directory(folder_ / "save.json.tmp");
    EXPECT_THROW(AppTools::ZipToFile(JsonTreeMap{{"v", 3}}, path), IOException);
    EXPECT_EQ(AppTools::UnzipFileSmart(path), std::string("{\"v\":2}"));
    EXPECT_THROW(AppTools::UnzipFileSmart(folder_ / "missing.json"), IOException);
}

TEST(PackingTest, DecodeJsonStringAndCopyStream) {
    const std::string base64 = Base64::Encode(Json);
    EXPECT_EQ(AppTools::DecodeJsonString(Bytes(base64), static_cast<std::int32_t>(base64.size())), Json);
    EXPECT_EQ(AppTools::DecodeJsonString(Bytes("eagle"), 5), "eagle");
    EXPECT_EQ(AppTools::DecodeJsonString(Bytes("{\"a\":1}xyz"), 7), "{\"a\":1}");
    EXPECT_EQ(AppTools::DecodeJsonString(Bytes("abc"), 0), "");

    const std::string large(100'000, 'q');
    std::istringstream source(large);
    std::ostringstream target;
    AppTools::CopyStream(source, target, 1000);
    EXPECT_EQ(target.str(), large);
}

} // namespace
} // namespace Corvella::Tillora
