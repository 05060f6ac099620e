#pragma once

// One card of the milestone reward popup, over its parts: Icon (the item's picture), Count ("x{copies}"), New,
// Duplicate (with Regular and Golden: "{duplicates}x{currency}"), DuplicateText, Sparks and Trail. A card whose copies
// were all duplicates turns at the reveal: its icon's width goes to nothing (0.33 s after 1 s), then the duplicate
// currency and the sparks come in (at 1.16 s, to 1.2 and back to 1) and the "duplicate" text pops in and away; a card
// with new copies and duplicates shows its currency at once, popping in. Missing parts are skipped. It presents only.

#include "backend/images/IImageLoader.h"
#include "platform/engine/GameObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

struct CollectionRewardFlyItem {
    static constexpr float TurnDelaySeconds = 1.0f;
    static constexpr float TurnSeconds = 0.33f;
    static constexpr float CurrencyInSeconds = 1.16f;
    static constexpr float TextPopSeconds = 0.24f;
    static constexpr float TextStaySeconds = 0.33f;
    static constexpr float IconHideSeconds = 0.2f;

    struct Data {
        bool Gold = false;
        std::int32_t DuplicatesCount = 0;
        // Some copies were new and some duplicates.
        bool ReceivedItemsAndDuplicateCurrency = false;
        bool HasDuplicate() const noexcept { return DuplicatesCount > 0; }
    };

    static Data SetupItemData(Engine::GameObject& card, std::int32_t itemsReceived, bool isGold,
                              std::int32_t duplicatesCount, std::int32_t duplicateCurrencyValue, bool isNew);
    static void PlayMultiplierAnimation(Engine::GameObject& card, const Data& data);
    static void PlayDublicateAnimationText(Engine::GameObject& card);
    static void HideIconImageByScale(Engine::GameObject& card);
    static void SetTrailVisible(Engine::GameObject& card, bool visible);
    static void SetupCollectionItemIconImage(Engine::GameObject& card, const std::string& sprite);
    // Ends the card's animations where they are (the popup hiding or skipped).
    static void Stop(Engine::GameObject& card);
    static void SetupMultiplierIconImage(Engine::GameObject& card, const std::string& url,
                                         const std::shared_ptr<Assets::IImageLoader>& images);
};

} // namespace Corvella::Tillora
