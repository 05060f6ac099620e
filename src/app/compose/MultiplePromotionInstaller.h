#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The multiple promotion (MultiplePromotionInstaller.cpp): the feature handed to the feature composition (step 13:
// the "multiplePromotion" data set, its state in the player's feature states, the profile's older record adopted
// once), the consumer of the store's Promotion payment page (an offer bought there is granted with its stage inside
// the purchase manager's change of the player, before its save), `Tillora::IMultiplePromotions` for the end of a
// level, the "MultiplePromotionAction" row over the feature and the store, and the popup's services (the store's
// Promotion page, the panels' videos: the rewarded video of "MultiplePromotion" or the low-value offer that takes it).
std::unique_ptr<GameInstaller> MakeMultiplePromotionInstaller();

} // namespace Corvella::App
