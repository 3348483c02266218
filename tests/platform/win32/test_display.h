#pragma once
// SDL's video on the tests' display. The platform waits about 10 s for a
// display that does not answer, as the program should; a test process on a
// loaded machine waits as long as the tests wait for the real program
// (kPatience), trying the platform's start-up again until the display answers.
#include <gtest/gtest.h>

#include "platform/win32/sdl_video.h"
#include "tests/platform/win32/patience.h"

// Holds a reference to SDL's video, given back with ReleaseSdlVideo(); fails
// with the reason the last start-up found.
inline ::testing::AssertionResult AcquireTestDisplay() {
  if (WaitFor([] { return AcquireSdlVideo(); })) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no display: " << SdlVideoFailure();
}
