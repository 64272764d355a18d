// Turns a path into rectangles of pixels, band after band: its inside by the even-odd rule, and its outline.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "render/bands/band.h"
#include "render/bands/row_sweep.h"
#include "render/paths/device_path.h"
#include "render/paths/edges.h"

namespace kvx {

enum class PathPart { kStroke, kFill };

using RectSink = std::function<void(PathPart part, std::span<const Rect> rects)>;

// No pixel of the path lies outside these rows.
RowSpan PathRows(const DevicePath& path, Resolution resolution);

// A line as a stroked path.
DevicePath LinePath(const Line& line, BrushId brush, ColourKey colour);

// Segments are sorted by their first row once; a band then costs only what lies in it.
class PathScanner {
 public:
  // `page` is in pixels; nothing is drawn outside it. The path's points must outlive the scanner.
  PathScanner(const DevicePath& path, Resolution resolution, Size page);
  ~PathScanner();
  PathScanner(const PathScanner&) = delete;
  PathScanner& operator=(const PathScanner&) = delete;

  // Bands come from top to bottom. Within one the whole fill precedes the strokes, so that they lie on top.
  void RenderPath(RowSpan band, const RectSink& sink);

 private:
  class RectBatch;

  RowSweep SweepEdges(int32_t page_rows) const;
  RowSweep SweepStretches(int32_t page_rows) const;
  void ScanEdges(RowSpan band, RectBatch& batch);
  void FillBetweenCrossings(RowSpan rows, RectBatch& batch);
  void ScanStrokes(RowSpan band, RectBatch& batch);
  void Paint(const Stroke& stroke, RowSpan band, RectBatch& batch) const;
  int32_t ColumnOnPage(int64_t x) const { return static_cast<int32_t>(std::clamp<int64_t>(x, 0, page_width_)); }

  PathScale scale_;
  int32_t page_width_;
  int32_t pen_width_;
  size_t charged_bytes_ = 0;  // of the page's memory, while the scanner lives

  std::vector<Vertex> vertices_;  // of the fill; edge i leads from vertex i to the next
  RowSweep fill_sweep_;
  std::vector<Edge> active_edges_;
  std::vector<uint64_t> crossings_;  // a bit for each column, lowest first; all clear between rows

  // The outline is swept a few segments at a time, so that a long curve needs little memory beyond its points.
  std::vector<std::span<const PathPoint>> stretches_;
  RowSweep stroke_sweep_;
  std::vector<Stroke> open_strokes_;  // those that reach below the last band
};

}  // namespace kvx
