/*
 * Sets up the piggy bank's fixed options and answers its yes/no questions by combining what is
 * stored for the player with the feature's own data entries, read afresh at each call.
 */
#include "store/features/TilloraPiggyBankFeature.h"

#include "backend/settings/DictionaryKeyValueStorage.h"
#include "backend/settings/KeyValueStorageExtensions.h"
#include "player/record/IPlayer.h"
#include "player/skus/SkuId.h"

namespace Corvella::Tillora {

PiggyBankOptions TilloraPiggyBankFeature::DefaultOptions() {
    PiggyBankOptions options;
    options.PaymentPageId = 12;
    options.CoinsSku = static_cast<std::int32_t>(SkuId::Coins);
    options.PiggySku = static_cast<std::int32_t>(SkuId::Piggy);
    options.Tag = options.SerializationKey = options.ContentKey = "PiggyBank";
    return options;
}

bool TilloraPiggyBankFeature::DataFlag(const char* key) {
    return KeyValueStorageExtensions::GetBool(Data(), key, false);
}

bool TilloraPiggyBankFeature::PiggyIntroShown() {
    const auto player = Player();
    // With the variable true but the data entry off this returns false, so it can be false right
    // after SetPiggyIntroShown(true).
    return player && KeyValueStorageExtensions::GetBool(player->Vars(), IntroVarKey, false) &&
           DataFlag(IntroEnabledKey);
}

void TilloraPiggyBankFeature::SetPiggyIntroShown(bool shown) {
    // Without a player the value is dropped, not kept for later.
    if (const auto player = Player()) {
        KeyValueStorageExtensions::SetBool(player->Vars(), IntroVarKey, shown);
    }
}

bool TilloraPiggyBankFeature::IsOfferAvailable(std::int32_t) {
    std::shared_ptr<PiggyBank> piggy;
    return IsInitializedAndEnabled() && TryGetPiggy(piggy);
}

} // namespace Corvella::Tillora
