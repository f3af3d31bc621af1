// An app's Info.plist on a device image: listing the apps, reading the app's files and its
// icon never crashes, and the app is listed only under a non-empty identifier.
#include <filesystem>
#include <fstream>

#include "FuzzTarget.h"
#include "base/FileUtil.h"
#include "base/Log.h"
#include "host/DeviceHost.h"

namespace {

// Made once, removed at exit; kept on the heap so that it outlives the exit handler.
const std::string& imageRoot() {
    static const std::string& root = *[] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lumora-fuzz-XXXXXX").string();
        auto* made = new std::string(mkdtemp(pattern.data()) ? pattern : "/tmp/lumora-fuzz");
        std::filesystem::create_directories(*made + "/Applications/App.app");
        lumora::setLogSink([](const std::string&) {});
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(imageRoot(), ignored);
        });
        return made;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lumora;
    const std::string bundle = imageRoot() + "/Applications/App.app";
    std::ofstream(bundle + "/Info.plist", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    DeviceHost host(imageRoot());
    for (const HostApp& app : host.allApplications()) {
        fuzz::check(!app.bundleIdentifier.empty(), "listed apps have identifiers");
        (void)host.readDevicePlist(app.path + "/Info.plist");
        (void)host.iconImage(app.bundleIdentifier);
    }
    return 0;
}
