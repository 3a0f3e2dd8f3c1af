// Where popups open inside the program window (240 x 294 here): a dropped list under its box or
// above it, cut to the roomier side when it fits neither; a menu on its preferred side of the
// tap, flipped where there is no room, slid inside where it fits neither way.
#include <gtest/gtest.h>

#include "platform/desktop.h"

namespace {

using ce::detail::PlacePopup;
using ce::detail::PopupRule;
using Across = PopupRule::Across;
using Down = PopupRule::Down;

// Gives a rectangle as "78,70 150x110", so a failed comparison prints its position and size.
std::string Text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

TEST(PopupPlaceTest, PopupsStayInsideTheProgramWindow) {
  const QRect window(0, 0, 240, 294);
  // With true, a list that fits neither side is shortened, not moved over its box: a box at y 140,
  // 20 high, has 140 pixels above and 294 - 160 = 134 below, so a list 200 high becomes 140 high
  // at y 0.
  const PopupRule list{Across::FromLeft, Down::Below, true};
  // Centred takes half the width off the tap's x: 120 - 60 = 60. With false, a menu that fits
  // neither side keeps its height and slides over the tap, to 294 - 200 = 94.
  const PopupRule tapMenu{Across::Centred, Down::Below, false};
  // FromLeft flips when it would cross the right edge: 200 + 90 passes 240, so the menu starts at
  // 200 - 90 = 110.
  const PopupRule barMenu{Across::FromLeft, Down::Above, false};
  struct Case {
    const char* what;
    // The box for a list; for a menu a point of no size, so above and below start from the same y.
    QRect anchor;
    QSize size;
    PopupRule rule;
    QRect expected;
  };
  const Case cases[] = {
      {"a list with room below", QRect(78, 50, 150, 20), QSize(150, 110), list, QRect(78, 70, 150, 110)},
      {"a list near the bottom opens above", QRect(78, 250, 150, 20), QSize(150, 110), list, QRect(78, 140, 150, 110)},
      {"a list fitting neither side is cut to the roomier one", QRect(78, 140, 150, 20), QSize(150, 200), list,
       QRect(78, 0, 150, 140)},
      {"a wide list near the right edge ends with its box", QRect(150, 50, 80, 20), QSize(120, 60), list,
       QRect(110, 70, 120, 60)},
      {"a list wider than the window is cut to it", QRect(150, 50, 80, 20), QSize(300, 60), list, QRect(0, 70, 240, 60)},
      {"a menu under the tap", QRect(120, 100, 0, 0), QSize(120, 76), tapMenu, QRect(60, 100, 120, 76)},
      {"a menu near the bottom opens above the tap", QRect(144, 250, 0, 0), QSize(120, 61), tapMenu,
       QRect(84, 189, 120, 61)},
      {"a menu near the right edge slides left", QRect(230, 100, 0, 0), QSize(120, 60), tapMenu, QRect(120, 100, 120, 60)},
      {"a menu fitting neither side slides over the tap", QRect(10, 150, 0, 0), QSize(80, 200), tapMenu,
       QRect(0, 94, 80, 200)},
      {"a menu taller than the window is cut to it", QRect(10, 150, 0, 0), QSize(80, 400), tapMenu, QRect(0, 0, 80, 294)},
      {"the menu bar's menu above its button", QRect(100, 268, 0, 0), QSize(90, 100), barMenu, QRect(100, 168, 90, 100)},
      {"the menu bar's menu near the right edge ends at its button", QRect(200, 268, 0, 0), QSize(90, 100), barMenu,
       QRect(110, 168, 90, 100)},
      {"a menu wanting room above opens below where there is none", QRect(100, 20, 0, 0), QSize(90, 100), barMenu,
       QRect(100, 20, 90, 100)},
  };
  for (const Case& c : cases) {
    const QRect place = PlacePopup(c.anchor, c.size, window, c.rule);
    EXPECT_EQ(Text(place), Text(c.expected)) << c.what;
    // Shared edges count as inside, so a popup cut to the window's full height passes.
    EXPECT_TRUE(window.contains(place)) << c.what;
  }
}

TEST(PopupPlaceTest, TheWindowMaySitAnywhereOnTheDesktop) {
  // The list near the bottom again, shifted by (500, 300): positions must be measured from the
  // window's corner, not from 0,0.
  const QRect window(500, 300, 240, 294);
  const QRect place = PlacePopup(QRect(578, 550, 150, 20), QSize(150, 110), window, {Across::FromLeft, Down::Below, true});
  EXPECT_EQ(Text(place), Text(QRect(578, 440, 150, 110)));
}

}  // namespace
