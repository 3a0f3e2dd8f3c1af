// The resource mechanism: instance handles bound to a program's resource table, and the calls
// that find dialog templates, strings, bitmaps, icons and accelerator tables in it. Accelerator
// translation lives here too, next to the tables it reads.
#include <QPixmap>
#include <cwchar>

#include "platform/core.h"

namespace ce::detail {

KeyModifiers ModifiersOfKeyMessage(LPARAM lParam);  // device_screen.cpp

namespace {

struct FoundResource {
  const void* data = nullptr;
};

// The keys are handle numbers and the values point straight into the program's tables, which are
// not copied. Entries are only ever added, until ResetResources empties everything.
struct ResourceState {
  std::map<std::uintptr_t, const ResourceTable*> instances;
  std::map<std::uintptr_t, FoundResource> found;  // HRSRC and HGLOBAL share the number
  // Maps (module, type, id) to the number of the handle already given out, so that repeated
  // searches do not make new ones.
  std::map<std::tuple<std::uintptr_t, std::uintptr_t, UINT>, std::uintptr_t> foundCache;
  std::map<std::uintptr_t, const AcceleratorResource*> accelerators;
};

ResourceState& Resources() {
  static ResourceState state;
  return state;
}

// Gives the number that a MAKEINTRESOURCE name carries in its pointer value. Null and a real
// string both give nullopt, which the callers treat as a resource that does not exist.
std::optional<UINT> NumberOf(LPCWSTR name) {
  if (!name || !IS_INTRESOURCE(name)) return std::nullopt;
  return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
}

// What comes back depends on the type: for a dialog the template itself, for the others the
// table's own entry. RT_STRING thus gives a StringResource, not its text, and RT_RCDATA stands for
// the menu-bar descriptions.
const void* Lookup(const ResourceTable& table, UINT type, UINT id) {
  auto is = [type](LPCWSTR rt) { return reinterpret_cast<std::uintptr_t>(rt) == type; };
  if (is(RT_DIALOG)) {
    const DialogResource* d = ById(table.dialogs, id);
    return d ? d->dialog : nullptr;
  }
  if (is(RT_BITMAP)) return ById(table.bitmaps, id);
  if (is(RT_ICON) || is(RT_GROUP_ICON)) return ById(table.icons, id);
  if (is(RT_ACCELERATOR)) return ById(table.accelerators, id);
  if (is(RT_MENU)) return ById(table.menus, id);
  if (is(RT_RCDATA)) return ById(table.menuBars, id);
  if (is(RT_STRING)) return ById(table.strings, id);
  return nullptr;
}

}  // namespace

const ResourceTable* ResourcesOf(HINSTANCE instance) {
  auto& instances = Resources().instances;
  auto it = instances.find(HandleNumber(instance));
  return it == instances.end() ? nullptr : it->second;
}

// An unknown instance, an unknown id and an entry without XPM lines all end as a null pixmap, so
// callers need only test isNull().
QPixmap LoadImageResource(HINSTANCE instance, UINT id, bool icon) {
  const ResourceTable* table = ResourcesOf(instance);
  if (!table) return QPixmap();
  const ImageResource* image = ById(icon ? table->icons : table->bitmaps, id);
  return image && image->xpm ? QPixmap(image->xpm) : QPixmap();
}

// The maps must be emptied together: a foundCache entry left behind would make FindResourceW
// return a handle that LoadResource no longer knows.
void ResetResources() {
  auto& state = Resources();
  state.instances.clear();
  state.found.clear();
  state.foundCache.clear();
  state.accelerators.clear();
}

}  // namespace ce::detail

namespace ce {
using namespace detail;

HINSTANCE CreateResourceInstance(const ResourceTable& table) {
  auto instance = NewHandle<HINSTANCE>();
  Resources().instances.emplace(HandleNumber(instance), &table);
  return instance;
}

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  const ResourceTable* table = ResourcesOf(module);
  auto id = NumberOf(name);
  auto kind = NumberOf(type);
  if (!table || !id || !kind) return nullptr;
  auto& state = Resources();
  auto key = std::make_tuple(HandleNumber(module), static_cast<std::uintptr_t>(*kind), *id);
  // A second search for the same dialog in the same module returns the first handle. Misses are
  // not remembered, so they go through Lookup each time.
  if (auto it = state.foundCache.find(key); it != state.foundCache.end())
    return reinterpret_cast<HRSRC>(it->second);
  const void* data = Lookup(*table, *kind, *id);
  if (!data) return nullptr;
  auto handle = NewHandle<HRSRC>();
  state.found.emplace(HandleNumber(handle), FoundResource{data});
  state.foundCache.emplace(key, HandleNumber(handle));
  return handle;
}

