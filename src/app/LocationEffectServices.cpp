/*
 * Answers the location effects from the player profile and the current content controller. Each
 * call locks the player or asks for the controller anew, so the profile is not kept alive from
 * here, and an absent one gives false, nullopt or null instead of an error.
 */
#include "app/LocationEffectServices.h"

namespace Corvella::App {

bool LocationEffectServices::HasPlayerVariables() const {
    const auto player = player_.lock();
    return player != nullptr;
}

bool LocationEffectServices::TryGetPlayerVariable(std::string_view name, std::string& value) const {
    const auto player = player_.lock();
    // HasVar tells an absent variable from one with an empty value; on false the caller's value is
    // left untouched.
    if (player == nullptr || !player->HasVar(name)) {
        return false;
    }
    value = player->GetVar(name);
    return true;
}

bool LocationEffectServices::AddVariableSafe(std::string_view name, const std::string& value) {
    const auto player = player_.lock();
    if (player == nullptr) {
        return false;
    }
    player->SetVarSafe(name, value);
    return true;
}

std::optional<TilloraShared::Objects::StateData> LocationEffectServices::SavedState(std::string_view objId) const {
    const auto player = player_.lock();
    if (player == nullptr) {
        return std::nullopt;
    }
    for (const auto& [key, state] : player->VistaraState()) {
        // Compares the id inside the state, not the map's key. The state is returned as a copy, so
        // it stays valid without the player.
        if (state.objId == objId) {
            return state;
        }
    }
    return std::nullopt;
}

Effects::ILocationStateTarget* LocationEffectServices::FindLocation(const std::string& id) const {
    const Tillora::ContentController* controller = contentController_ ? contentController_() : nullptr;
    if (controller == nullptr) {
        return nullptr;
    }
    for (const Tillora::LocationBehaviourPtr& location : controller->LocationsBehavioursList()) {
        // The first live location with the id settles the search, even when the cast below gives
        // null. The caller does not own the result.
        if (location && location->IsAlive() && location->Id() == id) {
            // The scene's location objects are the effects' targets too; another kind of location has none.
            return dynamic_cast<Effects::ILocationStateTarget*>(location.get());
        }
    }
    return nullptr;
}

} // namespace Corvella::App
