// The app store's file of the apps it installed, as a start reads it onto the simulated device: only package names
// come back, each once; kept again, the file reads back the same list; the device made over them knows each one.

#include "FuzzSupport.h"
#include "QuietConsole.h"

#include "platform/android/AppStoreSheet.h"
#include "platform/android/SimulatedAndroidDevice.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Corvella;
using namespace Corvella::Engine;

// Writes the input to a scratch file, reads it as a package list and uses that one list as the
// measure for everything after it. The list is first checked entry by entry, then written to a
// second file and read back, and finally given to a simulated device whose package manager is
// asked for each name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietConsole();
    const std::string_view text = Fuzz::AsText(data, size);
    const std::filesystem::path file = std::filesystem::path(Fuzz::ScratchFolder()) / AppStoreSheet::FileName;
    {
        // The inner scope closes the stream, so the bytes are on disk before ReadInstalled opens
        // the file. Truncating keeps the tail of a longer earlier input out of this one.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const std::vector<std::string> packages = AppStoreSheet::ReadInstalled(file);
    for (const std::string& package : packages) {
        // The carriage return is in the set so that a line ending in "\r\n" cannot come back with
        // the "\r" still on its name.
        Fuzz::Check(!package.empty() && package.find_first_of("/\\\r\n ") == std::string::npos,
                    "a line that is no package name came back");
        Fuzz::Check(std::count(packages.begin(), packages.end(), package) == 1, "a package came back twice");
    }
    const std::filesystem::path again = std::filesystem::path(Fuzz::ScratchFolder()) / "again.txt";
    // The scratch path is reused between inputs, so an old list would mix into this one. With no
    // packages the file is not there when it is read, and that must give an empty list.
    std::filesystem::remove(again);
    for (const std::string& package : packages) {
        AppStoreSheet::KeepInstalled(again, package);
    }
    // Vector equality compares the order as well as the names.
    Fuzz::Check(AppStoreSheet::ReadInstalled(again) == packages, "the kept list reads back otherwise");

    SimulatedAndroidDeviceOptions deviceOptions;
    deviceOptions.InstalledPackages = packages;
    const auto device = SimulatedAndroidDevice::CreateVm(deviceOptions);
    const JavaValue managerValue = SimulatedAndroidDevice::Activity(*device)->Invoke("getPackageManager", {});
    const JavaRef manager = std::get<JavaRef>(managerValue);
    for (const std::string& package : packages) {
        const JavaValue args[] = {JavaValue(package), JavaValue(std::int32_t{0})};
        try {
            manager->Invoke("getPackageInfo", args);
        } catch (const JavaThrow&) {
            Fuzz::Fail("the device does not know a package of the file");
        }
    }
    return 0;
}
