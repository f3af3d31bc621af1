#pragma once
// The frame pacer's contract checked in a fixed-step run (--check-pacing). Such a run draws
// every step, so a state that moves on screen while the pacer would skip its frames (a new
// animation or timer left out of the scene's demand) goes unseen there, and freezes in a
// window until the next input. The checking loop draws each step whole and compares it with
// what the paced loop would show after the same step: the picture it kept, where it would
// skip the frame, or that picture with the announced region drawn again over it.
#include <cstdint>
#include <optional>

#include "base/Png.h"

namespace lumora {

// What the paced window loop does with a frame.
enum class PacedFrame { Skipped, RegionOnly, Whole };

struct PacingFault {
    long frame = 0;
    PacedFrame paced = PacedFrame::Skipped;
    int x = 0, y = 0;  // the first differing pixel of the landscape picture, top-down
};

// The first pixel whose colour differs; alpha aside, as the window shows the picture opaque.
// Pictures of different sizes differ at (0, 0).
std::optional<PacingFault> firstDifference(const Image& expected, const Image& drawn);

class PacingCheck {
public:
    // Compares frame `frame`, drawn whole, with what the paced loop shows: the kept picture
    // when it skips the frame, `shown` (its region drawn over the kept picture) when it draws
    // the region only; a whole frame is what it shows. Logs a difference and counts it, then
    // keeps `drawn` as the picture the next frame is compared with. The first fault's two
    // pictures are written to the working directory: pacing-expected.png, pacing-drawn.png.
    void check(long frame, PacedFrame paced, Image drawn, const Image& shown = {});

    long frames() const { return frames_; }
    long pacedDraws() const { return pacedDraws_; }
    long faults() const { return faults_; }
    const std::optional<PacingFault>& firstFault() const { return firstFault_; }
    // One line on the whole run, for its end.
    void logSummary() const;

private:
    Image kept_;
    long frames_ = 0;
    long pacedDraws_ = 0;
    long faults_ = 0;
    std::optional<PacingFault> firstFault_;
};

}  // namespace lumora
