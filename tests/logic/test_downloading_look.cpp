/*
 * Checks that colour bytes are halved with the fraction dropped, 101 becoming 50, while alpha
 * stays as it was.
 */
#include <gtest/gtest.h>

#include "items/DownloadingLook.h"

namespace lumora {
namespace {

TEST(DownloadingLook, HalvesTheColoursAndKeepsAlpha) {
    Image picture(2, 1);
    picture.rgba = {200, 101, 50, 255, 9, 8, 7, 128};
    EXPECT_EQ(downloadingLook(picture).rgba,
              (std::vector<uint8_t>{100, 50, 25, 255, 4, 4, 3, 128}));
}

}  // namespace
}  // namespace lumora
