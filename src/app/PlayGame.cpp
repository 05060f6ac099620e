#include "app/PlayGame.h"

#include "framework/core/Exceptions.h"

namespace Corvella::App {

GameInstall::GameInstall(AM& root, GameFacts facts) : root_(&root), facts_(std::move(facts)) {}

std::shared_ptr<Logging::ILogger> GameInstall::Logger(const std::string& category) const {
    return facts_.LoggerFactory->CreateLogger(category);
}

void GameInstall::UnregisterAll() {
    const auto registered = std::move(registered_);
    registered_.clear();
    // The root may be going first (its destructor drops the instance before its registry).
    if (AM::Instance() != root_) {
        return;
    }
    for (auto type = registered.rbegin(); type != registered.rend(); ++type) {
        root_->Unregister(*type);
    }
}

std::shared_ptr<PlayGame> PlayGame::Create(AM& root, Context context, GameInstallerList installers) {
    if (!context.LoggerFactory || !context.Messenger || !context.HttpClients || !context.Clock || !context.Random ||
        !context.AppInfo) {
        throw ArgumentNullException("context");
    }
    std::shared_ptr<PlayGame> game(new PlayGame(root, std::move(context), std::move(installers)));
    game->install_.SetGame(game);
    return game;
}

PlayGame::PlayGame(AM& root, Context context, GameInstallerList installers)
    : install_(root, std::move(context)), installers_(std::move(installers)) {}

PlayGame::~PlayGame() {
    Dispose();
}

void PlayGame::ForEachInstaller(const std::function<void(GameInstaller&, GameInstall&)>& phase) {
    for (const auto& installer : installers_) {
        phase(*installer, install_);
    }
}

Task<> PlayGame::ForEachInstallerAsync(std::function<Task<>(GameInstaller&, GameInstall&)> phase) {
    return RunAsync(shared_from_this(), std::move(phase));
}

Task<> PlayGame::RunAsync(std::shared_ptr<PlayGame> self,
                          std::function<Task<>(GameInstaller&, GameInstall&)> phase) {
    for (const auto& installer : self->installers_) {
        if (self->disposed_) {
            co_return;
        }
        auto step = phase(*installer, self->install_);
        co_await step;
    }
}

void PlayGame::Dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    for (const auto& installer : installers_) {
        installer->Release(install_);
    }
    for (auto installer = installers_.rbegin(); installer != installers_.rend(); ++installer) {
        (*installer)->Dispose(install_);
    }
    install_.LevelScreens().Clear();
    install_.ListedPopups() = LevelPopups::Services{};
    install_.UnregisterAll();
}

} // namespace Corvella::App
