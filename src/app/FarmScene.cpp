#include "app/FarmScene.h"

#include "app/FarmLoadAnalytics.h"

#include "farm/data/FarmDataReader.h"
#include "farm/data/TaskConversionModule.h"
#include "farm/loading/FarmLoadErrorAction.h"
#include "farm/scene/loading/FarmSceneLayouts.h"
#include "ui/screens/LoadingScreenLayout.h"

#include "platform/assets/Asset.h"

#include "framework/core/Exceptions.h"

#include <string>

namespace Corvella::App {

namespace {

// The farm load's routines run on it.
class FarmRoutineHost final : public Engine::Behaviour {};

// The loading screen as the farm load's progress receiver, while the screen exists.
class ScreenProgress final : public Tillora::FloatProgress {
public:
    explicit ScreenProgress(Screens::LoadingScreen* screen) : screen_(screen) {}
    void Report(float value) override {
        if (Screens::LoadingScreen* screen = screen_.Get()) {
            screen->Report(value);
        }
    }

private:
    Engine::ObjectPtr<Screens::LoadingScreen> screen_;
};

} // namespace

std::shared_ptr<FarmScene> FarmScene::Create(FarmSceneDependencies dependencies) {
    if (!dependencies.Addressables) {
        throw ArgumentNullException("Addressables");
    }
    if (!dependencies.FarmData) {
        throw ArgumentNullException("FarmData");
    }
    if (!dependencies.PlayerProfile) {
        throw ArgumentNullException("PlayerProfile");
    }
    if (!dependencies.ConfigAccess) {
        throw ArgumentNullException("ConfigAccess");
    }
    auto scene = std::shared_ptr<FarmScene>(new FarmScene(std::move(dependencies)));
    scene->Compose();
    return scene;
}

FarmScene::FarmScene(FarmSceneDependencies dependencies)
    : dependencies_(std::move(dependencies)), logger_(dependencies_.LoggerFactory->CreateLogger("Farm")) {}

FarmScene::~FarmScene() {
    analytics_.clear();
    if (Engine::GameObject* root = root_.Get()) {
        Engine::Object::Destroy(root);
    }
}

void FarmScene::Compose() {
    Engine::AddressableAssets& addressables = *dependencies_.Addressables;
    layouts_ = std::make_shared<Engine::UI::UILayoutLoader>();
    Tillora::FarmSceneLayouts::Register(*layouts_);
    Tillora::AddressableFarmAssets::RegisterLoaders(addressables, layouts_, logger_);
    const auto farms = dependencies_.Resources / Tillora::FarmDataReader::BuiltInFolder;
    try {
        addressables.LoadCatalog(farms / Tillora::AddressableFarmAssets::BuiltInCatalogFile);
    } catch (const Exception& error) {
        logger_->LogError("The farms' catalogue could not be read: {Error}", std::string(error.what()));
    }
    assets_ = std::make_shared<Tillora::AddressableFarmAssets>(
        [&addressables]() -> Engine::AddressableAssets& { return addressables; });

    Engine::GameObject* root = Engine::GameObject::Create("Farm");
    Engine::Object::DontDestroyOnLoad(root);
    root_.Reset(root);
    farms_.Reset(Engine::GameObject::Create("Farms", root));
    host_.Reset(root->AddComponent<FarmRoutineHost>());

    auto services = std::make_shared<Tillora::FarmLoadServices>();
    const auto player = dependencies_.PlayerProfile;
    services->CurrentTaskLocation = [player](const std::string& farm) {
        const Tillora::Player* profile = player();
        return profile ? profile->GetCurrentTaskCategoryForFarm(farm) : std::string();
    };
    services->IsFarmCompleted = [player](const std::string& farm) {
        const Tillora::Player* profile = player();
        return profile && profile->IsFarmCompleted(farm);
    };
    services->ConfigAccess = dependencies_.ConfigAccess;
    const Engine::ObjectPtr<Engine::GameObject> parent = farms_;
    services->FarmParentTransform = [parent] { return parent.Get(); };
    services->Assets = assets_;
    Tillora::TaskConversionServices conversion;
    conversion.Analytics = dependencies_.Analytics;
    conversion.Logger = dependencies_.LoggerFactory->CreateLogger("TaskConversion");
    conversion.Clock = dependencies_.Clock;
    services->Conversion = std::make_shared<Tillora::TaskConversionModule>(std::move(conversion));
    services->Analytics = dependencies_.Analytics;
    services->Logger = dependencies_.LoggerFactory->CreateLogger(Tillora::FarmLoader::Tag);
    services->ProcessorCount = dependencies_.ProcessorCount;
    services_ = services;
    loader_ = std::make_shared<Tillora::FarmLoader>(services_, [] { return false; }, dependencies_.FarmData,
                                                    host_.Get(), dependencies_.Clock);
    loader_->Initialize();
    if (dependencies_.Analytics) {
        analytics_ = Tillora::SubscribeFarmLoadAnalytics(*loader_, dependencies_.Analytics);
    }
    if (dependencies_.Placements) {
        Tillora::FarmLoadErrorAction::RegisterPlacements(*dependencies_.Placements, loader_, dependencies_.Analytics,
                                                         dependencies_.Localization.get());
    }
    BuildLoadingScreen();
}

void FarmScene::BuildLoadingScreen() {
    if (!dependencies_.UiRoot) {
        return;
    }
    const auto layouts = dependencies_.Resources / "layouts";
    try {
        if (!dependencies_.Addressables->HasKey(LoadingSliderKey)) {
            dependencies_.Addressables->AddCatalog(R"({"entries": [{"key": ")" + std::string(LoadingSliderKey) +
                                                   R"(", "path": "layouts/)" +
                                                   Screens::LoadingScreenLayout::SliderLayoutFile +
                                                   R"(", "type": "json"}]})");
        }
        const auto layout =
            Engine::UI::UILayoutLoader::ReadLayout(layouts / Screens::LoadingScreenLayout::ScreenLayoutFile);
        Screens::LoadingScreen* screen = Screens::LoadingScreenLayout::Build(layout, dependencies_.UiRoot,
                                                                             Engine::AssetReference(LoadingSliderKey));
        screen->SetAnalytics(dependencies_.Analytics);
        screen->SetAddressables(dependencies_.Addressables);
        // Shown only while a farm loads.
        screen->GetGameObject()->SetActive(false);
        loadingScreen_.Reset(screen);
    } catch (const Exception& error) {
        logger_->LogError("The loading screen could not be built: {Error}", std::string(error.what()));
    }
}

