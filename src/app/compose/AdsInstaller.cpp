/*
 * Connects the game's ads to the scene, to the service composition and to the feature composition.
 * Services and features are built before the ad screens exist, so they receive closures over two
 * shared holders, one for the ad view factory and one for the house video presenter.
 * InstallOverPopups fills the holders once the templates have loaded, and Release empties them
 * before it destroys the scene objects. While a holder is empty its users get a null view or a
 * video that reports false, so a failed template costs its own ads and not the start of the game.
 * Closures that need the game hold it weakly and look it up on each call.
 */
#include "app/compose/AdsInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/features/FeatureCompositionSetup.h"

#include "ads/core/IAdProvider.h"
#include "ads/core/NullAdView.h"
#include "ads/mediation/MediationDebugView.h"
#include "ads/presentation/AdsVideoViewFactory.h"
#include "ads/presentation/DefaultBanner.h"
#include "ads/rules/AdsFeature.h"
#include "ads/rules/AdsVideoService.h"
#include "ads/runtime/IAdViewFactory.h"
#include "ads/views/CanvasAdViews.h"
#include "analytics/IAnalyticsProvider.h"
#include "app/compose/ContentImagesInstaller.h"
#include "app/infrastructure/ServiceComposition.h"
#include "backend/data/OfflineContent.h"
#include "backend/localization/ILocalizationProvider.h"
#include "features/framework/UrlResolver.h"
#include "features/segments/ISegmentQuery.h"
#include "framework/app/IConfiguration.h"
#include "framework/device/AppUtility.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayoutLoader.h"
#include "platform/ui/UISystem.h"
#include "player/skus/SkuId.h"
#include "tasks/model/TasksRvCostFeature.h"
#include "ui/audio/AudioController.h"

#include <exception>
#include <string>

#include "app/compose/IGameMusic.h"

namespace Corvella::App {

namespace {

// What the ads provider is built with before the screens stand: it hands out the views of the factory on the UI
// root while that lives, else none.
class InstalledAdViewFactory final : public Ads::IAdViewFactory {
public:
    std::shared_ptr<Ads::IAdView> CreateView(const Ads::IAdUnitDefinition& adUnit,
                                             const Ads::AdPlacement& placement) override {
        // The pointer is read on each call, so a provider that received this object early starts
        // getting real views as soon as Attach has run.
        if (Ads::CanvasAdViewFactory* factory = factory_.Get()) {
            return factory->CreateView(adUnit, placement);
        }
        // With no factory attached the caller still receives a view object, not a null pointer.
        return Ads::NullAdView::Instance();
    }
    // Null detaches the factory; later CreateView calls then fall back to the null view.
    void Attach(Ads::CanvasAdViewFactory* factory) { factory_.Reset(factory); }

private:
    Engine::ObjectPtr<Ads::CanvasAdViewFactory> factory_;
};

class AdsInstaller final : public GameInstaller {
public:
    void AddServiceParts(GameInstall&, Tillora::ServiceCompositionParts& parts) override {
        // The local copy lets the closure share ownership of the factory without capturing the
        // installer, so it stays valid for as long as the composition keeps it.
        std::shared_ptr<Ads::IAdViewFactory> views = views_;
        parts.AdViews = [views] { return views; };
    }

