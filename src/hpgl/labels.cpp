#include "hpgl/labels.h"

#include <cmath>

#include "hpgl/brushes.h"
#include "hpgl/label_fonts.h"
#include "hpgl/label_layout.h"
#include "hpgl/pcl_services.h"
#include "hpgl/pen_motion.h"
#include "hpgl/scaling.h"
#include "hpgl/soft_clip.h"
#include "hpgl/stroke.h"
#include "page/page_geometry.h"
#include "page/transform.h"
#include "render/objects/labels.h"

namespace kvx {
namespace {

constexpr int32_t kLastOrigin = 21;

struct Placement {
  int32_t origin = 1;
  int32_t degrees = 0;  // 0 to 359, from the x axis
};

Placement placement;

// Sets the lines of one label. Points are in internal dots. The origin's offsets, the line feeds and the pen's end all
// follow the label's own axes, in the whole quarter turns of DI, DR and RO, not the page's: a title turned up a y axis
// is centred on the axis, not half its length off.
class Typesetter {
 public:
  Typesetter(Point pen, int32_t direction, const FontSelection& font)
      : direction_(direction), spacing_{font.hmi_dots, font.fixed_pitch}, line_origin_(pen), pen_(pen) {}

  void SetLine(std::string_view line) {
    const LabelExtent extent = MeasureLabelText(line, spacing_);
    const Point start = Moved(line_origin_, HpglLabelOffset(placement.origin, extent.width, extent.cap_height));
    // The print direction of PCL, which the total direction includes, does not turn a plot.
    DrawLabelText({line, start, placement.degrees % kDegreesPerQuarterTurn}, spacing_,
                  QuarterTurns(direction_ - PclGetTotalDirection()), HpglCurrentClip());
    pen_ = HpglIsLeftOrigin(placement.origin) ? Moved(start, {extent.width, 0}) : LevelWith(start);
  }

  void FeedLine() { line_origin_ = Moved(line_origin_, {0, MeasureLabelText({}, spacing_).height}); }

  Point pen() const { return pen_; }

 private:
  Point Moved(Point point, Point along_and_down) const {
    return QuarterTurnTransform{direction_, point}.Apply(along_and_down);
  }

  // The pen takes the page y of a line's start, or the page x when the label is turned sideways in its plot.
  Point LevelWith(Point start) const {
    return IsSideways(QuarterTurns(direction_ - PclGetOrientation())) ? Point{start.x, pen_.y} : Point{pen_.x, start.y};
  }

  int32_t direction_;
  LabelSpacing spacing_;
  Point line_origin_;
  Point pen_;
};

void SetText(Typesetter& typesetter, std::string_view text) {
  while (!text.empty()) {
    const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    if (!line.empty()) typesetter.SetLine(line);
    if (text.front() == '\n') typesetter.FeedLine();
    text.remove_prefix(line.empty() ? 1 : line.size());
  }
}

}  // namespace

void HpglResetLabelPlacement() { placement = {}; }

void HpglSetLabelOrigin(const HpglParameters& parameters) {
  const int32_t origin = Saturate<int16_t>(parameters.Int(0, 1));
  if (origin <= kLastOrigin && origin % 10 != 0) placement.origin = origin;
}

void HpglSetDirection(const HpglParameters& parameters, bool relative) {
  if (parameters.size() == 1) return;
  Point direction = HpglReduceRatio({parameters.Real(0, 1), parameters.Real(1, 0)});
  if (relative) {
    const HpglPoint extent = HpglCurrentScaling().extent;
    direction = HpglReduceRatio({std::abs(extent.x) * direction.x, std::abs(extent.y) * direction.y});
  }
  placement.degrees = HpglLabelAngle(direction);
}

void HpglDrawLabel(std::string_view text) {
  if (HpglCurrentPlotArea().frame().empty()) return;
  HpglFlushStroke();
  HpglPcl().mark_page();
  const HpglBrushes& brushes = HpglUpdateBrushes();
  const int32_t direction = QuarterTurns(HpglTotalRotation() + placement.degrees / kDegreesPerQuarterTurn);
  Typesetter typesetter(HpglPlotterToDevice(HpglPenPosition()), direction,
                        HpglRealizeLabelFont(direction, brushes.outline_characters));

  SetCurrentBrush(brushes.character);
  SetText(typesetter, text);
  HpglMakeFillBrushCurrent();

  const HpglPoint pen = HpglDeviceToPlotter(typesetter.pen());
  HpglSkipTo(HpglPlotterToUser(pen));
  HpglSetPenPosition(pen);  // without the rounding of the detour through user units
  HpglPenDownAgainIfDown();
}

}  // namespace kvx
