#include "EngineTestSupport.h"

#include "platform/engine/SystemBrowser.h"

namespace Corvella::Engine::Testing {
namespace {

class SystemBrowserTest : public EngineTest {};

TEST_F(SystemBrowserTest, LogsTheAddressItWouldOpen) {
    SystemBrowser::OpenURL("https://site.test/privacy-policy/");
    EXPECT_TRUE(log->Contains(LogType::Log, "[Browser] Open https://site.test/privacy-policy/"));
    EXPECT_EQ(SystemBrowser::LastOpenedUrl(), "https://site.test/privacy-policy/");

    // A line break in an address never starts a line of its own in the log.
    SystemBrowser::OpenURL("https://x/\nforged line");
    EXPECT_TRUE(log->Contains(LogType::Log, "[Browser] Open https://x/?forged line"));

    SystemBrowser::OpenURL("");
    EXPECT_EQ(log->Count(LogType::Warning), 1u);
    EXPECT_EQ(SystemBrowser::LastOpenedUrl(), "https://x/?forged line");
}

} // namespace
} // namespace Corvella::Engine::Testing
