#pragma once

// A flip-book: slices a sprite sheet into rows x columns sprites (row 0 at the bottom of the texture) and
// shows them one after another at `framesPerSecond` (game time), without end. The first sprite shown is
// number 1.

#include "platform/engine/Routine.h"
#include "platform/ui/Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Widgets {

class SpriteSheetAnimator : public Engine::UI::UIBehaviour {
public:
    SpriteSheetAnimator() = default;
    SpriteSheetAnimator(std::string sheet, std::int32_t rows, std::int32_t columns, float framesPerSecond)
        : spriteSheet(std::move(sheet)), rowCount(rows), columnCount(columns), framesPerSecond_(framesPerSecond) {}
    SpriteSheetAnimator(const SpriteSheetAnimator& other)
        : UIBehaviour(other), spriteSheet(other.spriteSheet), rowCount(other.rowCount), columnCount(other.columnCount),
          framesPerSecond_(other.framesPerSecond_) {}

    // The sheet's sprite name (its whole texture is sliced).
    std::string spriteSheet;
    std::int32_t rowCount = 0;
    std::int32_t columnCount = 0;

    // Registers the sliced sprites (named "<sheet>#<number>"); nothing without a known sheet or with a count
    // below 1.
    void SliceSpriteSheet();
    const std::vector<std::string>& Sprites() const noexcept { return sprites_; }
    std::int32_t CurrentFrame() const noexcept { return currentFrame_; }

protected:
    void Awake() override;

private:
    Engine::Routine AnimateSpriteSheet();

    float framesPerSecond_ = 0;
    Engine::ObjectPtr<Engine::UI::Image> image_;
    std::vector<std::string> sprites_;
    std::int32_t currentFrame_ = 0;
};

} // namespace Corvella::Widgets