    // Builds the scene side in order: the ad views' root, the view factory with its templates, the
    // house ads if they are on, and the debug view in test builds. The later steps run even when
    // the templates failed, because the catch only logs.
    void InstallOverPopups(GameInstall& install, Engine::GameObject& uiRoot) override {
        Engine::GameObject* root = Engine::GameObject::Create("AdViews", &uiRoot);
        root->AddComponent<Engine::UI::RectTransform>()->Stretch();
        // Kept from the moment it exists, so Release can destroy the root even if a later step
        // fails.
        root_.Reset(root);
        try {
            Engine::UI::UILayoutLoader loader;
            Ads::RegisterAdViewComponents(loader);
            const auto layouts = install.Facts().Resources / "layouts";
            dismissible_.Reset(loader.LoadTemplate(layouts / "ad_dismissible_view.json"));
            spinner_.Reset(loader.LoadTemplate(layouts / "ad_spinner_view.json"));
            // Reached only when both templates have loaded. If the second load throws, the first
            // template stays in its field for Release to destroy, and views_ stays detached, so no
            // half-equipped factory is handed out.
            auto* factory = root->AddComponent<Ads::CanvasAdViewFactory>();
            factory->DismissibleTemplate = dismissible_;
            factory->NonDismissibleTemplate = spinner_;
            views_->Attach(factory);
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("The ad views are not available: ") + error.what());
        }
        // The banner's controller goes on the root made above, while videos and banner views each
        // get a canvas layer of their own.
        if (install.Facts().HouseAds) {
            InstallHouseVideos(install);
            InstallHouseBanner(install, *root);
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
        // Held weakly so that the stored save closure does not keep the game alive; once the game
        // is gone, saving does nothing.
        const std::weak_ptr<PlayGame> game = install.Game();
        setup.SaveNow = [game] {
            if (const auto held = game.lock()) {
                held->Data()->SaveNow();
            }
        };
        // The house videos, presented by the scene's video view factory once it stands.
        const std::shared_ptr<Engine::ObjectPtr<Tillora::AdsVideoViewFactory>> videos = videos_;
        // A video on the content server downloads from its offline copy ("<resources>/content"), as its pictures
        // load; any other address (a server of the test's own) is asked as it is.
        const std::shared_ptr<Http::IHttpClientFactory> http =
            install.Facts().HttpClients
                ? std::make_shared<Data::OfflineContentClientFactory>(
                      install.Facts().HttpClients, OfflineContentFileBase(install.Facts().ContentServerUrl),
                      install.Facts().Resources / "content", install.Logger("AdsVideo"))
                : nullptr;
        // These locals are copied into the closure below because it runs later and must refer
        // neither to the install object nor to this installer. Without a random source the picker
        // passed to the service returns 0.
        const std::shared_ptr<IRandom> random = install.Facts().Random;
        const std::shared_ptr<Logging::ILogger> logger = install.Logger("AdsVideo");
        const std::filesystem::path data = install.Facts().DataPath;
        // Kept as a function and called for each video that has an address, so the base is the one
        // in force when the service is built.
        const std::function<std::string()> contentBase = OfflineContentFileBase(install.Facts().ContentServerUrl);
        setup.AdsVideoService =
            [videos, http, random, logger, data, contentBase](
                std::vector<const Tillora::AdsVideoDto*> admitted) -> std::shared_ptr<Tillora::IAdsVideoService> {
            // Without HTTP clients or a logger there is no house video service at all, and the
            // caller gets null.
            if (!http || !logger) {
                return nullptr;
            }
            // The admitted videos arrive as pointers to const data, so they are copied before
            // their addresses are rewritten; the source entries stay as they were. The copies then
            // move into the service.
            std::vector<Tillora::AdsVideoDto> list;
            for (const Tillora::AdsVideoDto* video : admitted) {
                list.push_back(*video);
                // A relative address names the video on the content server, as the features' content paths do.
                if (auto& vp = list.back().vp; vp && !vp->empty()) {
                    // Only a present, non-empty address is joined to the base; a video without one
                    // passes through unchanged.
                    vp = Features::UrlResolver::Join(contentBase(), *vp);
                }
            }
            // The root is looked up when the service is built, not when this closure is made;
            // without a root the service gets null analytics.
            AM* root = AM::AliveInstance();
            const auto analytics = root ? root->GetService<Analytics::IAnalyticsProvider>() : nullptr;
            return Tillora::AdsVideoService::Create(
                logger, http, analytics,
                [videos](const Tillora::AdsVideoDto& video, std::optional<std::filesystem::path> file, bool rewarded,
                         CancellationToken cancellationToken) -> Task<bool> {
                    // The holder is read for each presentation. It is empty before
                    // InstallHouseVideos has finished, after its templates failed and after
                    // Release; the task then completes at once with false.
                    if (Tillora::AdsVideoViewFactory* factory = videos->Get()) {
                        return factory->PresentVideoAsync(video, std::move(file), rewarded,
                                                          std::move(cancellationToken));
                    }
                    return Task<bool>::FromResult(false);
                },
                std::move(list), Tillora::AdsVideoFolders{data, AppUtility::GetExternalCacheDirectory()},
                [random](std::int32_t count) { return random ? random->Next(count) : 0; });
        };
        // Clears the builder set above when house ads are off. Nothing has been built by then,
        // since the closure has only been stored.
        if (!install.Facts().HouseAds) {
            setup.AdsVideoService = nullptr;
        }
        // Farm tasks priced in rewarded videos ("tasksCosts"), counted for the player's difficulty group.
        setup.TasksRvCost = [](std::shared_ptr<Features::IFeatureContext> context,
                               std::shared_ptr<Tillora::IRewardedVideoAds> ads) -> std::shared_ptr<Features::IFeature> {
            // Taken before the context is moved into the feature below, as the moved-from pointer
            // would be empty. The weak reference keeps the group lookup from extending the
            // context's life.
            const std::weak_ptr<Features::IFeatureContext> weak = context;
            Features::FeatureOptions options;
            options.Tag = "TasksRvCost";
            return Features::AbstractFeature::Create<Tillora::TasksRvCostFeature>(
                std::move(context), &options, std::move(ads), [weak] {
                    // The group is read on each call, so it follows the player; without a context
                    // or player it is the empty string.
                    const auto held = weak.lock();
                    const auto player = held ? held->Player() : nullptr;
                    return player ? player->DiffGroup() : std::string();
                });
        };
    }

