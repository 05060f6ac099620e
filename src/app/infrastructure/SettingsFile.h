#pragma once

// Reading one of the game's settings files: the file's text given to its parser; a missing file, or one its
// parser refuses with an error of the framework's hierarchy, is logged (the file's name and the refusal, never
// its content) and gives the empty settings.

#include "framework/core/Exceptions.h"
#include "framework/logging/ILogger.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Corvella::Tillora {

// `notFound` is a warning template with {File}; `refused` an error template with {File} and {Error}.
template <typename Settings, typename Parse>
Settings LoadSettingsFile(const std::filesystem::path& file, Logging::ILogger& logger, const char* notFound,
                          const char* refused, Parse parse) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        logger.LogWarning(notFound, file.string());
        return Settings{};
    }
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    try {
        return parse(text);
    } catch (const Exception& error) {
        logger.LogError(refused, file.string(), error.Message());
        return Settings{};
    }
}

} // namespace Corvella::Tillora
