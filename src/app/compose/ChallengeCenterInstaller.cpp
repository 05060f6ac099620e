#include "app/compose/ChallengeCenterInstaller.h"

#include "app/compose/ChallengeCtaActions.h"
#include "app/compose/GameInstaller.h"

#include "app/ChallengeCenterScreen.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "challenges/center/ChallengeCenterDeeplinkResolver.h"

namespace Corvella::App {

namespace {

class ChallengeCenterInstaller final : public GameInstaller {
public:
    void InstallScreens(GameInstall&, Engine::GameObject& uiRoot) override { uiRoot_.Reset(&uiRoot); }

    void Present(GameInstall& install) override {
        const auto game = install.Game();
        if (!game || !uiRoot_ || screen_) {
            return;
        }
        const auto& features = game->ComposedFeatures();
        std::shared_ptr<Tillora::ChallengeCenterFeature> feature =
            features ? features->ChallengeCenterFeature() : nullptr;
        if (!feature) {
            return;
        }
        install.Register<Tillora::ChallengeCenterFeature>(feature);
        LobbyScreen* lobby = game->LobbyScreenView();
        if (lobby == nullptr) {
            return;
        }
        ChallengeCenterScreenServices services;
        services.Feature = feature;
        const std::weak_ptr<PlayGame> weak = game;
        services.SaveNow = [weak] {
            if (const auto held = weak.lock()) {
                held->SaveNow();
            }
        };
        // The links of the rows run through the game's one resolver, with the game's actions.
        if (const auto resolver = install.Find<Tillora::ChallengeCenterDeeplinkResolver>()) {
            resolver->SetActions(MakeChallengeCtaActions(install));
            resolver->SetLogger(install.Logger("ChallengeCenter"));
            const std::weak_ptr<Tillora::ChallengeCenterDeeplinkResolver> weakResolver = resolver;
            services.RunLink = [weakResolver](const std::string& link, std::function<void()> closeWindow) {
                const auto held = weakResolver.lock();
                std::string type;
                std::string value;
                return held &&
                       held->TryInvoke(link, Tillora::ChallengeCenterFeature::Key, type, value, std::move(closeWindow));
            };
        }
        ChallengeCenterScreen* screen = ChallengeCenterScreen::Build(*uiRoot_, std::move(services));
        screen->AttachButton(*lobby->GetGameObject());
        screen_.Reset(screen);
    }

    void Release(GameInstall&) override {
        screen_.Reset(nullptr);
        uiRoot_.Reset(nullptr);
    }

private:
    Engine::ObjectPtr<Engine::GameObject> uiRoot_;
    Engine::ObjectPtr<ChallengeCenterScreen> screen_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeChallengeCenterInstaller() {
    return std::make_unique<ChallengeCenterInstaller>();
}

} // namespace Corvella::App
