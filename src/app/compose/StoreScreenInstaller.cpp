#include "app/compose/StoreScreenInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/LevelPopups.h"
#include "app/PlayGame.h"
#include "app/StoreScreenAction.h"
#include "app/root/AMPlacements.h"

#include "placements/PlacementCollection.h"
#include "store/IStoreScreen.h"

namespace Corvella::App {

namespace {

constexpr const char* NotEnoughCoinsText = "Not enough coins. The store is not open yet.";

// While the game has no store screen: the player is told why the store did not open, on the game's popup manager.
class MessageStore final : public Store::IStoreScreen {
public:
    explicit MessageStore(std::weak_ptr<PlayGame> game) : game_(std::move(game)) {}
    void ShowStore(const std::string& source) override {
        source_ = source;
        const auto game = game_.lock();
        if (LevelPopups* popups = game ? game->GamePopups() : nullptr) {
            popups->ShowMessage("Store", NotEnoughCoinsText, "Ok");
        }
    }
    void SetStoreSource(const std::string& source) override { source_ = source; }

private:
    std::weak_ptr<PlayGame> game_;
    std::string source_;
};

class StoreScreenInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection& placements,
                       GamePlacementRegistrations&) override {
        if (!store_) {
            store_ = std::make_shared<MessageStore>(install.Game());
            install.Register<Store::IStoreScreen>(store_);
        }
        // A coin price the player cannot pay (the out-of-moves offer's "Buy", say) sends the player to the store.
        std::weak_ptr<Store::IStoreScreen> weak = store_;
        placements[AMPlacements::OutOfCoinsPlacement]->AddListener(
            [weak](Tillora::IUiActionQueue& queue, Tillora::PlacementArgs& args) {
                if (const auto store = weak.lock()) {
                    queue.Add(std::make_shared<StoreScreenAction>(store, args.GetPlacement(), args.Funnel(), true), 0);
                }
            });
    }

    void Release(GameInstall&) override { store_.reset(); }

private:
    std::shared_ptr<Store::IStoreScreen> store_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeStoreScreenInstaller() {
    return std::make_unique<StoreScreenInstaller>();
}

} // namespace Corvella::App
