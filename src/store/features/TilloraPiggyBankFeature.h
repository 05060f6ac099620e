#pragma once

// The game's piggy bank: the framework piggy bank over the "Piggy2" payment page (12) with the game's switches,
// read from the feature record's data entries as booleans (false when absent or unreadable):
//
// | property                      | data entry                 | meaning                                          |
// | `OpenPopupAfterFilledEnabled` | "show_popup_when_filled"   | the piggy's popup on return after it became full |
// | `WordGameButtonEnabled`       | "word_game_button_enabled" | the button shows during a word level             |
// | `LevelCompletedButtonEnabled` | "eol_button_enabled"       | the button shows on the end-of-level screens     |
//
// `PiggyIntroShown` is true only when the player variable "piggy_intro_shown" is true and the data entry
// "intro_enabled" is on; setting it writes the variable. It answers the rolling banners' piggy call to action
// (IsOfferAvailable: initialized, enabled and a current piggy) and the segments' piggy purchases. Main thread only.

#include "promotions/IRollingBannersOffer.h"
#include "rewards/features/PiggyBankFeature.h"
#include "store/segments/SegmentFeatureSources.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class TilloraPiggyBankFeature final : public PiggyBankFeature,
                                      public IRollingBannersOffer,
                                      public Store::ISegmentPiggySource {
public:
    static constexpr const char* IntroVarKey = "piggy_intro_shown";
    static constexpr const char* IntroEnabledKey = "intro_enabled";
    static constexpr const char* PopupWhenFilledKey = "show_popup_when_filled";
    static constexpr const char* WordGameButtonKey = "word_game_button_enabled";
    static constexpr const char* LevelCompletedButtonKey = "eol_button_enabled";

    using PiggyBankFeature::PiggyBankFeature;

    // Page 12, coins SKU 1, piggy SKU 21, tag, serialization and content key "PiggyBank".
    static PiggyBankOptions DefaultOptions();

    bool PiggyIntroShown();
    void SetPiggyIntroShown(bool shown);
    bool OpenPopupAfterFilledEnabled() { return DataFlag(PopupWhenFilledKey); }
    bool WordGameButtonEnabled() { return DataFlag(WordGameButtonKey); }
    bool LevelCompletedButtonEnabled() { return DataFlag(LevelCompletedButtonKey); }

    // The id is not read.
    bool IsOfferAvailable(std::int32_t id) override;

    // The segments' count of the player's piggy purchases.
    std::int32_t NumberOfPurchases() const override { return PiggyBankFeature::NumberOfPurchases(); }

private:
    bool DataFlag(const char* key);
};

} // namespace Corvella::Tillora
