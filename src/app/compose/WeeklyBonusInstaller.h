#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The weekly bonus (WeeklyBonusInstaller.cpp): the feature handed to the feature composition (the shared SKU
// catalog it filters the level rewards' letters in, the picture folder of the remote configuration), the level
// plugins' IWeeklyBonusFeature over it, the feature registered with the root for its popup and lobby button, its
// letters shared with the reward items' letter views, and the level screen's switcher.
std::unique_ptr<GameInstaller> MakeWeeklyBonusInstaller();

} // namespace Corvella::App
