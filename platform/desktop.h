// Inside the layer: how the device screen's extra windows behave on a desktop. Popups (dropped
// lists, popup menus, the calendar) open inside the program window; modal windows (message
// boxes, file and colour dialogs) open centred over it, framed even where no window manager
// frames them; a long command shows the busy pointer. Also the two switches with which tests
// see the real modal windows and really start programs. Program code never includes this file.
#pragma once
#include <QRect>
#include <QString>

class QWidget;

namespace ce::detail {

class TestHost;

// --- Popups --------------------------------------------------------------------------------------
// How a popup lines up with what it opens from (its anchor: a control, or a point).
struct PopupRule {
  // Across: left edges together (else right edges together), the other way round, or centred.
  enum class Across { FromLeft, FromRight, Centred };
  // Down: below the anchor (else above it), the other way round, or centred on it.
  enum class Down { Below, Above, Centred };
  Across across = Across::FromLeft;
  Down down = Down::Below;
  // A list may be cut to the roomier side when it fits neither below nor above (it scrolls);
  // anything else slides over its anchor instead.
  bool shrink = false;
};

// Where a popup of `size` goes beside `anchor`, inside `bounds` (one coordinate space for all):
// on its rule's side where it fits, else on the other side, and never outside bounds (a popup
// larger than bounds is cut to them).
QRect PlacePopup(const QRect& anchor, QSize size, const QRect& bounds, PopupRule rule);

// The program window's rectangle in global coordinates.
QRect ProgramWindowRect();

// Moves (and for a list, cuts) a popup window beside `anchor` (global) inside the program window.
void PlacePopupWindow(QWidget* popup, const QRect& anchor, PopupRule rule);

// --- Modal windows -------------------------------------------------------------------------------
// Readies a message box or dialog before it opens: it opens centred over the program window and,
// where no window manager frames windows, with a border and a caption strip of its own.
void DressModalWindow(QWidget* window);

// --- The busy pointer ----------------------------------------------------------------------------
// Lives for one dispatch of a message: when long work (see busy_pointer.h) is still running
// 250 ms after the dispatch began, the pointer shows busy until the dispatch ends.
class DispatchWatch {
 public:
  DispatchWatch();
  ~DispatchWatch();
  DispatchWatch(const DispatchWatch&) = delete;
  DispatchWatch& operator=(const DispatchWatch&) = delete;
};

// A modal call opens and closes: its window shows the normal pointer, and the time the user
// spends in it does not count as the command's work.
void PauseBusyWatch();
void ResumeBusyWatch();
// Forgets every watched dispatch and modal call (between tests).
void ResetBusyWatch();

// --- Switches for tests --------------------------------------------------------------------------
// Under the test driver, modal calls normally take the test's answers and programs are only
// recorded. These let a test see the real modal windows, or really start programs.
void ShowModalCallsUnderTest(bool show);
// Answers modal calls again, and forgets where the last file dialog was left.
void ResetModalCalls();
// `self`: the executable that starts for the program itself; empty, this process's own.
void StartProgramsUnderTest(bool start, const QString& self = {});
// The test host, when it answers modal calls (none in the real program).
TestHost* AnsweringHost();

}  // namespace ce::detail
