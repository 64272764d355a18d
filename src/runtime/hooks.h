// The points at which another configuration of the library would let its host in. In this one each has a fixed answer
// and no other effect.
#pragma once

#include <cstdint>

#include "runtime/bytes.h"
#include "runtime/geometry.h"

namespace kvx {

inline void TraceHook(int /*level*/, const char* /*file*/, int /*line*/) {}

inline void LibraryStartHook() {}
inline void LibraryShutdownHook() {}
inline void JobStartHook(int /*stage*/) {}
// Whether a host that allows colour gets it.
inline bool ColourOutputHook() { return true; }

enum class PageNote {
  kPaperSource,
  kUnitOfMeasure,
  kDuplex,
  kPageSide,
  kUnitsAre300,
  kUnitsAre600,
  kCharacterCount,
  kRasterCount,
  kFirstMarkOffset,
};

inline void PageStartHook() {}
inline void PageNoteHook(PageNote /*note*/, int64_t /*value*/) {}
inline void PaperSourceHook(int32_t /*source*/) {}
inline void PageResetHook(int64_t /*input_offset*/) {}

// Whether the host takes the page whole, through PageHandoffHook, in place of bands.
inline bool PageHandoffQueryHook() { return false; }
inline bool PageHandoffHook() { return false; }

// A host that took pages whole would give each a handle to ask about, blank and clear. This one gives none: the
// handle is always 0, so the first two are never asked and the third only when a page's request says so.
inline bool QueryHostPageFlag(uint64_t /*handle*/, uint32_t* flag) {
  *flag = 0;
  return true;
}
inline bool HostBlankPageHook() { return true; }
inline uint32_t ClearHostPageHandle(uint64_t* handle) {
  *handle = 0;
  return 0;
}

inline void BandStartHook(int32_t /*first_row*/) {}
inline void PageProgressHook(int32_t /*percent*/) {}

// Whether someone watches the bands through the three hooks that follow.
inline bool BandObserverQueryHook() { return false; }
inline bool BeginBandObserverHook(int32_t /*row_bytes*/, int32_t /*planes*/, Resolution /*resolution*/) {
  return false;
}
inline void BandRenderedHook(Bytes /*band*/, int32_t /*first_row*/, int32_t /*rows*/) {}
inline void PageRenderedHook() {}

// Whether the host draws paths itself, through HostDrawPathHook.
inline bool HostVectorModeHook() { return false; }
inline void HostDrawPathHook(const void* /*path*/) {}

// Whether overlapping objects are reordered before they are drawn.
inline bool OverlapReorderHook() { return false; }

inline bool AllFacesListedHook() { return false; }
inline bool TrimFaceCountHook() { return true; }

}  // namespace kvx
