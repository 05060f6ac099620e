/*
 * Cuts a texture into a grid of named catalog sprites and cycles an image through those names.
 * Awake slices before it starts the coroutine, because the coroutine reads the sprite count once
 * and ends at once when it is zero.
 */
#include "ui/widgets/SpriteSheetAnimator.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteCatalog.h"

namespace Corvella::Widgets {

void SpriteSheetAnimator::Awake() {
    image_.Reset(GetComponent<Engine::UI::Image>());
    SliceSpriteSheet();
    StartCoroutine([this]() { return AnimateSpriteSheet(); });
}

void SpriteSheetAnimator::SliceSpriteSheet() {
    sprites_.clear();
    const Engine::UI::SpriteInfo* sheet = Engine::UI::SpriteCatalog::Find(spriteSheet);
    if (sheet == nullptr || rowCount < 1 || columnCount < 1) {
        return;
    }
    const auto width = static_cast<std::int32_t>(sheet->textureSize.x);
    const auto height = static_cast<std::int32_t>(sheet->textureSize.y);
    // Integer division drops the remainder: a texture 100 wide in 3 columns gives cells of 33 and
    // leaves a strip of 1 uncovered.
    const float cellWidth = static_cast<float>(width / columnCount);
    const float cellHeight = static_cast<float>(height / rowCount);
    for (std::int32_t row = 0; row < rowCount; ++row) {
        for (std::int32_t column = 0; column < columnCount; ++column) {
            // Numbers run along a row before moving to the next: with 4 columns, row 1 and column
            // 2 give 6.
            const std::int32_t number = row * columnCount + column;
            std::string name = spriteSheet + "#" + std::to_string(number);
            Engine::UI::SpriteCatalog::Register(
                {name,
                 sheet->texture,
                 sheet->textureSize,
                 {cellWidth * static_cast<float>(column), cellHeight * static_cast<float>(row), cellWidth, cellHeight},
                 {0.5f, 0.5f}});
            sprites_.push_back(std::move(name));
        }
    }
}

Engine::Routine SpriteSheetAnimator::AnimateSpriteSheet() {
    const auto count = static_cast<std::int32_t>(sprites_.size());
    if (count == 0) {
        co_return;
    }
    for (;;) {
        // The step comes before the display, so 4 sprites show as 1, 2, 3, 0, while a single
        // sprite stays at 0.
        currentFrame_ = (currentFrame_ + 1) % count;
        if (Engine::UI::Image* image = image_.Get()) {
            image->SetSprite(sprites_[static_cast<std::size_t>(currentFrame_)]);
        }
        {
            Engine::WaitForSeconds wait{1.0f / framesPerSecond_};
            co_await wait;
        }
    }
}

} // namespace Corvella::Widgets
