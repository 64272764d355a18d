/*
 * Draws fills, bitmaps and glyphs into a band of bit planes or of whole pixels, combining them
 * with what is there by a ROP. The target, clip, fill and ROP sit in one shared state, which the
 * setters must have prepared before a drawing call. A bitmap is clipped by Place, loaded row by
 * row in BlitRows, split into ink and paper masks in BlitTextureRow and written by CombineUnder.
 * Plain fills and most simple glyphs take shorter ways. Work is charged against the drawing
 * allowance, and a refusal ends the call.
 */
#include "render/blit/blitter.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "job/allowance.h"
#include "render/blit/pixel_writers.h"
#include "render/blit/plane_op.h"
#include "render/blit/plane_writers.h"
#include "render/blit/source_row.h"
#include "render/colour/page_palette.h"

namespace kvx {
namespace {

// White has ink nowhere, solid has it everywhere, and a pattern has it where the tile's bits are
// set.
enum class FillMode : uint8_t { kWhite, kSolid, kPattern };

constexpr int32_t kFarthest = std::numeric_limits<int32_t>::max();
constexpr PlaneOps kCopySource(0xCC);

// What a way of writing to a plane costs: the bytes that make a unit of work, and those that starting a row is worth.
struct Pace {
  uint64_t bytes_per_unit;
  uint64_t bytes_per_row;
  uint64_t extra_planes = 0;  // stand for the masks that are made once for all planes
};
constexpr Pace kFillPace = {512, 64};
constexpr Pace kStampPace = {96, 8};
constexpr Pace kCombinePace = {128, 64, 1};

// The setters own the upper fields. The source row and the masks at the end are work space that
// stays allocated from one call to the next.
struct BlitState {
  BandDescriptor band;
  int32_t first_row = 0;
  int32_t planes = 1;
  uint32_t white = 0;  // the background index
  Rect clip{0, 0, kFarthest, kFarthest};
  Rect visible;

  FillMode fill = FillMode::kSolid;
  // Refers to the caller's bits, which must outlive their use here.
  Bitmap pattern;
  Point pattern_origin;
  uint32_t rop = kDefaultRop;
  PlaneOps ops{kDefaultRop};

