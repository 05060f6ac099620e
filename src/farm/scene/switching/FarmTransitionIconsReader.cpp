/*
 * Builds the icon data set from JSON text. ReadFile loads the bytes and hands them to Read, which
 * checks the document's outline and then each entry, leaving the image part to ReadImage. Problems
 * go to the logger, and reading goes on with whatever is usable.
 */
#include "farm/scene/switching/FarmTransitionIconsReader.h"

#include "platform/window/RichText.h"

#include "framework/core/Exceptions.h"
#include "framework/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace Corvella::Tillora {

namespace {

const char* const Tag = "[TRANSITION ICONS]";

FarmTransitionImage ReadImage(const Json::JsonValue& entry, const std::string& farm, Logging::ILogger& logger) {
    // Starts from the default white circle and overwrites only what was read properly, so a bad
    // shape does not cost the entry its colour, nor the other way round.
    FarmTransitionImage image;
    const auto found = entry.find("TransitionImage");
    if (found == entry.end() || !found->is_object()) {
        logger.LogWarning(std::string(Tag) + " {Farm} has no transition image: a white circle is shown", farm);
        return image;
    }
    const auto shape = found->find("Shape");
    if (shape != found->end() && shape->is_string() &&
        FarmTransitionImage::IsKnownShape(shape->get_ref<const std::string&>())) {
        // A missing "Shape" keeps the circle silently; only one that is present but unusable is
        // warned about. "Color" follows the same rule.
        image.Shape = shape->get_ref<const std::string&>();
    } else if (shape != found->end()) {
        logger.LogWarning(std::string(Tag) + " {Farm} has an unknown shape: a circle is shown", farm);
    }
    const auto color = found->find("Color");
    if (color != found->end()) {
        // Stays empty both for a value that is not text and for text that ParseColor rejects, so
        // one warning covers both cases.
        std::optional<Engine::Color> parsed;
        if (color->is_string()) {
            parsed = Engine::Window::RichText::ParseColor(color->get_ref<const std::string&>());
        }
        if (parsed) {
            image.Color = *parsed;
        } else {
            logger.LogWarning(std::string(Tag) + " {Farm} has an unreadable colour: white is shown", farm);
        }
    }
    return image;
}

} // namespace

FarmTransitionIconsDataSet_SO FarmTransitionIconsReader::Read(std::string_view text, Logging::ILogger& logger) {
    Json::JsonValue document;
    try {
        document = Json::JsonText::Parse(text);
    } catch (const Exception& error) {
        logger.LogError(std::string(Tag) + " The transition icons could not be read: {Error}",
                        std::string(error.what()));
        return {};
    }
    // The object check comes first here and below, so that only an object is searched by key.
    const auto icons = document.is_object() ? document.find("Icons") : document.end();
    if (!document.is_object() || icons == document.end() || !icons->is_array()) {
        logger.LogError(std::string(Tag) + " The transition icons file has no \"Icons\" list");
        return {};
    }
    std::vector<FarmTransitionIconsDataSet_SO::IconsInfo> read;
    std::int64_t index = 0;
    for (const auto& entry : *icons) {
        const auto name = entry.is_object() ? entry.find("FarmName") : entry.end();
        if (!entry.is_object() || name == entry.end() || !name->is_string()) {
            logger.LogWarning(std::string(Tag) + " Transition icon {Index} has no farm name and is left out", index);
        } else {
            const std::string& farm = name->get_ref<const std::string&>();
            // Duplicate farm names are kept here; GetFarmTransitionIcons later lets the first one
            // win.
            read.push_back({farm, ReadImage(entry, farm, logger)});
        }
        // Counts left-out entries too, so the logged index is the zero-based position in the file:
        // if the second of three entries is bad, the warning says 1.
        ++index;
    }
    return FarmTransitionIconsDataSet_SO(std::move(read));
}

FarmTransitionIconsDataSet_SO FarmTransitionIconsReader::ReadFile(const std::filesystem::path& path,
                                                                  Logging::ILogger& logger) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        logger.LogError(std::string(Tag) + " The transition icons file {Path} could not be opened", path.string());
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Read(text.str(), logger);
}

} // namespace Corvella::Tillora
