// The non-blocking reward popup on a manual tween clock: the order and start delays of its items, the grid it
// chooses, the target each item flies to (in a level, with and without overrides), the counters' triggers with
// the award's sender, its closing, and what an early hide, a destroyed popup or a vanished target leaves.

#include "RewardPopupsTestSupport.h"

#include "rewards/popups/NonBlockingRewardPopup.h"
#include "ui/items/grid/GridItemLayouts.h"
#include "ui/popups/framework/PopupLayouts.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Presentation::CustomGridVariant;
using Presentation::NonBlockingRewardPopup;
using Presentation::SimpleSKUGridItem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixture with one scene popup that every test shows through the manager. What the popup sends to
// the counters lands in the base's triggers, while landings at targets are recorded only for those
// handed to Watch.
class NonBlockingRewardPopupTest : public RewardPopupsTest {
protected:
    NonBlockingRewardPopupTest() {
        popup = ScenePopup<NonBlockingRewardPopup>(Popups::PopupID::non_blocking_reward_popup);
        popup->_defaultGrid.Reset(AddGrid("Grid", 6));
        // The list in braces holds the bundle sizes the variant serves: a bundle of three SKUs
        // takes Grid3, while four find no variant and go to the six-cell default grid.
        popup->_gridVariants.push_back(CustomGridVariant{{3}, Engine::ObjectPtr<CustomGrid>(AddGrid("Grid3", 3))});
        popup->_universalSkuItemPrefab.Reset(AddItemTemplate("ItemTemplate"));
        popup->services.Assets = TestAssets();
        popup->services.Messenger = messenger;
        // The callback reads the field when the popup asks, so a test can change inLevel between
        // showings without setting the services again.
        popup->services.InLevel = [this] { return inLevel; };
    }

    // The order of _cells is the order in which items fill the grid: item i is expected under cell
    // i. The cells stand 100 apart in a row, so every flight starts from its own place.
    CustomGrid* AddGrid(const std::string& name, int cells) {
        Engine::GameObject* go = Engine::GameObject::Create(name, popup->GetGameObject());
        go->AddComponent<Engine::UI::RectTransform>();
        auto* grid = go->AddComponent<CustomGrid>();
        for (int i = 0; i < cells; ++i) {
            Engine::GameObject* cell = Engine::GameObject::Create("Cell" + std::to_string(i), go);
            cell->AddComponent<Engine::UI::RectTransform>()->SetAnchoredPosition({i * 100.0f, 0});
            grid->_cells.emplace_back(cell);
        }
        return grid;
    }
    // A failed ASSERT_TRUE in a helper returns from the helper only, so the test's own checks
    // still run after a refused show.
    void Show(std::shared_ptr<NonBlockingRewardPopupInData> inData) {
        ASSERT_TRUE(manager->Show(Popups::PopupID::non_blocking_reward_popup, std::move(inData)));
    }
    // The false leaves the background open to touches. No sender is given either, so the triggers
    // carry the popup's default one, "BonusWords".
    void Show(SkuBundle bundle) { Show(std::make_shared<NonBlockingRewardPopupInData>(std::move(bundle), false)); }
    std::vector<std::string> ItemNames() const {
        std::vector<std::string> names;
        for (SimpleSKUGridItem* item : popup->Items()) {
            names.push_back(item->GetGameObject()->Name());
        }
        return names;
    }
    // Every arrival at the targets made here: "<target>:<SKU>".
    void Watch(SKUFlyTargetUI* target) {
        // The name is copied into the callback, which therefore never has to reach back to the
        // target's object for it.
        const std::string name = target->GetGameObject()->Name();
        // Both lists grow together, so arrivalTimes[i] is the clock's reading for arrivals[i].
        watched_.push_back(target->SkuReachedTarget.Subscribe([this, name](SKUFlyTargetUI&, const SkuItem& item) {
            arrivals.push_back(name + ":" + std::string(GetName(static_cast<SkuId>(item.Sku))));
            arrivalTimes.push_back(Now());
        }));
    }

