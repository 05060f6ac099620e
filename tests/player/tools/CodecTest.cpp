#include "player/tools/StateData.h"

#include "framework/core/Exceptions.h"
#include "framework/json/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvella::Tillora {
namespace {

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
