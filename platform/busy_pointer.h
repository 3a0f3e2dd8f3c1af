// The hook through which long work lets the layer show the busy pointer. Free of Qt, so that the
// object store can call it from its every read and write.
#pragma once

namespace ce::detail {

// Cheap, and safe to call anywhere: when the message being dispatched has run for more than a
// quarter of a second, the pointer turns busy (once) and stays so until the dispatch ends.
void NoteLongWork();

// For tests: long work turns the pointer busy once the dispatch has run `milliseconds` (0: at
// once), in place of a quarter of a second, until the layer is reset.
void SetBusyPointerDelay(unsigned milliseconds);

}  // namespace ce::detail