    // The screens' rewarded videos are the composed ads feature's (GameRewardedVideoAds asks the root for them).
    void Present(GameInstall& install) override {
        const auto game = install.Game();
        // The reference binds to a temporary whose life is extended to the end of the method, so
        // it is valid in both branches.
        const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
        if (std::shared_ptr<Tillora::AdsFeature> ads = features ? features->AdsController() : nullptr) {
            // Nothing is registered when there is no game, no composed features or no ads feature
            // among them.
            install.Register<Tillora::IRewardedVideoAds>(std::move(ads));
        }
    }

    void Release(GameInstall&) override {
        // Both holders are emptied before anything is destroyed, because the provider and the
        // video service may still share them. From here on they get the null view or false.
        views_->Attach(nullptr);
        videos_->Reset(nullptr);
        // Objects that were never made, such as the house ads' ones when house ads are off, are
        // null here and skipped. All pointers are read before the first Destroy, so list only
        // objects that do not go with another listed one: the debug view, for example, is a child
        // of the root and is left out.
        for (Engine::GameObject* object : {root_.Get(), dismissible_.Get(), spinner_.Get(), video_.Get(),
                                           download_.Get(), banner_.Get(), bannerLayer_.Get(), videoLayer_.Get()}) {
            if (object) {
                Engine::Object::Destroy(object);
            }
        }
    }

private:
    // The scene's presenter of house videos, on the ad views' root.
    void InstallHouseVideos(GameInstall& install) {
        // Templates load before the layer is made, so a failure returns with no empty canvas left
        // in the scene and the videos holder still empty.
        try {
            Engine::UI::UILayoutLoader loader;
            Ads::RegisterAdViewComponents(loader);
            const auto layouts = install.Facts().Resources / "layouts";
            video_.Reset(loader.LoadTemplate(layouts / "ad_video_view.json"));
            download_.Reset(loader.LoadTemplate(layouts / "ad_video_download_button.json"));
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("The house videos are not available: ") + error.what());
            return;
        }
        // A full-screen ad: on a layer of its own over every popup (a video started from a popup plays over it).
        Engine::GameObject* layer = MakeLayer("HouseVideo", HouseVideoSortingOrder);
        videoLayer_.Reset(layer);
        auto* factory = layer->AddComponent<Tillora::AdsVideoViewFactory>();
        factory->VideoViewTemplate = video_;
        factory->DownloadButtonTemplate = download_;
        factory->FallbackPictures = {"house_video_0", "house_video_1", "house_video_2", "house_video_3"};
        factory->FallbackBackground = "house_video_background";
        factory->Logger = install.Logger("AdsVideo");
        const std::weak_ptr<PlayGame> game = install.Game();
        // The audio controller is looked up on each call and only while the game lives; otherwise
        // muting does nothing.
        factory->Mute = [game] {
            const auto held = game.lock();
            if (Audio::AudioController* audio = held ? FoundAudioController() : nullptr) {
                audio->Mute();
            }
        };
        factory->Unmute = [game] {
            const auto held = game.lock();
            if (Audio::AudioController* audio = held ? FoundAudioController() : nullptr) {
                audio->Unmute();
            }
        };
        factory->Localize = [game](const std::string& key, const std::string& fallback) {
            const auto held = game.lock();
            std::string text;
            // The tests run left to right, so the texts are not touched when the game is gone or
            // has none. A missing key and an empty translation both give the fallback.
            return held && held->Data()->Texts() && held->Data()->Texts()->TryGetString(key, text) && !text.empty()
                       ? text
                       : fallback;
        };
        // Published last, so whoever finds the factory through the holder finds its templates,
        // fallbacks and callbacks already set.
        videos_->Reset(factory);
    }

