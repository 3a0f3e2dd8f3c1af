// Emptying the whole layer between two tests, in the order that keeps every step safe:
// windows first (their destruction still uses timers, menus and drawing objects), then the rest.
#include <QApplication>

#include "platform/core.h"
#include "platform/objectstore.h"

namespace ce::detail {

void ResetLayer() {
  ResetWindows();
  ResetQueue();
  ResetMenus();
  ResetDrawingObjects();
  ResetResources();
  ResetShell();
  ResetInstances();  // also the claims taken by a look for a window that was never made
  StartedPrograms().clear();
  PlayedSounds().clear();
  ResetProgramEnding();
  CloseObjectStore();  // the next test's device folder has a store file of its own
  if (QCoreApplication::instance()) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ReleaseDeadWindows();
}

}  // namespace ce::detail
