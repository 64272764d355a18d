// How lines, areas and characters are painted: the attributes that say so, and the brushes made from them.
#pragma once

#include <cstdint>
#include <optional>

#include "hpgl/parameters.h"
#include "hpgl/saved_state.h"
#include "render/colour/colour_key.h"
#include "render/patterns/brushes.h"

namespace kvx {

struct HpglBrushes {
  BrushId pen = kDefaultBrush;
  int32_t pen_width = 1;  // internal dots
  BrushId fill = kDefaultBrush;
  std::optional<ColourKey> raster_fill_colour;  // polygons take it in place of the pen's
  BrushId character = kDefaultBrush;
  bool outline_characters = false;
};

void HpglResetAttributes();
// As DF does, which spares the merge operation.
void HpglSetDefaultAttributes();

// The brushes are made anew before the next drawing.
void HpglMarkAttributesChanged();
// Also moves the foreground colour to the pen's.
const HpglBrushes& HpglUpdateBrushes();
// As it was last made.
BrushId HpglFillBrush();
// Hands it to text and images.
void HpglMakeFillBrushCurrent();

const HpglFillType& HpglCurrentFillType();
void HpglRestoreFillType(const HpglFillType& fill);

void HpglSetFillType(const HpglParameters& parameters);
void HpglSetMergeControl(const HpglParameters& parameters);
void HpglSetTransparency(const HpglParameters& parameters);
void HpglSetScreenedVectors(const HpglParameters& parameters);
void HpglSetCharacterFill(const HpglParameters& parameters);

}  // namespace kvx
