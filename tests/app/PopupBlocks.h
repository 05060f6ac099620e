#pragma once

// What the terminal sessions read of a popup on the screen: its block of lines.

#include <regex>
#include <string>

namespace Corvella::App::Testing {

// The lines of the popup of that component, from its "+ <component>" line to the last one indented below it
// (a popup opened over it reads inside it), unindented to the header's level and with the button numbers
// written "[n]".
inline std::string PopupBlock(const std::string& screen, const std::string& component) {
    const std::string header = "+ " + component + "\n";
    std::size_t at = screen.rfind(header);
    if (at == std::string::npos) {
        return {};
    }
    std::size_t lineStart = screen.rfind('\n', at);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    const std::string indent = screen.substr(lineStart, at - lineStart);
    if (indent.find_first_not_of(' ') != std::string::npos) {
        return {};
    }
    std::string block = header;
    std::size_t line = at + header.size();
    while (line < screen.size() && screen.compare(line, indent.size() + 2, indent + "  ") == 0) {
        const std::size_t end = screen.find('\n', line);
        const std::size_t stop = end == std::string::npos ? screen.size() : end + 1;
        block += screen.substr(line + indent.size(), stop - line - indent.size());
        line = stop;
    }
    return std::regex_replace(block, std::regex(R"(\[\d+\] )"), "[n] ");
}

} // namespace Corvella::App::Testing
