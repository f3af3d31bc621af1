#include "AppIconTable.h"

#include <array>

namespace {

// Glyph names are Font Awesome 4.7's.
const std::array kStyles = {
    // Built-in apps
    AppIconStyle{"com.apple.Preferences", 0x7D7D85, 0xF013},        // cog
    AppIconStyle{"com.apple.Music", 0xF0375A, 0xF001},              // music
    AppIconStyle{"com.apple.mobilesafari", 0x1E88E5, 0xF0AC},       // globe
    AppIconStyle{"com.apple.mobilephone", 0x2DB84C, 0xF095},        // phone
    AppIconStyle{"com.apple.facetime", 0x1FA363, 0xF03D},           // video-camera
    AppIconStyle{"com.apple.mobilemail", 0x1A73E8, 0xF0E0},         // envelope
    AppIconStyle{"com.apple.mobilecal", 0xE53935, 0xF073},          // calendar
    AppIconStyle{"com.apple.mobiletimer", 0x37474F, 0xF017},        // clock-o
    AppIconStyle{"com.apple.camera", 0x546E7A, 0xF030},             // camera
    AppIconStyle{"com.apple.mobileslideshow", 0xF4692A, 0xF03E},    // picture-o
    AppIconStyle{"com.apple.mobilenotes", 0xE5A300, 0xF044},        // pencil-square-o
    AppIconStyle{"com.apple.Maps", 0x3E9A44, 0xF279},               // map
    AppIconStyle{"com.apple.weather", 0x2A9FE0, 0xF0C2},            // cloud
    AppIconStyle{"com.apple.MobileSMS", 0x45B649, 0xF075},          // comment
    AppIconStyle{"com.apple.calculator", 0xFF8F00, 0xF1EC},         // calculator
    AppIconStyle{"com.apple.MobileAddressBook", 0x8D6E63, 0xF2B9},  // address-book
    AppIconStyle{"com.apple.purplebuddy", 0x8E8E93, 0xF0D0},        // magic
    AppIconStyle{"com.apple.springboard", 0x303036, 0xF015},        // home
    // Other apps
    AppIconStyle{"com.saurik.Cydia", 0x9C6B3A, 0xF1B2},      // cube
    AppIconStyle{"com.example.terminal", 0x263238, 0xF120},  // terminal
    AppIconStyle{"com.example.files", 0x1565C0, 0xF07C},     // folder-open
    // Store apps
    AppIconStyle{"com.example.chess", 0x6D4C41, 0xF286},       // fort-awesome (a rook)
    AppIconStyle{"com.example.sudoku", 0x3949AB, 0xF00A},      // th
    AppIconStyle{"com.example.budget", 0x2E7D32, 0xF200},      // pie-chart
    AppIconStyle{"com.example.rainradar", 0x0277BD, 0xF0E9},   // umbrella
    AppIconStyle{"com.example.dictionary", 0x5D4037, 0xF02D},  // book
    AppIconStyle{"com.example.tasks", 0xD32F2F, 0xF046},       // check-square-o
    AppIconStyle{"com.example.photolab", 0x8E24AA, 0xF1DE},    // sliders
    AppIconStyle{"com.example.headlines", 0xB71C1C, 0xF1EA},   // newspaper-o
    AppIconStyle{"com.example.trails", 0x00897B, 0xF14E},      // compass
    AppIconStyle{"com.example.piano", 0x424242, 0xF11C},       // keyboard-o
    AppIconStyle{"com.example.runlog", 0xF4511E, 0xF21E},      // heartbeat
    AppIconStyle{"com.example.recipes", 0xEF6C00, 0xF0F5},     // cutlery
    AppIconStyle{"com.example.magazines", 0xAD1457, 0xF02E},   // bookmark
    AppIconStyle{"com.example.flights", 0x039BE5, 0xF072},     // plane
    AppIconStyle{"com.example.scoreboard", 0x388E3C, 0xF1E3},  // futbol-o
    AppIconStyle{"com.example.chat", 0x5E35B1, 0xF0C0},        // users
    AppIconStyle{"com.example.invoices", 0x455A64, 0xF0B1},    // briefcase
    AppIconStyle{"com.example.flashlight", 0xF9A825, 0xF0EB},  // lightbulb-o
};

}  // namespace

std::optional<AppIconStyle> appIconStyle(const std::string& bundleIdentifier) {
    for (const auto& style : kStyles)
        if (bundleIdentifier == style.bundleIdentifier) return style;
    return std::nullopt;
}