    NonBlockingRewardPopup* popup = nullptr;
    bool inLevel = false;
    std::vector<std::string> arrivals;
    std::vector<double> arrivalTimes;

private:
    // Declared after the lists the callbacks write to, so on destruction the subscriptions go
    // first.
    std::vector<EventSubscription> watched_;
};

TEST_F(NonBlockingRewardPopupTest, LaysOutByPriorityStartsEachItemATenthLaterAndClosesHalfASecondAfterTheLast) {
    Show(SkuBundle{Item(SkuId::Coins, 50), Item(SkuId::Shovel, 2), Item(SkuId::Lives, 30), Item(SkuId::Hammer, 1)});
    // Shovel comes first although the bundle names Coins first: the layout sorts the items, and
    // the delays, cells and triggers below follow this sorted order.
    EXPECT_THAT(ItemNames(), ElementsAre("Shovel", "Coins", "Lives", "Hammer"));
    EXPECT_THAT(popup->StartDelays(), ElementsAre(0.0f, 0.1f, 0.2f, 0.3f));
    EXPECT_EQ(popup->ChosenGrid(), popup->_defaultGrid.Get());
    const auto items = popup->Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->GetGameObject()->Parent(), popup->_defaultGrid->_cells[i].Get()) << i;
    }
    // The template's "+{0}" turns 50 into "+50"; "Coins" is the name given with the SKU's picture.
    EXPECT_THAT(items[1]->PresentText(), ElementsAre("+50 Coins"));

    // Each item's flight lasts its plain one-second move; the counters of its SKU hear of it as it ends.
    RunFor(1.75);
    // The fourth item starts at 0.3 s and lands at 1.3 s, which puts the closing at 1.8 s. The
    // popup is therefore still up at 1.75 s and gone at 1.85 s.
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_THAT(TriggeredSkus(), ElementsAre(SkuId::Shovel, SkuId::Coins, SkuId::Lives, SkuId::Hammer));
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        // Expected at 1.0, 1.1, 1.2 and 1.3 s. The tolerance allows for the clock moving in
        // frames, and is well under the 0.1 s between two items.
        EXPECT_NEAR(triggers[i].at, 1.0 + 0.1 * static_cast<double>(i), 0.03) << i;
        EXPECT_EQ(triggers[i].sender, "BonusWords");
    }
    RunFor(0.1);
    EXPECT_FALSE(popup->IsShowing()) << "closed 0.5 s after the last flight (1.8 s)";
    EXPECT_THAT(popup->Items(), IsEmpty()) << "the showing's items go with it";
    // The grid outlives the showing, so its index has to return to 0 for the next showing to begin
    // at the first cell.
    EXPECT_EQ(popup->_defaultGrid->CurrentIndex(), 0);
    EXPECT_EQ(triggers.size(), 4u);
}

TEST_F(NonBlockingRewardPopupTest, AnItemWithoutAPictureIsLeftOutButCountsForTheGridVariant) {
    Show(SkuBundle{Item(SkuId::Coins, 5), Item(SkuId::Moves, 3), Item(SkuId::Hammer, 1)});
    EXPECT_EQ(popup->ChosenGrid(), popup->_gridVariants[0].Grid.Get());
    EXPECT_THAT(ItemNames(), ElementsAre("Coins", "Hammer"));
    EXPECT_THAT(popup->StartDelays(), ElementsAre(0.0f, 0.1f));
    RunFor(2.0);
    EXPECT_THAT(TriggeredSkus(), ElementsAre(SkuId::Coins, SkuId::Hammer));
}

struct TargetCase {
    const char* name;
    bool inLevel;
    // -1: no OverrideTargets; 0: an empty list; 1: an entry for Shovel only.
    int overrides;
    // True gives the in-data a list of landing positions that is present but empty; its presence
    // alone turns the items away from the level's own target.
    bool overrideTransforms;
    std::vector<std::string> arrivals;
};