  SourceRow source;
  ByteVector ink_mask;
  ByteVector paper_mask;
  ByteVector pixel_mask;
};

BlitState state;

// The fill as one drawing operation sees it: a colour where the pattern has ink, and white paper between.
struct Texture {
  FillMode mode = FillMode::kSolid;
  uint32_t dark_planes = 0;
  // Points into the shared state, so the ROP must not change while a texture is in use.
  const PlaneOps* ops = &state.ops;
};

bool IsSourceTransparent() { return (state.rop & kRopSourceOpaque) == 0; }
bool IsPatternTransparent() { return (state.rop & kRopPatternOpaque) == 0; }
// False only for a single plane whose background index is 0, the plain page of ink.
bool IsColourSplit() { return state.planes > 1 || state.white != 0; }
bool InPixels() { return state.band.pixel_bytes != 0; }
size_t PixelBytes() { return static_cast<size_t>(state.band.pixel_bytes); }

// The shift needs fewer than 32 planes.
uint32_t PlaneMask() { return (uint32_t{1} << state.planes) - 1; }
// The planes in which a colour differs from the background: on four planes, colour 0101 over white
// 1111 gives 1010.
uint32_t DarkPlanes(uint32_t colour) { return (colour ^ state.white) & PlaneMask(); }

// White ink is as transparent as the pattern's paper.
Texture TextureOf(uint32_t colour) {
  const uint32_t dark_planes = DarkPlanes(colour);
  return {dark_planes == 0 ? FillMode::kWhite : state.fill, dark_planes};
}

BandPlane Plane(int32_t plane) {
  const auto row_bytes = static_cast<size_t>(state.band.row_bytes);
  // Planes follow one another at a distance of the band's own row count, so a shorter last band
  // packs them closer.
  return {state.band.bits + static_cast<size_t>(plane) * static_cast<size_t>(state.band.rows) * row_bytes, row_bytes};
}

size_t PixelRowBytes() {
  const auto given = static_cast<size_t>(state.band.pixel_row_bytes);
  // Without a given length, a pixel row has as many pixels as a plane row has bits: 100 bytes and
  // 3-byte pixels make 2400.
  return given != 0 ? given : static_cast<size_t>(state.band.row_bytes) * 8 * PixelBytes();
}

int32_t BandWidth() {
  return InPixels() ? Saturate(PixelRowBytes() / PixelBytes()) : Saturate(int64_t{state.band.row_bytes} * 8);
}

PixelRows Pixels() { return {state.band.bits, PixelRowBytes(), PixelBytes()}; }

void UpdateVisibleRect() {
  // Kept in page rows, like the clip. The width is that of the padded row, so it is the clip that
  // holds drawing to the page.
  const Rect band{0, state.first_row, BandWidth(), state.band.rows};
  state.visible = IntersectRect(band, state.clip);
}

// What can be seen of a rectangle of the page, its rows counted from the band's first.
Rect ClipBlitRect(const Rect& rect) {
  Rect area = IntersectRect(rect, state.visible);
  area.y -= state.first_row;
  return area;
}

uint64_t BytesWritten(const Rect& area, Pace pace) {
  // A filled row 800 pixels wide counts 64 + 100 bytes, so 100 such rows make 16400 bytes, or 32
  // units for a plane.
  return static_cast<uint64_t>(area.height) * (pace.bytes_per_row + static_cast<uint64_t>(area.width) / 8);
}

bool ChargeAllPlanes(const Rect& area, Pace pace) {
  const uint64_t planes = static_cast<uint64_t>(state.planes) + pace.extra_planes;
  return ChargeDrawing(BytesWritten(area, pace) * planes / pace.bytes_per_unit);
}

uint64_t FillWork(std::span<const Rect> rects) {
  uint64_t bytes = 0;
  for (const Rect& rect : rects) {
    const Rect area = IntersectRect(rect, state.visible);
    if (!area.empty()) bytes += BytesWritten(area, kFillPace);
  }
  return bytes / kFillPace.bytes_per_unit;
}

// Works on copies, which the compiler can keep in registers while pixels are written. Gives the work done.
uint64_t FillVisibleAreas(std::span<const Rect> rects, BandPlane plane, BitChange change) {
  const Rect visible = state.visible;
  const int32_t first_row = state.first_row;
  uint64_t bytes = 0;
  for (const Rect& rect : rects) {
    const Rect area = IntersectRect(rect, visible);
    if (area.empty()) continue;
    // This way draws first and leaves the charge to the caller, which saves clipping the
    // rectangles twice.
    FillArea(plane, {area.x, area.y - first_row, area.width, area.height}, change);
    bytes += BytesWritten(area, kFillPace);
  }
  return bytes / kFillPace.bytes_per_unit;
}

// Counts from the byte that holds the first pixel: x 13 and width 10 make 5 + 10 bits, so 2 bytes.
// Masks and source rows all start at that byte.
size_t BytesAcross(const Rect& area) { return BytesOfBits(area.x % 8 + area.width); }

void TilePattern(const Rect& area, std::span<uint8_t> out) {
  const Bitmap& pattern = state.pattern;
  const auto period = static_cast<size_t>(pattern.row_bytes);
  // Counted in page rows from the pattern's origin, so the tile runs on from band to band without
  // a seam.
  const int64_t row = PositiveMod(int64_t{area.y} + state.first_row - state.pattern_origin.y, pattern.rows);
  const uint8_t* const bytes = pattern.bits + static_cast<size_t>(row) * period;

  // Only whole bytes of the origin are applied here. A shift of less than eight pixels has to be
  // in the tile's bits already.
  auto phase = static_cast<size_t>(PositiveMod(area.x / 8 - (state.pattern_origin.x >> 3), pattern.row_bytes));
  size_t done = 0;
  for (; done < std::min(period, out.size()); ++done) {
    out[done] = bytes[phase];
    if (++phase == period) phase = 0;
  }
  // Each pass doubles what is filled. The length copied from is a multiple of the period until the
  // row is full, so the tile keeps its phase: a period of 4 fills 20 bytes as 4, 8, 16, 20.
  for (; done < out.size(); done *= 2) std::memcpy(&out[done], out.data(), std::min(done, out.size() - done));
}

// The same for whole pixels: the mask's bits become whole pixels too, but for those beyond the band's width. `area`
// starts at the mask's first pixel.
void CombineMaskedPixels(Bytes mask, const Rect& area, const uint8_t* source, const PixelOp& op) {
  const size_t pixel_bytes = PixelBytes();
  // The mask comes in whole bytes, but a pixel row may end inside one: in a band 1003 pixels wide,
  // the mask byte at pixel 1000 yields 3 pixels. The expanded mask still needs room for all 8.
  const size_t pixels = std::min(mask.size() * 8, static_cast<size_t>(BandWidth() - area.x));
  const size_t size = pixels * pixel_bytes;
  Grow(state.pixel_mask, mask.size() * 8 * pixel_bytes);
  ExpandToPixels(mask, pixel_bytes, state.pixel_mask.data());
  const PixelRows rows = Pixels();
  for (int32_t y = area.y; y < area.y + area.height; ++y) {
    CombinePixelRow(rows.At(area.x, y), source, state.pixel_mask.data(), size, op);
  }
}

// The bytes of the mask in which every pixel is marked, from the first such byte to the last.
Bytes WholeBytes(Bytes mask) {
  const auto whole = [](uint8_t byte) { return byte == 0xFF; };
  const auto first = std::ranges::find_if(mask, whole);
  const auto last = std::ranges::find_if(mask.rbegin(), std::make_reverse_iterator(first), whole).base();
  const Bytes middle{first, last};
  // A gap between the outer whole bytes rules out the shortcut: 0F FF FF F0 gives the middle two,
  // 0F FF 00 FF gives none.
  return TrimBytes(middle, 0xFF).empty() ? middle : Bytes{};
}

// Where the result does not depend on the destination, as in a copy, the pixels that the mask covers whole are made
// once and copied to the other rows.
void CombinePixelsUnder(Bytes mask, const Rect& area, uint32_t dark_planes, const PlaneOps& ops, size_t skipped) {
  // Of the area only the left edge and the rows count here, and the left edge is that of the first
  // mask byte in use. Callers pass a width of 0.
  const size_t pixel_bytes = PixelBytes();
  const PixelOp op = PixelOpOf(ops, dark_planes, state.white, state.planes, pixel_bytes);
  const uint8_t* const source = state.source.dark_pixels() + skipped * 8 * pixel_bytes;
  // The shortcut needs where_set to cover every plane for both dark and white source. One plane
  // short, and the area goes the masked way.
  const bool replaces = op.white_source.where_set == op.dark_source.where_set &&
                        op.dark_source.where_set == PixelBits(PlaneMask(), pixel_bytes);
  const Bytes whole = replaces ? WholeBytes(mask) : Bytes{};
  if (whole.empty()) return CombineMaskedPixels(mask, area, source, op);

  // The partly marked bytes on both sides are combined under the mask, the middle is replaced.
  // With mask 0F FF FF F0 at pixel 8, the middle is pixels 16 to 31. It needs no limit at the
  // band's width, because CombineUnder has cleared the marks outside the area.
  const auto lead = static_cast<size_t>(whole.data() - mask.data());
  const size_t tail = lead + whole.size();
  const auto pixels_before = [&](size_t bytes) { return area.x + static_cast<int32_t>(bytes) * 8; };
  const auto source_at = [&](size_t bytes) { return source + bytes * 8 * pixel_bytes; };
  if (lead > 0) CombineMaskedPixels(mask.first(lead), area, source, op);
  if (tail < mask.size()) {
    CombineMaskedPixels(mask.subspan(tail), {pixels_before(tail), area.y, 0, area.height}, source_at(tail), op);
  }
  const PixelRows rows = Pixels();
  uint8_t* const first = rows.At(pixels_before(lead), area.y);
  const size_t size = whole.size() * 8 * pixel_bytes;
  ReplacePixelRow(first, source_at(lead), size, op);
  for (int32_t y = area.y + 1; y < area.y + area.height; ++y) std::memcpy(rows.At(pixels_before(lead), y), first, size);
}

// Combines the source row with the area's rows, at the pixels of `mask` that lie in the area.
void CombineUnder(std::span<uint8_t> mask, const Rect& area, uint32_t dark_planes, const PlaneOps& ops) {
  // Clears the marks beside the area, in the caller's mask itself. For x 13 and width 10 the first
  // byte keeps 0x07 and the last 0xFE. The mask must have at least one byte, and if it has just
  // one, both limits apply to it.
  mask.front() &= MaskFrom(area.x);
  mask.back() &= MaskThrough(area.x + area.width - 1);
  const Bytes used = TrimBytes(mask, 0);
  if (used.empty()) return;
  // Blank bytes at the front are passed over, so source and destination have to move on by as
  // many.
  const auto skipped = static_cast<size_t>(used.data() - mask.data());
  if (InPixels())
    return CombinePixelsUnder(used, {area.x / 8 * 8 + static_cast<int32_t>(skipped) * 8, area.y, 0, area.height},
                              dark_planes, ops, skipped);
  for (int32_t p = 0; p < state.planes; ++p) {
    const BandPlane plane = Plane(p);
    const PlaneOp op = ops.For(p, dark_planes, state.white);
    for (int32_t y = area.y; y < area.y + area.height; ++y) {
      CombineRow(plane.ByteAt(area.x, y) + skipped, state.source.dark(p) + skipped, used, op);
    }
  }
}

// Draws the source row into rows that share one row of the texture: first where it has ink, then where it has paper.
void BlitTextureRow(const Rect& area, const Texture& texture) {
  const size_t size = state.source.size();
  const uint8_t* const marked = state.source.marked();
  uint8_t* const ink = state.ink_mask.data();
  uint8_t* const paper = state.paper_mask.data();
  // Choices are turned into words of all zeros or all ones, so that the loops below mix bits
  // without branching.
  const uint64_t reaches_white_source = IsSourceTransparent() ? 0 : kAllOnes;

  if (texture.mode == FillMode::kSolid) {
    ForEachLane(size, [=](auto lane) { lane.Store(ink, lane.Load(marked) | reaches_white_source); });
    CombineUnder({ink, size}, area, texture.dark_planes, *texture.ops);
    return;
  }

  if (texture.mode == FillMode::kPattern) {
    TilePattern(area, {ink, size});
  } else {
    // A white fill acts as a pattern without ink, so whatever shows goes to the paper mask.
    std::memset(ink, 0, size);
  }
  // Ink and paper never share a pixel. With pattern F0 and marks CC, a transparent source and an
  // opaque pattern, ink gets C0 and paper 0C.
  const uint64_t paper_reaches_marks = IsPatternTransparent() ? 0 : kAllOnes;
  ForEachLane(size, [=](auto lane) {
    // The tile lies in the ink buffer, so it is read before the ink mask replaces it.
    const uint64_t pattern = lane.Load(ink);
    const uint64_t marks = lane.Load(marked);
    lane.Store(ink, pattern & (marks | reaches_white_source));
    lane.Store(paper, ~pattern & ((marks & paper_reaches_marks) | (~marks & reaches_white_source)));
  });
  CombineUnder({ink, size}, area, texture.dark_planes, *texture.ops);
  // Paper has no dark planes, which makes it the background colour.
  CombineUnder({paper, size}, area, 0, *texture.ops);
}

void BeginSourceRows(const Rect& area) {
  const size_t size = BytesAcross(area);
  state.source.Resize(size, state.planes, PixelBytes());
  // The masks may be longer than this drawing needs, since they do not shrink. Users take the
  // first `size` bytes.
  Grow(state.ink_mask, size);
  Grow(state.paper_mask, size);
}

// Draws the source row into every row of the area.
void BlitPlanes(const Rect& area, const Texture& texture) {
  // A pattern differs from row to row, so its masks are made anew for each. Otherwise one pair
  // serves all the rows.
  const int32_t step = texture.mode == FillMode::kPattern ? 1 : area.height;
  for (int32_t y = 0; y < area.height; y += step) BlitTextureRow({area.x, area.y + y, area.width, step}, texture);
}

// A bitmap's place in the band.
struct Placement {
  Rect area;
  Point source;         // the pixel at the area's top left
  int32_t repeat = 1;   // band rows for each source row
  int32_t cut_off = 0;  // those of the first source row that lie above the area
};

Placement Place(const Rect& source, int32_t x, int32_t page_y, int32_t repeat) {
  const Rect area = ClipBlitRect({x, page_y, source.width, Saturate(int64_t{source.height} * repeat)});
  if (area.empty()) return {};
  // Back in page rows, to see how much of the bitmap lies above. With a repeat of 3, a bitmap at
  // row 10 and an area from row 17, 7 rows are above: two source rows are passed over and 1 row is
  // cut off the third.
  const int32_t rows_above = area.y + state.first_row - page_y;
  return {area, {source.x + (area.x - x), source.y + rows_above / repeat}, repeat, rows_above % repeat};
}

template <typename LoadRow>
void BlitRows(const Placement& placement, const Texture& texture, LoadRow load_row, Pace pace = kCombinePace) {
  const Rect& area = placement.area;
  // Charged for the whole area beforehand, so a refusal leaves the band untouched.
  if (!ChargeAllPlanes(area, pace)) return;
  BeginSourceRows(area);
  // Starts up to seven pixels early, to line the source up with the band's bytes. This may lie
  // left of the bitmap, but CombineUnder masks those pixels out.
  SourcePosition at{int64_t{placement.source.x} - area.x % 8, placement.source.y};
  for (int32_t done = 0, cut_off = placement.cut_off; done < area.height; cut_off = 0, ++at.row) {
    // Only the first source row is shortened at the top, and the last one may be shortened by the
    // area's end.
    const int32_t rows = std::min(placement.repeat - cut_off, area.height - done);
    load_row(at);
    BlitPlanes({area.x, area.y + done, area.width, rows}, texture);
    done += rows;
  }
}

void BlitStencil(const Bitmap& bitmap, const Placement& placement, bool ink_bit, uint32_t colour,
                 Pace pace = kCombinePace) {
  BlitRows(
      placement, TextureOf(colour), [&](SourcePosition at) { state.source.LoadStencil(bitmap, at, ink_bit); }, pace);
}

// The pattern of a colour image is black. Indices can be mixed only in a pure cube: elsewhere a ROP that could darken
// white paper copies the image.
void BlitColours(const Bitmap& bitmap, const Placement& placement) {
  constexpr uint32_t kKeepsWhiteUnderBlackPattern = 0x0A;
  // In the usual ROP numbering, bits 1 and 3 are the results over a white destination under a
  // black pattern, for either source. White survives only if both are set. 0xCC has just bit 3, so
  // a plain copy counts as darkening.
  const bool darkens = (state.rop & kKeepsWhiteUnderBlackPattern) != kKeepsWhiteUnderBlackPattern;
  const bool copies = state.fill == FillMode::kSolid && darkens && IsColourSplit() && !IsPureCube();
  // With all planes dark, the planes of the source row alone decide the colour.
  const Texture texture{state.fill, ~uint32_t{0}, copies ? &kCopySource : &state.ops};
  if (bitmap.pixel_bytes != 0) {
    BlitRows(placement, texture, [&](SourcePosition at) { state.source.LoadPixels(bitmap, at); });
  } else {
    BlitRows(placement, texture, [&](SourcePosition at) { state.source.LoadColours(bitmap, at); });
  }
}

void FillWithPattern(const Rect& area, uint32_t colour) {
  if (area.empty() || !ChargeAllPlanes(area, kCombinePace)) return;
  BeginSourceRows(area);
  // A pattern fill is drawn as a bitmap that is black throughout, so it shares the masks and the
  // ROP with real bitmaps.
  state.source.LoadBlack();
  BlitPlanes(area, TextureOf(colour));
}

// Charges as the planes would, all before drawing.
void FillPixelRects(std::span<const Rect> rects, uint32_t dark_planes) {
  uint32_t always = 0;
  uint32_t where_set = 0;
  uint64_t changed_planes = 0;
  for (int32_t p = 0; p < state.planes; ++p) {
    const BitChange change = state.ops.For(p, dark_planes, state.white).dark_source;
    // Gathers the planes' changes into one pixel value, plane p in bit p: if planes 0 and 2 have
    // the bit, the value is 101.
    always |= static_cast<uint32_t>(change.always & 1) << p;
    where_set |= static_cast<uint32_t>(change.where_set & 1) << p;
    changed_planes += change.is_none() ? 0 : 1;
  }
  // A fill that changes no plane returns without a charge. Otherwise only the planes that change
  // are counted.
  if (changed_planes == 0 || !ChargeDrawing(changed_planes * FillWork(rects))) return;
  const PixelChange change = {{always, PixelBytes()}, {where_set, PixelBytes()}};
  const PixelRows pixels = Pixels();
  for (const Rect& rect : rects) {
    const Rect area = ClipBlitRect(rect);
    if (!area.empty()) FillPixelArea(pixels, area, change);
  }
}

}  // namespace

void ResetBlitState() { state = {}; }

void SetBlitTarget(const BandDescriptor& band, int32_t first_row, int32_t planes) {
  state.band = band;
  state.first_row = first_row;
  state.planes = planes;
  // The background index is read here, so the palette must be settled before the target is set.
  state.white = PageBackgroundIndex() & ((uint32_t{1} << planes) - 1);
  UpdateVisibleRect();
}

// Keeps the first row, the planes and the background of the last SetBlitTarget.
void SetBlitBand(const BandDescriptor& band) {
  state.band = band;
  UpdateVisibleRect();
}

void SetBlitClip(const Rect& clip) {
  state.clip = clip;
  UpdateVisibleRect();
}

Rect VisibleBlitRect() { return state.visible; }

int32_t BlitPixelBytes() { return state.band.pixel_bytes; }

void SetBlitPattern(const Bitmap& pattern) {
  // Choosing a pattern also turns pattern filling on. SetBlitSolidMode turns it off but leaves the
  // pattern in place.
  state.pattern = pattern;
  state.fill = FillMode::kPattern;
}

void SetBlitSolidMode(bool solid) { state.fill = solid ? FillMode::kSolid : FillMode::kWhite; }

void SetBlitPatternOrigin(int32_t x, int32_t y) { state.pattern_origin = {x, y}; }

void SetBlitRop(uint32_t rop_field) {
  if (rop_field == state.rop) return;
  state.rop = rop_field;
  // The operation is the low byte. The whole field is kept, since the opacity tests read their
  // flags from it.
  state.ops = PlaneOps(static_cast<uint8_t>(rop_field));
}

// Unlike a bitmap, a plain fill paints white through a transparent pattern, but for the white fill of a page of ink.
void FillRects(std::span<const Rect> rects, uint32_t colour) {
  if (state.fill == FillMode::kPattern) {
    for (const Rect& rect : rects) FillWithPattern(ClipBlitRect(rect), colour);
    return;
  }
  if (state.fill == FillMode::kWhite && IsPatternTransparent() && !IsColourSplit()) return;

  // A fill acts as a source that is dark everywhere, so only the dark_source change is used. White
  // ink has no dark planes.
  const uint32_t dark_planes = state.fill == FillMode::kSolid ? colour ^ state.white : 0;
  if (InPixels()) return FillPixelRects(rects, dark_planes);
  for (int32_t p = 0; p < state.planes; ++p) {
    const BitChange change = state.ops.For(p, dark_planes, state.white).dark_source;
    // Each plane is charged once it is drawn, and a refusal stops the planes that follow.
    if (!change.is_none() && !ChargeDrawing(FillVisibleAreas(rects, Plane(p), change))) return;
  }
}

void BlitMonoBitmap(const Bitmap& bitmap, const Rect& source, int32_t x, int32_t y, uint32_t colour) {
  // Here `y` counts from the band's first row, while BlitInkBitmap and BlitBitmap take a row of
  // the page. Place expects the latter.
  const Placement placement = Place(source, x, Saturate(int64_t{y} + state.first_row), 1);
  const Rect& area = placement.area;
  if (area.empty()) return;

  const Texture texture = TextureOf(colour);
  const bool plain = texture.mode == FillMode::kSolid && IsSourceTransparent();
  // Stamping suits only plain ink on a transparent source, and needs a whole word at the last
  // column to fit in the row. Glyphs too near the right end take the general way.
  if (!plain || !HasWordAt(area.x + area.width - 1, Plane(0).row_bytes)) {
    return BlitStencil(bitmap, placement, false, colour);
  }
  // Whole pixels have no stamp, but are charged at its pace, so this glyph costs the same in both
  // kinds of band.
  if (InPixels()) return BlitStencil(bitmap, placement, false, colour, kStampPace);
  if (!ChargeAllPlanes(area, kStampPace)) return;
  const auto row_bytes = static_cast<size_t>(bitmap.row_bytes);
  const uint8_t* const top_row = bitmap.bits + static_cast<size_t>(placement.source.y) * row_bytes;
  for (int32_t p = 0; p < state.planes; ++p) {
    const BitChange change = state.ops.For(p, texture.dark_planes, state.white).dark_source;
    StampGlyph(Plane(p), area, top_row, row_bytes, placement.source.x, change);
  }
}

void BlitInkBitmap(const Bitmap& bitmap, const Rect& source, int32_t x, int32_t y, uint32_t colour) {
  const Placement placement = Place(source, x, y, 1);
  // Ink is the set bit here, where BlitMonoBitmap takes the clear one.
  if (!placement.area.empty()) BlitStencil(bitmap, placement, true, colour);
}

void BlitBitmap(const Bitmap& bitmap, const Rect& source, int32_t x, int32_t y, uint32_t colour, int32_t repeat) {
  const Placement placement = Place(source, x, y, repeat);
  // An image of whole pixels must match the band's pixel size, or nothing is drawn.
  if (placement.area.empty() || (bitmap.pixel_bytes != 0 && bitmap.pixel_bytes != state.band.pixel_bytes)) return;
  if (bitmap.planes == 1) {
    const ImageColours colours = GetImageColours(bitmap.palette);
    if (const std::optional<uint32_t> white = ImagePaletteWhiteIndex(colours.keys.first(2))) {
      // With white as one of two colours, the other is ink: white at 0 makes it 1. Black ink takes
      // the caller's colour, any other its own index. Two colours without white are drawn as a
      // colour image.
      const size_t ink = 1 - *white;
      return BlitStencil(bitmap, placement, ink, colours.keys[ink] == kBlack ? colour : colours.output_indices[ink]);
    }
  }
  BlitColours(bitmap, placement);
}

}  // namespace kvx
