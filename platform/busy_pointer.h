// The hook through which long work lets the layer show the busy pointer. Free of Qt, so that the
// object store can call it from its every read and write.
#pragma once

namespace ce::detail {

// Cheap, and safe to call anywhere: when the message being dispatched has run for more than a
// quarter of a second, the pointer turns busy (once) and stays so until the dispatch ends.
void NoteLongWork();

}  // namespace ce::detail
