#pragma once

// A runtime on a manual clock with its stored preferences in a temporary folder, a lives logic on a farm
// object, and the player record whose inventory awards it follows.

#include "platform/engine/EngineTestSupport.h"
#include "player/skus/SkuTestCatalog.h"
#include "player/state/PlayerTestSupport.h"

#include "platform/engine/PlayerPrefs.h"
#include "wordgame/lives/LivesManagerLogic.h"

#include <charconv>
#include <chrono>
#include <memory>
#include <string>

namespace Assets::Heartwell::Scripts::Testing {

using Corvella::Engine::GameObject;
using Corvella::Engine::PlayerPrefs;
using Corvella::Tillora::SkuId;
using Logic = LivesManagerLogic;

class LivesTest : public Corvella::Engine::Testing::EngineTest {
protected:
    LivesTest() { farm = GameObject::Create("Farm"); }

    // Seconds since the epoch on the test clock.
    double Now() const { return std::chrono::duration<double>(clock->UtcNow().time_since_epoch()).count(); }
    // A stored time, as the logic writes it.
    static std::string TimeText(double seconds) {
        char buffer[64];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), seconds);
        return std::string(buffer, end);
    }
    static double StoredTime(const char* key) { return std::stod(PlayerPrefs::GetString(key, "nan")); }

    // Stored values of a returning player: `lives` lives, `extraSlots` extra slots, the next life at `next`
    // (a text as stored) and no unlimited time.
    static void Returning(std::int32_t lives, std::int32_t extraSlots, const std::string& next) {
        PlayerPrefs::SetInt(Logic::ID_FIRST_TIME, 1);
        PlayerPrefs::SetInt(Logic::ID_CURRENT_LIVES, lives);
        PlayerPrefs::SetInt(Logic::ID_EXTRA_LIVE_SLOTS, extraSlots);
        PlayerPrefs::SetString(Logic::ID_REGENERATION_TIMESTAMP, next);
        PlayerPrefs::SetString(Logic::ID_UNLIMITED_TIMESTAMP, "0");
    }

    // The logic on the farm object, initialised as the application root does when it is registered.
    Logic& Registered(std::int32_t refillSeconds = 1800) {
        logic = farm->AddComponent<Logic>();
        logic->mREFILL_LIFE_SECONDS = refillSeconds;
        logic->SetInventory(inventory);
        logic->Init();
        return *logic;
    }

    // The inventory's award of one item, as a bundle (the form every award of the game takes).
    void Award(SkuId sku, std::int64_t amount) {
        player->Inventory().Add(Corvella::Tillora::SkuBundle{Corvella::Tillora::Testing::Item(sku, amount)}, "Test",
                                "LivesTest", nullptr, Corvella::Tillora::SkuTransactionFlags::None, 0);
    }

    GameObject* farm = nullptr;
    Logic* logic = nullptr;
    std::shared_ptr<Corvella::Tillora::Player2> player = Corvella::Tillora::Testing::MakeTestPlayer(clock);
    std::shared_ptr<Corvella::Tillora::PlayerInventory> inventory{player, &player->Inventory()};
};

} // namespace Assets::Heartwell::Scripts::Testing
