/*
 * Registers one factory per component name; each adds its component to the object and fills it
 * from the JSON. Values that stand alone are set at once, while links to other objects go through
 * the loader's later callbacks, which hold ObjectPtr handles and check them before use. ReadTuning
 * and ReadFarm turn nested JSON objects into settings values and are shared by the factories that
 * need them. The `what` string carried through the readers grows into the path an error message
 * names.
 */
#include "farm/camera/CameraLayouts.h"

#include "farm/camera/CamLocationHolder.h"
#include "farm/camera/CameraLocationObject.h"
#include "farm/camera/LocationCameraSettings.h"
#include "farm/camera/PinchZoom.h"
#include "farm/camera/StandaloneInputModuleV2.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/LayoutReaders.h"
#include "ui/effects/EffectLayouts.h"

namespace Corvella::Tillora {

using Engine::GameObject;
using Engine::UI::UILayoutLoader;
using json = nlohmann::json;
using namespace Engine::UI::LayoutReaders;

namespace {

// Checked before any member is read, so a list or number given in place of settings fails under
// its own path.
void RequireObject(const json& value, const std::string& what) {
    if (!value.is_object()) {
        Fail(what, "expected an object");
    }
}

// Calls `set` only when the key is present, so an absent easing leaves the setting untouched.
template <typename F> void IfEase(const json& c, const char* key, const std::string& what, F&& set) {
    if (const json* v = Member(c, key)) {
        set(Effects::EffectLayouts::Ease(*v, what + "." + key));
    }
}

} // namespace

// Starts from default settings and overwrites just the members given, so a layout can tune a
// single value.
PintchZoomCameraSettings CameraLayouts::ReadTuning(const json& value, const std::string& what) {
    RequireObject(value, what);
    PintchZoomCameraSettings s;
    IfNumber(value, "distanceZoomDependency", what, [&](float v) { s.SetDistanceZoomDependency(v); });
    IfNumber(value, "minDistForParabola", what, [&](float v) { s.SetMinDistForParabola(v); });
    IfNumber(value, "minCameraMoveTime", what, [&](float v) { s.SetMinCameraMoveTime(v); });
    // The curve is read here directly, with its key added to the path by hand, as the number
    // helpers do not cover it.
    if (const json* v = Member(value, "distTimeDependencyCurve")) {
        s.SetDistTimeDependencyCurve(Effects::EffectLayouts::Curve(*v, what + ".distTimeDependencyCurve"));
    }
    IfEase(value, "zoomOutEasing", what, [&](Engine::Ease e) { s.SetZoomOutEasing(e); });
    IfEase(value, "zoomInEasing", what, [&](Engine::Ease e) { s.SetZoomInEasing(e); });
    IfEase(value, "panEasing", what, [&](Engine::Ease e) { s.SetPanEasing(e); });
    IfNumber(value, "speed", what, [&](float v) { s.SetSpeed(v); });
    IfNumber(value, "mouseZoomSpeed", what, [&](float v) { s.SetMouseZoomSpeed(v); });
    IfNumber(value, "touchZoomSpeed", what, [&](float v) { s.SetTouchZoomSpeed(v); });
    IfNumber(value, "inertiaAttenuation", what, [&](float v) { s.SetInertiaAttenuation(v); });
    IfNumber(value, "inertiaTreshold", what, [&](float v) { s.SetInertiaTreshold(v); });
    return s;
}

// Works like ReadTuning, except that borders and degraded zoom are gathered in locals first,
// because their setters take several values together.
FarmCameraSettings CameraLayouts::ReadFarm(const json& value, const std::string& what) {
    RequireObject(value, what);
    FarmCameraSettings s;
    // Seeding from the defaults keeps sides that are not given: with only maxTopBorderPos at 9,
    // the top becomes 9 and the others stay at -6.8, 6.8 and -6.8.
    float left = s.MaxLeftBorderPos();
    float right = s.MaxRightBorderPos();
    float bottom = s.MaxBottomBorderPos();
    float top = s.MaxTopBorderPos();
    IfNumber(value, "maxLeftBorderPos", what, [&](float v) { left = v; });
    IfNumber(value, "maxRightBorderPos", what, [&](float v) { right = v; });
    IfNumber(value, "maxBottomBorderPos", what, [&](float v) { bottom = v; });
    IfNumber(value, "maxTopBorderPos", what, [&](float v) { top = v; });
    // Argument order is left, right, bottom, top; all four are floats, so the compiler would not
    // catch a swap.
    s.SetBorders(left, right, bottom, top);
    IfNumber(value, "zoomMinBound", what, [&](float v) { s.SetZoomMinBound(v); });
    IfNumber(value, "zoomMaxBound", what, [&](float v) { s.SetZoomMaxBound(v); });
    // Zoom and flag are stored as a pair but read separately: giving degradedMaxZoom alone stores
    // the number and leaves the override flag at its default of false.
    float degradedMax = s.DegradedMaxZoom();
    bool overriden = s.IsDegradedZoomOverriden();
    IfNumber(value, "degradedMaxZoom", what, [&](float v) { degradedMax = v; });
    IfFlag(value, "isOverridenDegradedZoom", what, [&](bool b) { overriden = b; });
    s.SetDegradedMaxZoom(degradedMax, overriden);
    IfNumber(value, "rechoiceCameraMoveTrashold", what, [&](float v) { s.SetRechoiceCameraMoveTrashold(v); });
    IfFlag(value, "isCameraStatic", what, [&](bool b) { s.SetCameraStatic(b); });
    return s;
}

// The names given here are the ones layouts use, so renaming one breaks the templates that mention
// it.
void CameraLayouts::Register(UILayoutLoader& loader) {
    loader.RegisterComponent("Camera", [](GameObject& go, const json& c, const Later&) {
        const std::string what = go.Name() + ".Camera";
        auto* camera = go.AddComponent<Engine::Camera>();
        IfNumber(c, "orthographicSize", what, [&](float size) {
            // Written as a negated comparison so that NaN is refused along with zero and
            // negatives; `size <= 0` would let NaN through.
            if (!(size > 0)) {
                Fail(what + ".orthographicSize", "expected a positive number");
            }
            camera->SetOrthographicSize(size);
        });
        IfFlag(c, "main", what, [&](bool b) { camera->SetMain(b); });
    });
    loader.RegisterComponent("BoxCollider2D", [](GameObject& go, const json& c, const Later&) {
        const std::string what = go.Name() + ".BoxCollider2D";
        auto* box = go.AddComponent<Engine::BoxCollider2D>();
        IfVec2(c, "size", what, [&](Engine::Vector2 v) { box->SetSize(v); });
        IfVec2(c, "offset", what, [&](Engine::Vector2 v) { box->SetOffset(v); });
    });
    loader.RegisterComponent("CircleCollider2D", [](GameObject& go, const json& c, const Later&) {
        const std::string what = go.Name() + ".CircleCollider2D";
        auto* circle = go.AddComponent<Engine::CircleCollider2D>();
        IfNumber(c, "radius", what, [&](float r) {
            // Zero is accepted here, unlike the camera's size, and NaN is still refused.
            if (!(r >= 0)) {
                Fail(what + ".radius", "expected a number of at least 0");
            }
            circle->SetRadius(r);
        });
        IfVec2(c, "offset", what, [&](Engine::Vector2 v) { circle->SetOffset(v); });
    });
    loader.RegisterComponent("CameraLocationObject", [](GameObject& go, const json& c, const Later&) {
        const std::string what = go.Name() + ".CameraLocationObject";
        // The object's name is the id unless the layout gives one: an object "Barn" without an id
        // is looked up as "Barn".
        std::string id = go.Name();
        float minZoom = CameraLocationObjectSettings::DEFAULT_MIN_ZOOM;
        float maxZoom = CameraLocationObjectSettings::DEFAULT_MAX_ZOOM;
        IfText(c, "id", what, [&](std::string text) { id = std::move(text); });
        IfNumber(c, "minZoom", what, [&](float v) { minZoom = v; });
        IfNumber(c, "maxZoom", what, [&](float v) { maxZoom = v; });
        go.AddComponent<CameraLocationObject>(std::move(id), minZoom, maxZoom);
    });
    loader.RegisterComponent("CamLocationHolder", [](GameObject& go, const json& c, const Later& later) {
        const std::string what = go.Name() + ".CamLocationHolder";
        auto* holder = go.AddComponent<CamLocationHolder>();
        // The callbacks below may run after the holder is gone, so they capture this handle and
        // test it instead of keeping the raw pointer.
        const Engine::ObjectPtr<CamLocationHolder> held(holder);
        const json* list = Member(c, "camLocations");
        // No list and an empty list differ: the first collects the spots below the holder, the
        // second leaves the holder with a list of none.
        if (list == nullptr) {
            later([held] {
                if (held) {
                    // False keeps the ids read from the layout; true would overwrite them with the
                    // object names.
                    held->CollectCamLocations(false);
                }
            });
            return;
        }
        if (!list->is_array()) {
            Fail(what + ".camLocations", "expected a list of paths");
        }
        // Paths are copied out as strings now, so the callback does not depend on the JSON still
        // being alive.
        std::vector<std::string> paths;
        for (const json& entry : *list) {
            paths.push_back(UILayoutLoader::Text(entry, what + ".camLocations"));
        }
        const Engine::ObjectPtr<GameObject> owner(&go);
        // Resolving paths is put off because a path may name an object that is not built yet. The
        // callback captures by value, since the locals and the reference to the object end with
        // this factory call.
        later([held, owner, paths, what] {
            if (!held || !owner) {
                return;
            }
            std::vector<CameraLocationObject*> spots;
            for (const std::string& path : paths) {
                // Paths are resolved from the holder's own object. One that finds an object
                // without a CameraLocationObject also gives an empty entry.
                GameObject* target = FindRelative(*owner, path);
                // A path to nothing stays an empty entry, which the holder reports when it starts.
                spots.push_back(target != nullptr ? target->GetComponent<CameraLocationObject>() : nullptr);
            }
            held->SetCamLocations(std::move(spots));
        });
    });
    loader.RegisterComponent("LocationCameraSettings", [](GameObject& go, const json& c, const Later&) {
        const std::string what = go.Name() + ".LocationCameraSettings";
        auto* settings = go.AddComponent<LocationCameraSettings>();
        const json* list = Member(c, "locations");
        // Without the member the component stays, with an empty list.
        if (list == nullptr) {
            return;
        }
        if (!list->is_array()) {
            Fail(what + ".locations", "expected a list of farm settings");
        }
        // List order is kept because locations are matched by position. The index goes into the
        // path, so a bad third entry is reported under `locations[2]`.
        for (std::size_t i = 0; i < list->size(); ++i) {
            settings->locations.push_back(std::make_shared<FarmCameraSettings>(
                ReadFarm((*list)[i], what + ".locations[" + std::to_string(i) + "]")));
        }
    });
    loader.RegisterComponent("PinchZoom", [](GameObject& go, const json& c, const Later& later) {
        const std::string what = go.Name() + ".PinchZoom";
        auto* zoom = go.AddComponent<PinchZoom>();
        if (const json* v = Member(c, "tuning")) {
            // Tuning is shared as const, while the farm settings below stay mutable because the
            // camera writes its top zoom bound back into them.
            zoom->SetTuning(std::make_shared<const PintchZoomCameraSettings>(ReadTuning(*v, what + ".tuning")));
        }
        if (const json* v = Member(c, "farm")) {
            zoom->SetCameraSettings(std::make_shared<FarmCameraSettings>(ReadFarm(*v, what + ".farm")));
        }
        // The camera link may be resolved after this factory returns, so the zoom is reached
        // through a checked handle.
        const Engine::ObjectPtr<PinchZoom> held(zoom);
        Ref<Engine::Camera>(go, c, "cam", what, later, [held](Engine::Camera* camera) {
            if (held) {
                held->SetCamera(camera);
            }
        });
    });
    // Takes no members, so whatever the layout puts in its object is ignored.
    loader.RegisterComponent("StandaloneInputModuleV2", [](GameObject& go, const json&, const Later&) {
        go.AddComponent<StandaloneInputModuleV2>();
    });
}

} // namespace Corvella::Tillora
