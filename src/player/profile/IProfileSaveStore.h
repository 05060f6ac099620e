#pragma once

// What the profile needs of the save manager: the "player" member of the loaded save file (and the next save's,
// when the profile cannot read it), the older whole-file form, an immediate local save and the last-save time.

#include "framework/core/Clock.h"
#include "framework/json/JsonText.h"

#include <optional>
#include <string_view>

namespace Corvella::Tillora {

struct LegacyPlayerDto;

class IProfileSaveStore {
public:
    virtual ~IProfileSaveStore() = default;
    // The member of the loaded save file, none when the file has no such member.
    virtual std::optional<Json::JsonValue> GetLoadedMember(std::string_view saveId) = 0;
    // The member could not be read (the reason says why): the store treats the save that held it as one it
    // cannot read (kept, never deleted) and gives the member of the next save it has (the previous file, then
    // the stored backup); none when no save is left.
    virtual std::optional<Json::JsonValue> RefuseLoadedMember(std::string_view saveId, std::string_view reason) = 0;
    // The whole file read in the older form; none when it cannot be read (the store logs why).
    virtual std::optional<LegacyPlayerDto> LoadLegacyPlayer() = 0;
    // Saves at once with a save time.
    virtual void SaveLocal() = 0;
    // Forgets the last-save time (the next save is not held back by the cool-down).
    virtual void ResetTicks() = 0;
    // The last local save; the minimum date when none.
    virtual UtcTime LastSaveTime() const = 0;
};

} // namespace Corvella::Tillora
