// The lobby's remote decorations: an empty top address switches its picture off, an empty bottom one changes
// nothing, and the bottom bar's comes from the configuration once the application has loaded.

#include "tasks/lobby/LobbyDecoratorView.h"

#include <gtest/gtest.h>

#include <map>

namespace Corvella::Tillora::Testing {
namespace {

TEST(LobbyDecoratorViewTest, EmptyAddressesSwitchTopPicturesOffAndLeaveTheBottomOne) {
    LobbyDecoratorView view;
    view.AssignTopDecor("top.png", "left.png", "right.png");
    view.AssignBottomTabDecor("bottom.png");
    view.AssignTopDecor("", "left2.png", "");
    EXPECT_FALSE(view.TopDecor().shown);
    EXPECT_TRUE(view.TopLeftCornerDecor().shown);
    EXPECT_EQ(view.TopLeftCornerDecor().url, "left2.png");
    EXPECT_FALSE(view.TopRightCornerDecor().shown);
    view.AssignBottomTabDecor("");
    EXPECT_TRUE(view.BottomTabDecor().shown);
    EXPECT_EQ(view.BottomTabDecor().url, "bottom.png");
}

TEST(LobbyDecoratorViewTest, TheBottomBarTakesItsConfiguredPictureWhenTheAppHasLoaded) {
    std::map<std::string, std::string> config;
    LobbyDecoratorView view;
    view.OnAppLoaded([&config](const std::string& key) { return config[key]; });
    EXPECT_FALSE(view.BottomTabDecor().shown);
    config["lobby_bottombar_background_url"] = "https://cdn.test/bar.png";
    view.OnAppLoaded([&config](const std::string& key) { return config[key]; });
    EXPECT_EQ(view.BottomTabDecor().url, "https://cdn.test/bar.png");
}

} // namespace
} // namespace Corvella::Tillora::Testing
