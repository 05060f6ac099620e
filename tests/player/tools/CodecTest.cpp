#include "player/tools/Base64.h"
#include "player/tools/StateData.h"

#include "framework/core/Exceptions.h"
#include "framework/json/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvella::Tillora {
namespace {

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"},
                 {"\xFB\xFF", "+/8="}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(std::string_view(c.bytes)), c.text);
        std::string bytes;
        EXPECT_TRUE(Base64::TryDecode(c.text, bytes)) << c.text;
        EXPECT_EQ(bytes, c.bytes);
    }
}

TEST(Base64Test, StrictDecodingRefusesWhatLenientDecodingOnlySkipsBlanksOf) {
    for (const char* text : {"Zg=", "Zg", "Z===", "Zg==Zg==", "Zm9v\n", "Zm-v", "=Zm9"}) {
        std::string bytes = "untouched";
        EXPECT_FALSE(Base64::TryDecode(text, bytes)) << text;
        EXPECT_EQ(bytes, "untouched");
    }
    EXPECT_EQ(Base64::Decode(" Zm9v\r\nYmFy\t"), "foobar");
    EXPECT_THROW(Base64::Decode("Zm9v!"), FormatException);
    EXPECT_THROW(Base64::Decode("Zm9"), FormatException);
}

TEST(StateDataTest, ReadsItsJsonNodeAndWritesOnlyThroughItsConverter) {
    using TilloraShared::Objects::StateData;
    const StateData state(Json::JsonText::Parse(R"({"stateId":3,"objId":"barn","extra":true})"));
    EXPECT_EQ(state, StateData("barn", 3));
    EXPECT_EQ(StateData(Json::JsonText::Parse("{}")), StateData("", 0));
    EXPECT_EQ(Json::JsonText::Write(StateData::StateDataJsonConverter::Write(&state)),
              R"({"objId":"barn","stateId":3})");
    EXPECT_EQ(Json::JsonText::Write(StateData::StateDataJsonConverter::Write(nullptr)), "null");
    for (const char* json : {R"({"objId":1})", R"({"stateId":"3"})", R"({"stateId":4294967296})", "[]"}) {
        EXPECT_THROW(StateData(Json::JsonText::Parse(json)), FormatException) << json;
    }
    EXPECT_THROW(StateData::StateDataJsonConverter::Read(Json::JsonText::Parse("{}")), NotSupportedException);
}

} // namespace
} // namespace Corvella::Tillora
