#pragma once

// The data tags of the store, payment, advertising and in-level records, added to a data-tag table by group.

namespace Corvella::Tillora {

class DataTagTable;

// The data sets every part of the game reads: "gc" (the key-value settings), "costs" (SKU coin prices),
// "segments" (the player segments).
void AddCommonTags(DataTagTable& table);
// "store", "pp", "vip_benefits", "inAppBadges", "saga".
void AddStoreAndPaymentTags(DataTagTable& table);
// "advertisement", "adsTracking", "lowEcpmRV", "noAds", "noads_tooltip".
void AddAdvertisingTags(DataTagTable& table);
// "bonus_words", "boostersPurchasing", "inGameBoosters", "pregameboosters", "brilliance_points", "BubbleGift",
// "daily_chase", "endLevelReward", "excellentWord", "inGameInstallGift", "inGameRVGift", "levelRush",
// "puzzleAdventure", "puzzleAdventureCollection", "tiles". The word game's own data sets ("wordGame",
// "inGameCollectableItems", "inGameReward", "seasonalQuests") are added by AddWordGameTags
// (features/config/schema/game), which may see the level plugins' records.
void AddInLevelTags(DataTagTable& table);

} // namespace Corvella::Tillora
