#include <gtest/gtest.h>

#include <thread>

#include "platform/GLContext.h"
#include "platform/SceneFramebuffer.h"

using namespace lumora;

TEST(HeadlessContext, RendersIntoThePortraitFramebufferAndTurnsItUpright) {
    auto context = HeadlessContext::create();
    ASSERT_NE(context, nullptr);
    ASSERT_NE(gl::genVertexArraysOES, nullptr);
    SceneFramebuffer framebuffer(64, 100);
    ASSERT_TRUE(framebuffer.complete());
    framebuffer.bind();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Paint the view's top-left corner (GL's bottom-left is the view's bottom-left).
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 90, 10, 10);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    Image portrait = framebuffer.readTopDown();
    EXPECT_EQ(portrait.pixel(0, 0)[0], 255);
    EXPECT_EQ(portrait.pixel(0, 0)[1], 0);
    EXPECT_EQ(portrait.pixel(0, 99)[1], 255);

    // The view's top-left lands at the window's bottom-left after the quarter turn.
    Image landscape = portraitToLandscape(portrait);
    EXPECT_EQ(landscape.width, 100);
    EXPECT_EQ(landscape.height, 64);
    EXPECT_EQ(landscape.pixel(0, 63)[1], 0);
    EXPECT_EQ(landscape.pixel(0, 0)[1], 255);
}

// A window start loads the driver on a thread beside SDL's start; should the window then fail,
// the headless context is made on that same display from the main thread.
TEST(HeadlessContext, IsMadeOnADisplayInitialisedOnAnotherThread) {
    std::thread(HeadlessContext::initialiseDriver).join();
    HeadlessContext::initialiseDriver();  // again: an initialised display stays usable
    auto context = HeadlessContext::create();
    ASSERT_NE(context, nullptr);
    SceneFramebuffer framebuffer(8, 8);
    ASSERT_TRUE(framebuffer.complete());
    framebuffer.bind();
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(framebuffer.readTopDown().pixel(4, 4)[2], 255);
}
