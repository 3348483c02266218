#pragma once
// A fixture for tests that expect a content notice: the notices are said once
// per process, so a test that ran earlier in the same program may already have
// said the text this test waits for.
#include <gtest/gtest.h>

#include "engine/content_notice.h"

class FreshContentNotices : public ::testing::Test {
 protected:
  void SetUp() override { ForgetContentNotices(); }
};
