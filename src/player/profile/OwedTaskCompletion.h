#pragma once

// A bought task whose completion is still owed, kept in the player's variables and so saved with the rest of the
// player: the purchase is saved with it at once, so that a game stopped during the task's story (or during the
// completion sequence after it) finishes the task at its next start, exactly once. The grants made on the way
// (the story's coins, the location reward) are recorded with the grant itself, so that a story played again
// after the stop does not grant them twice. Main thread only.

#include "player/profile/Player.h"

#include <optional>
#include <string>

namespace Corvella::Tillora {

struct OwedTaskCompletion {
    std::string farm;
    std::string group;
    std::string task;
    // The story has ended: only the completion sequence is owed.
    bool storyEnded = false;

    // None when no completion is owed (no saved record names a task).
    static std::optional<OwedTaskCompletion> Of(const Player& player);
    // Owes the task's completion, with none of its grants made yet.
    static void Set(Player& player, const OwedTaskCompletion& owed);
    static void MarkStoryEnded(Player& player);
    static void Clear(Player& player);
    // The owed completion names that task of that farm.
    static bool IsOwed(const Player& player, const std::string& farm, const std::string& task);
    // Whether a grant of the owed task's run named `key` (the same key for the same step of the run) is still
    // to be made: each occurrence of the key in this run of the game is claimed once, and the first claim of an
    // occurrence not recorded yet answers true and records it; a story played again after a stop answers false
    // for what it granted before. True when no completion is owed.
    static bool ClaimGrant(Player& player, const std::string& key);
    // Forgets the claims of this run of the game, as a new start does (the claims are counted per run).
    static void NewRun();
};

} // namespace Corvella::Tillora
