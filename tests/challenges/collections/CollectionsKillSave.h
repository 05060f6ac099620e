#pragma once

// What the collections' kill tests save and read back: a save-manager member "player" with the coins, the wild cards
// and the three features' states, as the game's player record saves them, and the child's body that restores the
// player from it, writes the file at every change of the player record (a stricter rhythm than the game's once a
// frame) and may be killed at each step of a grant.

#include "challenges/collections/CollectionsTestSupport.h"

#include "save/SaveTestSupport.h"
#include "support/KillRounds.h"

#include "framework/json/Json.h"
#include "player/skus/SkuId.h"

#include <unistd.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora::Save::Testing {

inline constexpr const char* CollectionsKillKeys[] = {"Collections", "CollectionEvents", "CollectionsWildCards"};

class CollectionsKillRecord final : public ISaveable {
public:
    explicit CollectionsKillRecord(std::shared_ptr<Player2> player) : player_(std::move(player)) {}
    std::string SaveId() const override { return "player"; }
    std::any Save(std::any*) override {
        JsonTreeMap map;
        map["coins"] = player_->Inventory().GetAmount(SkuId::Coins);
        map["cards"] = player_->Inventory().GetAmount(SkuId::CollectionWildCard);
        for (const char* key : CollectionsKillKeys) {
            std::string state;
            player_->Features().TryGetValue(key, state);
            map[key] = state;
        }
        return map;
    }

private:
    std::shared_ptr<Player2> player_;
};

struct CollectionsKillSaved {
    std::int64_t coins = 0;
    std::int64_t cards = 0;
    std::string album;
    std::string event;
    std::string wildCards;
};

inline CollectionsKillSaved ReadCollectionsKillSaved(const std::optional<Json::JsonValue>& member) {
    CollectionsKillSaved saved;
    if (!member || !member->is_object()) {
        return saved;
    }
    const auto number = [&member](const char* key) {
        const auto found = member->find(key);
        return found != member->end() && found->is_number_integer() ? found->get<std::int64_t>() : std::int64_t{0};
    };
    const auto text = [&member](const char* key) {
        const auto found = member->find(key);
        return found != member->end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    saved.coins = number("coins");
    saved.cards = number("cards");
    saved.album = text("Collections");
    saved.event = text("CollectionEvents");
    saved.wildCards = text("CollectionsWildCards");
    return saved;
}

inline void RestoreCollectionsKillSaved(Player2& player, const std::optional<Json::JsonValue>& member) {
    if (!member || !member->is_object()) {
        return;
    }
    const CollectionsKillSaved saved = ReadCollectionsKillSaved(member);
    Tillora::Testing::SetBalance(player, SkuId::Coins, saved.coins);
    Tillora::Testing::SetBalance(player, SkuId::CollectionWildCard, saved.cards);
    for (const auto& [key, state] :
         {std::pair{"Collections", &saved.album}, std::pair{"CollectionEvents", &saved.event},
          std::pair{"CollectionsWildCards", &saved.wildCards}}) {
        if (!state->empty()) {
            player.Features().SetValue(key, *state);
        }
    }
}

inline bool CollectionsKillHas(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

enum class CollectionsKillStep {
    Granted,     // the inventory changed
    BeforeWrite, // the record changed, the file not written yet
    AfterWrite,  // the file holds what changed
};

// The fixture of a collections kill test, over a real save manager and file.
class CollectionsKillTest : public SaveManagerTest {
protected:
    // The file before every round: `owed` set up on a fresh player (the grant owed, nothing of it paid), saved.
    template <typename Owed> void PrepareFileWith(Owed&& owed) {
        Tillora::Testing::CollectionsWorld world;
        owed(world);
        baseCoins = world.Amount(SkuId::Coins);
        manager = MakeManager();
        manager->Init();
        manager->Register(std::make_shared<CollectionsKillRecord>(world.player));
        manager->SaveLocal();
    }

    // The child of a kill round: the player restored from the file, `grant` made over the world (reported 1 when it
    // was made, else 0), then waiting for the kill.
    template <typename Grant>
    [[noreturn]] void GrantUntilKilled(const Corvella::Testing::KillRound<CollectionsKillStep>& round, int reportFd,
                                       Grant&& grant) {
        Tillora::Testing::CollectionsWorld world;
        manager = MakeManager();
        manager->Init();
        RestoreCollectionsKillSaved(*world.player, manager->LoadSave("player"));
        manager->Register(std::make_shared<CollectionsKillRecord>(world.player));
        Corvella::Testing::KillPoint<CollectionsKillStep> at(round);
        EventSubscription granted =
            world.player->Inventory().Changed().Subscribe([&] { at(CollectionsKillStep::Granted); });
        EventSubscription written = world.player->Changed().Subscribe([&] {
            at(CollectionsKillStep::BeforeWrite);
            manager->SaveLocal();
            at(CollectionsKillStep::AfterWrite);
        });
        Corvella::Testing::KilledChild::Report(reportFd, Corvella::Testing::KilledChild::ReadyReport);
        const bool made = grant(world);
        Corvella::Testing::KilledChild::Report(reportFd, made ? 1 : 0);
        for (;;) {
            ::pause();
        }
    }

    // What the file holds now, read by a new manager (as at the next start).
    CollectionsKillSaved ReadTheFile() {
        manager = MakeManager();
        manager->Init();
        return ReadCollectionsKillSaved(manager->LoadSave("player"));
    }

    std::int64_t baseCoins = 0;
};

} // namespace Corvella::Tillora::Save::Testing
