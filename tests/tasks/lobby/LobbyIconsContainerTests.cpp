// The registry of lobby icons: exact tags, the container that woke last, and lookups before any woke.

#include "LobbyTestSupport.h"

#include "tasks/lobby/LobbyIconsContainer.h"

#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

using Testing::LobbyTest;

// Checks the static lookups that find a lobby icon by its tag. A container takes over the lookups
// when it wakes, so the order of the MakeContainer calls decides which icons can be found. The
// lookup before any container has woken therefore has to come first in the test.
class IconsTest : public LobbyTest {
protected:
    LobbyIconsContainer* MakeContainer(const std::string& tag, Engine::GameObject* icon) {
        Engine::GameObject* go = Engine::GameObject::Create("icons", canvasObject);
        // Inactive while the entry is added, so the container already holds its icon when it
        // wakes.
        go->SetActive(false);
        auto* container = go->AddComponent<LobbyIconsContainer>();
        container->featureIcons.push_back({tag, icon});
        go->SetActive(true);
        return container;
    }
};

TEST_F(IconsTest, Lookups_FindTheFirstEntryOfTheExactTagOnTheContainerThatWokeLast) {
    Engine::GameObject* found = nullptr;
    Engine::UI::Image* image = nullptr;
    EXPECT_FALSE(LobbyIconsContainer::TryGetIconSceneItem("challenges", found)) << "no container has woken";

    Engine::GameObject* icon = Engine::GameObject::Create("challenge icon", canvasObject);
    Engine::GameObject* child = Engine::GameObject::Create("picture", icon);
    auto* picture = child->AddComponent<Engine::UI::Image>();
    LobbyIconsContainer* first = MakeContainer("challenges", icon);

    EXPECT_TRUE(LobbyIconsContainer::TryGetIconSceneItem("challenges", found));
    EXPECT_EQ(found, icon);
    EXPECT_FALSE(LobbyIconsContainer::TryGetIconSceneItem("Challenges", found)) << "tags are case-sensitive";
    // The variable still held the icon from the successful lookup above, so null here shows that a
    // miss clears it.
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(LobbyIconsContainer::TryGetIconComponent("challenges", image)) << "not on the icon itself";
    // The image sits on the child object, so only the lookup that searches downwards reaches it.
    EXPECT_TRUE(LobbyIconsContainer::TryGetIconComponentInChildren("challenges", image));
    EXPECT_EQ(image, picture);

    // The new container replaces the first one instead of adding to it, although the first is
    // still alive.
    MakeContainer("teams", Engine::GameObject::Create("teams icon", canvasObject));
    EXPECT_FALSE(LobbyIconsContainer::TryGetIconSceneItem("challenges", found)) << "the last container answers";
    EXPECT_TRUE(LobbyIconsContainer::TryGetIconSceneItem("teams", found));
    Engine::Object::DestroyImmediate(first->GetGameObject());

    LobbyIconsContainer* gone = MakeContainer("leaderboards", Engine::GameObject::Create("board", canvasObject));
    // Only the icon is destroyed; its entry stays in the container and must count as a miss.
    Engine::Object::DestroyImmediate(gone->featureIcons.front().sceneItem.Get());
    EXPECT_FALSE(LobbyIconsContainer::TryGetIconSceneItem("leaderboards", found)) << "a destroyed icon is not found";
}

} // namespace
} // namespace Corvella::Tillora
