/*
 * Finds an app's icon colour and glyph by its bundle identifier in a fixed table. appIconStyle
 * walks the rows from the top and hands back a copy of the first one that matches, or nothing. The
 * identifier is the only key: colours and glyphs may repeat, as the clock glyph 0xF017 does for
 * com.apple.mobiletimer and com.example.timesheet. Rows need no sorting, and the array takes its
 * length from the list, so a new app needs just one more row. If an identifier were entered twice,
 * the lower row would never be reached.
 */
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
    // Store apps that fill the genre nodes
    AppIconStyle{"com.example.gamepadquest", 0x7B1FA2, 0xF11B},  // gamepad
    AppIconStyle{"com.example.bombsquad", 0x424242, 0xF1E2},     // bomb
    AppIconStyle{"com.example.trophyrun", 0xF9A825, 0xF091},     // trophy
    AppIconStyle{"com.example.rocketrace", 0xD84315, 0xF135},    // rocket
    AppIconStyle{"com.example.timesheet", 0x546E7A, 0xF017},     // clock-o
    AppIconStyle{"com.example.slides", 0xE65100, 0xF080},        // bar-chart
    AppIconStyle{"com.example.contracts", 0x37474F, 0xF24E},     // balance-scale
    AppIconStyle{"com.example.deliveries", 0x6D4C41, 0xF0D1},    // truck
    AppIconStyle{"com.example.wallet", 0x00695C, 0xF09D},        // credit-card
    AppIconStyle{"com.example.stocks", 0x1B5E20, 0xF201},        // line-chart
    AppIconStyle{"com.example.savings", 0x2E7D32, 0xF0D6},       // money
    AppIconStyle{"com.example.exchange", 0x283593, 0xF155},      // usd
    AppIconStyle{"com.example.coffeefinder", 0x5D4037, 0xF0F4},  // coffee
    AppIconStyle{"com.example.brewery", 0xF57F17, 0xF0FC},       // beer
    AppIconStyle{"com.example.bakery", 0xC2185B, 0xF1FD},        // birthday-cake
    AppIconStyle{"com.example.groceries", 0x388E3C, 0xF07A},     // shopping-cart
    AppIconStyle{"com.example.cycling", 0x0097A7, 0xF206},       // bicycle
    AppIconStyle{"com.example.sleepwell", 0x303F9F, 0xF236},     // bed
    AppIconStyle{"com.example.yoga", 0x689F38, 0xF06C},          // leaf
    AppIconStyle{"com.example.water", 0x0288D1, 0xF043},         // tint
    AppIconStyle{"com.example.tuner", 0x455A64, 0xF025},         // headphones
    AppIconStyle{"com.example.karaoke", 0xAD1457, 0xF130},       // microphone
    AppIconStyle{"com.example.playlists", 0xE53935, 0xF03A},     // list
    AppIconStyle{"com.example.beats", 0x6A1B9A, 0xF04B},         // play
    AppIconStyle{"com.example.transit", 0x1565C0, 0xF239},       // subway
    AppIconStyle{"com.example.parking", 0x0D47A1, 0xF1B9},       // car
    AppIconStyle{"com.example.waypoints", 0x00838F, 0xF124},     // location-arrow
    AppIconStyle{"com.example.pins", 0xC62828, 0xF041},          // map-marker
    AppIconStyle{"com.example.worldnews", 0x1976D2, 0xF0AC},     // globe
    AppIconStyle{"com.example.techfeed", 0xEF6C00, 0xF09E},      // rss
    AppIconStyle{"com.example.sciencedaily", 0x00796B, 0xF0C3},  // flask
    AppIconStyle{"com.example.briefing", 0x5D4037, 0xF0A1},      // bullhorn
    AppIconStyle{"com.example.filmmaker", 0x212121, 0xF008},     // film
    AppIconStyle{"com.example.retrocam", 0x8D6E63, 0xF083},      // camera-retro
    AppIconStyle{"com.example.sketch", 0xF06292, 0xF1FC},        // paint-brush
    AppIconStyle{"com.example.screens", 0x512DA8, 0xF26C},       // television
    AppIconStyle{"com.example.notebook", 0xFBC02D, 0xF044},      // pencil-square-o
    AppIconStyle{"com.example.inboxzero", 0x1E88E5, 0xF01C},     // inbox
    AppIconStyle{"com.example.documents", 0x0277BD, 0xF07C},     // folder-open
    AppIconStyle{"com.example.focus", 0xD32F2F, 0xF140},         // bullseye
    AppIconStyle{"com.example.worldatlas", 0x2E7D32, 0xF279},    // map
    AppIconStyle{"com.example.encyclopedia", 0x4E342E, 0xF19C},  // university
    AppIconStyle{"com.example.translator", 0x0288D1, 0xF031},    // font
    AppIconStyle{"com.example.starchart", 0x1A237E, 0xF005},     // star
    AppIconStyle{"com.example.friends", 0xE91E63, 0xF004},       // heart
    AppIconStyle{"com.example.messenger", 0x3949AB, 0xF086},     // comments
    AppIconStyle{"com.example.photoshare", 0xF4511E, 0xF030},    // camera
    AppIconStyle{"com.example.paperplanes", 0x039BE5, 0xF1D8},   // paper-plane
    AppIconStyle{"com.example.tennis", 0x9E9D24, 0xF140},        // bullseye
    AppIconStyle{"com.example.golf", 0x2E7D32, 0xF024},          // flag
    AppIconStyle{"com.example.racing", 0x212121, 0xF11E},        // flag-checkered
    AppIconStyle{"com.example.sailing", 0x01579B, 0xF13D},       // anchor
    AppIconStyle{"com.example.hotels", 0x6A1B9A, 0xF236},        // bed
    AppIconStyle{"com.example.trains", 0x37474F, 0xF238},        // train
    AppIconStyle{"com.example.cruises", 0x0277BD, 0xF21A},       // ship
    AppIconStyle{"com.example.taxi", 0xF9A825, 0xF1BA},          // taxi
    AppIconStyle{"com.example.sunshine", 0xFFA000, 0xF185},      // sun-o
    AppIconStyle{"com.example.snowreport", 0x4FC3F7, 0xF2DC},    // snowflake-o
    AppIconStyle{"com.example.stormalert", 0x455A64, 0xF0E7},    // bolt
    AppIconStyle{"com.example.nightsky", 0x283593, 0xF186},      // moon-o
    AppIconStyle{"com.example.firstaid", 0xC62828, 0xF0FA},      // medkit
};

}  // namespace

// Matching is exact and case-sensitive: "com.apple.Maps" gives colour 0x3E9A44 and glyph 0xF279,
// while "com.apple.maps" gives nothing. An empty identifier also gives nothing, as no row has one.
// The result is a copy, but its bundleIdentifier still points to the string literal of the row,
// which lives as long as the program, so callers may keep the result without owning any text.
std::optional<AppIconStyle> appIconStyle(const std::string& bundleIdentifier) {
    // The std::string on the left makes this a comparison of whole texts and not of pointers, so a
    // mere prefix such as "com.example.photo" does not match com.example.photolab. Rows are
    // visited by reference, and just the matching one is copied into the optional. The scan takes
    // time proportional to the table's length, which is small beside the painting that follows
    // each lookup.
    for (const auto& style : kStyles)
        if (bundleIdentifier == style.bundleIdentifier) return style;
    // An absent result keeps an unlisted app apart from a listed one, where a default row would
    // give it a plausible but wrong icon. paintBundleIcon relies on this: it names the bundle and
    // its identifier on stderr and returns false, which turns the tool's exit status into 1 while
    // the other bundles are still painted. An app that is new to the device image therefore needs
    // a row here before the tool can succeed.
    return std::nullopt;
}
