#pragma once

// The in-level events' features as the composition includes them: the rewarded-video and install gifts
// (events/gifts), the puzzle adventure with its collection (events/adventure), the in-level reward items, the
// end-level reward and the excellent word (events/inlevel); the daily chase is events/dailychase, the level rush
// events/levelrush, the saga events/saga. None of them is dormant any more.

#include "events/IBrillianceProgress.h"
// The rewarded-video and install gifts: they are events/gifts'.
#include "events/gifts/InGameInstallGiftFeature.h"
#include "events/gifts/InGameRVGiftFeature.h"
// The puzzle adventure and its collection run: they are events/adventure's.
#include "events/adventure/PuzzleAdventureCollectionFeature.h"
#include "events/adventure/PuzzleAdventureFeature.h"
// The in-level reward items, the end-level reward and the excellent word run: they are events/inlevel's.
#include "events/inlevel/EndLevelRewardFeature.h"
#include "events/inlevel/ExcellentWordFeature.h"
#include "events/inlevel/InGameRewardsFeature.h"
#include "features/framework/product/DormantFeature.h"

#include "puzzle/levelbank/ILevelBank.h"
#include "puzzle/plugins/LiveOpsServices.h"

#include <cstdint>
#include <memory>
#include <string>
