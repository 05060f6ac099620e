// The lobby's idle hint hand: shown over the farm once it has stayed untouched for a while, up to the configured
// level, while no story runs and no popup is open.

#include "app/compose/LobbyParts.h"

#include "app/PlayGame.h"
#include "app/PlayGameCharacters.h"
#include "app/root/AM.h"

#include "framework/common/StringUtility.h"
#include "platform/ui/TouchInput.h"
#include "player/profile/Player.h"
#include "story/scene/NovelController.h"
#include "story/tutorials/idlehint/InVistaraHint.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include <functional>
#include <optional>

namespace Corvella::App {

namespace {

// Seconds the farm stays untouched before the hand shows.
constexpr float LobbyIdleHintSeconds = 6.0f;

// Answers the hint through stored functions called anew for each question, so the level, the limit
// and the story state are current and not fixed at attach time. All three functions must be set,
// since they are called without a check.
class LobbyIdleHintHost final : public Story::IInVistaraHintHost {
public:
    using Level = std::function<std::optional<std::int32_t>()>;
    using Flag = std::function<bool()>;
    using Number = std::function<std::int32_t()>;

    LobbyIdleHintHost(Level lastLevelWon, Number maxLevel, Flag novelEnabled)
        : lastLevelWon_(std::move(lastLevelWon)), maxLevel_(std::move(maxLevel)),
          novelEnabled_(std::move(novelEnabled)) {}

    std::optional<std::int32_t> LastLevelWon() const override { return lastLevelWon_(); }
    std::int32_t HintMaxLevel() const override { return maxLevel_(); }
    bool IsTouching() const override { return Engine::UI::TouchInput::IsPressed(); }
    bool IsNovelEnabled() const override { return novelEnabled_(); }
    // Without a popup manager this answers false, so its absence does not hold the hint back.
    bool HasActivePopups() const override {
        const Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
        return manager != nullptr && manager->HasActivePopups();
    }

private:
    Level lastLevelWon_;
    Number maxLevel_;
    Flag novelEnabled_;
};

} // namespace

void GameLobby::AttachIdleHint(Engine::GameObject& lobbyGo) {
    // The host's functions hold the game weakly, so an attached hint does not keep it alive.
    const std::weak_ptr<PlayGame> weak = game_;
    auto host = std::make_shared<LobbyIdleHintHost>(
        [weak]() -> std::optional<std::int32_t> {
            const auto self = weak.lock();
            // An empty result means the game or its profile is gone, which stays distinct from a
            // real level of 0.
            return self && self->Data()->Profile()
                       ? std::optional<std::int32_t>(self->Data()->Profile()->LastLevelWon())
                       : std::nullopt;
        },
        [weak] {
            const auto self = weak.lock();
            const std::optional<std::string> value =
                self ? self->Data()->ConfigurationValue(Story::InVistaraHint::MaxLevelKey) : std::nullopt;
            std::int32_t limit = Story::InVistaraHint::DefaultMaxLevel;
            // The parse writes into limit, so a failure sets the default again in case the value
            // was touched. "12" gives 12; "abc" or a missing value gives DefaultMaxLevel.
            if (value && !StringUtility::TryParseInt32(*value, limit)) {
                limit = Story::InVistaraHint::DefaultMaxLevel;
            }
            return limit;
        },
        [weak] {
            // The lock only tests that the game still lives; the controller itself comes from the
            // root.
            Story::NovelController* novel = weak.lock() ? AM::NovelController() : nullptr;
            return novel != nullptr && novel->IsNovelEnabled();
        });
    AttachFarmIdleHint(&lobbyGo, std::move(host), LobbyIdleHintSeconds);
}

} // namespace Corvella::App
