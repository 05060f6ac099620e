// Records out of the engine's built-in text resources.

#include "backend/files/FileTestSupport.h"

#include "backend/data/ResourcesDataProvider.h"
#include "framework/core/TaskUtilities.h"

#include <gtest/gtest.h>

namespace Corvella::Data {
namespace {

// Serves one JSON file from a scratch folder through a ResourceStore. The routing function turns
// the tag "popup" into "layouts/popup", the store finds popup.json although the path has no
// extension, and the provider returns a parsed LayoutData or the raw bytes.
struct LayoutData {
    std::string title;
};
CORVELLA_JSON_FIELDS(LayoutData, title)

TEST(ResourcesDataProvider, ReadsTheResourceOfTheRoutedPath) {
    Testing::ScratchFolder folder;
    Testing::WriteBytes(folder / "layouts/popup.json", R"({"title":"Hello"})");
    Testing::RecordingLog log;
    ResourcesDataProvider provider(
        log.logger, [](const std::string& tag) -> std::optional<std::string> { return "layouts/" + tag; },
        std::make_shared<Engine::ResourceStore>(folder.Path()));

    const auto record = GetResult(provider.GetDataAsync<LayoutData>("popup"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->title, "Hello");
    EXPECT_TRUE(log.Contains("Reading data at '<Resources>/layouts/popup' (popup)"));
    const auto bytes = GetResult(provider.GetDataAsync<DataBytes>("popup"));
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), R"({"title":"Hello"})");

    try {
        GetResult(provider.GetDataAsync<LayoutData>("missing"));
        FAIL();
    } catch (const InvalidDataException& e) {
        // The error names the routed path, not the tag.
        EXPECT_EQ(e.Message(), "Failed to load data from 'layouts/missing'");
    }
    // An empty tag is refused, although the routing function would turn it into "layouts/".
    EXPECT_THROW(GetResult(provider.GetDataAsync<LayoutData>("")), ArgumentException);
    EXPECT_THROW(ResourcesDataProvider(nullptr, nullptr), ArgumentNullException);
}

} // namespace
} // namespace Corvella::Data
