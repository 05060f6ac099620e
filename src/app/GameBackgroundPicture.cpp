/*
 * Turns a small JSON text into a picture made of a name and a colour, and wraps it in a sprite
 * reference. Read bounds the file and hands its text to Parse, which throws unless both values are
 * usable, so a returned picture is complete. The reference makes its sprite on construction and
 * drops it on Dispose, while its picture lasts as long as the reference itself.
 */
#include "app/GameBackgroundPicture.h"

#include "puzzle/game/WordGameFeature.h"

#include "framework/core/Exceptions.h"
#include "framework/json/JsonText.h"
#include "platform/engine/Object.h"

#include <fstream>
#include <iterator>

namespace Corvella::App {

GameBackgroundPicture GameBackgroundPicture::Parse(std::string_view text) {
    Json::JsonValue value;
    try {
        value = Json::JsonText::Parse(text);
    } catch (const FormatException& error) {
        throw InvalidDataException(std::string("The background picture is not JSON: ") + error.what());
    }
    if (!value.is_object()) {
        throw InvalidDataException("The background picture is not an object.");
    }
    const auto name = value.find("name");
    // The order matters: get_ref may only run once the value is known to exist and to be a string.
    if (name == value.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        throw InvalidDataException("The background picture has no name.");
    }
    const auto color = value.find("color");
    GameBackgroundPicture picture;
    if (color == value.end() || !color->is_string() ||
        !Tillora::WordGameBackgrounds::TryParseHtmlColor(color->get_ref<const std::string&>(), picture.color)) {
        throw InvalidDataException("The background picture has no readable colour.");
    }
    picture.name = name->get<std::string>();
    return picture;
}

GameBackgroundPicture GameBackgroundPicture::Read(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw FileNotFoundException("Could not find file '" + file.string() + "'.");
    }
    std::string text;
    // Asks for one byte more than allowed, so the count alone shows an overlong file: 4096 bytes
    // pass, while a 5000-byte file stops at 4097 and is refused without reading the rest.
    text.resize(MaxFileBytes + 1);
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(stream.gcount()));
    if (text.size() > MaxFileBytes) {
        throw InvalidDataException("The background picture '" + file.string() + "' is too long.");
    }
    return Parse(text);
}

namespace {

std::shared_ptr<Engine::Sprite> MakeSprite(const GameBackgroundPicture& picture) {
    // The colour is not written into this tiny texture; a screen gets it from the picture through
    // PictureOf.
    constexpr std::int32_t side = 2;
    auto texture = Engine::Texture2D::Create(side, side, Engine::TextureFormat::RGBA32, false);
    auto sprite = Engine::Sprite::Create(std::move(texture), Engine::Rect(0, 0, side, side),
                                         Engine::Vector2(0.5f, 0.5f), 100.0f, 0, Engine::SpriteMeshType::FullRect);
    sprite->SetName(picture.name);
    return sprite;
}

} // namespace

// The sprite is made from the member picture_, as the parameter has been moved from by then; this
// relies on picture_ being declared before sprite_.
ShippedBackgroundReference::ShippedBackgroundReference(Assets::ImageId imageId, GameBackgroundPicture picture)
    : imageId_(std::move(imageId)), picture_(std::move(picture)), sprite_(MakeSprite(picture_)) {}

ShippedBackgroundReference::~ShippedBackgroundReference() {
    Dispose();
}

const std::shared_ptr<Engine::Sprite>& ShippedBackgroundReference::Sprite() const {
    if (!sprite_) {
        throw ObjectDisposedException("ISpriteReference " + imageId_.Id());
    }
    return sprite_;
}

// Resetting an empty pointer does nothing, so the destructor may repeat an earlier Dispose.
void ShippedBackgroundReference::Dispose() {
    sprite_.reset();
}

// A null reference also gives null, since dynamic_cast passes it through.
const GameBackgroundPicture* ShippedBackgroundReference::PictureOf(const Assets::ISpriteReference* reference) {
    const auto* shipped = dynamic_cast<const ShippedBackgroundReference*>(reference);
    return shipped ? &shipped->picture_ : nullptr;
}

} // namespace Corvella::App
