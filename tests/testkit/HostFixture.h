// The host harness as a GoogleTest fixture: TEST_F(MyTest, ...) with `class MyTest : public HostFixture {}`.
#pragma once

#include <gtest/gtest.h>

#include "HostHarness.h"

namespace folio::testkit {

class HostFixture : public ::testing::Test, public HostHarness {};

}  // namespace folio::testkit
