// Small QX1 fonts made on the spot, and a fixture that draws their glyphs as pictures.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "fontengine/device_slots.h"
#include "fontengine/glyphs.h"
#include "formats/qx1.h"
#include "formats/qx1_outline.h"
#include "support/scratch_dir.h"

namespace kvx::test {

// At this resolution and size a pixel is kUnit design units of a test font.
inline constexpr int32_t kDpi = 720;
inline constexpr int32_t kSize = 100;
inline constexpr int16_t kUnit = 16;

// A program, written in pixels.
class Outline {
 public:
  struct Pixel {
    double x = 0;
    double y = 0;
  };

  Outline& Op(OutlineOp op, std::initializer_list<Pixel> points = {});
  Outline& Polygon(std::initializer_list<Pixel> corners);
  // Clockwise, unless one pair of sides is exchanged.
  Outline& Box(double left, double top, double right, double bottom);
  Outline& Rules(std::initializer_list<QX1HintZone> x_zones, std::initializer_list<QX1HintZone> y_zones = {});

  ByteVector Glyph() const;

  QX1FillRule fill_rule = QX1FillRule::kNonZero;
  QX1Box box;  // grows with the points
  ByteVector program;
  ByteVector rules;
};

// Rows of '#' and '.', whose top left dot lies at `corner`.
ByteVector StoredGlyph(Point corner, const std::vector<std::string>& rows);

struct TestSet {
  static TestSet OfOutlines(const Outline& letter_a);
  static TestSet OfBitmaps(ByteVector letter_a, uint16_t dpi = kDpi);

  QX1SizeRecord record;
  QX1OutlineSetHeader outline;
  QX1BitmapSetHeader bitmap;
  std::map<uint16_t, ByteVector> glyphs;
  uint16_t width = 0;  // of every code
};

// It has the codes 32 to 127.
struct TestFont {
  explicit TestFont(TestSet set, std::string_view name = "Test", uint16_t typeface = 7);

  ByteVector File() const;

  std::vector<QX1FaceRecord> faces;
  std::vector<TestSet> sets;
};

// What a band holds after glyphs were drawn into it.
struct Canvas {
  explicit Canvas(Size band_size) : size(band_size), rows(size.height, std::string(size.width, '.')) {}

  bool Draw(const FontRequest& request, uint16_t code, int variant, Point pen, const Matrix* transform = nullptr);
  Rect InkBox() const;

  Size size;
  std::vector<std::string> rows;
};

// A glyph's ink, and where its top left pixel lies from the pen.
struct Picture {
  Point corner;
  std::vector<std::string> rows;

  bool operator==(const Picture&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Picture& picture);

Picture Draw(const FontRequest& request, int variant = 0, uint16_t code = 'A', const Matrix* transform = nullptr);
// By a quarter turn clockwise about the pen.
Picture Turned(const Picture& picture);

// An engine on an empty work directory, without built-in files.
class EngineTest : public testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  int Device(int32_t orientation = 0, int32_t dpi = kDpi);
  FontRequest Request(std::string_view name, int32_t size = kSize, int32_t orientation = 0, int32_t dpi = kDpi);
  // Makes it the only font.
  FontRequest Load(const TestFont& font, int32_t orientation = 0, int32_t dpi = kDpi);
  FontRequest Load(const Outline& letter_a) { return Load(TestFont(TestSet::OfOutlines(letter_a))); }

  ScratchDir work_;
};

}  // namespace kvx::test
