#pragma once

// The part of the player record the kill tests of a feature's rewards save: the coins and one feature's stored state,
// written together by the save manager as the game's player record writes them; and what a restart reads back of it.

#include "save/SaveTestSupport.h"

#include "player/skus/SkuId.h"
#include "player/state/Player2.h"

#include "framework/json/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora::Save::Testing {

class CoinsAndFeatureRecord final : public ISaveable {
public:
    CoinsAndFeatureRecord(std::shared_ptr<Player2> player, std::string featureTag)
        : player_(std::move(player)), featureTag_(std::move(featureTag)) {}

    std::string SaveId() const override { return "player"; }
    std::any Save(std::any*) override {
        JsonTreeMap map;
        map["coins"] = player_->Inventory().GetAmount(SkuId::Coins);
        std::string state;
        player_->Features().TryGetValue(featureTag_, state);
        map["state"] = state;
        return map;
    }

private:
    std::shared_ptr<Player2> player_;
    std::string featureTag_;
};

// The coins and the feature's state text a restart finds (nothing saved: not found, 0 coins, an empty state).
struct SavedCoinsAndState {
    bool found = false;
    std::int64_t coins = 0;
    std::string state;
};

inline SavedCoinsAndState ReadCoinsAndState(const std::optional<Json::JsonValue>& member) {
    SavedCoinsAndState saved;
    if (!member || !member->is_object()) {
        return saved;
    }
    saved.found = true;
    if (const auto coins = member->find("coins"); coins != member->end() && coins->is_number_integer()) {
        saved.coins = coins->get<std::int64_t>();
    }
    if (const auto state = member->find("state"); state != member->end() && state->is_string()) {
        saved.state = state->get<std::string>();
    }
    return saved;
}

// A restarted child takes back what the file holds: the coins into the inventory and the feature's state text
// into the player's features store (nothing when the file holds no record).
inline void RestoreCoinsAndState(Player2& player, const std::string& featureTag,
                                 const std::optional<Json::JsonValue>& member) {
    const SavedCoinsAndState saved = ReadCoinsAndState(member);
    if (!saved.found) {
        return;
    }
    if (saved.coins > 0) {
        player.Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), saved.coins), {});
    }
    player.Features().SetValue(featureTag, saved.state);
}

} // namespace Corvella::Tillora::Save::Testing
