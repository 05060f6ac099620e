/*
 * Checks in which game modes a lobby button shows its content. The mode comes from an
 * ILobbyButtonGameModes installed in one static place shared by all the buttons, and a button
 * applies it to its content when it is enabled. The tests therefore change the mode first and then
 * switch the object off and on. The installed object is not kept alive by the controller, so its
 * creator has to hold it as long as a mode is needed.
 */
#include "ui/widgets/BaseLobbyButtonController.h"

#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace Corvella::Widgets {
namespace {

class FixedModes final : public ILobbyButtonGameModes {
public:
    LobbyButtonMode CurrentMode() const override { return mode; }
    // Public and changeable, so a test can switch the mode through its own pointer after the
    // object was installed.
    LobbyButtonMode mode = LobbyButtonMode::Vistara;
};

// One set of flags with the visibility expected in each mode. The index into shown is the numeric
// value of LobbyButtonMode, so reordering that enum shifts the whole table. No flag covers Other,
// which is why even AllOn begins with false.
struct FlagCase {
    const char* name;
    bool vistara;
    bool seasonRooms;
    bool wordGame;
    // Shown in Other, Vistara, Word, SeasonRoom.
    std::array<bool, 4> shown;
};

class LobbyButtonTest : public Effects::Testing::EffectTest {
protected:
    // The installed modes are static and outlive a test, so they are cleared here before the next
    // one runs.
    ~LobbyButtonTest() override { BaseLobbyButtonController::InstallGameModes({}); }
};

class LobbyButtonModeTest : public LobbyButtonTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(LobbyButtonModeTest, ContentShowsOnlyInTheFlaggedModes) {
    const auto& c = GetParam();
    auto modes = std::make_shared<FixedModes>();
    BaseLobbyButtonController::InstallGameModes(modes);
    Engine::GameObject* buttonObject = Engine::GameObject::Create("button", canvasObject);
    // Keeps the button from being enabled before its content and flags are set.
    buttonObject->SetActive(false);
    auto* button = buttonObject->AddComponent<BaseLobbyButtonController>();
    button->content.Reset(Engine::GameObject::Create("content", buttonObject));
    button->isEnabledInVistaraMode = c.vistara;
    button->isEnabledInSeasonRooms = c.seasonRooms;
    button->isEnabledInWordGame = c.wordGame;
    for (int mode = 0; mode < 4; ++mode) {
        modes->mode = static_cast<LobbyButtonMode>(mode);
        buttonObject->SetActive(true);
        EXPECT_EQ(button->content->ActiveSelf(), c.shown[mode]) << "mode " << mode;
        // Each pass ends inactive, so the next activation is a real enabling that reads the new
        // mode.
        buttonObject->SetActive(false);
    }
}

// The last argument takes the test names from the cases, so these have to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Flags, LobbyButtonModeTest,
                         ::testing::Values(FlagCase{"AllOff", false, false, false, {false, false, false, false}},
                                           FlagCase{"SeasonRoomsOnly", false, true, false, {false, false, false, true}},
                                           FlagCase{"FarmAndLevel", true, false, true, {false, true, true, false}},
                                           FlagCase{"AllOn", true, true, true, {false, true, true, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LobbyButtonTest, WithoutAGameManagerNothingShowsAndACopyKeepsItsFlags) {
    Engine::GameObject* buttonObject = Engine::GameObject::Create("button", canvasObject);
    auto* button = buttonObject->AddComponent<BaseLobbyButtonController>();
    button->content.Reset(Engine::GameObject::Create("content", buttonObject));
    button->isEnabledInVistaraMode = true;
    {
        auto modes = std::make_shared<FixedModes>();
        BaseLobbyButtonController::InstallGameModes(modes);
        EXPECT_TRUE(button->IsEnabledInCurrentGameMode());

        Engine::GameObject* copyObject = Engine::GameObject::Instantiate(*buttonObject, canvasObject);
        auto* copy = copyObject->GetComponent<BaseLobbyButtonController>();
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->isEnabledInVistaraMode);
        ASSERT_TRUE(copy->content);
        // The copy has to show and hide its own child; a reference to the original's content would
        // not be null either.
        EXPECT_EQ(copy->content->GetTransform()->Parent(), copyObject->GetTransform());
    }
    // The block above held the only owner of the modes, so the button now finds none and counts as
    // disabled although its flag is still set.
    EXPECT_FALSE(button->IsEnabledInCurrentGameMode());
    buttonObject->SetActive(false);
    buttonObject->SetActive(true);
    EXPECT_FALSE(button->content->ActiveSelf());
}

} // namespace
} // namespace Corvella::Widgets
