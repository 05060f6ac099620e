#include "app/compose/AdsInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/features/FeatureCompositionSetup.h"

#include "ads/core/IAdProvider.h"
#include "ads/core/NullAdView.h"
#include "ads/mediation/MediationDebugView.h"
#include "ads/runtime/IAdViewFactory.h"
#include "ads/views/CanvasAdViews.h"
#include "app/infrastructure/ServiceComposition.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayoutLoader.h"
#include "tasks/model/TasksRvCostFeature.h"

#include <exception>
#include <string>

namespace Corvella::App {

namespace {

// What the ads provider is built with before the screens stand: it hands out the views of the factory on the UI
// root while that lives, else none.
class InstalledAdViewFactory final : public Ads::IAdViewFactory {
public:
    std::shared_ptr<Ads::IAdView> CreateView(const Ads::IAdUnitDefinition& adUnit,
                                             const Ads::AdPlacement& placement) override {
        if (Ads::CanvasAdViewFactory* factory = factory_.Get()) {
            return factory->CreateView(adUnit, placement);
        }
        return Ads::NullAdView::Instance();
    }
    void Attach(Ads::CanvasAdViewFactory* factory) { factory_.Reset(factory); }

private:
    Engine::ObjectPtr<Ads::CanvasAdViewFactory> factory_;
};

class AdsInstaller final : public GameInstaller {
public:
    void AddServiceParts(GameInstall&, Tillora::ServiceCompositionParts& parts) override {
        std::shared_ptr<Ads::IAdViewFactory> views = views_;
        parts.AdViews = [views] { return views; };
    }

    void InstallOverPopups(GameInstall& install, Engine::GameObject& uiRoot) override {
        Engine::GameObject* root = Engine::GameObject::Create("AdViews", &uiRoot);
        root->AddComponent<Engine::UI::RectTransform>()->Stretch();
        root_.Reset(root);
        try {
            Engine::UI::UILayoutLoader loader;
            Ads::RegisterAdViewComponents(loader);
            const auto layouts = install.Facts().Resources / "layouts";
            dismissible_.Reset(loader.LoadTemplate(layouts / "ad_dismissible_view.json"));
            spinner_.Reset(loader.LoadTemplate(layouts / "ad_spinner_view.json"));
            auto* factory = root->AddComponent<Ads::CanvasAdViewFactory>();
            factory->DismissibleTemplate = dismissible_;
            factory->NonDismissibleTemplate = spinner_;
            views_->Attach(factory);
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("The ad views are not available: ") + error.what());
        }
        if (install.Facts().Debug) {
            // Test builds: the provider's units and a button per format to present one.
            if (const auto provider = install.Find<Ads::IAdProvider>()) {
                Engine::GameObject* debug = Engine::GameObject::Create("AdsDebugView", root);
                debug->AddComponent<Ads::MediationDebugView>()->Initialize(provider);
            }
        }
    }

    // A paid video's grant, count and cap book go to the save file at once (the feature calls it before it tells
    // anyone of the reward).
    void AddFeatures(GameInstall& install, FeatureCompositionSetup& setup) override {
        const std::weak_ptr<PlayGame> game = install.Game();
        setup.SaveNow = [game] {
            if (const auto held = game.lock()) {
                held->SaveNow();
            }
        };
        // Farm tasks priced in rewarded videos ("tasksCosts"), counted for the player's difficulty group.
        setup.TasksRvCost = [](std::shared_ptr<Features::IFeatureContext> context,
                               std::shared_ptr<Tillora::IRewardedVideoAds> ads) -> std::shared_ptr<Features::IFeature> {
            const std::weak_ptr<Features::IFeatureContext> weak = context;
            Features::FeatureOptions options;
            options.Tag = "TasksRvCost";
            return Features::AbstractFeature::Create<Tillora::TasksRvCostFeature>(
                std::move(context), &options, std::move(ads), [weak] {
                    const auto held = weak.lock();
                    const auto player = held ? held->Player() : nullptr;
                    return player ? player->DiffGroup() : std::string();
                });
        };
    }

    // The screens' rewarded videos are the composed ads feature's (GameRewardedVideoAds asks the root for them).
    void Present(GameInstall& install) override {
        const auto game = install.Game();
        const auto& features = game ? game->ComposedFeatures() : nullptr;
        if (std::shared_ptr<Tillora::AdsFeature> ads = features ? features->AdsController() : nullptr) {
            install.Register<Tillora::IRewardedVideoAds>(std::move(ads));
        }
    }

    void Release(GameInstall&) override {
        views_->Attach(nullptr);
        for (Engine::GameObject* object : {root_.Get(), dismissible_.Get(), spinner_.Get()}) {
            if (object) {
                Engine::Object::Destroy(object);
            }
        }
    }

private:
    std::shared_ptr<InstalledAdViewFactory> views_ = std::make_shared<InstalledAdViewFactory>();
    Engine::ObjectPtr<Engine::GameObject> root_;
    Engine::ObjectPtr<Engine::GameObject> dismissible_;
    Engine::ObjectPtr<Engine::GameObject> spinner_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeAdsInstaller() {
    return std::make_unique<AdsInstaller>();
}

} // namespace Corvella::App
