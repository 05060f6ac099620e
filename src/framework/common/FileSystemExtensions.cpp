#include "framework/common/FileSystemExtensions.h"

#include "framework/core/Exceptions.h"

#include <cerrno>
#include <string>

namespace Corvella {

std::filesystem::path DirectoryInfoExtensions::GetFile(const std::filesystem::path& directory,
                                                       std::string_view fileName) {
    const std::filesystem::path name{std::string(fileName)};
    if (name.has_root_path()) {
        throw ArgumentException("The file name must be relative to its directory.", "fileName");
    }
    for (const auto& part : name) {
        if (part == "..") {
            throw ArgumentException("The file name must not lead out of its directory.", "fileName");
        }
    }
    return std::filesystem::absolute(directory) / name;
}

std::filesystem::path DirectoryInfoExtensions::GetFileWithRandomName(const std::filesystem::path& directory,
                                                                     IRandom& random) {
    static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyz012345";
    std::string name(12, '.');
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i != 8) {
            name[i] = alphabet[random.Next(32)];
        }
    }
    return GetFile(directory, name);
}

bool ExceptionExtensions::IsOutOfDiskSpace(const std::error_code& code) noexcept {
    if (code == std::errc::no_space_on_device) {
        return true;
    }
#ifdef EDQUOT
    // A full disk quota is a full disk for this user.
    const bool posix = code.category() == std::generic_category() || code.category() == std::system_category();
    if (posix && code.value() == EDQUOT) {
        return true;
    }
#endif
    return false;
}

bool ExceptionExtensions::IsOutOfDiskSpace(const std::exception& e) noexcept {
    if (const auto* system = dynamic_cast<const std::system_error*>(&e)) {
        return IsOutOfDiskSpace(system->code());
    }
    return false;
}

} // namespace Corvella
