#pragma once

// What several story commands share: ending a wait that nothing would end, the running program's name, the
// command as the completion object it hands to a service, and the player's segment test of a configured list.

#include "story/BaseCommand.h"
#include "story/NLangEnv.h"

#include "player/skus/SkuId.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Story {

struct StoryCommandServices;

// Completes `command` at once and warns "<name> (line <n>) does not wait: <reason>": for a command whose
// service is missing, or whose work will never report back.
void CompleteWithoutWaiting(BaseCommand& command, const NLangEnv& env, std::string_view reason);

// The name of the program running the command; none once it has finished.
std::optional<std::string> RunningProgramName(const NLangEnv& env);

// The command itself as a shared completion object (commands are always held by shared pointers).
template <typename T> std::shared_ptr<T> SharedCommand(T& command) {
    return std::static_pointer_cast<T>(command.shared_from_this());
}

// Adds `amount` of `sku` to the environment's inventory with that source and sender and the default funnel;
// nothing without an inventory, for no SKU, or for an amount below 1, nor for a step of a bought task's story
// that granted before the game stopped (`Player::ClaimOwedGrant`).
void AddToInventory(const NLangEnv& env, Tillora::SkuId sku, std::int64_t amount, const std::string& source,
                    const std::string& sender);

// True when `segments` (comma-separated integers) is not empty and the player is in any of them; entries that
// are not numbers are skipped.
bool IsInAnyListedSegment(const StoryCommandServices& services, std::string_view segments);

} // namespace Corvella::Story
