#include "player/tools/CorvellaUtil.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

TEST(CorvellaUtilTest, UpdateUrlParams_FillsEveryPlaceholderInOrder) {
    CorvellaUrlValues values;
    values.userId = "u1";
    values.lastWonLevel = 12;
    values.advertisingId = "ga";
    values.iosVendorId = "vf";
    values.lastTaskId = "t7";
    values.coins = 300;
    values.shovels = 4;
    values.isPayingUser = true;
    EXPECT_EQ(CorvellaUtil::UpdateUrlParams(
                  "https://x/?u={uid}&l={level}&g={gaid}&a={asid}&i={idfa}&v={idfv}&t={task}&c={coins}&s={shovels}"
                  "&p={p}&again={uid}",
                  values),
              "https://x/?u=u1&l=12&g=ga&a=&i=&v=vf&t=t7&c=300&s=4&p=True&again=u1");
}

TEST(CorvellaUtilTest, UpdateUrlParams_ForANewPlayer) {
    const CorvellaUrlValues nobody;
    EXPECT_EQ(CorvellaUtil::UpdateUrlParams("{p}|{task}|{uid}|{level}", nobody), "False|none||0");
    EXPECT_EQ(CorvellaUtil::UpdateUrlParams(std::nullopt, nobody), std::nullopt);
}

TEST(CorvellaUtilTest, HasCameraInScreen_OnlyForTheCutOutModels) {
    struct Case {
        const char* model;
        bool expected;
    };
    for (const Case& c :
         {Case{"samsung SM-G970F", true}, Case{"Samsung sm-g977n", true}, Case{"SAMSUNG SM-G975U1", true},
          Case{"sm-g970f", false}, Case{"samsung SM-G960F", false}, Case{"samsung SM-G971", false}, Case{"", false}}) {
        EXPECT_EQ(CorvellaUtil::HasCameraInScreen(c.model), c.expected) << c.model;
    }
}

TEST(CorvellaUtilTest, HashAndAlpha) {
    const std::string hash = CorvellaUtil::GenerateHash();
    EXPECT_EQ(hash.size(), 32u);
    EXPECT_EQ(hash.find_first_not_of("0123456789abcdefABCDEF"), std::string::npos);
    constexpr Engine::Color red{1, 0, 0, 0.5f};
    EXPECT_EQ(CorvellaUtil::Transparent(red).a, 0.0f);
    EXPECT_EQ(CorvellaUtil::NonTransparent(red).a, 1.0f);
    EXPECT_EQ(CorvellaUtil::NonTransparent(red).r, 1.0f);
}

} // namespace
} // namespace Corvella::Tillora
