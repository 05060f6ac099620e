// The event item SKU's icon controller of a generic item made through the collections' seam: made once for the
// item, dropped when the item turns to another SKU, and never asked for when the layout set one or there is no
// maker.

#include "ui/items/sku/ICollectionSkuIconMaker.h"

#include "ui/items/sku/SkuItemTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

// Makes a probe on a child of the item, or nothing; keeps the SKUs it was asked for.
class FakeCollectionSkuIconMaker final : public ICollectionSkuIconMaker {
public:
    explicit FakeCollectionSkuIconMaker(bool makes) : makes_(makes) {}
    Engine::Behaviour* MakeSkuIconController(GenericUISkuItem& item, SkuId sku) override {
        asked.push_back(sku);
        if (!makes_) {
            return nullptr;
        }
        return Engine::GameObject::Create("EventIcon", item.GetGameObject())->AddComponent<IconControllerProbe>();
    }
    std::vector<SkuId> asked;

private:
    bool makes_;
};

class CollectionSkuIconTest : public SkuItemTest {
protected:
    // A generic item as the shared item layout builds it: no event icon controller of its own.
    GenericUISkuItem* MakeLayoutItem(std::shared_ptr<ICollectionSkuIconMaker> maker) {
        GenericUISkuItem* item = MakeGeneric();
        Engine::Object::DestroyImmediate(item->_collectionsSkuItemController->GetGameObject());
        item->_collectionsSkuItemController.Reset();
        item->_collectionSkuIconMaker = std::move(maker);
        return item;
    }
};

TEST_F(CollectionSkuIconTest, TheEventItemMakesItsControllerOnceAndAnotherSkuDropsIt) {
    auto maker = std::make_shared<FakeCollectionSkuIconMaker>(true);
    GenericUISkuItem* item = MakeLayoutItem(maker);
    struct Step {
        SkuId sku;
        std::size_t asked; // the maker's calls so far
        bool controller;   // the item holds a shown controller
    };
    const Step steps[] = {
        {SkuId::CollectionMilestoneItem, 1, true},
        {SkuId::CollectionMilestoneItem, 1, true}, // the same item set again keeps its controller
        {SkuId::Coins, 1, false},
        {SkuId::DesignPoint, 1, false},
        {SkuId::CollectionMilestoneItem, 2, true}, // made afresh, so it starts (and draws) again
    };
    Engine::ObjectPtr<Engine::Behaviour> previous;
    for (const Step& step : steps) {
        item->SetFromSkuAssets(step.sku, 3, nullptr);
        const std::string what = std::string(GetName(step.sku)) + " after " + std::to_string(maker->asked.size());
        EXPECT_EQ(maker->asked.size(), step.asked) << what;
        EXPECT_EQ(static_cast<bool>(item->_collectionsSkuItemController), step.controller) << what;
        if (step.controller) {
            EXPECT_TRUE(Shown(item->_collectionsSkuItemController)) << what;
            EXPECT_EQ(item->_collectionsSkuItemController->GetGameObject()->GetTransform()->Parent(),
                      item->GetGameObject()->GetTransform())
                << what;
        } else if (previous) {
            EXPECT_FALSE(previous->GetGameObject()->ActiveSelf()) << what << ": the dropped one is hidden at once";
        }
        Frame();
        if (!step.controller) {
            EXPECT_FALSE(previous) << what << ": the dropped controller is destroyed";
        }
        previous = item->_collectionsSkuItemController;
        EXPECT_EQ(item->_debugSkuItem, step.sku);
    }
    EXPECT_EQ(maker->asked, (std::vector<SkuId>{SkuId::CollectionMilestoneItem, SkuId::CollectionMilestoneItem}));
}

TEST_F(CollectionSkuIconTest, WithoutAControllerMadeTheEventItemShowsAsBefore) {
    struct Case {
        const char* name;
        std::shared_ptr<FakeCollectionSkuIconMaker> maker;
    };
    const Case cases[] = {
        {"no maker (and no application root)", nullptr},
        {"a maker that makes nothing", std::make_shared<FakeCollectionSkuIconMaker>(false)},
    };
    for (const Case& c : cases) {
        GenericUISkuItem* item = MakeLayoutItem(c.maker);
        const std::size_t children = item->GetGameObject()->GetTransform()->ChildCount();
        item->SetFromSkuAssets(SkuId::CollectionMilestoneItem, 2, nullptr);
        EXPECT_FALSE(item->_collectionsSkuItemController) << c.name;
        EXPECT_EQ(item->icon->Sprite(), "icons/CollectionMilestoneItem") << c.name;
        EXPECT_EQ(item->GetGameObject()->GetTransform()->ChildCount(), children) << c.name;
        item->SetFromSkuAssets(SkuId::Coins, 5, nullptr);
        EXPECT_EQ(item->icon->Sprite(), "icons/Coins") << c.name;
        EXPECT_EQ(item->textPro->Text(), "5") << c.name;
        if (c.maker) {
            EXPECT_EQ(c.maker->asked, std::vector<SkuId>{SkuId::CollectionMilestoneItem}) << c.name;
        }
    }
}

TEST_F(CollectionSkuIconTest, ALayoutsOwnControllerIsKeptAndTheMakerNeverAsked) {
    auto maker = std::make_shared<FakeCollectionSkuIconMaker>(true);
    GenericUISkuItem* item = MakeGeneric();
    item->_collectionSkuIconMaker = maker;
    const Engine::ObjectPtr<Engine::Behaviour> own = item->_collectionsSkuItemController;
    for (SkuId sku : {SkuId::CollectionMilestoneItem, SkuId::Coins, SkuId::CollectionMilestoneItem}) {
        item->SetFromSkuAssets(sku, 1, nullptr);
        Frame();
        ASSERT_TRUE(own) << GetName(sku);
        EXPECT_EQ(item->_collectionsSkuItemController.Get(), own.Get()) << GetName(sku);
        EXPECT_EQ(Shown(own), sku == SkuId::CollectionMilestoneItem) << GetName(sku);
    }
    EXPECT_TRUE(maker->asked.empty());
}

} // namespace
} // namespace Corvella::Tillora::Testing
