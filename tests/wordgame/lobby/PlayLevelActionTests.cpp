// The start of a level from the action queue: which start popup it opens and with what.

#include "wordgame/lobby/PlayLevelAction.h"

#include "framework/common/Funnel.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Presentation {
namespace {

// The first constructor argument decides both the popup id and the type of its data, so the two
// have to agree. The booster popup names the game as its source, the plain one the lobby.
TEST(PlayLevelActionTest, ThePreGameBoostersPickThePopupAndItsInData) {
    const auto funnel = Funnel::Create(std::string("LevelCompleted"), std::string("play_next"), std::nullopt);
    // Both values run through both popups, so that a fixed true or false in either would be
    // caught.
    for (const bool allowClose : {true, false}) {
        SCOPED_TRACE(allowClose ? "closing allowed" : "no closing");
        PlayLevelAction boosters(true, allowClose, nullptr, funnel);
        EXPECT_EQ(boosters.PopupId(), Popups::PopupID::play_game_pboosters);
        // The cast gives null when the data has another type, and the assertion stops the test
        // before the fields are read.
        const auto boostersData =
            std::dynamic_pointer_cast<StartLevelPreGameBoosterPopupInData>(boosters.GetPopupData());
        ASSERT_NE(boostersData, nullptr);
        EXPECT_EQ(boostersData->ScreenSource, ScreenSource::Game);
        EXPECT_EQ(boostersData->AllowClosure, allowClose);
        EXPECT_EQ(boostersData->NextLevel, 1);
        EXPECT_FALSE(boostersData->IsSagaMode);

        PlayLevelAction plain(false, allowClose, nullptr, funnel);
        EXPECT_EQ(plain.PopupId(), Popups::PopupID::start_game);
        const auto plainData = std::dynamic_pointer_cast<StartLevelPopupInData>(plain.GetPopupData());
        ASSERT_NE(plainData, nullptr);
        EXPECT_EQ(plainData->ScreenSource, ScreenSource::Lobby);
        EXPECT_EQ(plainData->GameMode, GameMode::Word);
        EXPECT_EQ(plainData->AllowClosure, allowClose);
        EXPECT_FALSE(plain.RequiresInternet());
        // The funnel given at construction comes back unchanged.
        EXPECT_EQ(plain.Funnel(), funnel);
    }
}

} // namespace
} // namespace Corvella::Tillora::Presentation
