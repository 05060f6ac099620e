/*
 * Carries a level's rules values through the game and works out its coin reward.
 * ToConfigPluginState fills the State from a rules row, the constructor unpacks it, and GetState
 * packs the same values again. CalcLevelCoins reads the live balance on each call, so its result
 * can change while the stored coins do not.
 */
#include "puzzle/plugins/WordPuzzleLevelConfigPlugin.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <limits>

namespace Corvella::Tillora {

WordPuzzleLevelConfigPlugin::WordPuzzleLevelConfigPlugin(std::shared_ptr<IPlayerInventory> playerInventory,
                                                         const State& state)
    : WordPuzzlePlugin(PluginId), playerInventory_(std::move(playerInventory)), levelType_(state.lt),
      configId_(state.cid), difficulty_(state.diff), shovels_(state.shs), coins_(state.cns),
      coinsComplement_(state.cnsc) {
    if (!playerInventory_) {
        throw ArgumentNullException("playerInventory");
    }
}

std::int32_t WordPuzzleLevelConfigPlugin::CalcLevelCoins() const {
    const std::int64_t balance = playerInventory_->GetAmount(SkuId::Coins);
    if (coinsComplement_ <= 0 || balance >= coinsComplement_) {
        return coins_;
    }
    // The balance is below the target here, so the top-up is positive; a negative balance cannot lift the
    // total past the 32-bit range unnoticed.
    const std::int64_t coins = static_cast<std::int64_t>(coins_) + coinsComplement_ - balance;
    return static_cast<std::int32_t>(std::min<std::int64_t>(coins, std::numeric_limits<std::int32_t>::max()));
}

WordPuzzleLevelConfigPlugin::State WordPuzzleLevelConfigPlugin::GetState() const {
    return State{levelType_, configId_, difficulty_, shovels_, coins_, coinsComplement_};
}

WordPuzzleLevelConfigPlugin::State
WordPuzzleLevelConfigPluginExtensions::ToConfigPluginState(const WordLevelRulesV2& levelRules, LevelType levelType) {
    // The values are matched to State by position, and five of them share one integer type, so a
    // swapped pair would still compile.
    return WordPuzzleLevelConfigPlugin::State{levelType,    levelRules.id, levelRules.d,
                                              levelRules.s, levelRules.c,  levelRules.cmlpmt};
}

} // namespace Corvella::Tillora
