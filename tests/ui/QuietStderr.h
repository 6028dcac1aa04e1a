#pragma once
#include <gtest/gtest.h>

// Keeps the warnings of a test (the pictures missing in a scratch folder, for
// example) out of the test output.
struct QuietStderr {
    QuietStderr() { testing::internal::CaptureStderr(); }
    ~QuietStderr() { testing::internal::GetCapturedStderr(); }
};