// The level's own target is used only in a level and only when the in-data has neither override
// list. Otherwise an item flies to the override entry for its SKU, and without such an entry to
// the registry's target.
TEST_F(NonBlockingRewardPopupTest, ItemsFlyToTheOverrideTheLevelsOwnTargetOrTheRegistrysTarget) {
    const std::vector<TargetCase> cases{
        {"in a level without overrides", true, -1, false, {"Level:Shovel", "Level:Coins"}},
        {"in a level, an empty override list", true, 0, false, {"HudShovels:Shovel", "HudCoins:Coins"}},
        {"in a level, an override for one SKU", true, 1, false, {"Chat:Shovel", "HudCoins:Coins"}},
        {"in a level with landing positions", true, -1, true, {"HudShovels:Shovel", "HudCoins:Coins"}},
        {"outside a level", false, -1, false, {"HudShovels:Shovel", "HudCoins:Coins"}},
    };
    SKUFlyTargetUI* coins = AddTarget("HudCoins", {SkuId::Coins}, 100);
    SKUFlyTargetUI* shovels = AddTarget("HudShovels", {SkuId::Shovel}, 200);
    // The level's and the chat's targets are not in the registry: they receive no SKU of their own.
    SKUFlyTargetUI* level = AddTarget("Level", {}, 300);
    SKUFlyTargetUI* chat = AddTarget("Chat", {}, 400);
    popup->_skuTarget.Reset(level);
    for (SKUFlyTargetUI* target : {coins, shovels, level, chat}) {
        Watch(target);
    }
    // All cases share one popup, so each must have closed before the next is shown. With two items
    // the last flight ends at 1.1 s and the popup closes at 1.6 s, inside the 2 s run.
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        arrivals.clear();
        inLevel = c.inLevel;
        auto inData = std::make_shared<NonBlockingRewardPopupInData>(
            SkuBundle{Item(SkuId::Coins, 5), Item(SkuId::Shovel, 1)}, false);
        // emplace() without arguments makes the optional hold an empty list, which differs from no
        // list at all: with it, the items go to the registry's targets even in a level.
        if (c.overrides >= 0) {
            inData->OverrideTargets.emplace();
        }
        if (c.overrides == 1) {
            // Coins gets no entry, and falls back to HudCoins rather than to the level's target.
            inData->OverrideTargets->push_back({SkuId::Shovel, Engine::ObjectPtr<Engine::Behaviour>(chat)});
        }
        if (c.overrideTransforms) {
            inData->OverrideTransforms.emplace();
        }
        Show(inData);
        RunFor(2.0);
        EXPECT_EQ(arrivals, c.arrivals);
        EXPECT_FALSE(popup->IsShowing());
    }
}

// The shipped template: in a level the items fly to its own target by the level's coin counter (top right), which
// takes no SKU in the registry, so the lobby's counters keep theirs while a level runs.
class ShippedNonBlockingRewardPopupTest : public RewardPopupsTest {};

TEST_F(ShippedNonBlockingRewardPopupTest, ItsInLevelTargetSitsByTheLevelsCoinsAndTakesNoSku) {
    auto loader = Popups::PopupLayouts::CreateLoader();
    GridItemLayouts::Register(*loader);
    NonBlockingRewardPopup::RegisterLayout(*loader, [] { return Presentation::NonBlockingRewardPopupServices{}; });
    manager->SetLayoutLoader(loader);
    ShippedTemplate(Popups::PopupID::non_blocking_reward_popup, "non_blocking_reward_popup.json");
    // The bundle is empty because only the template's wiring is looked at; no item has to fly.
    ASSERT_TRUE(manager->Show(Popups::PopupID::non_blocking_reward_popup,
                              std::make_shared<NonBlockingRewardPopupInData>(SkuBundle{}, false)));
    RunFor(0.01);
    auto* popup = dynamic_cast<NonBlockingRewardPopup*>(
        manager->GetPopupByIdIfLoaded(Popups::PopupID::non_blocking_reward_popup));
    ASSERT_NE(popup, nullptr);
    SKUFlyTargetUI* target = popup->_skuTarget.Get();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->_skuTypes.empty());
    const auto* rect = target->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    ASSERT_NE(rect, nullptr);
    // A minimum anchor of (1, 1) ties the target to its parent's top right corner, whatever the
    // parent's size.
    EXPECT_EQ(rect->AnchorMin(), (Engine::Vector2{1, 1}));
}

