#include "backend/cloud/DatabaseUserDataDto.h"

#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

namespace Corvella::Cloud {
namespace {

// The cloud copy is read by other app versions: the keys and their order are part of the record.
TEST(DatabaseUserDataDtoTest, WritesItsKeysInRecordOrderAndReadsThemBack) {
    DatabaseUserDataDto record;
    record.ts = 638400000000000000;
    record.v = "1.40.2";
    record.vf = 140;
    record.level = 25;
    record.data = "H4sI";
    record.original_uid = "u-1";
    record.is_user_migrated = true;
    record.avatar = 3;
    const std::string json = Json::FieldBased::ToJson(record);
    EXPECT_EQ(json, R"({"ts":638400000000000000,"v":"1.40.2","vf":140,"level":25,"data":"H4sI",)"
                    R"("original_uid":"u-1","is_user_migrated":true,"avatar":3})");

    const auto back = Json::FieldBased::FromJson<DatabaseUserDataDto>(json);
    EXPECT_EQ(back.ts, record.ts);
    EXPECT_EQ(back.v, record.v);
    EXPECT_EQ(back.original_uid, record.original_uid);
    EXPECT_TRUE(back.is_user_migrated);
    EXPECT_EQ(back.avatar, 3);
}

} // namespace
} // namespace Corvella::Cloud
