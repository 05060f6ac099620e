/*
 * Builds the rows that tie placement names to triggers, with a condition where an event must
 * qualify before it is counted. The conditions run when an event arrives, so connectivity and the
 * game mode are read then, not while the table is built. A row with a null condition leaves the
 * decision to the campaign's own check.
 */
#include "promotions/threeparted/ThreePartedTriggerListeners.h"

#include "ui/popups/framework/PopupServices.h"

namespace Corvella::Tillora {

namespace {

using Trigger = ThreePartedPromotionTrigger;

// Compared for equality with the event's number, while the two masks below are tested for shared
// bits.
constexpr std::int32_t SeasonRoomMode = static_cast<std::int32_t>(GameMode::SeasonRoom);
constexpr std::int32_t InLevelModes = static_cast<std::int32_t>(GameMode::Word) |
                                      static_cast<std::int32_t>(GameMode::Bonus) |
                                      static_cast<std::int32_t>(GameMode::Pvp);
constexpr std::int32_t LobbyMode = static_cast<std::int32_t>(GameMode::Vistara);

} // namespace

std::vector<ThreePartedTriggerListener>
ThreePartedTriggerListeners(std::function<std::optional<GameMode>()> currentGameMode) {
    // Captured by value here and again in the rows, so the table stays usable after this function
    // returns. With no callback or no mode the test is false, and the store and piggy rows count
    // nothing.
    const auto modeHasAny = [currentGameMode](std::int32_t mask) {
        const std::optional<GameMode> mode = currentGameMode ? currentGameMode() : std::nullopt;
        return mode && (static_cast<std::int32_t>(*mode) & mask) != 0;
    };
    return {
        {"AppLoaded", Trigger::Login, false, nullptr},
        {"LocationCompleted", Trigger::LocationCompleted, true, nullptr},
        {"OutOfBoostersExceptHose", Trigger::OutOfBoosters, false,
         [](PlacementArgs&, bool) { return Popups::PopupEnvironment::Current().IsInternetReachable(); }},
        {"TaskCompleted", Trigger::TaskCompleted, true, nullptr},
        {"LevelCompleted", Trigger::LevelCompleted, false, nullptr},
        {"BackToLobby", Trigger::LevelBackToLobby, false,
         [](PlacementArgs& args, bool) { return args.IntParam() != SeasonRoomMode; }},
        {"StoreClosed", Trigger::InLevelStoreClosedNoPurchase, false,
         [modeHasAny](PlacementArgs& args, bool) { return modeHasAny(InLevelModes) && args.IntParam() == 0; }},
        {"Purchase", Trigger::AfterPurchase, false, nullptr},
        {"PiggyBankClosed", Trigger::PiggyNotPurchasedLobby, false,
         [modeHasAny](PlacementArgs& args, bool) { return modeHasAny(LobbyMode) && args.IntParam() == 0; }},
        {"WrongWord", Trigger::WrongWord, false, [](PlacementArgs&, bool featureEnabled) { return featureEnabled; }},
        {"InterstitialAdsClosed", Trigger::InterstitialWatched, false, nullptr},
    };
}

} // namespace Corvella::Tillora
