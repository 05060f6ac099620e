#pragma once

// The composed game: the few facts it shares (GameFacts: the language, the folders, the clock, ...), the installers
// of its parts in the order of their table (app/compose/GameInstallers.cpp), and what they are given (GameInstall:
// the root and its registry, the scene, the parts they registered). The root's steps (GameSteps) run the installers
// through their phases; the parts find each other through the root's registry by interface (app/compose/GameParts.h).
//
// Main thread only. Owned by a std::shared_ptr (the steps); whatever else reaches the game holds it weakly.

#include "app/compose/GameInstaller.h"
#include "app/compose/GameParts.h"

#include <functional>
#include <memory>

namespace Corvella::App {

class PlayGame final : public std::enable_shared_from_this<PlayGame> {
public:
    using Context = GameFacts;
    static constexpr const char* Language = GameFacts::Language;

    // ArgumentNullException for a missing logger factory, messenger, HTTP stack, clock, random source or
    // application information.
    static std::shared_ptr<PlayGame> Create(AM& root, Context context, GameInstallerList installers);
    ~PlayGame();
    PlayGame(const PlayGame&) = delete;
    PlayGame& operator=(const PlayGame&) = delete;

    const Context& Facts() const noexcept { return install_.Facts(); }
    GameInstall& Install() noexcept { return install_; }
    // The part registered under T while the game lives, or null (also once it has ended).
    template <typename T> std::shared_ptr<T> Get() const { return disposed_ ? nullptr : FindPart<T>(); }

    // Runs a phase on every installer, in the table's order.
    void ForEachInstaller(const std::function<void(GameInstaller&, GameInstall&)>& phase);
    // An asynchronous phase, one installer after the other; it ends early once the game has ended.
    Task<> ForEachInstallerAsync(std::function<Task<>(GameInstaller&, GameInstall&)> phase);

    bool IsDisposed() const noexcept { return disposed_; }
    // The game ends: every installer lets go of what runs (in the table's order) and of its objects (the other way
    // round), then the parts they registered go. Once.
    void Dispose();

private:
    PlayGame(AM& root, Context context, GameInstallerList installers);
    static Task<> RunAsync(std::shared_ptr<PlayGame> self, std::function<Task<>(GameInstaller&, GameInstall&)> phase);

    GameInstall install_;
    GameInstallerList installers_;
    bool disposed_ = false;
};

} // namespace Corvella::App
