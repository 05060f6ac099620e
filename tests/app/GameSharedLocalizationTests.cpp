// The game's texts as the process's shared localization: the labels and items that read the shared provider (the
// store's rolling offers, the timers, the label extensions) get the game's texts, not their fallbacks, from the
// start; the provider is the game's own object, and it is dropped when the game ends, so the next game in the same
// process registers its own.

#include "RecordedGameSteps.h"
#include "support/BuildPaths.h"

#include "app/PlayGame.h"

#include "backend/localization/LocalizationExtensions.h"
#include "backend/localization/LocalizationProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvella::App {
namespace {

class GameSharedLocalizationTest : public Testing::ShippedGameBootTest {
protected:
    GameSharedLocalizationTest() : ShippedGameBootTest("shared_localization") {}
    ~GameSharedLocalizationTest() override { Localization::LocalizationProvider::ResetShared(); }
};

TEST_F(GameSharedLocalizationTest, TheGamesTextsAreSharedWhileItRunsAndDroppedWhenItEnds) {
    ASSERT_EQ(Localization::LocalizationProvider::Shared(), nullptr);
    ASSERT_NE(BootComposedFeatures(), nullptr);
    const auto game = steps_->Steps()->Game();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->Data()->Texts(), nullptr);
    const auto shared = Localization::LocalizationProvider::Shared();
    ASSERT_NE(shared, nullptr) << "the labels would read their fallbacks";
    EXPECT_EQ(shared.get(), game->Data()->Texts().get()) << "one object, not a copy";

    // What the shared provider's readers show: the game's text where it has one, the fallback only where not.
    struct Case {
        const char* key;
        const char* fallback;
        const char* shown;
    };
    for (const Case& c : {Case{"puzzle_promotion.puzzle_item.free", "free", "Free"},
                          Case{"puzzle_promotion.puzzle_item.watch", "watch", "Watch"},
                          Case{"no.such.text.key", "fallback", "fallback"}}) {
        EXPECT_EQ(Localization::LocalizationExtensions::GetString(shared.get(), c.key, c.fallback), c.shown) << c.key;
    }

    boot_->Shutdown();
    boot_.reset();
    EXPECT_EQ(Localization::LocalizationProvider::Shared(), nullptr) << "dropped with the game";
}

// A second game in the same process (as after a restart of the root) shares its own texts.
TEST_F(GameSharedLocalizationTest, ASecondGameSharesItsOwnTexts) {
    ASSERT_NE(BootComposedFeatures(), nullptr);
    const auto first = Localization::LocalizationProvider::Shared();
    ASSERT_NE(first, nullptr);
    boot_->Shutdown();
    boot_.reset();
    ASSERT_NE(BootComposedFeatures(), nullptr);
    const auto game = steps_->Steps()->Game();
    ASSERT_NE(game, nullptr);
    const auto second = Localization::LocalizationProvider::Shared();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second.get(), game->Data()->Texts().get());
}

} // namespace
} // namespace Corvella::App
