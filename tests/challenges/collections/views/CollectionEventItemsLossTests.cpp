// The quit popup's lost-items warning: "-n" with the event's icon while the level's open transaction holds n items,
// hidden without items, once they were committed, and without an event.

#include "challenges/collections/views/CollectionEventItemsLossController.h"

#include "challenges/collections/CollectionsTestSupport.h"
#include "platform/engine/EngineTestSupport.h"
#include "support/AnsweredImages.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Corvella::Tillora::Testing {
namespace {

class ItemsLossTest : public Engine::Testing::EngineTest {
protected:
    ItemsLossTest() {
        world.imageLoader = images;
        world.Start();
        Engine::GameObject* popup = Engine::GameObject::Create("QuitLevelPopup");
        Engine::GameObject* warning = Engine::GameObject::Create("CollectionEventItemsLoss", popup);
        controller = popup->AddComponent<CollectionEventItemsLossController>();
        controller->_view.Reset(warning);
        controller->_itemImage.Reset(warning->AddComponent<Engine::UI::Image>());
        controller->_lostCountText.Reset(
            Engine::GameObject::Create("Count", warning)->AddComponent<Engine::UI::TextLabel>());
        controller->SetFeature(world.events);
    }
    // The pictures still asked for end as failed loads, so that no waiting load keeps the world's features alive.
    ~ItemsLossTest() override {
        for (std::size_t i = 0; i < images->requests.size(); ++i) {
            images->Fail(i);
        }
        for (int round = 0; round < 5; ++round) {
            world.queue.Pump();
            runtime->MainThreadContext().Pump();
        }
    }
    bool Shown() const { return controller->_view->ActiveSelf(); }

    CollectionsWorld world;
    std::shared_ptr<AnsweredImages> images = std::make_shared<AnsweredImages>();
    CollectionEventItemsLossController* controller = nullptr;
};

TEST_F(ItemsLossTest, TheOpenLevelsItemsShowAsTheirLoss) {
    controller->Refresh();
    EXPECT_FALSE(Shown()) << "no level open";
    const auto event = world.Event();
    const auto level = event->Transactions().BeginTransaction("Level", world.MakeFunnel());
    controller->Refresh();
    EXPECT_FALSE(Shown()) << "a level without items yet";
    event->AddItems(2, "Level", world.MakeFunnel());
    controller->Refresh();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(controller->_lostCountText->Text(), "-2");
    // The event item's picture comes through the event's image loader (its address is no sprite name).
    EXPECT_EQ(controller->_itemImage->Sprite(), "");
    const auto asked = std::find_if(images->requests.begin(), images->requests.end(), [](const auto& request) {
        return request->id.GetUrl().ends_with("collections/garden/token.png");
    });
    ASSERT_NE(asked, images->requests.end());
    images->Answer(static_cast<std::size_t>(asked - images->requests.begin()), "token");
    for (int round = 0; round < 5; ++round) {
        world.queue.Pump();
        runtime->MainThreadContext().Pump();
    }
    EXPECT_EQ(controller->_itemImage->Sprite(), images->sprites.back()->CatalogName());
    level->Commit();
    controller->Refresh();
    EXPECT_FALSE(Shown()) << "committed items are kept";
}

TEST_F(ItemsLossTest, WithoutAnEventTheWarningHides) {
    const auto level = world.Event()->Transactions().BeginTransaction("Level", world.MakeFunnel());
    world.Event()->AddItems(2, "Level", world.MakeFunnel());
    controller->SetFeature(nullptr);
    controller->Refresh();
    EXPECT_FALSE(Shown());
}

} // namespace
} // namespace Corvella::Tillora::Testing
