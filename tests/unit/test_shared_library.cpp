/*
 * Loads the C library and a nonexistent file through SharedLibrary, checking that a failed open or
 * bind is reported in error() and that moving hands the open library on.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "base/SharedLibrary.h"

namespace lumora {

TEST(SharedLibrary, BindsWhatItHasAndSaysWhatIsMissing) {
    SharedLibrary libc("libc.so.6");
    ASSERT_TRUE(libc.open()) << libc.error();
    // decltype gives the pointer strlen's exact type, so the bound address can be called directly.
    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(libc.bind(length, "strlen"));
    EXPECT_EQ(length("four"), 4u);

    // A failed bind leaves the pointer null and names the symbol in error(), while the library
    // itself stays open.
    void (*missing)() = nullptr;
    EXPECT_FALSE(libc.bind(missing, "lumora_no_such_function"));
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(libc.error().find("lumora_no_such_function"), std::string::npos) << libc.error();

    // Moved, the library stays open in its new owner only.
    SharedLibrary moved = std::move(libc);
    EXPECT_TRUE(moved.open());
    EXPECT_FALSE(libc.open());  // NOLINT(bugprone-use-after-move): the moved-from state
    EXPECT_NE(moved.symbol("strlen"), nullptr);
}

TEST(SharedLibrary, AMissingFileIsNotOpenAndBindsNothing) {
    SharedLibrary none("/nonexistent/liblumora-none.so");
    EXPECT_FALSE(none.open());
    EXPECT_NE(none.error().find("liblumora-none.so"), std::string::npos) << none.error();
    void (*function)() = nullptr;
    EXPECT_FALSE(none.bind(function, "anything"));
}

}  // namespace lumora
