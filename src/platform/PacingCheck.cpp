/*
 * Holds each frame drawn whole against the picture the paced loop would leave on screen, and
 * counts those that differ. The check picks the expected picture by what that loop would do and
 * has the two compared pixel by pixel. The drawn picture then becomes the expectation for a later
 * skip, so frames must come in order. The summary reads the totals once the run ends.
 */
#include "platform/PacingCheck.h"

#include "base/Log.h"

namespace lumora {
namespace {

// Enough to find where a fault begins; a state that keeps moving would otherwise log a line
// for each of its frames.
constexpr long kLoggedFaults = 10;

const char* pacedAs(PacedFrame paced) {
    return paced == PacedFrame::Skipped ? "skip it" : "redraw only the part its timer announced";
}

// The two pictures of the first fault, beside the run's other output, to be looked at.
void keepFirstFault(const Image& expected, const Image& drawn) {
    // When the first write fails, the second is not tried.
    if (!writePng("pacing-expected.png", expected) || !writePng("pacing-drawn.png", drawn)) {
        log("pacing check: cannot write pacing-expected.png and pacing-drawn.png");
    }
}

}  // namespace

std::optional<PacingFault> firstDifference(const Image& expected, const Image& drawn) {
    if (expected.width != drawn.width || expected.height != drawn.height) return PacingFault{};
    // Rows go from the top, each left to right: differences at (5, 2) and (1, 3) report (5, 2).
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            const uint8_t* a = expected.pixel(x, y);
            const uint8_t* b = drawn.pixel(x, y);
            if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) {
                PacingFault fault;
                fault.x = x;
                fault.y = y;
                return fault;
            }
        }
    }
    return std::nullopt;
}

void PacingCheck::check(long frame, PacedFrame paced, Image drawn, const Image& shown) {
    ++frames_;
    if (paced != PacedFrame::Skipped) ++pacedDraws_;
    if (paced != PacedFrame::Whole) {
        std::optional<PacingFault> fault =
            firstDifference(paced == PacedFrame::Skipped ? kept_ : shown, drawn);
        if (fault) {
            fault->frame = frame;
            fault->paced = paced;
            if (!firstFault_) {
                firstFault_ = fault;
                keepFirstFault(paced == PacedFrame::Skipped ? kept_ : shown, drawn);
            }
            // The count goes on past the limit: an eleventh fault makes it 11 and logs nothing.
            if (++faults_ <= kLoggedFaults) {
                const uint8_t* colour = drawn.pixel(fault->x, fault->y);
                log("pacing check: frame %ld changed the picture at pixel (%d, %d) (now %d %d %d) "
                    "where the paced loop would %s",
                    frame, fault->x, fault->y, colour[0], colour[1], colour[2], pacedAs(paced));
            }
        }
    }
    // Moved last, as the comparison and the log still read both pictures. A faulty frame is kept
    // too, so a change at frame 7 that stays put is no new fault at a skipped frame 8.
    kept_ = std::move(drawn);
}

void PacingCheck::logSummary() const {
    if (faults_ == 0) {
        log("pacing check: %ld frames, %ld of them drawn by the paced loop, each as it would show "
            "it",
            frames_, pacedDraws_);
        return;
    }
    // The first fault is stored before the count leaves zero, so it has a value here.
    log("pacing check FAILED: %ld of %ld frames differ from what the paced loop would show (the "
        "first: frame %ld)",
        faults_, frames_, firstFault_->frame);
}

}  // namespace lumora
