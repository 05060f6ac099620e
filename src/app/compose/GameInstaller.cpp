/*
 * Runs a game's installers phase by phase and keeps the record of what they registered with the
 * application root. Each phase is one pass over the same list, front to back, with one shared
 * GameInstall handed to every installer, so what an early installer registers can be found by a
 * later one in the same phase. The order between phases is the caller's to keep; only the two
 * ending phases guard against a second run. The record is taken down after the installers have
 * released.
 */
#include "app/compose/GameInstaller.h"

#include <algorithm>
#include <utility>

namespace Corvella::App {

GameInstall::GameInstall(GameContext facts, std::weak_ptr<PlayGame> game, GameInstallers* installers)
    : facts_(std::move(facts)), game_(std::move(game)), installers_(installers) {}

// Null without a logger factory, so callers test the result before logging.
std::shared_ptr<Logging::ILogger> GameInstall::Logger(const std::string& category) const {
    return facts_.LoggerFactory ? facts_.LoggerFactory->CreateLogger(category) : nullptr;
}

// Takes the type by value: UnregisterAll passes the vector's own last element, which the erase
// below destroys.
void GameInstall::Unregistered(std::type_index type) {
    const auto found = std::find(registered_.begin(), registered_.end(), type);
    if (found == registered_.end()) {
        return;
    }
    // The entry goes whether or not the root is still there; otherwise UnregisterAll would loop
    // forever on a type it cannot remove.
    registered_.erase(found);
    // root_ may point to a root that is already gone, so it is compared before it is used. A
    // different root made since keeps its parts.
    if (root_ && AM::Instance() == root_) {
        root_->Unregister(type);
    }
}

// With A, B and C registered in that order, C goes first and A last, so a part goes before those
// registered ahead of it.
void GameInstall::UnregisterAll() {
    while (!registered_.empty()) {
        Unregistered(registered_.back());
    }
}

// Register calls this instead of recording the type, so a refused part never causes the removal of
// the one that holds its place.
void GameInstall::RefusedRegistration(const char* type, const std::exception& error) const {
    if (const auto logger = Logger("GameInstall")) {
        logger->LogError(std::string("A part was not registered with the root (") + type + "): " + error.what());
    }
}

// install_ keeps a pointer to this runner, which stays right because the runner can be neither
// copied nor moved.
GameInstallers::GameInstallers(GameContext facts, std::weak_ptr<PlayGame> game, GameInstallerList installers)
    : install_(std::move(facts), std::move(game), this), installers_(std::move(installers)) {}

void GameInstallers::AddPlacements(Tillora::PlacementCollection& placements,
                                   const std::shared_ptr<GamePlacementRegistrations>& registrations) {
    if (!registrations) {
        return;
    }
    // Set before the loop, so that Registrations() already answers inside this phase.
    install_.SetRegistrations(registrations);
    for (const auto& installer : installers_) {
        installer->AddPlacements(install_, placements, *registrations);
    }
}

void GameInstallers::AddSceneManagers() {
    for (const auto& installer : installers_) {
        installer->AddSceneManagers(install_);
    }
}

void GameInstallers::AddServiceParts(Tillora::ServiceCompositionParts& parts) {
    for (const auto& installer : installers_) {
        installer->AddServiceParts(install_, parts);
    }
}

Task<> GameInstallers::ReadServiceDataAsync(CancellationToken cancellationToken) {
    for (const auto& installer : installers_) {
        // One installer's read is awaited before the next one starts, so a later installer can
        // rely on the earlier data. The loop does not look at the token itself; stopping early is
        // left to the installers.
        auto read = installer->ReadServiceDataAsync(install_, cancellationToken);
        co_await read;
    }
}

void GameInstallers::BeginLevelServices() {
    for (const auto& installer : installers_) {
        installer->BeginLevelServices(install_);
    }
}

Task<> GameInstallers::CompleteServicesAsync(CancellationToken cancellationToken) {
    for (const auto& installer : installers_) {
        auto completed = installer->CompleteServicesAsync(install_, cancellationToken);
        co_await completed;
    }
}

Task<> GameInstallers::ReadFeatureDataAsync(CancellationToken cancellationToken) {
    for (const auto& installer : installers_) {
        auto read = installer->ReadFeatureDataAsync(install_, cancellationToken);
        co_await read;
    }
}

void GameInstallers::AddFeatures(FeatureCompositionSetup& setup) {
    for (const auto& installer : installers_) {
        installer->AddFeatures(install_, setup);
    }
}

void GameInstallers::InitFeatures() {
    for (const auto& installer : installers_) {
        installer->InitFeatures(install_);
    }
}

void GameInstallers::InstallScreens(Engine::GameObject& uiRoot) {
    for (const auto& installer : installers_) {
        installer->InstallScreens(install_, uiRoot);
    }
}

// All installers receive the same chain object, so one that replaces it must keep the previous
// function inside its own, or the earlier listings are lost.
void GameInstallers::ListPopups(ListedPopups& popups) {
    for (const auto& installer : installers_) {
        installer->ListPopups(install_, popups);
    }
}

void GameInstallers::InstallPopups(Engine::GameObject& uiRoot) {
    for (const auto& installer : installers_) {
        installer->InstallPopups(install_, uiRoot);
    }
}

void GameInstallers::InstallOverPopups(Engine::GameObject& uiRoot) {
    for (const auto& installer : installers_) {
        installer->InstallOverPopups(install_, uiRoot);
    }
}

void GameInstallers::InstallFarm(Engine::GameObject& uiRoot) {
    for (const auto& installer : installers_) {
        installer->InstallFarm(install_, uiRoot);
    }
}

void GameInstallers::PresentOverFarm() {
    for (const auto& installer : installers_) {
        installer->PresentOverFarm(install_);
    }
}

void GameInstallers::Present() {
    for (const auto& installer : installers_) {
        installer->Present(install_);
    }
}

void GameInstallers::InstallLevelServices() {
    for (const auto& installer : installers_) {
        installer->InstallLevelServices(install_);
    }
}

// The services are filled in table order, so a later installer sees what earlier ones set and can
// build over it, as the in-level rewards do over the bonus words.
void GameInstallers::AddLevelServices(Tillora::WordGameServices& services) {
    for (const auto& installer : installers_) {
        installer->AddLevelServices(install_, services);
    }
}

void GameInstallers::AddLevelScreenServices(Tillora::WordGameServices& services) {
    for (const auto& installer : installers_) {
        installer->AddLevelScreenServices(install_, services);
    }
}

void GameInstallers::LevelScreenAttached(const std::shared_ptr<LevelScreenView>& screen) {
    for (const auto& installer : installers_) {
        installer->LevelScreenAttached(install_, screen);
    }
}

void GameInstallers::ReleaseLevelScreen() {
    for (const auto& installer : installers_) {
        installer->ReleaseLevelScreen(install_);
    }
}

void GameInstallers::AttachLevelScreen(const std::shared_ptr<LevelScreenView>& screen) {
    for (const auto& installer : installers_) {
        installer->AttachLevelScreen(install_, screen);
    }
}

void GameInstallers::Release() {
    if (released_) {
        return;
    }
    // Set before the loop, so a call that comes back here from an installer's release returns at
    // once.
    released_ = true;
    for (const auto& installer : installers_) {
        installer->Release(install_);
    }
    // Only after the loop, so an installer releasing late can still find the parts of those before
    // it.
    install_.UnregisterAll();
}

void GameInstallers::EndLevelServices() {
    if (levelServicesEnded_) {
        return;
    }
    levelServicesEnded_ = true;
    for (const auto& installer : installers_) {
        installer->EndLevelServices(install_);
    }
}

} // namespace Corvella::App
