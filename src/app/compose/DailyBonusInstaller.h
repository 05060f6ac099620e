#pragma once

// The day calendars' part of the game: the placement rows "DailyBonusAction" (the first "AppLoaded", every
// "BackToLobby") and "DormantCalendarAction" ("LevelStarted") over the composition's features and the player, the
// preference "daily_bonus_first_reward_collected", the popups `daily_bonus` and `dormant_calendar`
// (resources/layouts/daily_bonus_popup.json, dormant_calendar_popup.json) with the game saved at once when one has
// collected, and, once the screens are presented, the lobby's daily bonus button (resources/layouts/lobby.json
// "DailyBonusButton").

#include <memory>

namespace Corvella::App {

class GameInstaller;

std::unique_ptr<GameInstaller> MakeDailyBonusInstaller();

} // namespace Corvella::App
