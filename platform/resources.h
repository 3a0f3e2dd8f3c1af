// The program's resources as C++ data: dialog templates, the string table, accelerator tables,
// the menu-bar description with its drop-down menus, bitmaps and the icon (XPM text compiled in
// with #include of .xpm files). The program gathers them in one ResourceTable returned by
// ProgramResources(); the process entry and the test driver bind that table to the instance
// handle they pass to WinMain, so nothing depends on static initialisation.
#pragma once
#include <span>

#include "platform/aygshell.h"
#include "platform/windows.h"

namespace ce {

struct DialogResource {
  WORD id = 0;
  const DLGTEMPLATEW* dialog = nullptr;
};

struct StringResource {
  UINT id = 0;
  LPCWSTR text = L"";
};

struct AcceleratorResource {
  WORD id = 0;
  std::span<const ACCEL> entries;
};

// A bitmap or an icon: the lines of an XPM image, as an .xpm file declares them.
struct ImageResource {
  WORD id = 0;
  const char* const* xpm = nullptr;
};

// One item of a drop-down menu; text nullptr makes a separator.
struct MenuItemResource {
  UINT command = 0;
  LPCWSTR text = nullptr;
};
struct PopupMenuResource {
  std::span<const MenuItemResource> items;
};
// A menu of drop-down menus (the menu-bar buttons name them by position).
struct MenuResource {
  WORD id = 0;
  std::span<const PopupMenuResource> popups;
};

// The menu-bar description: per button its image index, command id, initial state
// (TBSTATE_*), style (TBSTYLE_*), a caption and the position of its drop-down menu in menu
// `menuId` (NOMENU for none).
struct MenuBarButtonResource {
  int image = 0;
  UINT command = 0;
  BYTE state = TBSTATE_ENABLED;
  BYTE style = TBSTYLE_BUTTON;
  LPCWSTR caption = L"";
  int menuIndex = NOMENU;
};
struct MenuBarResource {
  WORD id = 0;
  WORD menuId = 0;
  std::span<const MenuBarButtonResource> buttons;
};

struct ResourceTable {
  std::span<const DialogResource> dialogs;
  std::span<const StringResource> strings;
  std::span<const AcceleratorResource> accelerators;
  std::span<const ImageResource> bitmaps;
  std::span<const ImageResource> icons;
  std::span<const MenuResource> menus;
  std::span<const MenuBarResource> menuBars;
};

// Makes a new instance handle whose resources are those of the table. The table must outlive
// every use of the handle (the program's tables are static data).
HINSTANCE CreateResourceInstance(const ResourceTable& table);

}  // namespace ce

// Defined by the program (resources/): every resource it uses.
const ce::ResourceTable& ProgramResources();
