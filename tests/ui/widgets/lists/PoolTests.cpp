/*
 * Checks two instance pools and the padding helpers that work by axis. ContinuousObjectPool keeps
 * its instances in one list with a single run of taken ones, the window, which can grow and shrink
 * at both ends; SceneItemsPool has no such order and hands out the last returned instance first.
 * The window tests let the bind callback write the row index into the instance's name and read the
 * window back through those names. ExpectInvariants then compares the pool's own counts and
 * indices with the active flags and child order in the scene.
 */
#include "framework/platform/ContinuousObjectPool.h"
#include "ui/widgets/lists/RectOffsetExtensions.h"
#include "ui/widgets/lists/SceneItemsPool.h"

#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Widgets {
namespace {

using Engine::GameObject;
using ::testing::ElementsAre;

class PoolTest : public Effects::Testing::EffectTest {
protected:
    PoolTest() {
        container = GameObject::Create("container", canvasObject);
        prefab = GameObject::CreateTemplate("row");
    }

    // The window invariants: taken instances are one active run, free ones are inactive, and the list's
    // order is the instances' order among the container's children.
    void ExpectInvariants(const ContinuousObjectPool& pool) {
        std::size_t previous = 0;
        for (std::int32_t i = 0; i < pool.Capacity(); ++i) {
            GameObject* instance = pool.Instances()[static_cast<std::size_t>(i)].Get();
            // A failed ASSERT leaves this helper only, not the calling test, and it compiles only
            // in a function that returns void.
            ASSERT_NE(instance, nullptr);
            ASSERT_EQ(instance->Parent(), container);
            const bool taken = pool.TakenCount() > 0 && i >= pool.FirstTakenIndex() && i <= pool.LastTakenIndex();
            EXPECT_EQ(instance->ActiveSelf(), taken) << "instance " << i;
            // The index must grow but need not be consecutive, so other children may stand between
            // the pool's instances. The first instance has no predecessor to compare with.
            if (i > 0) {
                EXPECT_GT(instance->GetSiblingIndex(), previous) << "child order at " << i;
            }
            previous = instance->GetSiblingIndex();
        }
        EXPECT_EQ(pool.FreeCount(), pool.Capacity() - pool.TakenCount());
    }
    // The indices the instances were last bound to, in window order.
    std::vector<std::string> Window(const ContinuousObjectPool& pool) {
        // Meaningful only with a callback that writes the index into the name, as Namer does.
        std::vector<std::string> names;
        for (GameObject* go : pool.GetTakenObjects()) {
            names.push_back(go->Name());
        }
        return names;
    }
    // Only types derived from Exception are caught here; another type escapes to the test runner
    // and fails the test. A call that throws nothing yields a text that equals no expected
    // message.
    template <typename F> static std::string ErrorOf(F&& call) {
        try {
            call();
        } catch (const Exception& e) {
            return e.what();
        }
        return "no error";
    }

    // The check inside the callback fixes the order: an instance is bound first and activated
    // afterwards, so a row is never visible with its old data.
    ContinuousObjectPool::Callback Namer() {
        return [](GameObject& go, std::int32_t index) {
            EXPECT_FALSE(go.ActiveSelf()) << "bound before it is activated";
            go.SetName(std::to_string(index));
        };
    }