    // The house banner over the lobby and the level when no network banner shows.
    void InstallHouseBanner(GameInstall& install, Engine::GameObject& root) {
        try {
            Engine::UI::UILayoutLoader loader;
            Tillora::Presentation::RegisterDefaultBannerComponents(loader);
            banner_.Reset(loader.LoadTemplate(install.Facts().Resources / "layouts" / "default_banner_view.json"));
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("The house banner is not available: ") + error.what());
            return;
        }
        // The controller sits on the ad views' root and not on the banner's layer, so it is
        // destroyed with that root.
        auto* controller = root.AddComponent<Tillora::Presentation::DefaultBannerController>();
        controller->ViewTemplate = banner_;
        const std::weak_ptr<PlayGame> game = install.Game();
        // Looks the ads feature up on each call, because the composed features may not exist yet
        // when the banner is installed. The shared pointer returned keeps the feature alive while
        // the caller uses it.
        const auto ads = [game]() -> std::shared_ptr<Tillora::AdsFeature> {
            const auto held = game.lock();
            const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
            return features ? features->AdsController() : nullptr;
        };
        auto& inputs = controller->Inputs;
        // Hands out a borrowed pointer: it keeps nothing alive, so it is good only while the root
        // still holds the configuration. Without a root it is null.
        inputs.GameConfig = []() -> const IReadOnlyKeyValueStorage* {
            AM* root = AM::AliveInstance();
            return root ? root->GetService<IConfiguration>().get() : nullptr;
        };
        // With no game or no player record the answer is false, the same as for a player who does
        // not own the item.
        inputs.HasNoAds = [game] {
            const auto held = game.lock();
            const auto& player = held ? held->Data()->Record() : nullptr;
            return player && player->Inventory().Contains(Tillora::SkuId::NoAds);
        };
        // Without a root or a segment service the player counts as being in no segment.
        inputs.IsInSegment = [](std::int32_t id) {
            AM* root = AM::AliveInstance();
            const auto segments = root ? root->GetService<Segments::ISegmentQueryable>() : nullptr;
            return segments && segments->Query()->Contains(id);
        };
        // This input and the next answer false until the ads feature exists.
        inputs.BannerUiEnabled = [ads] {
            const auto feature = ads();
            return feature && feature->BannerUiEnabled();
        };
        inputs.IsMediationBannerVisible = [ads] {
            const auto feature = ads();
            return feature && feature->IsBannerVisible();
        };
        // A layer of its own over the game's screens, as a network banner's strip is: read and numbered after
        // them in the terminal, so that the screens' own buttons keep their numbers.
        Engine::GameObject* layer = MakeLayer("HouseBanner", HouseBannerSortingOrder);
        bannerLayer_.Reset(layer);
        // An object pointer is captured by value instead of the raw layer, so the parent reads as
        // null once the layer has been destroyed.
        const Engine::ObjectPtr<Engine::GameObject> parent(layer);
        inputs.ViewParent = [parent, ads]() -> Engine::GameObject* {
            // Once the ads feature stands (the game's screens are up).
            return ads() ? parent.Get() : nullptr;
        };
    }

    // A stretched canvas over the game's screens on the topmost sorting layer, kept across scenes.
    static Engine::GameObject* MakeLayer(const char* name, std::int32_t sortingOrder) {
        // Made without a parent, so no other object's destruction takes it along. The caller must
        // store it in a field that Release destroys.
        Engine::GameObject* layer = Engine::GameObject::Create(name);
        Engine::Object::DontDestroyOnLoad(layer);
        auto* canvas = layer->AddComponent<Engine::UI::Canvas>();
        canvas->SetScaleMode(Engine::UI::CanvasScaleMode::ScaleWithScreenSize);
        // Layouts on the layer are measured against 1080 by 1920 units. On a 540 by 960 screen
        // both ratios are 0.5, so an element 200 units wide covers 100 pixels.
        canvas->SetReferenceResolution({1080, 1920});
        canvas->SetSortingOrder(sortingOrder);
        // The last sorting layer is the topmost. With no UI system or no layers the canvas keeps
        // its default, and the empty check is needed because back() on an empty list is undefined.
        if (const Engine::UI::UISystem* ui = Engine::UI::UISystem::Current(); ui && !ui->SortingLayers().empty()) {
            canvas->SetSortingLayerName(ui->SortingLayers().back());
        }
        dynamic_cast<Engine::UI::RectTransform*>(layer->GetTransform())->Stretch();
        return layer;
    }

    // Below the ad SDK's own layers (its banner strip and full-screen ads); the house video above the house banner.
    static constexpr std::int32_t HouseBannerSortingOrder = 30000;
    // Both layers are given the same sorting layer, so this number alone decides between them:
    // 30500 draws over 30000. Keep it the larger one if either changes.
    static constexpr std::int32_t HouseVideoSortingOrder = 30500;
    Engine::ObjectPtr<Engine::GameObject> bannerLayer_;
    Engine::ObjectPtr<Engine::GameObject> videoLayer_;

    Engine::ObjectPtr<Engine::GameObject> banner_;
    // A shared holder around an object pointer: the closure from AddFeatures and this installer
    // see the same holder, so filling or emptying it here takes effect there. A plain copy of the
    // object pointer would stay empty.
    std::shared_ptr<Engine::ObjectPtr<Tillora::AdsVideoViewFactory>> videos_ =
        std::make_shared<Engine::ObjectPtr<Tillora::AdsVideoViewFactory>>();
    Engine::ObjectPtr<Engine::GameObject> video_;
    Engine::ObjectPtr<Engine::GameObject> download_;
    // Created with the installer, so AddServiceParts can hand it out before the scene has any ad
    // views.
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
