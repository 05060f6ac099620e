/*
 * Forwards calls between the player and the save manager, doing nothing or returning an empty
 * value while the side it needs is absent. The manager is locked afresh on every call that uses
 * it, so it may go away between calls. RefuseLoadedMember alone has a flow of its own, as it can
 * go through several saves.
 */
#include "app/PlayerSaveBridge.h"

namespace Corvella::App {

std::any PlayerSaveBridge::Save(std::any* map) {
    if (!player_) {
        return {};
    }
    // The pointer form of any_cast gives null instead of throwing when the map holds another type,
    // so the player then gets null, as with no map.
    const Json::JsonValue* given = map != nullptr ? std::any_cast<Json::JsonValue>(map) : nullptr;
    return player_->Save(given);
}

void PlayerSaveBridge::AcceptChanges() {
    if (player_) {
        player_->AcceptChanges();
    }
}

void PlayerSaveBridge::SetSaveTs(UtcTime time) {
    if (player_) {
        player_->SetSaveTs(time);
    }
}

void PlayerSaveBridge::LoadSave() {
    if (player_) {
        player_->LoadSave();
    }
}

std::string PlayerSaveBridge::OriginalUid() const {
    return player_ ? player_->Record().OriginalUserId() : std::string();
}

std::optional<Json::JsonValue> PlayerSaveBridge::GetLoadedMember(std::string_view saveId) {
    const auto saveManager = saveManager_.lock();
    return saveManager ? saveManager->LoadSave(saveId) : std::nullopt;
}

std::optional<Json::JsonValue> PlayerSaveBridge::RefuseLoadedMember(std::string_view saveId, std::string_view reason) {
    const auto saveManager = saveManager_.lock();
    if (!saveManager) {
        return std::nullopt;
    }
    // A save without the member is passed over too: the profile would take it for a first run.
    const std::string key(saveId);
    // The caller's reason refuses only the first save; each later refusal names the missing
    // member. The loop ends at a save holding the key or when the manager returns none.
    for (auto save = saveManager->RefuseLoadedSave(reason); save;
         save = saveManager->RefuseLoadedSave("The save holds no \"" + key + "\" member")) {
        if (const auto member = save->find(key); member != save->end()) {
            return *member;
        }
    }
    return std::nullopt;
}

void PlayerSaveBridge::SaveLocal() {
    if (const auto saveManager = saveManager_.lock()) {
        saveManager->SaveLocal();
    }
}

void PlayerSaveBridge::ResetTicks() {
    if (const auto saveManager = saveManager_.lock()) {
        saveManager->ResetTicks();
    }
}

UtcTime PlayerSaveBridge::LastSaveTime() const {
    const auto saveManager = saveManager_.lock();
    return saveManager ? saveManager->LastSaveTs() : UtcTime::min();
}

} // namespace Corvella::App
