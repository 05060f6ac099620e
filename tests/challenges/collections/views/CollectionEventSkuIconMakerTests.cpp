// The collections' maker of the generic SKU item's event icon: the event item SKU of a running event draws the
// event's item picture through the item's image component; a finished event or another SKU makes nothing.

#include "challenges/CollectionEventSkuIconController.h"

#include "challenges/collections/CollectionsTestSupport.h"
#include "platform/engine/EngineTestSupport.h"
#include "support/AnsweredImages.h"
#include "ui/items/sku/GenericUISkuItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvella::Tillora::Testing {
namespace {

class CollectionEventSkuIconMakerTest : public Engine::Testing::EngineTest {
protected:
    // A generic item as the shared item layout builds it: a picture with its image component, and no event icon
    // controller of its own.
    GenericUISkuItem* MakeItem() {
        auto* item = Engine::GameObject::Create("GenericItem")->AddComponent<GenericUISkuItem>();
        Engine::GameObject* picture = Engine::GameObject::Create("Picture", item->GetGameObject());
        item->icon.Reset(picture->AddComponent<Engine::UI::Image>());
        auto* loader = picture->AddComponent<Presentation::ImageLoader>();
        loader->SetImage(item->icon.Get());
        loader->SetImageLoader(images);
        item->_imageLoader.Reset(loader);
        return item;
    }
    void Settle() {
        for (int round = 0; round < 5; ++round) {
            Frame();
            world.queue.Pump();
            runtime->MainThreadContext().Pump();
        }
    }
    // The pictures still asked for end as failed loads, so that no waiting load keeps the world's features alive.
    ~CollectionEventSkuIconMakerTest() override {
        for (std::size_t i = 0; i < images->requests.size(); ++i) {
            images->Fail(i);
        }
        Settle();
    }

    CollectionsWorld world;
    std::shared_ptr<AnsweredImages> images = std::make_shared<AnsweredImages>();
};

TEST_F(CollectionEventSkuIconMakerTest, TheRunningEventsItemPictureIsLoadedIntoTheEventItemSku) {
    world.Start();
    GenericUISkuItem* item = MakeItem();
    item->_collectionSkuIconMaker =
        std::make_shared<CollectionEventSkuIconMaker>(std::make_shared<CollectionEventIconSource>(world.events));
    item->SetFromSkuAssets(SkuId::CollectionMilestoneItem, 2, nullptr);
    ASSERT_TRUE(item->_collectionsSkuItemController);
    auto* controller = dynamic_cast<CollectionEventSkuIconController*>(item->_collectionsSkuItemController.Get());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->_skuItem.Get(), item);
    EXPECT_EQ(controller->GetGameObject()->GetTransform()->Parent(), item->GetGameObject()->GetTransform());
    EXPECT_TRUE(controller->GetGameObject()->ActiveSelf());
    Settle();
    EXPECT_EQ(item->_imageLoader->ImageUrl(), "https://content.test/collections/garden/token.png");
    ASSERT_FALSE(images->requests.empty());
    EXPECT_TRUE(images->requests.back()->id.GetUrl().ends_with("collections/garden/token.png"));
}

TEST_F(CollectionEventSkuIconMakerTest, NothingIsMadeWithoutARunningEventOrForAnotherSku) {
    struct Case {
        const char* name;
        const char* saved;
        SkuId sku;
        bool feature;
    };
    const Case cases[] = {
        {"a completed event", R"({"c":{"cid":1,"tsa":1709900000,"ic":8}})", SkuId::CollectionMilestoneItem, true},
        {"no events feature", "", SkuId::CollectionMilestoneItem, false},
        {"another SKU of a running event", "", SkuId::Coins, true},
    };
    for (const Case& c : cases) {
        CollectionsWorld caseWorld;
        if (*c.saved != '\0') {
            caseWorld.player->Features().SetValue("CollectionEvents", std::string(c.saved));
        }
        caseWorld.Start();
        GenericUISkuItem* item = MakeItem();
        CollectionEventSkuIconMaker maker(
            std::make_shared<CollectionEventIconSource>(c.feature ? caseWorld.events : nullptr));
        EXPECT_EQ(maker.MakeSkuIconController(*item, c.sku), nullptr) << c.name;
        EXPECT_EQ(item->GetGameObject()->GetTransform()->ChildCount(), 1u) << c.name << ": only the picture";
    }
    CollectionEventSkuIconMaker withoutSource(nullptr);
    EXPECT_EQ(withoutSource.MakeSkuIconController(*MakeItem(), SkuId::CollectionMilestoneItem), nullptr);
}

} // namespace
} // namespace Corvella::Tillora::Testing