// Shovel has no target at all here and still gets its trigger: the counters are told once for each
// item, whether it lands, is cut short or has nowhere to fly.
TEST_F(NonBlockingRewardPopupTest, TheCountersHearOfTheAwardsSenderAndOfEveryItemEvenWhenClosedEarly) {
    struct Case {
        const char* name;
        // 0: left to close by itself; 1: hidden after 0.5 s; 2: its object destroyed after 0.5 s.
        int end;
    };
    SKUFlyTargetUI* coins = AddTarget("HudCoins", {SkuId::Coins});
    Watch(coins);
    // The destroyed case has to stay last, since the popup pointer is dead after it and the loop
    // leaves before touching it again.
    for (const Case c : {Case{"by itself", 0}, Case{"hidden early", 1}, Case{"destroyed early", 2}}) {
        SCOPED_TRACE(c.name);
        triggers.clear();
        arrivals.clear();
        Show(std::make_shared<NonBlockingRewardPopupInData>(SkuBundle{Item(SkuId::Coins, 10), Item(SkuId::Shovel, 1)},
                                                            true, std::nullopt, std::nullopt, std::nullopt, "Level"));
        // Half a second in, both items are under way (Shovel since 0 s, Coins since 0.1 s) and the
        // first landing is due at 1.0 s, so no trigger may have been sent yet.
        RunFor(0.5);
        EXPECT_THAT(triggers, IsEmpty());
        if (c.end == 1) {
            popup->Hide(true);
        } else if (c.end == 2) {
            Engine::Object::DestroyImmediate(popup->GetGameObject());
        }
        RunFor(2.0);
        // CounterTrigger compares SKU and sender but not time, so one expectation fits all three
        // endings, although an early end may send the triggers sooner.
        EXPECT_THAT(triggers,
                    ElementsAre(CounterTrigger{SkuId::Shovel, "Level"}, CounterTrigger{SkuId::Coins, "Level"}))
            << "what the counters hold back for the level counts up once, landed or not";
        // Only HudCoins is watched, hence one arrival for two items when the popup closes by
        // itself.
        EXPECT_EQ(arrivals.size(), c.end == 0 ? 1u : 0u) << "a stopped flight does not land";
        if (c.end == 2) {
            break;
        }
        EXPECT_THAT(popup->Items(), IsEmpty());
    }
}

// The coins' target vanishes at 0.5 s, in the middle of the flight. That item lands nowhere, but
// its trigger is still sent, the other item is not disturbed and the popup closes as usual.
TEST_F(NonBlockingRewardPopupTest, ATargetGoneBeforeItsItemLandsIsSkipped) {
    SKUFlyTargetUI* coins = AddTarget("HudCoins", {SkuId::Coins});
    SKUFlyTargetUI* shovels = AddTarget("HudShovels", {SkuId::Shovel});
    Watch(shovels);
    Show(SkuBundle{Item(SkuId::Coins, 10), Item(SkuId::Shovel, 1)});
    RunFor(0.5);
    Engine::Object::DestroyImmediate(coins->GetGameObject());
    RunFor(2.0);
    EXPECT_THAT(arrivals, ElementsAre("HudShovels:Shovel"));
    EXPECT_THAT(TriggeredSkus(), ElementsAre(SkuId::Shovel, SkuId::Coins));
    EXPECT_FALSE(popup->IsShowing());
}

