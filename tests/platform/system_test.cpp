// System calls: file times, text formatting, starting device programs, sounds, resources and
// drawing onto a window's picture.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>

#include "platform/core.h"
#include "tests/platform/program_fixture.h"

namespace layer {
namespace {

// The defaults make Date(2024, 3, 14) midnight of that day. The day of the week is not assigned,
// so no case may depend on it.
SYSTEMTIME Date(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  SYSTEMTIME t;
  t.wYear = static_cast<WORD>(y), t.wMonth = static_cast<WORD>(m), t.wDay = static_cast<WORD>(d);
  t.wHour = static_cast<WORD>(h), t.wMinute = static_cast<WORD>(mi), t.wSecond = static_cast<WORD>(s);
  t.wMilliseconds = static_cast<WORD>(ms);
  return t;
}

TEST(FileTimeTest, InvalidDatesAreRefused) {
  struct Case {
    SYSTEMTIME time;
    bool valid;
  };
  // The February cases cover the whole leap rule: 2024 divides by 4, 1900 divides by 100 but not
  // by 400, and 2000 divides by 400. The others step just past a limit: month 0 and 13, April 31,
  // hour 24, minute 60, and the last day before 1601, where file times begin.
  const Case cases[] = {
      {Date(2024, 2, 29), true},   {Date(2023, 2, 29), false}, {Date(1900, 2, 29), false},
      {Date(2000, 2, 29), true},   {Date(2024, 13, 1), false}, {Date(2024, 0, 1), false},
      {Date(2024, 4, 31), false},  {Date(2024, 12, 31, 23, 59, 59, 999), true},
      {Date(2024, 1, 1, 24), false}, {Date(2024, 1, 1, 0, 60), false}, {Date(1600, 12, 31), false},
  };
  for (const Case& c : cases) {
    // The output starts with marker values, so a refused date that still wrote something would
    // show.
    FILETIME ft{0xAAAA, 0xBBBB};
    EXPECT_EQ(SystemTimeToFileTime(&c.time, &ft) != FALSE, c.valid)
        << c.time.wYear << "-" << c.time.wMonth << "-" << c.time.wDay << " " << c.time.wHour << ":" << c.time.wMinute;
    if (!c.valid) {
      EXPECT_EQ(ft.dwLowDateTime, 0xAAAAu) << "a refusal leaves the output";
    }
  }
}

TEST(FileTimeTest, CompareOrdersByDateAndTime) {
  struct Case {
    SYSTEMTIME a, b;
    LONG expected;
  };
  // The third case has a smaller month, day and time on the later side, so it passes only if the
  // year outweighs them all. The last differs by a single millisecond, which a conversion that
  // drops milliseconds would report as equal.
  const Case cases[] = {
      {Date(2024, 3, 14), Date(2024, 3, 14), 0},
      {Date(2024, 3, 14, 10, 5), Date(2024, 3, 14, 10, 6), -1},
      {Date(2025, 1, 1), Date(2024, 12, 31, 23, 59, 59, 999), 1},
      {Date(1601, 1, 1), Date(1601, 1, 1, 0, 0, 0, 1), -1},
  };
  for (const Case& c : cases) {
    FILETIME a, b;
    ASSERT_TRUE(SystemTimeToFileTime(&c.a, &a));
    ASSERT_TRUE(SystemTimeToFileTime(&c.b, &b));
    EXPECT_EQ(CompareFileTime(&a, &b), c.expected);
    // The way back is checked from the year down to the minute; seconds and milliseconds are not
    // compared.
    SYSTEMTIME back;
    ASSERT_TRUE(FileTimeToSystemTime(&a, &back));
    EXPECT_EQ((std::vector<int>{back.wYear, back.wMonth, back.wDay, back.wHour, back.wMinute}),
              (std::vector<int>{c.a.wYear, c.a.wMonth, c.a.wDay, c.a.wHour, c.a.wMinute}));
  }
  // File times count from the start of 1601, so that moment must give 0 in both halves. This pins
  // the origin, which comparisons alone would not notice if it were shifted.
  FILETIME zero;
  SYSTEMTIME first = Date(1601, 1, 1);
  SystemTimeToFileTime(&first, &zero);
  EXPECT_EQ(zero.dwLowDateTime, 0u);
  EXPECT_EQ(zero.dwHighDateTime, 0u);
}

TEST(FormatTest, WsprintfFormatsAsTheProgramUsesIt) {
  struct Case {
    std::wstring expected;
    std::function<int(wchar_t*)> format;
  };
  // Widths include the sign: -42 with %05d gives -0042, five characters in all. With %-3c the x
  // comes first and two spaces fill the field, while %4s puts its spaces before the text.
  const Case cases[] = {
      {L"255", [](wchar_t* b) { return wsprintfW(b, L"%d", 255); }},
      {L"-7|0042|  ab|x  |", [](wchar_t* b) { return wsprintfW(b, L"%d|%04d|%4s|%-3c|", -7, 42, L"ab", L'x'); }},
      {L"ff FF 4294967295", [](wchar_t* b) { return wsprintfW(b, L"%x %X %u", 255, 255, 0xFFFFFFFFu); }},
      {L"100% of Acme", [](wchar_t* b) { return wsprintfW(b, L"%ld%% of %s", 100L, L"Acme"); }},
      {L"-0042", [](wchar_t* b) { return wsprintfW(b, L"%05d", -42); }},
  };
  for (const Case& c : cases) {
    wchar_t buffer[1025];
    int n = c.format(buffer);
    EXPECT_EQ(std::wstring(buffer), c.expected);
    // The returned count leaves out the terminating null, so it equals the length of the text.
    EXPECT_EQ(n, static_cast<int>(c.expected.size()));
  }
  std::wstring longText(2000, L'y');
  // Room for the 1024 characters that wsprintfW writes at most, plus the terminating null. The
  // 2000 characters passed in are cut to fit.
  wchar_t buffer[1025];
  EXPECT_EQ(wsprintfW(buffer, L"%s", longText.c_str()), 1024) << "at most 1024 characters";
}

TEST(ProcessTest, DeviceProgramsMapOntoThisDesktopWithoutAShell) {
  ce::test::Driver driver;
  std::string self = QCoreApplication::applicationFilePath().toStdString();
  // The device path of the running test program itself: its own base name with .exe in the
  // program's folder. Starting it must lead back to the desktop path in self.
  std::wstring selfDevicePath = L"\\Program Files\\Layer\\" +
                                QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdWString() +
                                L".exe";
  // Spaces, both kinds of quote, a semicolon and $(x) would each be split or interpreted by a
  // shell. The path must arrive unchanged as one argument.
  const std::wstring tricky = L"/tmp/my exports/a'b\"; rm -rf $(x).htm";
  struct Case {
    std::wstring application;
    std::wstring commandLine;
    bool started;
    std::vector<std::string> argv;
  };
  // Folder and program names match in either case. The browser and the word processor both become
  // xdg-open with the document as its argument, and quotes around a path are removed. A program
  // with no counterpart, or a browser without a document, is refused.
  const Case cases[] = {
      {L"\\windows\\iexplore.exe", tricky, true, {"xdg-open", QString::fromStdWString(tricky).toStdString()}},
      {L"\\Windows\\PWORD.EXE", L"/tmp/list.txt", true, {"xdg-open", "/tmp/list.txt"}},
      {L"\\windows\\pword.exe", L"\"/tmp/quoted path.txt\"", true, {"xdg-open", "/tmp/quoted path.txt"}},
      {selfDevicePath, L"", true, {self}},
      {L"\\windows\\calc.exe", L"", false, {}},
      {L"\\windows\\iexplore.exe", L"", false, {}},
  };
  for (const Case& c : cases) {
    // CreateProcessW takes a writable command line, so each case passes a copy and the original
    // stays available for the comparison below.
    std::wstring commandLine = c.commandLine;
    STARTUPINFOW si{};
    PROCESS_INFORMATION pi;
    BOOL started = CreateProcessW(c.application.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                                  CREATE_NEW_CONSOLE, nullptr, nullptr, &si, &pi);
    EXPECT_EQ(started != FALSE, c.started) << QString::fromStdWString(c.application).toStdString();
    // Refused starts are recorded too, with an empty argv, so the last record belongs to the
    // current case whether or not it started.
    ASSERT_FALSE(driver.StartedPrograms().empty());
    EXPECT_EQ(driver.StartedPrograms().back().argv, c.argv);
    EXPECT_EQ(driver.StartedPrograms().back().commandLine, c.commandLine);
    EXPECT_EQ(pi.hProcess, nullptr) << "released at once";
  }
}

TEST(SoundTest, AlarmIsRecordedAndMadeHere) {
  ce::test::Driver driver;
  EXPECT_TRUE(PlaySoundW(L"\\windows\\alarm2.wav", nullptr, SND_ASYNC | SND_FILENAME));
  ASSERT_EQ(driver.Sounds().size(), 1u);
  EXPECT_EQ(driver.Sounds()[0].sound, L"\\windows\\alarm2.wav");
  EXPECT_EQ(driver.Sounds()[0].flags, SND_ASYNC | SND_FILENAME);
  QByteArray wav = detail::AlarmSound();
  ASSERT_GT(wav.size(), 44);
  EXPECT_TRUE(wav.startsWith("RIFF"));
  EXPECT_EQ(wav.mid(8, 8), QByteArray("WAVEfmt "));
  // Reads four bytes with the lowest first, so 24 01 00 00 in hex gives 0x124, or 292. Each byte
  // becomes unsigned before it is widened; otherwise a byte from 0x80 up could turn negative and
  // fill the higher bits with ones.
  auto little = [&](int at) {
    return static_cast<quint32>(static_cast<quint8>(wav[at])) | static_cast<quint32>(static_cast<quint8>(wav[at + 1])) << 8 |
           static_cast<quint32>(static_cast<quint8>(wav[at + 2])) << 16 | static_cast<quint32>(static_cast<quint8>(wav[at + 3])) << 24;
  };
  // The RIFF size leaves out its own first 8 bytes, and the data size leaves out the whole 44-byte
  // header. If the sound's length changes, both must change with it.
  EXPECT_EQ(little(4), static_cast<quint32>(wav.size() - 8));
  EXPECT_EQ(little(40), static_cast<quint32>(wav.size() - 44));
  // Counts two bytes a sample at 22050 samples a second, so the data must hold more than 11025
  // samples.
  EXPECT_GT(little(40) / 2 / 22050.0, 0.5) << "long enough to be heard";
}

TEST_F(ProgramTest, ResourcesAreFoundByNumber) {
  HINSTANCE inst = driver.Instance();
  wchar_t text[100];
  struct Case {
    UINT id;
    int size;
    std::wstring expected;
  };
  // The size counts the terminating null, so size 6 leaves five characters and cuts LayerClass to
  // Layer. The unknown number 99 comes last, when the buffer still holds text, and must empty it
  // and return 0.
  const Case cases[] = {{1, 100, L"Layer"}, {3, 100, L"LayerClass"}, {3, 6, L"Layer"}, {99, 100, L""}};
  for (const Case& c : cases) {
    EXPECT_EQ(LoadStringW(inst, c.id, text, c.size), static_cast<int>(c.expected.size()));
    EXPECT_EQ(std::wstring(text), c.expected);
  }
  EXPECT_TRUE(FindResourceW(inst, MAKEINTRESOURCEW(kAllControlsDialog), RT_DIALOG));
  EXPECT_EQ(FindResourceW(inst, MAKEINTRESOURCEW(999), RT_DIALOG), nullptr);
  // The number exists, but as a dialog: a resource is found only when its type matches as well.
  EXPECT_EQ(FindResourceW(inst, MAKEINTRESOURCEW(kAllControlsDialog), RT_BITMAP), nullptr);
  // A failed lookup can be passed on: loading null gives null, and creating a dialog from a null
  // template gives no window.
  EXPECT_EQ(LoadResource(inst, nullptr), nullptr);
  EXPECT_EQ(CreateDialogIndirectParamW(inst, nullptr, MainWindow, ScreenProc, 0), nullptr);
  EXPECT_TRUE(LoadBitmapW(inst, MAKEINTRESOURCEW(kMenuBarBitmap)));
  EXPECT_EQ(LoadBitmapW(inst, MAKEINTRESOURCEW(12)), nullptr);
  EXPECT_TRUE(LoadAcceleratorsW(inst, MAKEINTRESOURCEW(kAccelerators)));
  EXPECT_EQ(LoadAcceleratorsW(inst, MAKEINTRESOURCEW(4)), nullptr);
}

// Takes the picture by way of a file that each call overwrites. If the file cannot be read the
// image is null, and the size check in the test below stops there.
QImage ScreenPicture(ce::test::Driver& driver) {
  auto file = driver.DeviceFolder() / "screen.png";
  EXPECT_TRUE(driver.SavePng(file));
  return QImage(QString::fromStdString(file.string()));
}

TEST_F(ProgramTest, PaintingDrawsIntoTheWindowsPicture) {
  // Static, so the hook can use it without a capture and it outlives the test body.
  static COLORREF swatch = RGB(255, 216, 192);
  ScreenHook = [](HWND dialog, UINT msg, WPARAM, LPARAM) {
    if (msg != WM_PAINT) return false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    // The right and bottom edges are exclusive, so the frame's lines lie at x 29 and 50 and y 34
    // and 55. The fill from 30 to 50 covers columns 30 to 49 and touches neither side line.
    Rectangle(dc, 29, 34, 51, 56);
    HBRUSH brush = CreateSolidBrush(swatch);
    RECT inner{30, 35, 50, 55};
    FillRect(dc, &inner, brush);
    DeleteObject(brush);
    EndPaint(dialog, &ps);
    return true;
  };
  // Hide the controls so that only the painted picture shows.
  for (HWND child : {Item(kLabel), Item(kEdit), Item(kLowerEdit), Item(kPassword), Item(kList)}) ShowWindow(child, SW_HIDE);
  InvalidateRect(ScreenWindow, nullptr, TRUE);
  QImage picture = ScreenPicture(driver);
  ASSERT_EQ(picture.size(), QSize(480, 588)) << "the device screen below the title strip, at zoom 2";
  // Doubles the coordinates for the zoom: at(40, 45) reads pixel (80, 90).
  auto at = [&](int x, int y) { return picture.pixelColor(2 * x, 2 * y); };  // dialog client = screen y - 26
  EXPECT_EQ(at(40, 45), QColor(255, 216, 192)) << "inside the swatch";
  EXPECT_EQ(at(29, 40), QColor(0, 0, 0)) << "the frame's left line";
  EXPECT_EQ(at(50, 40), QColor(0, 0, 0)) << "the frame's right line at right - 1";
  EXPECT_EQ(at(51, 40), QColor(255, 255, 255)) << "outside the frame";

  // A drawing through GetDC outside WM_PAINT shows at once.
  HDC dc = GetDC(ScreenWindow);
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  RECT inner{30, 35, 50, 55};
  FillRect(dc, &inner, brush);
  DeleteObject(brush);
  ReleaseDC(ScreenWindow, dc);
  // The same spot as at(40, 45), which was the swatch before. The hook is still set, so a repaint
  // before the picture is taken would put the swatch back over the blue.
  EXPECT_EQ(ScreenPicture(driver).pixelColor(80, 90), QColor(0, 0, 255));
}

TEST(DrawingTest, FontsFollowTheirDescription) {
  ce::test::Driver driver;
  LOGFONTW row{};
  // A positive height is that of the whole character cell, including the space above the letters,
  // so the letters themselves come out smaller: 11 pixels for 13.
  row.lfHeight = 13;
  row.lfWidth = 5;
  row.lfWeight = 600;
  wcscpy(row.lfFaceName, L"MS Sans MS");
  HFONT font = CreateFontIndirectW(&row);
  HDC dc = detail::CreateDrawingContext(nullptr);
  // A new context holds the stock system font, which resolves to the default control font.
  // SelectObject below returns that stock handle as the previous one.
  EXPECT_EQ(detail::SelectedFont(dc), detail::DefaultControlFont());
  HGDIOBJ previous = SelectObject(dc, font);
  EXPECT_EQ(previous, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);  // a selected font stays usable by the context
  QFont selected = detail::SelectedFont(dc);
  EXPECT_EQ(selected.weight(), QFont::DemiBold);
  EXPECT_EQ(selected.pixelSize(), 11);
  EXPECT_LT(selected.stretch(), 100) << "narrower than the face's own width";
  // The context and the handle part ways here: the context still draws with the deleted font,
  // while looking up the handle itself falls back to the default.
  EXPECT_EQ(detail::FontOf(font), detail::DefaultControlFont()) << "a deleted handle gives the default";
  detail::ReleaseDrawingContext(dc);
  // Asks a released context on purpose: it must answer with the default font, not with the one
  // last selected.
  EXPECT_EQ(detail::SelectedFont(dc), detail::DefaultControlFont());
}

}  // namespace
}  // namespace layer
