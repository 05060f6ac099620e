#pragma once

// A level background the game ships: a readable file naming the picture and its colour,
//   {"name": "Meadow", "color": "#7FB24A"}
// ("color" is an HTML colour text: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a basic colour name). The game
// shows such a picture as a full-screen rectangle of its colour behind the level's board.
//
// A picture is handed out as a sprite reference like a downloaded one: its sprite carries the picture's name,
// and the reference keeps the picture, so that a screen can ask a held background for its colour.

#include "backend/images/ISpriteReference.h"

#include "platform/engine/Color.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Corvella::App {

struct GameBackgroundPicture {
    std::string name;
    Engine::Color color;

    // Longest file read; a longer one is refused as damaged.
    static constexpr std::size_t MaxFileBytes = 4096;

    // InvalidDataException for anything but an object with a non-empty "name" text and a "color" text that
    // parses as a colour.
    static GameBackgroundPicture Parse(std::string_view text);
    // FileNotFoundException when the file cannot be opened; InvalidDataException as Parse, or for a file over
    // MaxFileBytes.
    static GameBackgroundPicture Read(const std::filesystem::path& file);
};

// The claim on a shipped picture's sprite (a small texture named after the picture). Disposing it lets the
// sprite go; Sprite() afterwards fails with ObjectDisposedException "ISpriteReference <Id>".
class ShippedBackgroundReference final : public Assets::ISpriteReference {
public:
    ShippedBackgroundReference(Assets::ImageId imageId, GameBackgroundPicture picture);
    ~ShippedBackgroundReference() override;

    const Assets::ImageId& ImageId() const noexcept override { return imageId_; }
    const std::shared_ptr<Engine::Sprite>& Sprite() const override;
    void Dispose() override;

    const GameBackgroundPicture& Picture() const noexcept { return picture_; }
    // The picture of a held reference when it is a shipped one, else none.
    static const GameBackgroundPicture* PictureOf(const Assets::ISpriteReference* reference);

private:
    Assets::ImageId imageId_;
    GameBackgroundPicture picture_;
    std::shared_ptr<Engine::Sprite> sprite_;
};

} // namespace Corvella::App
