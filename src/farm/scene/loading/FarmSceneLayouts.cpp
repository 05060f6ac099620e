/*
 * Gathers the readers of the farm scene in one call: it runs three other registrations, then adds
 * its own readers for the scene's loader and registrator. Both of these add the component first
 * and fill in object references through callbacks that check it is still there.
 */
#include "farm/scene/loading/FarmSceneLayouts.h"

#include "farm/scene/loading/VistaraAddressableLoader.h"
#include "farm/scene/loading/VistaraRegistrator.h"

#include "farm/scene/animations/AnimationLayouts.h"
#include "farm/scene/helpers/HelperLayouts.h"
#include "farm/scene/location/SceneLayouts.h"
#include "platform/ui/LayoutReaders.h"

#include <string>

namespace Corvella::Tillora {

using Engine::GameObject;
using json = nlohmann::json;
using namespace Engine::UI::LayoutReaders;

void FarmSceneLayouts::Register(Engine::UI::UILayoutLoader& loader,
                                std::shared_ptr<Analytics::IAnalyticsProvider> analytics) {
    SceneLayouts::RegisterFarm(loader);
    AnimationLayouts::Register(loader);
    // `analytics` is moved away here, so anything added that needs it must come before this line.
    HelperLayouts::Register(loader, std::move(analytics));
    loader.RegisterComponent("VistaraAddressableLoader", [](GameObject& go, const json& c, const Later& later) {
        const std::string what = go.Name() + ".VistaraAddressableLoader";
        auto* sceneLoader = go.AddComponent<VistaraAddressableLoader>();
        // Without `sceneMainAsset` the callback isn't run and the loader keeps the asset reference
        // it was made with.
        IfText(c, "sceneMainAsset", what,
               [&](std::string key) { sceneLoader->SetSceneMainAsset(Engine::AssetReference(std::move(key))); });
        const Engine::ObjectPtr<VistaraAddressableLoader> held(sceneLoader);
        Ref<GameObject>(go, c, "loadingObject", what, later, [held](GameObject* loading) {
            if (held) {
                held->SetLoadingObject(loading);
            }
        });
    });
    loader.RegisterComponent("VistaraRegistrator", [](GameObject& go, const json& c, const Later& later) {
        const std::string what = go.Name() + ".VistaraRegistrator";
        auto* registrator = go.AddComponent<VistaraRegistrator>();
        const Engine::ObjectPtr<VistaraRegistrator> held(registrator);
        Ref<GameObject>(go, c, "sceneObject", what, later, [held](GameObject* scene) {
            if (held) {
                held->SetSceneObject(scene);
            }
        });
        // The list is optional: without it the registrator gets only its scene object.
        const json* references = Member(c, "references");
        if (references == nullptr) {
            return;
        }
        if (!references->is_object()) {
            Fail(what + ".references", "expected an object of field names to paths");
        }
        // Each key is turned into the registrator's enum value before its path is looked up, so a
        // misspelt field fails the template instead of being skipped.
        for (const auto& [name, path] : references->items()) {
            VistaraRegistrator::Reference reference{};
            if (!VistaraRegistrator::TryParseReference(name, reference)) {
                Fail(what + ".references", "unknown field '" + name + "'");
            }
            // The field name's own text lives as long as the program (the registrator's name table).
            const char* key = VistaraRegistrator::ReferenceName(reference).data();
            // `Ref` looks the member up again by `key`, so `ReferenceName` has to give back
            // exactly the text that `TryParseReference` accepted, and that text must end in a zero
            // because only its pointer is passed on.
            Ref<Engine::Behaviour>(go, *references, key, what + ".references", later,
                                   [held, reference](Engine::Behaviour* service) {
                                       if (held) {
                                           held->SetReference(reference, service);
                                       }
                                   });
        }
    });
}

} // namespace Corvella::Tillora
