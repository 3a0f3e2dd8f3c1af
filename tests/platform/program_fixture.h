// The fixture of the tests that run the small layer program through the driver.
#pragma once
#include <gtest/gtest.h>

#include "tests/platform/layer_program.h"

namespace layer {

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    driver.Start(LayerWinMain, Resources());
    ASSERT_TRUE(IsWindow(ScreenWindow));
  }
  HWND Item(int id) const { return GetDlgItem(ScreenWindow, id); }

  ce::test::Driver driver;
};

}  // namespace layer
