// The level screen's view registers itself as the current shared LevelView of its screen's service provider
// while it exists.

#include "wordgame/level/LevelView.h"

#include "platform/engine/EngineTestSupport.h"

#include "framework/app/ServiceRegistry.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// The screen's service provider component.
class ScreenServices final : public Engine::Behaviour, public IServiceProvider {
public:
    ServiceObject GetServiceObject(std::type_index type) override { return registry.GetServiceObject(type); }
    std::shared_ptr<void> GetService(std::type_index type) override { return GetServiceObject(type).Pointer(); }
    ServiceRegistry registry;
};

// The fixture builds one screen that offers the shared view slot through its services, and counts
// every change the slot announces.
class LevelViewTest : public Engine::Testing::EngineTest {
protected:
    LevelViewTest() {
        screen = Engine::GameObject::Create("LevelScreen");
        screen->AddComponent<ScreenServices>()->registry.Add<Assets::SharedView<LevelView>>(shared);
        // Subscribed after the slot is in the registry and before a view exists, so changeCount
        // starts at 0 and counts what the views cause.
        changes = shared->ViewChanged().Subscribe([this] { ++changeCount; });
    }

    LevelView* AddView(const char* name, Engine::GameObject* badge) {
        // The new object is a child of the screen, which is how the view gets within reach of the
        // screen's services; the last test leaves the parent out.
        auto* object = Engine::GameObject::Create(name, screen);
        auto* view = object->AddComponent<LevelView>();
        view->SetInAppBadgeContainer(badge);
        return view;
    }

    Engine::GameObject* screen = nullptr;
    std::shared_ptr<Assets::SharedView<LevelView>> shared = std::make_shared<Assets::SharedView<LevelView>>();
    EventSubscription changes;
    int changeCount = 0;
};

TEST_F(LevelViewTest, IsTheSharedViewFromCreationUntilDestroyed) {
    auto* badge = Engine::GameObject::Create("Badge", screen);
    auto* view = AddView("Hud", badge);
    ASSERT_EQ(shared->TryGetView(), view);
    EXPECT_EQ(shared->TryGetView()->InAppBadgeContainer(), badge);
    // Registration is one change and the destruction below is the second, so setting the badge
    // must not raise one of its own.
    EXPECT_EQ(changeCount, 1);

    Engine::Object::DestroyImmediate(view->GetGameObject());
    EXPECT_EQ(shared->TryGetView(), nullptr);
    EXPECT_EQ(changeCount, 2);
}

TEST_F(LevelViewTest, ALaterViewReplacesTheFirst_TheFirstsEndLeavesIt) {
    auto* first = AddView("First", nullptr);
    auto* second = AddView("Second", nullptr);
    EXPECT_EQ(shared->TryGetView(), second);
    // By now the slot holds the second view. A view that cleared the slot unconditionally when it
    // ends would leave the living second view unregistered.
    Engine::Object::DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(shared->TryGetView(), second);
    Engine::Object::DestroyImmediate(second->GetGameObject());
    EXPECT_EQ(shared->TryGetView(), nullptr);
}

TEST_F(LevelViewTest, WithoutAServiceProvider_StaysUnregistered) {
    auto* loose = Engine::GameObject::Create("Loose");
    auto* view = loose->AddComponent<LevelView>();
    EXPECT_EQ(shared->TryGetView(), nullptr);
    Engine::Object::DestroyImmediate(loose);
    (void)view;
    // Neither the creation nor the destruction of the loose view reached the slot.
    EXPECT_EQ(changeCount, 0);
}

} // namespace
} // namespace Corvella::Tillora::Testing
