#pragma once

// What the save manager needs of the player facade: its changed flag, its first-run state, its save time,
// reloading its member, and the facts the cloud record carries.

#include "framework/core/Clock.h"

#include <cstdint>
#include <string>

namespace Corvella::Tillora::Save {

class ISavePlayer {
public:
    virtual ~ISavePlayer() = default;
    // Clears the player record's changed flag: its changes are in the save being written.
    virtual void AcceptChanges() = 0;
    virtual bool FirstRun() const = 0;
    virtual void SetSaveTs(UtcTime time) = 0;
    // Loads the player's member of the save again.
    virtual void LoadSave() = 0;
    virtual std::int32_t LastWonLevel() const = 0;
    // The user id the player started with.
    virtual std::string OriginalUid() const = 0;
    virtual bool IsUserMigrated() const = 0;
    virtual std::int32_t Avatar() const = 0;
};

} // namespace Corvella::Tillora::Save
