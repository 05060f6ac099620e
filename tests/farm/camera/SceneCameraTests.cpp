// The scene's camera over the farm cameras that come and go: each attached camera is initialised once the scene's
// camera is (attached before or after its Init), a second attach of the same camera changes nothing, Reinit
// initialises the attached one again, and a camera whose farm went is no longer the current one.

#include "farm/camera/SceneCamera.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

class SceneCameraTest : public Engine::Testing::EngineTest {
protected:
    static PinchZoom* FarmCamera(const char* farm) {
        return Engine::GameObject::Create(farm)->AddComponent<PinchZoom>();
    }
};

TEST_F(SceneCameraTest, EachAttachedFarmCameraIsInitialisedOnceTheScenesCameraIs) {
    SceneCamera camera;
    PinchZoom* first = FarmCamera("Villa");
    camera.Attach(first);
    EXPECT_FALSE(first->IsInited()) << "before the scene's camera is initialised";
    camera.Init();
    EXPECT_TRUE(camera.IsInited());
    EXPECT_TRUE(first->IsInited());

    // A farm camera with its pinch switched on keeps it when attached again; a new farm's camera starts
    // initialised (pinch off until its farm switches it on).
    first->SetIsPinchOn(true);
    camera.Attach(first);
    EXPECT_TRUE(first->IsPinchOn());
    PinchZoom* next = FarmCamera("Venice");
    next->SetIsPinchOn(true);
    camera.Attach(next);
    EXPECT_EQ(camera.Current(), next);
    EXPECT_TRUE(next->IsInited());
    EXPECT_FALSE(next->IsPinchOn());

    next->SetIsPinchOn(true);
    camera.Reinit();
    EXPECT_FALSE(next->IsPinchOn()) << "initialised again";

    Engine::Object::DestroyImmediate(next->GetGameObject());
    EXPECT_EQ(camera.Current(), nullptr) << "its farm went";
    camera.Attach(nullptr);
    EXPECT_EQ(camera.Current(), nullptr);
}

} // namespace
} // namespace Corvella::Tillora
