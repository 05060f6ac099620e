/*
 * Checks how the word game's messages print themselves and that they hand back the values they
 * were built with.
 */
#include "player/skus/SkuTestCatalog.h"

#include "puzzle/game/WordGameMessages.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

TEST(WordGameMessages, TextForms) {
    // The result is ignored, so the call is made for its effect alone, before the coin item is
    // created and printed by name.
    Testing::AppCatalog();
    const auto reward = std::make_shared<const SkuBundle>(SkuBundle{Testing::Item(SkuId::Coins, 30)});
    // The beetle message prints only its name, leaving out its count of 2, and it accepts a null
    // action.
    const std::pair<std::string, std::string> cases[] = {
        {WordCompleteMessage("cat").ToString(), "WordCompleteMessage(cat)"},
        {WordsCompletedInRowMessage("top", 3).ToString(), "WordsCompletedInRowMessage(Word=top Streak=3)"},
        {BoardCompletedMessage().ToString(), "BoardCompletedMessage"},
        {LevelCompletedWithoutMistakesMessage().ToString(), "LevelCompletedWithoutMistakesMessage"},
        {LevelRewardCollectedMessage(reward, Funnel::CreateDefault()).ToString(),
         "LevelRewardCollectedMessage(Award = {Coins=30})"},
        {LevelQuitMessage().ToString(), "LevelQuitMessage"},
        {BeetleBoosterPlayMessage(2, nullptr).ToString(), "BeetleBoosterPlayMessage"},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

TEST(WordGameMessages, FieldsAreKeptAsGiven) {
    int shown = 0;
    const BeetleBoosterPlayMessage beetles(5, [&shown] { ++shown; });
    // Building the message must not run the action; a final count of 1 proves that only this call
    // did.
    beetles.RewardAction()();
    EXPECT_EQ(beetles.BeetleCount(), 5);
    EXPECT_EQ(shown, 1);

    const auto funnel = Funnel::CreateDefault();
    const LevelRewardCollectedMessage collected(std::make_shared<const SkuBundle>(), funnel);
    EXPECT_EQ(collected.GetFunnel(), funnel);
    // An empty bundle is a valid reward, as above, but a null one is refused.
    EXPECT_THROW(LevelRewardCollectedMessage(nullptr, funnel), ArgumentNullException);
}

} // namespace
} // namespace Corvella::Tillora
