// The content server's addresses on arbitrary texts (the base address, a line break, a picture's or a file's
// address): an address the offline content answers names a relative path of safe segments that stays inside the
// content folder and is the address without the base (and without its query or fragment); every other address
// names nothing. The pictures' loader and the files' downloads (house videos) share this one rule.

#include "FuzzSupport.h"

#include "backend/data/OfflineContent.h"

#include <filesystem>
#include <string>
#include <string_view>

using namespace Corvella;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::AsText(data, size);
    const auto split = text.find('\n');
    const std::string_view base = split == std::string_view::npos ? std::string_view() : text.substr(0, split);
    const std::string_view url = split == std::string_view::npos ? text : text.substr(split + 1);
    const std::optional<std::string> path = Data::OfflineContent::RelativePath(base, url);
    if (!path) {
        return 0;
    }
    Fuzz::Check(!base.empty() && url.starts_with(base), "an address outside the base named a picture");
    Fuzz::Check(!path->empty() && path->front() != '/' && path->back() != '/', "an absolute or empty path");
    std::string_view rest(*path);
    while (true) {
        const auto slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        Fuzz::Check(!segment.empty() && segment != "." && segment != "..", "a segment that moves in the folder");
        for (const char c : segment) {
            const auto byte = static_cast<unsigned char>(c);
            Fuzz::Check(byte >= 0x20 && byte != 0x7f && c != '\\' && c != ':' && c != '%' && c != '?' && c != '#',
                        "a segment with a character the folder must not see");
        }
        if (slash == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(slash + 1);
    }
    const std::filesystem::path folder("/content");
    const std::filesystem::path file = (folder / *path).lexically_normal();
    const std::filesystem::path back = file.lexically_relative(folder);
    Fuzz::Check(!back.empty() && *back.begin() != "..", "the path left the folder");
    Fuzz::Check(url.find(*path, base.size()) != std::string_view::npos, "the path is not the address's own");
    return 0;
}
