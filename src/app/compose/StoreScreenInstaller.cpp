#include "app/compose/StoreScreenInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/GameParts.h"

#include "app/LevelPopups.h"

#include "store/IStoreScreen.h"

namespace Corvella::App {

namespace {

constexpr const char* NotEnoughCoinsText = "Not enough coins. The store is not open yet.";

// The player is told why the store did not open.
class MessageStore final : public Store::IStoreScreen {
public:
    void ShowStore(const std::string& source) override {
        source_ = source;
        if (const auto popups = FindPart<LevelPopups>()) {
            popups->ShowMessage("Store", NotEnoughCoinsText, "Ok");
        }
    }
    void SetStoreSource(const std::string& source) override { source_ = source; }

private:
    std::string source_;
};

class StoreScreenInstaller final : public GameInstaller {
public:
    void InstallPlayer(GameInstall& install) override {
        install.Register<Store::IStoreScreen>(std::make_shared<MessageStore>());
    }
};

} // namespace

std::unique_ptr<GameInstaller> MakeStoreScreenInstaller() {
    return std::make_unique<StoreScreenInstaller>();
}

} // namespace Corvella::App
