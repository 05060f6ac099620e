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

#include "store/engine/IPurchaseProvider.h"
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

// No billing service on the desktop: its start and every purchase end with "purchasing unavailable", so the
// purchase manager stays uninitialized and a buy shows the store's error. The store data it knows are the
// payment pages' own prices (SetProducts), so that the bundle cards still show a price.
class GamePurchaseProvider final : public Store::IPurchaseProvider {
public:
    void SetProducts(Store::ProductCollection products) { products_ = std::move(products); }

    void Initialize(const std::vector<std::string>& consumables, const std::vector<std::string>& subscriptions,
                    Callback done) override;
    // The initialization's answer once it came (it comes before anyone could subscribe to the purchase
    // manager's event), for the reactions connected later.
    const std::optional<Store::PurchaseProviderResult>& InitializeResult() const noexcept { return initialized_; }
    const Store::ProductMetadata* GetProductInfo(const std::string& productId) const override;
    void Purchase(const std::string& productId, Callback done) override {
        unavailable_.Purchase(productId, std::move(done));
    }

private:
    Store::StandInPurchaseProvider unavailable_;
    Store::ProductCollection products_;
    std::optional<Store::PurchaseProviderResult> initialized_;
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
