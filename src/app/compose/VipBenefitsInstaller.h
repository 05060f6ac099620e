#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The VIP benefits (VipBenefitsInstaller.cpp): a won level's extra reward and its end-level bonus's from the
// composition's VipBenefitsFeature (its active campaign's TryCollectWordGameExtraReward, which pays the extra), over
// the in-level features of the parts before it; without an active campaign the question goes on to them. The VIP
// subscription offer popup (197) joins the popup manager's list, over the feature, the saga's highest level, the
// tile styles and the language's direction.
std::unique_ptr<GameInstaller> MakeVipBenefitsInstaller();

} // namespace Corvella::App
