// Image lists: numbered lists of equally sized images cut from bitmap strips, used by the list
// view for its row icons. A handle is never given twice; a destroyed list is a harmless no-op.
#include <QPixmap>
#include <map>
#include <vector>

#include "platform/commctrl.h"
#include "platform/commctrl_internal.h"
#include "platform/internal.h"

namespace ce {
namespace {

struct ImageList {
  int cx = 0;
  int cy = 0;
  std::vector<QPixmap> images;
};

std::map<std::uintptr_t, ImageList>& Lists() {
  static std::map<std::uintptr_t, ImageList> lists;
  return lists;
}

ImageList* Find(HIMAGELIST handle) {
  auto it = Lists().find(reinterpret_cast<std::uintptr_t>(handle));
  return it == Lists().end() ? nullptr : &it->second;
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT /*flags*/, int /*initial*/, int /*grow*/) {
  // Numbers far from those of the other handle kinds, so a mixed-up handle finds nothing.
  static std::uintptr_t next = 0x61000000;
  if (cx <= 0 || cy <= 0) return nullptr;
  const std::uintptr_t number = ++next;
  Lists()[number] = ImageList{cx, cy, {}};
  return reinterpret_cast<HIMAGELIST>(number);
}

int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP /*mask*/) {
  ImageList* list = Find(handle);
  if (!list) return -1;
  const QPixmap strip = detail::PixmapOf(image);
  const int count = strip.isNull() ? 0 : strip.width() / list->cx;
  if (count == 0) return -1;
  const int first = static_cast<int>(list->images.size());
  for (int i = 0; i < count; ++i) list->images.push_back(strip.copy(i * list->cx, 0, list->cx, list->cy));
  return first;
}

int ImageList_GetImageCount(HIMAGELIST handle) {
  const ImageList* list = Find(handle);
  return list ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_Destroy(HIMAGELIST handle) {
  return Lists().erase(reinterpret_cast<std::uintptr_t>(handle)) ? TRUE : FALSE;
}

namespace detail {

SIZE ImageListImageSize(HIMAGELIST handle) {
  const ImageList* list = Find(handle);
  return list ? SIZE{list->cx, list->cy} : SIZE{};
}

QPixmap ImageListImage(HIMAGELIST handle, int index) {
  const ImageList* list = Find(handle);
  if (!list || index < 0 || index >= static_cast<int>(list->images.size())) return {};
  return list->images[static_cast<std::size_t>(index)];
}

}  // namespace detail
}  // namespace ce
