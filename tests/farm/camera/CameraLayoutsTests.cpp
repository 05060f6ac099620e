/*
 * Checks that JSON templates turn into working camera objects: a pinch zoom with its camera, named
 * spots with their holder, box colliders, and per-location farm settings. The fixture registers
 * the camera component types with a layout loader, and the tests parse a template, build it and
 * read the resulting components back. Bad templates must fail with InvalidDataException. The tween
 * engine is installed for the length of each test, because the installation reaches beyond the
 * fixture and has to be undone.
 */
#include "farm/camera/CamLocationHolder.h"
#include "farm/camera/CameraLayouts.h"
#include "farm/camera/LocationCameraSettings.h"
#include "farm/camera/PinchZoom.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/tween/engine/EngineTweens.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

using json = nlohmann::json;

class CameraLayoutsTest : public Engine::Testing::EngineTest {
protected:
    CameraLayoutsTest() {
        Engine::EngineTweens::Install(*runtime);
        CameraLayouts::Register(loader);
    }
    // This body runs before the base fixture is torn down, so the tweens are removed while the
    // runtime they were installed on still exists.
    ~CameraLayoutsTest() override { Engine::EngineTweens::Uninstall(); }

    Engine::UI::UILayoutLoader loader;
};

TEST_F(CameraLayoutsTest, ATemplatePlacesTheCameraItsSpotsAndColliders) {
    const json layout = json::parse(R"({ "name": "Farm",
      "components": [ { "type": "CamLocationHolder" } ],
      "children": [
        { "name": "Main Camera", "components": [
            { "type": "Camera", "orthographicSize": 4, "main": true },
            { "type": "PinchZoom", "cam": ".", "tuning": { "touchZoomSpeed": 0.01, "panEasing": 1 },
              "farm": { "maxRightBorderPos": 9, "zoomMinBound": 2, "zoomMaxBound": 25 } } ] },
        { "name": "barn", "components": [ { "type": "CameraLocationObject", "minZoom": 3, "maxZoom": 5 },
                                          { "type": "BoxCollider2D", "size": [2, 1], "offset": [1, 0] } ] },
        { "name": "hidden", "active": false,
          "components": [ { "type": "CameraLocationObject", "id": "pond" } ] } ] })");
    Engine::GameObject* farm = loader.Build(layout);
    auto* zoom = farm->GetComponentInChildren<PinchZoom>();
    ASSERT_NE(zoom, nullptr);
    // The path "." names the object that carries the component, so the zoom finds the Camera
    // beside it, which is also the main one.
    ASSERT_NE(zoom->Cam(), nullptr);
    EXPECT_EQ(Engine::Camera::Main(), zoom->Cam());
    EXPECT_FLOAT_EQ(zoom->CurrentZoom(), 4);
    ASSERT_NE(zoom->CameraSettings(), nullptr);
    EXPECT_FLOAT_EQ(zoom->CameraSettings()->MaxRightBorderPos(), 9);
    // The template asks for 25 and gets 10, so the upper zoom bound is capped on the way in, while
    // the border of 9 above passes unchanged.
    EXPECT_FLOAT_EQ(zoom->CameraSettings()->ZoomMaxBound(), 10) << "taken through SetCameraSettings";

    // The template lists no camLocations and the test calls neither Init nor CollectCamLocations,
    // so the spots have to be gathered without its help.
    auto* holder = farm->GetComponent<CamLocationHolder>();
    CameraLocationObjectSettings spot;
    ASSERT_TRUE(holder->TryGetCamPosition("barn", spot)) << "named after its object";
    EXPECT_FLOAT_EQ(spot.MinZoom(), 3);
    // The id given in the template wins over the object's name, "hidden". This spot leaves out
    // maxZoom, so the default applies.
    EXPECT_TRUE(holder->TryGetCamPosition("pond", spot)) << "inactive spots are collected too";
    EXPECT_FLOAT_EQ(spot.MaxZoom(), CameraLocationObjectSettings::DEFAULT_MAX_ZOOM);

    // A size of 2 by 1 around the offset (1, 0) covers x from 0 to 2 and y from -0.5 to 0.5. The
    // first point lies just inside the far corner and the second just past the left edge. A box
    // centred on the object would give the opposite answers.
    EXPECT_NE(Engine::Physics2D::NearestAt({1.9f, 0.4f}), nullptr);
    EXPECT_EQ(Engine::Physics2D::NearestAt({-0.1f, 0}), nullptr) << "the box sits on its offset";
}

