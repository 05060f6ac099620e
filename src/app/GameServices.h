#pragma once

// The game's side of the service composition (ServiceComposition of app/infrastructure): the values of the
// start it is given (the player, the fallback fonts, the deployment settings, the link the game was opened
// with, the game's event manager) and, in PlayGame::ServiceParts (GameServices.cpp), the parts the game
// builds for it (the state factory, the image loader that shows no remote pictures, placements, SKU costs,
// segments, payment pages, sharing over the desktop's share sheet, the offline cloud client with the inbox
// and the start-up's sign-in, purchasing, the initialization of the scene managers the game made with its
// player objects, the audio controller the ads mute), so that nothing is built twice.
// The billing service of the desktop game is GamePurchaseProvider. Main thread only.

#include "app/infrastructure/ServiceComposition.h"
#include "app/root/AMSettings.h"

#include "platform/billing/IStoreService.h"
#include "store/pages/ProductCollection.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace Corvella::Logging {
class ILogger;
}

namespace Corvella::App {

class AM;
class PlayGame;
struct PlayState;

// No billing service on the desktop yet: its start fails with "purchasing unavailable", so the purchase manager
// stays uninitialized and a buy shows the store's error. The payment pages keep their own prices
// (SetProducts: the products are kept while the pages may read them).
class GamePurchaseProvider final : public Billing::IStoreService {
public:
    static constexpr const char* UnavailableError = "purchasing unavailable";

    void SetProducts(Store::ProductCollection products) { products_ = std::move(products); }
    // The start's error once it came (it comes before anyone could subscribe to the purchase manager's
    // event), for the reactions connected later.
    const std::optional<std::string>& InitializeResult() const noexcept { return initialized_; }

    Engine::RuntimePlatform Platform() const override { return Engine::RuntimePlatform::LinuxPlayer; }
    Billing::StoreConfiguration CreateConfiguration() const override { return {}; }
    void Initialize(Billing::StoreConfiguration configuration,
                    std::weak_ptr<Billing::IStoreListener> listener) override;
    std::vector<Billing::StoreProduct> Products() const override { return {}; }
    std::optional<Billing::StoreProduct> WithId(const std::string&) const override { return std::nullopt; }
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const Billing::StoreProduct&) override {}
    std::optional<Billing::SubscriptionInfo> GetSubscriptionInfo(const Billing::StoreProduct&) const override {
        return std::nullopt;
    }
    Billing::IAppleExtensions* Apple() override { return nullptr; }
    Billing::IGooglePlayExtensions* GooglePlay() override { return nullptr; }
    Billing::ITransactionHistoryExtensions* TransactionHistory() override { return nullptr; }

private:
    Store::ProductCollection products_;
    std::weak_ptr<Billing::IStoreListener> listener_;
    std::optional<std::string> initialized_;
};

struct GameServices {
    // The composition's values for this game on this root: the player record, the root's fallback fonts and
    // start-up timers, the deployment settings of the resources folder, the link
    // of "--deeplink", the game's event manager, the save's load error (weakly: the game may go first). The
    // engine's addressable system learns the fonts' catalogue of the resources folder here, so that the font
    // service can load the fallback fonts the root's lists name.
    static Tillora::ServiceCompositionInputs Inputs(AM& root, const std::shared_ptr<PlayGame>& game,
                                                    const PlayState& state, const std::filesystem::path& resources,
                                                    Logging::ILogger& logger);
};

} // namespace Corvella::App