    GameObject* container = nullptr;
    GameObject* prefab = nullptr;
};

TEST_F(PoolTest, EmptyWindowRefusesReturnsAndClearRefusesWhileTaken) {
    ContinuousObjectPool pool(*container->GetTransform(), *prefab, nullptr);
    GameObject* stranger = GameObject::Create("stranger", container);
    EXPECT_EQ(ErrorOf([&] { pool.ReturnFirst(); }), "Nothing is instantiated.");
    EXPECT_EQ(ErrorOf([&] { pool.ReturnLast(); }), "Nothing is instantiated.");
    // With one instance taken the window is no longer empty, so the next refusal concerns the
    // stranger, which shares the container but does not belong to the pool.
    pool.GetAfterLast(0);
    EXPECT_EQ(ErrorOf([&] { pool.ReturnInTheMiddle(*stranger); }), "Not from pool.");
    // The message ends with the template's name, here "row".
    EXPECT_EQ(ErrorOf([&] { pool.Clear(); }), "Before clear all instances should be returned for row");
    pool.ReturnAll();
    pool.Clear();
    EXPECT_EQ(pool.Capacity(), 0);
}

TEST_F(PoolTest, WindowSlidesBothWaysReusingInstancesInChildOrder) {
    ContinuousObjectPool pool(*container->GetTransform(), *prefab, Namer());
    // Three of the four prewarmed instances get taken, which leaves one free between the steps of
    // the slide.
    pool.Prewarm(4);
    ExpectInvariants(pool);
    for (int i = 0; i < 3; ++i) {
        pool.GetAfterLast(i);
    }
    EXPECT_THAT(Window(pool), ElementsAre("0", "1", "2"));
    // Scrolling down row by row: the front instance goes to the back.
    for (int i = 3; i < 8; ++i) {
        // At i = 3 the window 0, 1, 2 becomes 1, 2, 3; after i = 7 it is 5, 6, 7.
        pool.ReturnFirst();
        pool.GetAfterLast(i);
        ExpectInvariants(pool);
    }
    EXPECT_THAT(Window(pool), ElementsAre("5", "6", "7"));
    EXPECT_EQ(pool.Capacity(), 4) << "no instance made while scrolling";
    // And back up.
    for (int i = 4; i >= 2; --i) {
        // At i = 4 the window drops 7 and gains 4, giving 4, 5, 6; the step with i = 2 leaves 2,
        // 3, 4.
        pool.ReturnLast();
        pool.GetBeforeFirst(i);
        ExpectInvariants(pool);
    }
    EXPECT_THAT(Window(pool), ElementsAre("2", "3", "4"));
    EXPECT_EQ(pool.Capacity(), 4);
    // Counting the children as well would reveal an instance that the pool forgot but left in the
    // scene.
    EXPECT_EQ(container->ChildCount(), 4u);
}

TEST_F(PoolTest, GrowingAtEitherEndMakesInstancesInPlace) {
    std::vector<std::string> calls;
    ContinuousObjectPool pool(*container->GetTransform(), *prefab, [&](GameObject& go, std::int32_t index) {
        calls.push_back("pool " + std::to_string(index));
        go.SetName(std::to_string(index));
    });
    // Nothing is prewarmed, so the pool has to make instances on demand, and one made at the front
    // must also come first among the children. The pool's own callback runs before the one passed
    // with the call.
    pool.GetBeforeFirst(5, [&](GameObject&, std::int32_t index) { calls.push_back("call " + std::to_string(index)); });
    pool.GetBeforeFirst(4);
    pool.GetAfterLast(6);
    ExpectInvariants(pool);
    EXPECT_THAT(Window(pool), ElementsAre("4", "5", "6"));
    EXPECT_EQ(calls.front(), "pool 5");
    EXPECT_EQ(calls[1], "call 5");
}

TEST_F(PoolTest, MiddleReturnClosesTheWindowAndTheInstanceBecomesTheLastFreeOne) {
    ContinuousObjectPool pool(*container->GetTransform(), *prefab, Namer());
    pool.Prewarm(5);
    for (int i = 0; i < 4; ++i) {
        pool.GetAfterLast(i);
    }
    // Fetched before the return, because the return moves this instance and shifts the indices of
    // those behind it.
    GameObject* inner = pool.Instances()[1].Get();
    pool.ReturnInTheMiddle(*inner);
    EXPECT_THAT(Window(pool), ElementsAre("0", "2", "3"));
    EXPECT_EQ(pool.Instances().back().Get(), inner);
    EXPECT_EQ(inner->GetSiblingIndex(), container->ChildCount() - 1);
    ExpectInvariants(pool);

    pool.ReturnInTheMiddle(*pool.Instances()[0].Get()); // the first one: as ReturnFirst
    EXPECT_THAT(Window(pool), ElementsAre("2", "3"));
    // The returned first instance keeps index 0 and the window now starts behind it, so free
    // instances can lie on both sides of the window.
    EXPECT_EQ(pool.FirstTakenIndex(), 1);
    ExpectInvariants(pool);
}

TEST_F(PoolTest, InstancesDestroyedFromOutsideAreDroppedWithoutError) {
    ContinuousObjectPool pool(*container->GetTransform(), *prefab, Namer());
    for (int i = 0; i < 3; ++i) {
        pool.GetAfterLast(i);
    }
    // DestroyImmediate takes effect at once, so the pool meets a dead entry at the front of its
    // window without a frame in between.
    Engine::Object::DestroyImmediate(pool.Instances()[0].Get());
    pool.ReturnFirst();
    EXPECT_EQ(pool.Capacity(), 2);
    EXPECT_THAT(Window(pool), ElementsAre("1", "2"));
    pool.ReturnAll();
    Engine::Object::DestroyImmediate(pool.Instances()[1].Get());
    pool.GetAfterLast(9); // a destroyed free instance is not handed out
    // Two entries less the dead one leave one: the surviving instance serves the request and no
    // new one is made.
    EXPECT_EQ(pool.Capacity(), 1);
    ExpectInvariants(pool);
}

TEST_F(PoolTest, TakenWalkReadsTheWindowAtEveryStep) {
    ContinuousObjectPool pool(*container->GetTransform(), *prefab, Namer());
    for (int i = 0; i < 3; ++i) {
        pool.GetAfterLast(i);
    }
    std::vector<std::string> seen;
    for (GameObject* go : pool.GetTakenObjects()) {
        seen.push_back(go->Name());
        if (seen.size() == 1) {
            // This shrinks the window from three to two in mid-walk. A walk over a list copied at
            // the start would still reach "2".
            pool.ReturnLast();
        }
    }
    EXPECT_THAT(seen, ElementsAre("0", "1"));
}

TEST_F(PoolTest, ScenePoolHandsOutTheLastReturnedFirstAndGuardsItsCalls) {
    SceneItemsPool pool(*container->GetTransform(), *prefab);
    GameObject& a = pool.Get();
    GameObject& b = pool.Get([](GameObject& go) { EXPECT_FALSE(go.ActiveSelf()); });
    EXPECT_EQ(ErrorOf([&] { pool.Clear(); }), "Before clear all instances should be returned");
    pool.ReturnAll();
    EXPECT_FALSE(a.ActiveSelf());
    // ReturnAll put a back before b, so b is the last returned and comes out first.
    EXPECT_EQ(&pool.Get(), &b);
    EXPECT_EQ(&pool.Get(), &a);
    pool.Return(a);
    // a is free already, so a second return is refused instead of entering it twice.
    EXPECT_EQ(ErrorOf([&] { pool.Return(a); }), "Game object in not in pool.");
    pool.Return(b);
    pool.Clear();
    EXPECT_TRUE(pool.Free().empty());
}

TEST_F(PoolTest, PaddingAccessFollowsTheAxis) {
    Engine::UI::RectOffset p{1, 2, 3, 4}; // left, right, top, bottom
    // On axis 1 begin and end are top and bottom, and the sides are left and right: top 3 + 10 =
    // 13, bottom 40, left 5, right 6.
    RectOffsetExtensions::AddToBegin(p, 1, 10);
    RectOffsetExtensions::SetEnd(p, 1, 40);
    RectOffsetExtensions::SetSideBegin(p, 1, 5);
    RectOffsetExtensions::SetSideEnd(p, 1, 6);
    EXPECT_EQ(p, (Engine::UI::RectOffset{5, 6, 13, 40}));
    // On axis 0 the pairs swap roles: left 0, right 6 + 4 = 10, top 7, bottom 8.
    RectOffsetExtensions::SetBegin(p, 0, 0);
    RectOffsetExtensions::AddToEnd(p, 0, 4);
    RectOffsetExtensions::SetSideBegin(p, 0, 7);
    RectOffsetExtensions::SetSideEnd(p, 0, 8);
    EXPECT_EQ(p, (Engine::UI::RectOffset{0, 10, 7, 8}));
    EXPECT_EQ(ErrorOf([&] { RectOffsetExtensions::SetBegin(p, 2, 0); }), "Unknown axis");
}

} // namespace
} // namespace Corvella::Widgets
