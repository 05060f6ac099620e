// The built-in badges as the game ships them: each opens an in-app message the built-in messages hold (an info
// message that no dates end), and the English and Hebrew texts hold the badge's caption and the message's texts.

#include "features/config/schema/PromotionsSchema.h"
#include "features/config/schema/StoreConfigs.h"
#include "framework/json/FieldBasedJson.h"
#include "framework/json/JsonText.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace Corvella::Tillora::Testing {
namespace {

std::string ShippedBadgeFile(const std::filesystem::path& relative) {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The keys of a language's text list ("lt": key, text, key, text...).
std::set<std::string> ShippedTextKeys(const char* language) {
    const Json::JsonValue texts = Json::JsonText::Parse(
        ShippedBadgeFile(std::filesystem::path("localization") / (std::string(language) + ".json")));
    std::set<std::string> keys;
    const Json::JsonValue& list = texts["lt"];
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
        keys.insert(list[i].get<std::string>());
    }
    return keys;
}

TEST(ShippedInAppBadges, EachBadgeOpensAnUndatedInfoMessageWhoseTextsAreTranslated) {
    const auto badges =
        Json::FieldBased::FromJson<InAppBadgeConfig>(ShippedBadgeFile("configuration/inAppBadges.json"));
    const auto messages = Json::FieldBased::FromJson<InAppConfig>(ShippedBadgeFile("configuration/inapps.json"));
    ASSERT_TRUE(badges.c && !badges.c->empty());
    ASSERT_TRUE(messages.c);
    for (const char* language : {"en", "he"}) {
        const std::set<std::string> keys = ShippedTextKeys(language);
        for (const auto& record : *badges.c) {
            ASSERT_TRUE(record);
            const InAppBadgeDto& badge = *record;
            SCOPED_TRACE(std::string(language) + ", badge " + std::to_string(badge.id));
            EXPECT_TRUE(keys.contains(badge.tl)) << badge.tl;
            const InAppMessageDto* opened = nullptr;
            for (const auto& message : *messages.c) {
                if (message && message->id == badge.i) {
                    opened = &*message;
                }
            }
            ASSERT_NE(opened, nullptr) << "the badge opens message " << badge.i << ", which none is";
            EXPECT_EQ(opened->type, InAppTypes::Message);
            EXPECT_FALSE(opened->StartTime() || opened->EndTime()) << "a badge's message is not dated";
            for (const auto& text : {opened->ht, opened->bt, opened->ct}) {
                ASSERT_TRUE(text);
                EXPECT_TRUE(keys.contains(*text)) << *text;
            }
        }
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