Task<> FarmScene::LoadFirstFarmAsync(std::shared_ptr<FarmScene> self, CancellationToken cancellationToken) {
    const auto& farms = self->dependencies_.FarmData->Farms();
    if (farms.empty() || !farms.front()) {
        self->logger_->LogWarning("No farm to load");
        co_return;
    }
    std::string farmId = farms.front()->FarmStringType();
    if (const Tillora::Player* player = self->dependencies_.PlayerProfile()) {
        for (const auto& farm : farms) {
            if (farm && farm->FarmStringType() == player->CurrentFarm()) {
                farmId = player->CurrentFarm();
            }
        }
    }
    Engine::ObjectPtr<Screens::LoadingScreen> screen = self->loadingScreen_;
    std::shared_ptr<Tillora::FloatProgress> progress;
    if (screen) {
        progress = std::make_shared<ScreenProgress>(screen.Get());
        auto show = screen->ShowLoadingScreenAsync(false);
        co_await show;
    }
    self->logger_->LogInformation("Loading the farm {Farm}", farmId);
    try {
        auto load = self->loader_->LoadAndInstantiateFarmAsync(farmId, progress, cancellationToken);
        const auto result = co_await load;
        self->logger_->LogInformation("The farm {Farm} is loaded with {Locations} locations{Incomplete}", farmId,
                                      static_cast<std::int64_t>(result ? result->Locations().size() : 0),
                                      std::string(result && result->IsIncomplete() ? " (incomplete)" : ""));
    } catch (const OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        self->logger_->LogError("The farm {Farm} could not be loaded: {Error}", farmId, std::string(error.what()));
    }
    if (screen) {
        screen->ChangeStatus(false);
    }
}

void FarmScene::SetVisible(bool visible) {
    if (Engine::GameObject* root = root_.Get()) {
        root->SetActive(visible);
    }
}

} // namespace Corvella::App