TEST_F(NonBlockingRewardPopupTest, ByDelayTheFlyEndRunsHalfASecondAfterTheLayoutForEveryItem) {
    // This is the template the items are made from, so it has to be changed before Show.
    SimpleSKUGridItem* byDelay = popup->_universalSkuItemPrefab.Get();
    byDelay->_triggerEndOfAnimationCallback = Presentation::TriggerCallbackOption::BY_DELAY;
    byDelay->_endAnimationCallbackDelay = 0.5f;
    SKUFlyTargetUI* target = AddTarget("Hud", {SkuId::Coins, SkuId::Shovel, SkuId::Lives, SkuId::Hammer});
    Watch(target);
    Show(SkuBundle{Item(SkuId::Coins, 50), Item(SkuId::Shovel, 2), Item(SkuId::Lives, 30), Item(SkuId::Hammer, 1)});
    // Were the delay counted from each item's own start, the four would arrive at 0.5, 0.6, 0.7
    // and 0.8 s, and not all of them would be in by 0.6 s.
    RunFor(0.6);
    ASSERT_EQ(arrivalTimes.size(), 4u) << "the last item's flight started 0.3 s after the first";
    for (const double at : arrivalTimes) {
        EXPECT_NEAR(at, 0.5, 0.03);
    }
}

// For Coins there are two templates: the popup's own override and the one in the in-data. The
// second wins for its showing only, so the next showing must find the first in place again.
TEST_F(NonBlockingRewardPopupTest, TheInDatasTemplateServesOneShowingAndTheBackgroundBlocksOnlyWhenAsked) {
    SimpleSKUGridItem* own = AddItemTemplate("OwnCoins");
    own->_amountDisplaySettings[0]._amountFormat = "{0} own";
    SimpleSKUGridItem* given = AddItemTemplate("GivenCoins");
    given->_amountDisplaySettings[0]._amountFormat = "{0} given";
    popup->_skuPrefabOverrides.push_back({SkuId::Coins, Engine::ObjectPtr<SimpleSKUGridItem>(own)});
    Engine::GameObject* dim = Engine::GameObject::Create("Dim", popup->GetGameObject());
    dim->AddComponent<Engine::UI::RectTransform>();
    popup->background.Reset(dim->AddComponent<Engine::UI::Image>());

    Show(std::make_shared<NonBlockingRewardPopupInData>(SkuBundle{Item(SkuId::Coins, 7)}, true, std::nullopt,
                                                        std::nullopt,
                                                        SkuPrefabOverride{SkuId::Coins, Engine::ObjectPtr(given)}));
    ASSERT_EQ(popup->Items().size(), 1u);
    EXPECT_THAT(popup->Items()[0]->PresentText(), ElementsAre("7 given Coins"));
    EXPECT_TRUE(popup->background->RaycastTarget());
    // A single item lands at 1.0 s and the popup closes at 1.5 s, so the second Show meets a
    // closed popup.
    RunFor(2.0);
    ASSERT_FALSE(popup->IsShowing());

    Show(SkuBundle{Item(SkuId::Coins, 8)});
    ASSERT_EQ(popup->Items().size(), 1u);
    EXPECT_THAT(popup->Items()[0]->PresentText(), ElementsAre("8 own Coins")) << "the popup's own template is back";
    EXPECT_FALSE(popup->background->RaycastTarget());
    EXPECT_EQ(popup->_skuPrefabOverrides[0].PrefabOverride.Get(), own);
}

// In-data made without arguments carries no bundle. No flight ends, so the closing that follows
// the last one never comes: a one-item showing would be gone after 1.5 s, this one is still up
// after 2 s.
TEST_F(NonBlockingRewardPopupTest, WithoutABundleItLaysOutNothingAndStaysUp) {
    Show(std::make_shared<NonBlockingRewardPopupInData>());
    RunFor(2.0);
    EXPECT_THAT(popup->Items(), IsEmpty());
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_THAT(triggers, IsEmpty());
}

} // namespace
} // namespace Corvella::Tillora::Testing
