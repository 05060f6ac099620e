/*
 * Keeps one owed task in the player's variables and decides which of its grants are still to be
 * made. ClaimGrant compares a saved list of grants with counters held in memory. Set and Clear
 * reset both, while NewRun resets only the counters, so that a replay meets the saved grants
 * again.
 */
#include "player/profile/OwedTaskCompletion.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace Corvella::Tillora {

namespace {

constexpr std::string_view OwedTaskVar = "owed_task";
constexpr std::string_view OwedGroupVar = "owed_task_group";
constexpr std::string_view OwedFarmVar = "owed_task_farm";
constexpr std::string_view OwedStoryEndedVar = "owed_task_story_ended";
// The grant keys made, one a line.
constexpr std::string_view OwedGrantsVar = "owed_task_grants";

// The claims of each grant key made by this run of the game (the owed task's run is one at a time).
std::map<std::string, std::int32_t>& Claims() {
    // Shared by the whole process and not saved, so the counts start from zero at each start of
    // the game.
    static std::map<std::string, std::int32_t> claims;
    return claims;
}

// Compares whole lines, so "coins#1" is not found in "coins#10".
bool HasLine(const std::string& lines, const std::string& line) {
    std::size_t start = 0;
    while (start < lines.size()) {
        const std::size_t end = std::min(lines.find('\n', start), lines.size());
        if (lines.compare(start, end - start, line) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

} // namespace

std::optional<OwedTaskCompletion> OwedTaskCompletion::Of(const Player& player) {
    OwedTaskCompletion owed;
    owed.task = player.GetVar(OwedTaskVar);
    if (owed.task.empty()) {
        return std::nullopt;
    }
    owed.group = player.GetVar(OwedGroupVar);
    owed.farm = player.GetVar(OwedFarmVar);
    owed.storyEnded = player.GetVar(OwedStoryEndedVar) == "y";
    return owed;
}

void OwedTaskCompletion::Set(Player& player, const OwedTaskCompletion& owed) {
    player.SetVarSafe(OwedTaskVar, owed.task);
    player.SetVarSafe(OwedGroupVar, owed.group);
    player.SetVarSafe(OwedFarmVar, owed.farm);
    player.SetVarSafe(OwedStoryEndedVar, owed.storyEnded ? std::optional<std::string>("y") : std::nullopt);
    // Grants recorded for an earlier task would otherwise block those of the new one.
    player.SetVarSafe(OwedGrantsVar, std::nullopt);
    Claims().clear();
    player.SetChanged();
}

void OwedTaskCompletion::MarkStoryEnded(Player& player) {
    if (player.HasVar(OwedTaskVar)) {
        player.SetVarSafe(OwedStoryEndedVar, "y");
        player.SetChanged();
    }
}

void OwedTaskCompletion::Clear(Player& player) {
    for (const std::string_view name : {OwedTaskVar, OwedGroupVar, OwedFarmVar, OwedStoryEndedVar, OwedGrantsVar}) {
        player.SetVarSafe(name, std::nullopt);
    }
    Claims().clear();
    player.SetChanged();
}

bool OwedTaskCompletion::IsOwed(const Player& player, const std::string& farm, const std::string& task) {
    const auto owed = Of(player);
    return owed && owed->farm == farm && owed->task == task;
}

bool OwedTaskCompletion::ClaimGrant(Player& player, const std::string& key) {
    if (player.GetVar(OwedTaskVar).empty()) {
        return true;
    }
    // The count rises even when the answer is false, which keeps a replay in step. Claiming
    // "coins" twice records coins#0 and coins#1; after NewRun the same two claims are refused, and
    // a third, coins#2, is granted.
    const std::string occurrence = key + "#" + std::to_string(Claims()[key]++);
    std::string grants = player.GetVar(OwedGrantsVar);
    if (HasLine(grants, occurrence)) {
        return false;
    }
    grants += grants.empty() ? occurrence : "\n" + occurrence;
    player.SetVarSafe(OwedGrantsVar, grants);
    player.SetChanged();
    return true;
}

void OwedTaskCompletion::NewRun() {
    Claims().clear();
}

} // namespace Corvella::Tillora
