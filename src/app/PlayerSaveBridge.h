#pragma once

// The player facade as the save manager sees it (its "player" member, its changed flag and save time) and the
// save manager as the profile sees it (the loaded member, an immediate local save, the last-save time). The
// bridge holds the save manager weakly: the save manager holds the bridge.

#include "player/profile/IProfileSaveStore.h"
#include "player/profile/LegacyPlayerDto.h"
#include "player/profile/Player.h"
#include "save/ISavePlayer.h"
#include "save/ISaveable.h"
#include "save/SaveManager.h"

#include <memory>

namespace Corvella::App {

class PlayerSaveBridge final : public Tillora::Save::ISaveable,
                               public Tillora::Save::ISavePlayer,
                               public Tillora::IProfileSaveStore {
public:
    void SetPlayer(std::shared_ptr<Tillora::Player> player) { player_ = std::move(player); }
    void SetSaveManager(std::weak_ptr<Tillora::Save::SaveManager> saveManager) {
        saveManager_ = std::move(saveManager);
    }

    // ISaveable: the profile's save object (none before the player exists).
    std::string SaveId() const override { return std::string(Tillora::Player::SaveIdText); }
    std::any Save(std::any* map) override;

    // ISavePlayer
    void AcceptChanges() override;
    bool FirstRun() const override { return player_ && player_->FirstRun(); }
    void SetSaveTs(UtcTime time) override;
    void LoadSave() override;
    std::int32_t LastWonLevel() const override { return player_ ? player_->LastLevelWon() : 0; }
    std::string OriginalUid() const override;
    bool IsUserMigrated() const override { return player_ && player_->IsUserMigrated(); }
    std::int32_t Avatar() const override { return player_ ? player_->AvatarIndex() : 0; }

    // IProfileSaveStore
    std::optional<Json::JsonValue> GetLoadedMember(std::string_view saveId) override;
    std::optional<Json::JsonValue> RefuseLoadedMember(std::string_view saveId, std::string_view reason) override;
    // This game never wrote the older whole-file form: there is none to read.
    std::optional<Tillora::LegacyPlayerDto> LoadLegacyPlayer() override { return std::nullopt; }
    void SaveLocal() override;
    void ResetTicks() override;
    UtcTime LastSaveTime() const override;

private:
    std::shared_ptr<Tillora::Player> player_;
    std::weak_ptr<Tillora::Save::SaveManager> saveManager_;
};

} // namespace Corvella::App