// Nothing is loaded, since the data is already in memory: a known handle comes back as the same
// number under another type, and the module is ignored.
HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  return Resources().found.count(HandleNumber(resource)) ? reinterpret_cast<HGLOBAL>(resource)
                                                         : nullptr;
}

LPVOID LockResource(HGLOBAL data) {
  auto& found = Resources().found;
  auto it = found.find(HandleNumber(data));
  // The cast drops const only to fit the signature; the data is the program's constant table, so
  // callers must only read it.
  return it == found.end() ? nullptr : const_cast<void*>(it->second.data);
}

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int maxCount) {
  const ResourceTable* table = ResourcesOf(instance);
  const StringResource* s = table ? ById(table->strings, id) : nullptr;
  if (!buffer) return 0;
  // Here `buffer` is really the address of a string pointer. It receives the table's own text and
  // the result is its length; for an unknown id the pointer is left as it was.
  if (maxCount == 0) {  // the caller asks for the text itself, read-only
    if (s) *reinterpret_cast<LPCWSTR*>(buffer) = s->text;
    return s ? static_cast<int>(wcslen(s->text)) : 0;
  }
  if (maxCount < 0) return 0;
  // An unknown id is copied out as empty text instead of returning early.
  return static_cast<int>(CopyTextOut(s ? s->text : L"", static_cast<WPARAM>(maxCount),
                                      reinterpret_cast<LPARAM>(buffer)));
}

// Unlike FindResourceW this keeps no cache: each successful call builds a picture and a bitmap
// object of its own.
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
  auto id = NumberOf(name);
  QPixmap picture = id ? LoadImageResource(instance, *id, false) : QPixmap();
  return picture.isNull() ? nullptr : NewBitmapObject(picture);
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
  auto id = NumberOf(name);
  QPixmap picture = id ? LoadImageResource(instance, *id, true) : QPixmap();
  // An icon is a bitmap object too, under another handle type.
  return picture.isNull() ? nullptr : reinterpret_cast<HICON>(NewBitmapObject(picture));
}

HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR tableName) {
  const ResourceTable* table = ResourcesOf(instance);
  auto id = NumberOf(tableName);
  const AcceleratorResource* found = table && id ? ById(table->accelerators, *id) : nullptr;
  if (!found) return nullptr;
  auto handle = NewHandle<HACCEL>();
  Resources().accelerators.emplace(HandleNumber(handle), found);
  return handle;
}

int TranslateAcceleratorW(HWND hwnd, HACCEL table, MSG* msg) {
  auto& accelerators = Resources().accelerators;
  auto it = accelerators.find(HandleNumber(table));
  if (it == accelerators.end() || !msg || !FromHandle(hwnd)) return 0;
  // Only WM_KEYDOWN and WM_CHAR can match, so releasing a key does not fire its command again.
  bool virtualKey = msg->message == WM_KEYDOWN;
  if (!virtualKey && msg->message != WM_CHAR) return 0;
  KeyModifiers m = ModifiersOfKeyMessage(msg->lParam);
  for (const ACCEL& a : it->second->entries) {
    bool matches;
    // A virtual-key entry needs exactly its modifiers: one for Ctrl+S does not match Ctrl+Shift+S.
    // A character entry compares the character code alone and ignores the modifiers.
    if (a.fVirt & FVIRTKEY)
      matches = virtualKey && a.key == msg->wParam && ((a.fVirt & FCONTROL) != 0) == m.control &&
                ((a.fVirt & FSHIFT) != 0) == m.shift && ((a.fVirt & FALT) != 0) == m.alt;
    else
      matches = !virtualKey && a.key == msg->wParam;
    if (matches) {
      // The command goes to the window the caller names: the one the key was addressed to.
      SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
      // The first matching entry wins, and its command has been handled by now because it was
      // sent, not posted. The 1 tells the message loop that the key is used up and must not be
      // dispatched as well.
      return 1;
    }
  }
  return 0;
}

}  // namespace ce