TEST_F(CameraLayoutsTest, TheHolderTakesTheListedSpotsInOrderWithEmptyEntriesForPathsToNothing) {
    const json layout = json::parse(R"({ "name": "Farm",
      "components": [ { "type": "CamLocationHolder", "camLocations": ["b", "nowhere", "a"] } ],
      "children": [ { "name": "a", "components": [ { "type": "CameraLocationObject", "id": "same" } ] },
                    { "name": "b", "components": [ { "type": "CameraLocationObject", "id": "same", "minZoom": 2 } ] } ] })");
    auto* holder = loader.Build(layout)->GetComponent<CamLocationHolder>();
    // The list order decides, not the order of the children: "b" is listed first, so its minZoom
    // of 2 is found although "a" is the earlier child. The path to nothing leaves a gap that is
    // only warned about, whereas a PinchZoom whose cam path leads nowhere is refused.
    holder->Init();
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "Empty camlocations present in [Farm]"));
    CameraLocationObjectSettings spot;
    ASSERT_TRUE(holder->TryGetCamPosition("same", spot));
    EXPECT_FLOAT_EQ(spot.MinZoom(), 2) << "the first listed of a duplicate";
}

// One component's JSON text with a label that is printed if the loader accepts it.
struct BadCase {
    const char* name;
    const char* component;
};

TEST_F(CameraLayoutsTest, MembersOfTheWrongKindOrRangeAreRefusedByName) {
    const BadCase cases[] = {
        {"a camera without a size", R"({ "type": "Camera", "orthographicSize": 0 })"},
        {"a negative radius", R"({ "type": "CircleCollider2D", "radius": -1 })"},
        {"a box size that is not a pair", R"({ "type": "BoxCollider2D", "size": 3 })"},
        {"tuning that is not an object", R"({ "type": "PinchZoom", "tuning": [1] })"},
        {"an ease given as text", R"({ "type": "PinchZoom", "tuning": { "panEasing": "Wobbly" } })"},
        {"a border that is text", R"({ "type": "PinchZoom", "farm": { "maxTopBorderPos": "high" } })"},
        {"a camera path to nothing", R"({ "type": "PinchZoom", "cam": "nowhere" })"},
        {"spots that are not a list", R"({ "type": "CamLocationHolder", "camLocations": "a" })"},
    };
    for (const auto& c : cases) {
        // Each component stands alone on a bare node, so nothing else in the template can cause
        // the exception. The explicit json::array keeps the single component a list, since bare
        // braces around one json value can be read as a plain copy.
        const json layout = {{"name", "Node"}, {"components", json::array({json::parse(c.component)})}};
        EXPECT_THROW(loader.BuildTemplate(layout), InvalidDataException) << c.name;
    }
}

TEST_F(CameraLayoutsTest, LocationCameraSettingsKeepEachLocationsFarmSettingsInOrderAndRejectABadEntry) {
    Engine::GameObject* room = loader.Build(json::parse(R"({ "name": "Room", "components": [
      { "type": "LocationCameraSettings", "locations": [
          { "maxRightBorderPos": 3, "zoomMinBound": 2, "zoomMaxBound": 4 },
          { "maxLeftBorderPos": -8, "isCameraStatic": true } ] } ] })"));
    const auto* settings = room->GetComponent<LocationCameraSettings>();
    ASSERT_NE(settings, nullptr);
    // An assertion that stops the test, because the lines below index both entries.
    ASSERT_EQ(settings->locations.size(), 2u);
    EXPECT_FLOAT_EQ(settings->locations[0]->MaxRightBorderPos(), 3);
    // A bound of 4 is under the cap of 10 seen in the first test, so it comes back as written.
    EXPECT_FLOAT_EQ(settings->locations[0]->ZoomMaxBound(), 4);
    EXPECT_FLOAT_EQ(settings->locations[1]->MaxLeftBorderPos(), -8);
    EXPECT_TRUE(settings->locations[1]->IsCameraStatic());

    // The first layout has a number in place of the list, the second a proper list with one bad
    // field inside an entry. Either one fails the whole build.
    const char* bad[] = {
        R"({ "name": "Room", "components": [ { "type": "LocationCameraSettings", "locations": 3 } ] })",
        R"({ "name": "Room", "components": [ { "type": "LocationCameraSettings",
             "locations": [ { "zoomMinBound": "near" } ] } ] })",
    };
    for (const char* layout : bad) {
        EXPECT_THROW(loader.Build(json::parse(layout)), InvalidDataException) << layout;
    }
}

} // namespace
} // namespace Corvella::Tillora
