/*
 * Checks how funnels are created, converted to their data form and written as JSON. Create and
 * CreateDefault make up an id, while CreateExplicit and FromDto take the id they are given, even
 * an absent one. The data form compares by its texts, so the round-trip tests rely on it rather
 * than on the funnels themselves.
 */
#include "framework/common/Funnel.h"
#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

#include <regex>

namespace Corvella {
namespace {

// An absent id gives false before it is dereferenced. The match covers the whole text, so 33
// digits or an uppercase letter fail.
bool IsHash32(const std::optional<std::string>& id) {
    return id && std::regex_match(*id, std::regex("[0-9a-f]{32}"));
}

TEST(FunnelTest, CreateGeneratesAFreshIdEachTime) {
    const auto first = Funnel::Create(std::nullopt, std::nullopt, std::nullopt);
    const auto second = Funnel::CreateDefault();
    EXPECT_TRUE(IsHash32(first->Id()));
    EXPECT_TRUE(IsHash32(second->Id()));
    EXPECT_NE(first->Id(), second->Id());
    EXPECT_FALSE(first->Source() || first->Trigger() || first->Type());
    EXPECT_EQ(first->ToString(), *first->Id());
}

TEST(FunnelTest, CreateExplicitKeepsTheTextsAsGiven) {
    const auto none = Funnel::CreateExplicit(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_FALSE(none->Id().has_value());
    EXPECT_EQ(none->ToString(), "");

    const auto a = Funnel::CreateExplicit("game-1", "Lobby", "button_click", "WordPuzzle");
    const auto b = Funnel::CreateExplicit("game-1", "Lobby", "button_click", "WordPuzzle");
    // Equal texts still give two results that compare unequal, so callers must compare ids.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Id(), b->Id());
}

TEST(FunnelTest, DtoRoundTripKeepsAllFourTexts) {
    const auto funnel = Funnel::Create("OutOfLivesPopup", "watch_button", std::nullopt);
    const FunnelDto dto = funnel->ToDto();
    EXPECT_EQ(dto, (FunnelDto{funnel->Id(), "OutOfLivesPopup", "watch_button", std::nullopt}));

    const auto back = Funnel::FromDto(dto);
    EXPECT_NE(back, funnel);
    EXPECT_EQ(back->ToDto(), dto);
    EXPECT_FALSE(Funnel::FromDto(FunnelDto{})->Id().has_value());
}

TEST(FunnelTest, DtoTravelsUnderItsFourMemberNames) {
    const FunnelDto dto{"abc", "Lobby", std::nullopt, "App"};
    const std::string json = Json::FieldBased::ToJson(dto);
    // An absent text is written as null and not left out, and the member order is part of the
    // expected text.
    EXPECT_EQ(json, R"({"id":"abc","s":"Lobby","t":null,"f":"App"})");
    EXPECT_EQ(Json::FieldBased::FromJson<FunnelDto>(json), dto);
}

} // namespace
} // namespace Corvella
