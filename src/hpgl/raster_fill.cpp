/*
 * Reads a raster fill definition number by number: three header values, then pixels that are
 * passed straight to the pattern being defined. The stage kept between calls decides what the next
 * number means. At the end, the amount of header received decides whether a pattern is finished,
 * one is deleted or all are.
 */
#include "hpgl/raster_fill.h"

#include <array>

#include "hpgl/brushes.h"
#include "hpgl/pcl_services.h"
#include "hpgl/pens.h"
#include "render/patterns/patterns.h"

namespace kvx {
namespace {

// Index, width and height.
constexpr size_t kHeaderParameters = 3;

enum class Stage { kHeader, kPixels, kRefused };

struct RasterFills {
  std::array<ColourKey, kHpglRasterFills> colours{};

  // Of the instruction being read.
  Stage stage = Stage::kHeader;
  HpglParameters header;
  bool inverted = false;
};

RasterFills fills;

bool BeginDefinition(int32_t index, Size size) {
  const int32_t dpi = HpglPcl().units_of_measure();
  if (!HpglIsRasterFillIndex(index)) return false;
  if (BeginPatternDefinition(PatternType::kRasterFill, index, size, {dpi, dpi}) == 0) return false;

  // A pixel names pen 0 or pen 1, but a pattern has one ink: pen 1's, unless only pen 0 would show.
  fills.inverted = HpglPenAt(1).colour == kWhite && HpglPenAt(0).colour != kWhite;
  // If pen 1 is white and pen 0 black, black is recorded and a pixel of 0 becomes an ink dot.
  fills.colours[index - 1] = HpglPenAt(fills.inverted ? 0 : 1).colour;
  return true;
}

}  // namespace

// The index must already have passed HpglIsRasterFillIndex, as it is not checked here.
ColourKey HpglRasterFillColour(int32_t index) { return fills.colours[index - 1]; }

void HpglDeleteRasterFills() { MarkPatternsDeleted(PatternType::kRasterFill, kAllPatterns); }

void HpglResetRasterFills() { fills = {}; }

void HpglBeginRasterFill() { fills = {.colours = fills.colours}; }

void HpglContinueRasterFill(const HpglParameters& next) {
  // Tested before the header is touched, so the number that completes the header is not also taken
  // as a pixel.
  if (fills.stage == Stage::kPixels) AddPatternPixel((next.Int(0) != 0) != fills.inverted);
  if (fills.stage != Stage::kHeader) return;
  HpglParameters& header = fills.header;
  header.Add(next[0]);
  if (header.size() < kHeaderParameters) return;
  fills.stage = BeginDefinition(header.Int(0), {header.Int(1), header.Int(2)}) ? Stage::kPixels : Stage::kRefused;
}

void HpglEndRasterFill() {
  if (fills.stage == Stage::kRefused) return;
  if (fills.stage == Stage::kPixels) {
    EndPatternDefinition();
  } else if (fills.header.empty()) {
    HpglDeleteRasterFills();
  } else if (const int32_t index = fills.header.Int(0); HpglIsRasterFillIndex(index)) {
    // Reached with an index alone or with an index and a width.
    MarkPatternsDeleted(PatternType::kRasterFill, index);
  }
  HpglMarkAttributesChanged();
}

}  // namespace kvx
