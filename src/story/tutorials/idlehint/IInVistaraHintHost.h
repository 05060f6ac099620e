#pragma once

// What the farm's idle hint asks of the farm screen around it.

#include <cstdint>
#include <optional>

namespace Corvella::Story {

class IInVistaraHintHost {
public:
    virtual ~IInVistaraHintHost() = default;
    // The player's last won level; none when there is no player record.
    virtual std::optional<std::int32_t> LastLevelWon() const = 0;
    // "in_vistara_hint_max_level" of the game configuration: the hint runs below that level.
    virtual std::int32_t HintMaxLevel() const = 0;
    // A finger touches the screen.
    virtual bool IsTouching() const = 0;
    // The story layer is shown.
    virtual bool IsNovelEnabled() const = 0;
    virtual bool HasActivePopups() const = 0;
};

} // namespace Corvella::Story
