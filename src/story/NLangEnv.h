#pragma once

// The context a story command executes in: the scene services it may act on, the program that runs it, and
// a dictionary of variables. Every run has its own environment over the story context's global environment
// (a function call has one over its caller's); the scene links are taken from the context's link source
// when the environment is created and kept, the farm scene's until the run finishes.
//
// AddVarsToString fills the placeholders of a text: "{name}" becomes the value of the variable `name`, from
// the player's variables first, then from this environment's own (never its base's); names are
// case-sensitive; "{0}", "{1}", ... take the value at that position of the player's values followed by this
// environment's. A value is put in as it is (it is never read as a pattern again), and a brace that starts
// no known placeholder is left as written.

#include "story/INLangSceneLinks.h"
#include "story/SceneLink.h"

#include "framework/core/OrderedMap.h"
#include "platform/engine/GameObject.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Story {

class NLangContext;
class NLangProgram;

class NLangEnv : public std::enable_shared_from_this<NLangEnv> {
public:
    using VarMap = OrderedMap<std::string, std::optional<std::string>>;

    // A run environment over `baseEnv`, or over the global environment when that is null.
    static std::shared_ptr<NLangEnv> Create(NLangContext& context, std::shared_ptr<NLangEnv> baseEnv,
                                            Engine::GameObject* sceneObject);
    // The same, also for the global environment itself (no base, no farm scene link).
    static std::shared_ptr<NLangEnv> CreateInternal(NLangContext& context, std::shared_ptr<NLangEnv> baseEnv,
                                                    Engine::GameObject* sceneObject, bool isGlobal);

    NLangContext& Context() const noexcept { return *context_; }
    bool IsGlobal() const noexcept { return isGlobal_; }
    const std::shared_ptr<NLangEnv>& BaseEnv() const noexcept { return baseEnv_; }

    VarMap& Vars() noexcept { return vars_; }
    const VarMap& Vars() const noexcept { return vars_; }
    // Sets the variable, adding it when absent.
    void AddVarSafe(const std::string& name, std::optional<std::string> value);
    std::string AddVarsToString(std::string_view text) const;

    Engine::GameObject* SceneObject() const noexcept { return sceneObject_.Get(); }
    void SetSceneObject(Engine::GameObject* sceneObject) { sceneObject_.Reset(sceneObject); }

    // The program running with this environment; null outside a run.
    std::shared_ptr<NLangProgram> Application() const { return application_.lock(); }
    void SetApplication(const std::shared_ptr<NLangProgram>& program) { application_ = program; }

    // Scene links; null when the service is missing or gone.
    IStoryPopupManager* Popups() const noexcept { return popups_.Get(); }
    INovelController* Novel() const noexcept { return novel_.Get(); }
    INLCharacterController* Characters() const noexcept { return characters_.Get(); }
    IFarmController* Vistara() const noexcept { return vistara_.Get(); }
    ILocationManager* LocationManager() const noexcept { return locationManager_.Get(); }
    IPinchZoom* PinchZoom() const noexcept { return pinchzoom_.Get(); }
    Tillora::Player* Player() const noexcept { return player_.Get(); }
    Tillora::IPlayerInventory* Inventory() const noexcept { return inventory_.Get(); }
    // Drops the farm scene link (when the run finishes).
    void ClearVistara() noexcept { vistara_.Reset(); }

    // Set on a run's outermost environment once a function call of the run went too deep: its later calls are
    // refused at once, so a function that calls itself more than once per call ends in time linear in the
    // depth rather than exponential.
    bool CallDepthExceeded() const noexcept { return callDepthExceeded_; }
    void MarkCallDepthExceeded() noexcept { callDepthExceeded_ = true; }

    NLangEnv(NLangContext& context, std::shared_ptr<NLangEnv> baseEnv, bool isGlobal);

private:
    NLangContext* context_;
    std::shared_ptr<NLangEnv> baseEnv_;
    bool isGlobal_;
    bool callDepthExceeded_ = false;
    VarMap vars_;
    Engine::ObjectPtr<Engine::GameObject> sceneObject_;
    std::weak_ptr<NLangProgram> application_;
    SceneLink<IStoryPopupManager> popups_;
    SceneLink<INovelController> novel_;
    SceneLink<INLCharacterController> characters_;
    SceneLink<IFarmController> vistara_;
    SceneLink<ILocationManager> locationManager_;
    SceneLink<IPinchZoom> pinchzoom_;
    SceneLink<Tillora::Player> player_;
    SceneLink<Tillora::IPlayerInventory> inventory_;
};

} // namespace Corvella::Story
