/*
 * Holds one process-wide set of platform texts, which starts with the phone's defaults and can be
 * replaced by a desktop set.
 */
#include "host/HostTexts.h"

namespace lumora {
namespace {

// Built on first use, so callers need not care about the initialisation order of other static
// objects.
HostTexts& current() {
    static HostTexts texts;
    return texts;
}

}  // namespace

HostTexts HostTexts::desktop(const std::string& desktopName, const std::string& softwareCentre) {
    HostTexts texts;
    texts.systemNode = desktopName.empty() ? "System" : desktopName;
    texts.packageManager = softwareCentre;
    texts.browser = "Browser";
    texts.phone = "Terminal";
    texts.indexingAsk = "Lumora is going to search your desktop to";
    texts.indexingDone = "Lumora is finished indexing your desktop.";
    texts.systemNodeLocked = "The " + texts.systemNode + " folder can't be changed!!";
    texts.systemAppsKept = "Can't Delete " + texts.systemNode + " or " + softwareCentre + " apps!";
    return texts;
}

const HostTexts& hostTexts() {
    return current();
}

// Assigns in place, so references obtained earlier from hostTexts() show the new texts.
void useHostTexts(const HostTexts& texts) {
    current() = texts;
}

}  // namespace lumora
