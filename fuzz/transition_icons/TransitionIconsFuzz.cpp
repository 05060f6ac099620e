// The transition icons file read as the game reads it. For any input: no failure escapes the reader (bad
// input is logged), and the farm map it gives holds each non-blank farm name once, each with a known shape.

#include "FuzzSupport.h"

#include "farm/scene/switching/FarmTransitionIconsReader.h"

#include "framework/logging/NullLogger.h"

#include <algorithm>
#include <cctype>
#include <set>

using namespace Corvella;
using namespace Corvella::Tillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FarmTransitionIconsDataSet_SO icons =
        FarmTransitionIconsReader::Read(Fuzz::AsText(data, size), *Logging::NullLogger::Instance());
    std::set<std::string> names;
    for (const auto& [name, image] : icons.GetFarmTransitionIcons()) {
        Fuzz::Check(!std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
                    "a blank farm name is mapped");
        Fuzz::Check(names.insert(name).second, "a farm name is mapped twice");
        Fuzz::Check(FarmTransitionImage::IsKnownShape(image.Shape), "an unknown shape was kept");
    }
    Fuzz::Check(names.size() <= icons.Icons().size(), "the map holds more farms than the file");
    return 0;
}
