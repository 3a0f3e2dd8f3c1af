// The picture of a dialog made from a template with one of each control, saved as a PNG in the
// build folder, so that a person can look at what the layer shows.
#include <QImage>

#include "tests/platform/program_fixture.h"

namespace layer {
namespace {

TEST_F(ProgramTest, DialogWithEveryControlIsSavedAsAPicture) {
  for (const wchar_t* name : {L"Banking", L"Apparel", L"Chemicals"})
    SendMessageW(Item(kList), CB_ADDSTRING, 0, (LPARAM)name);
  SendMessageW(Item(kList), CB_SETCURSEL, 0, 0);
  SendMessageW(Item(kEditableCombo), CB_ADDSTRING, 0, (LPARAM)L"name of your pet");
  SendMessageW(Item(kEditableCombo), CB_SETCURSEL, 0, 0);
  SetWindowTextW(Item(kEdit), L"Acme Ltd");
  SetWindowTextW(Item(kPassword), L"secret");
  SetWindowTextW(Item(kLowerEdit), L"lower case");
  SetWindowTextW(Item(kMultiEdit), L"First line of a description\r\nand a second one");
  SendMessageW(Item(kCheck), BM_SETCHECK, BST_CHECKED, 0);

  auto file = std::filesystem::path(QV_BUILD_DIR) / "screens" / "layer_controls.png";
  ASSERT_TRUE(driver.SavePng(file));
  QImage picture(QString::fromStdString(file.string()));
  ASSERT_EQ(picture.size(), QSize(480, 588));
  // The menu bar is the 26 px band at the bottom of the device screen.
  QColor bar = picture.pixelColor(470, 2 * (294 - 26 + 13));
  EXPECT_NE(bar, QColor(Qt::white));
  // Each control's widget stands at the template's place: the edit's frame at (54, 3).
  EXPECT_NE(picture.pixelColor(2 * 54, 2 * 3 + 10), QColor(Qt::white));
  EXPECT_EQ(picture.pixelColor(2 * 50, 2 * 3 + 10), QColor(Qt::white)) << "left of the edit is the dialog";
}

}  // namespace
}  // namespace layer
