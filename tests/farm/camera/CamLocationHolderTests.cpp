/*
 * Checks how named camera spots are gathered from a farm's objects, looked up, and turned into a
 * position and a zoom. The tests build a small tree of spots, fill the holder by collecting or
 * from an explicit list, and read the result through a settings object passed to the lookup. That
 * object is reused from one lookup to the next, so it also shows what a miss leaves behind.
 */
#include "farm/camera/CamLocationHolder.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

using Engine::LogType;

class CamLocationHolderTest : public Engine::Testing::EngineTest {
protected:
    CameraLocationObject* Spot(Engine::GameObject* parent, const char* name, Engine::Vector3 at, float min, float max) {
        auto* go = Engine::GameObject::Create(name, parent);
        go->GetTransform()->SetPosition(at);
        auto* spot = go->AddComponent<CameraLocationObject>();
        spot->SetZooms(min, max);
        return spot;
    }
};

TEST_F(CamLocationHolderTest, SpotsAreCollectedByNameInactiveOnesIncludedAndFollowTheirAnchors) {
    auto* farm = Engine::GameObject::Create("farm");
    auto* holder = farm->AddComponent<CamLocationHolder>();
    Spot(farm, "barn", {2, 3, 0}, 3, 5);
    CameraLocationObject* pond = Spot(farm, "pond", {-4, 1, 0}, 6, 6);
    pond->GetGameObject()->SetActive(false);
    holder->CollectCamLocations();

    CameraLocationObjectSettings spot;
    ASSERT_TRUE(holder->TryGetCamPosition("pond", spot));
    EXPECT_EQ(spot.Position(), (Engine::Vector2{-4, 1}));
    ASSERT_TRUE(holder->TryGetCamPosition("barn", spot));
    // On this tall screen the barn's range of 3 to 5 gives its upper end.
    Engine::Screen::SetResolution(900, 2100);
    EXPECT_FLOAT_EQ(spot.Zoom(), 5);
    // The barn was placed at (2, 3) while the farm stood at the origin, so moving the farm by 10
    // carries it to (12, 3). The settings fetched earlier follow without a new lookup.
    farm->GetTransform()->SetPosition({10, 0, 0});
    EXPECT_EQ(spot.Position(), (Engine::Vector2{12, 3})) << "an anchored spot reads its anchor's world position";

    const CameraLocationObjectSettings copy = spot.CopyWithNewZoom(7);
    EXPECT_EQ(copy.Position(), (Engine::Vector2{12, 3}));
    EXPECT_FLOAT_EQ(copy.Zoom(), 7);
    // The settings outlive the object they were read from: the position drops to (0, 0) and does
    // not stay at the last (12, 3).
    Engine::Object::DestroyImmediate(spot.Anchor()->GetGameObject());
    EXPECT_EQ(spot.Position(), (Engine::Vector2{0, 0})) << "without its anchor a spot falls back to its position";
    EXPECT_EQ(CameraLocationObjectSettings("fixed", 1, 2, 4, 4).CopyWithNewZoom(5).Position(), (Engine::Vector2{1, 2}));
}

TEST_F(CamLocationHolderTest, ProblemsAreWarnedAndLookupsFailWithAnEmptySpot) {
    auto* farm = Engine::GameObject::Create("farm");
    auto* holder = farm->AddComponent<CamLocationHolder>();
    CameraLocationObjectSettings spot;
    EXPECT_FALSE(holder->TryGetCamPosition("barn", spot));
    EXPECT_TRUE(log->Contains(LogType::Warning, "[CAM LOCATION WARNING] </color></b> There are no camera locations "
                                                "in the current farm! "));

    CameraLocationObject* first = Spot(farm, "barn", {1, 0, 0}, 3, 3);
    CameraLocationObject* second = Spot(farm, "barn", {9, 0, 0}, 3, 3);
    first->SetName();
    second->SetName();
    // The gap sits between the duplicates, so the second barn is reached only if a null entry is
    // skipped and does not end the pass.
    holder->SetCamLocations({first, nullptr, second});
    holder->Init();
    EXPECT_TRUE(
        log->Contains(LogType::Warning, "[CAM LOCATION ERROR] </color></b> Empty camlocations present in [farm] "));
    EXPECT_TRUE(log->Contains(LogType::Warning, "Cam Locations has a duplicate of barn camlocation "));
    ASSERT_TRUE(holder->TryGetCamPosition("barn", spot));
    EXPECT_EQ(spot.Position(), (Engine::Vector2{1, 0})) << "the first of a duplicate stays";

    // The settings still hold the barn found above, so the null anchor below shows that a failed
    // lookup overwrites them.
    EXPECT_FALSE(holder->TryGetCamPosition("", spot));
    EXPECT_TRUE(log->Contains(LogType::Warning, "Trying to get Empty camera location ID!"));
    EXPECT_EQ(spot.Id(), "");
    EXPECT_EQ(spot.Anchor(), nullptr);
    EXPECT_FALSE(holder->TryGetCamPosition("orchard", spot));
    EXPECT_TRUE(log->Contains(LogType::Warning, "There is no orchard camera location!"));
}

} // namespace
} // namespace Corvella::Tillora
