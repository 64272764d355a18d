/*
 * Builds raster images from a job's transfers and appends them to the display list. Each transfer
 * is decoded into a seed row, which stays as the base of the next delta row; the transfer that
 * ends a row has the seeds split into plane rows and stored in the image. Everything works on the
 * one `state`, where an image is open between BeginRasterGraphics and EndRasterGraphics; transfers
 * outside that span are ignored.
 */
#include "render/raster/raster_input.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <utility>

#include "job/allowance.h"
#include "page/units.h"
#include "render/blit/bit_rows.h"
#include "render/blit/transpose.h"
#include "render/colour/colour.h"
#include "render/colour/page_colours.h"
#include "render/objects/display_list.h"
#include "render/raster/row_decoder.h"
#include "render/raster/row_splitter.h"
#include "runtime/byte_reader.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

constexpr int32_t kDirectPixelBits = kPrimaries * kPrimaryBits;
constexpr size_t kSeedBytesPerWork = 64;

enum AdaptiveCommand : uint8_t { kEmptyRows = 4, kDuplicateRows = 5, kPackBits16Row = 254, kPackBits32Row = 255 };

// How the job sends a row: as `planes` transfers of `pixel_bits` a pixel. One of the two is 1.
struct RowLayout {
  size_t planes = 1;
  int32_t pixel_bits = 1;

  bool is_direct() const { return pixel_bits == kDirectPixelBits; }
};

// `object` tells whether an image is open. The planes of an unfinished row are those below
// `next_plane`, which is 0 between rows.
struct OpenImage {
  std::unique_ptr<CGraphObject> object;
  std::unique_ptr<RasterImage> image;
  RowLayout layout;
  int32_t bits_per_component = kPrimaryBits;  // of direct colour
  int32_t max_rows = 0;
  uint8_t blank_byte = 0;
  size_t next_plane = 0;
  // Set only while the seeds hold exactly the row stored last, so that repeating it needs no
  // splitting. Whatever changes a seed must clear it.
  bool seeds_are_last_row = false;
  // The methods with units say nothing of the pixels after their data; the others make them zero.
  bool rest_is_blank = false;
};

struct RasterInput {
  int32_t bits_per_component = kPrimaryBits;
  Compression method = Compression::kRaw;
  RowArena arena;
  OpenImage open;
  std::array<SeedRow, Palette::kMaxBits> seeds;
  RowSplitter splitter;
  std::array<PlaneRow, kMaxPlanes> row;
};

RasterInput state;

std::span<SeedRow> Seeds() { return std::span(state.seeds).first(state.open.layout.planes); }
// One entry for each stored plane, where Seeds has one for each transfer: an indexed image of four
// bits a pixel has one seed and four plane rows.
std::span<PlaneRow> Row() { return std::span(state.row).first(static_cast<size_t>(state.open.image->format().planes)); }

RowLayout LayoutOf(const Palette& palette) {
  switch (palette.encoding) {
    case PixelEncoding::kIndexedByPixel: return {.pixel_bits = palette.bits};
    case PixelEncoding::kDirectByPlane: return {.planes = kPrimaries};
    case PixelEncoding::kDirectByPixel: return {.pixel_bits = kDirectPixelBits};
    default: return {.planes = static_cast<size_t>(palette.bits)};
  }
}

// A destination within a pixel of the source is taken for a rounding error.
void SetRasterScaling(RasterImage::Format& format, RasterScaling scaling) {
  const auto snap = [](int32_t source, int32_t& destination) {
    // Each side is judged by itself: 301 for a source of 300 becomes 300, while 302 stays and is
    // scaled.
    if (std::abs(int64_t{destination} - source) <= 1) destination = source;
  };
  snap(scaling.source.width, scaling.destination.width);
  snap(scaling.source.height, scaling.destination.height);
  format.scaling = scaling;
}

void StartRasterImage(const RasterRequest& request) {
  OpenImage& open = state.open;
  open.layout = LayoutOf(ActivePalette());
  // A page that is dithered keeps every bit of direct colour, whatever the host's depth.
  open.bits_per_component = GetColourOutput().dithered() ? kPrimaryBits : state.bits_per_component;
  open.max_rows = std::clamp(request.size.height, 0, limits::kRasterSide);
  // Unsent pixels are white. That is all ones in direct additive colour and zero otherwise.
  open.blank_byte = open.layout.is_direct() && !PaletteIsCmy() ? 0xFF : 0;

  RasterImage::Format format{.width = std::clamp(request.size.width, 0, limits::kRasterSide)};
  format.planes = open.layout.is_direct() ? kPrimaries * open.bits_per_component
                                          : static_cast<int32_t>(open.layout.planes) * open.layout.pixel_bits;
  format.mergeable = format.planes == 1 || HasPlanePerInk();
  if (request.scaling) SetRasterScaling(format, *request.scaling);
  open.image = std::make_unique<RasterImage>(format, state.arena);
  // A seed is as long as one transfer: 100 pixels take 13 bytes by plane and 300 as direct pixels.
  for (SeedRow& seed : Seeds()) seed.Reset(BytesOfBits(static_cast<size_t>(format.width) * open.layout.pixel_bits));
}

// Zero or less means there is nothing to add; the callers test for it, as the rows asked for may
// themselves be negative.
int32_t RowsWithRoom(int32_t rows) { return std::min(rows, state.open.max_rows - state.open.image->height()); }

bool RegisterPalette() {
  const std::optional<ImagePaletteId> palette =
      state.open.layout.is_direct() ? RegisterDirectColour(state.open.bits_per_component, PaletteIsCmy())
                                    : RegisterImagePalette();
  if (palette) state.open.image->set_palette(*palette);
  return palette.has_value();
}

// Once the page has no room, the image takes no more rows.
bool StoreRasterRow(int32_t count) {
  RasterImage& image = *state.open.image;
  // The palette is registered with the first row, so an image that stores none registers none. If
  // that fails, the image is closed to further rows just as when memory runs out.
  const bool stored = (image.height() > 0 || RegisterPalette()) && image.AddRows(Row(), count);
  if (!stored) state.open.max_rows = image.height();
  return stored;
}

void SplitSeeds() {
  const OpenImage& open = state.open;
  if (open.layout.pixel_bits == 1) {
    // The plane rows point into the seeds, so they must be stored before the next transfer is
    // decoded.
    std::ranges::transform(Seeds(), Row().begin(),
                           [](const SeedRow& seed) { return PlaneRow::Trimmed(seed.written(), 0); });
    return;
  }
  const SeedRow& seed = state.seeds[0];
  const auto width = static_cast<size_t>(open.image->format().width);
  const auto pixel_bits = static_cast<size_t>(open.layout.pixel_bits);
  const size_t written_bits = seed.written().size() * 8;
  // A pixel cut off by the end of the data counts only if zeros complete it. Four bytes of 24-bit
  // pixels are thus one pixel when the rest is blank and two otherwise.
  const size_t pixels =
      std::min(width, open.rest_is_blank ? written_bits / pixel_bits : CeilDiv(written_bits, pixel_bits));
  if (open.layout.is_direct()) {
    const uint8_t rest = open.rest_is_blank ? open.blank_byte : 0;
    state.splitter.SplitPrimaries(seed.bytes(), pixels, pixels < width ? std::optional(rest) : std::nullopt, Row());
  } else {
    state.splitter.SplitIndices(seed.bytes(), pixels, Row());
  }
}

// Adds the row that the seeds hold `rows` times.
void PutRasterRow(int32_t rows) {
  OpenImage& open = state.open;
  // The row is over even if it is not stored, so the next transfer starts again at the first
  // plane.
  open.next_plane = 0;
  rows = RowsWithRoom(rows);
  if (rows <= 0) return;
  if (open.seeds_are_last_row) return open.image->RepeatLastRow(rows);
  // A delta row of a few bytes stands for a whole one. A row refused here is not the last one stored.
  if (!ChargeWork(Seeds().size() * state.seeds[0].written().size() / kSeedBytesPerWork)) return;
  SplitSeeds();
  open.seeds_are_last_row = StoreRasterRow(rows);
}

// The planes from the next one up to `end` were not sent.
void SkipPlanes(size_t end) {
  // `plane` refers to the stored counter, so the loop also moves the image on to `end`.
  for (size_t& plane = state.open.next_plane; plane < end; ++plane) {
    state.seeds[plane].Clear();
    state.open.seeds_are_last_row = false;
  }
}

void AddBlankRasterRows(int32_t rows) {
  OpenImage& open = state.open;
  // Starting from 0 makes SkipPlanes clear every seed, including those of a row not yet finished;
  // the second reset makes ready for the next row. This happens even if no rows are added.
  open.next_plane = 0;
  SkipPlanes(open.layout.planes);
  open.next_plane = 0;
  open.rest_is_blank = false;
  rows = RowsWithRoom(rows);
  if (rows <= 0) return;
  std::ranges::fill(Row(), PlaneRow{.fill = open.blank_byte});
  // The seeds are not marked as the last row, since zeroed seeds and a white row can differ. A
  // duplicate that follows is split from the seeds.
  StoreRasterRow(rows);
}

// A layout with a single transfer a row has no separate planes, and a plane after the last is
// refused.
bool AcceptRasterPlane() { return state.open.layout.planes > 1 && state.open.next_plane < state.open.layout.planes; }

// The transfer that ends a row is its last plane, unless that has come already. Gives the rows completed.
int32_t TransferRow(Compression method, Bytes data, bool plane) {
  OpenImage& open = state.open;
  // Of four planes, suppose two came by themselves: the third is cleared and this transfer becomes
  // the fourth. If all four came already, its data is ignored and it only ends the row.
  if (!plane) SkipPlanes(open.layout.planes - 1);
  if (open.next_plane < open.layout.planes) {
    SeedRow& seed = state.seeds[open.next_plane++];
    // An empty delta row changes nothing, so the seed and its flags stay, and an unchanged row can
    // simply be repeated.
    if (method != Compression::kDeltaRow || !data.empty()) {
      seed.Decode(method, data);
      open.seeds_are_last_row = false;
      open.rest_is_blank = method == Compression::kPackBits16 || method == Compression::kPackBits32;
    }
  }
  if (plane) return 0;
  PutRasterRow(1);
  // Counts the row as completed even if the image had no room for it.
  return 1;
}

std::optional<Compression> MethodOfAdaptiveCommand(uint8_t command) {
  // Commands below kEmptyRows are the values of the methods themselves; the two with units count
  // only under the adaptive method that has them.
  if (command < kEmptyRows) return static_cast<Compression>(command);
  if (state.method != Compression::kAdaptiveWithUnits || command < kPackBits16Row) return std::nullopt;
  return command == kPackBits16Row ? Compression::kPackBits16 : Compression::kPackBits32;
}

int32_t TransferAdaptiveBlock(Bytes data, bool plane) {
  int64_t rows = 0;
  // Each command has three bytes, and its count means rows for empty and duplicate rows but data
  // bytes otherwise: 05 00 03 repeats the seed row three times. An unknown command or a count
  // beyond the data ends the block, and the rows before it stay.
  for (ByteReader in(data); in.remaining() >= 3;) {
    const uint8_t command = in.U8();
    const uint16_t count = in.U16BE();
    if (command == kEmptyRows || command == kDuplicateRows) {
      (command == kEmptyRows ? AddBlankRasterRows : PutRasterRow)(count);
      rows += count;
      continue;
    }
    const std::optional<Compression> method = MethodOfAdaptiveCommand(command);
    if (!method || count > in.remaining()) break;
    rows += TransferRow(*method, in.Take(count), plane);
  }
  return Saturate(rows);
}

// A row that stopped between its planes still counts.
void FinishRasterImage() {
  // With `next_plane` at 0 no row is under way, and finishing one would add a row that was never
  // sent.
  if (state.open.next_plane == 0) return;
  SkipPlanes(state.open.layout.planes);
  PutRasterRow(1);
}

}  // namespace

void ResetRasterInput() { state = {}; }

void ResetRasterForPage() {
  // An image still open is dropped, not appended. It goes before the arena is rewound, because its
  // runs point there; the method and the bits per component carry over to the next page.
  state.open = {};
  state.arena.Rewind();
}

void SetRasterBitsPerComponent(uint32_t bits) {
  // Copied when an image starts, so a change does not affect one already open.
  state.bits_per_component = bits == 0 || bits > kPrimaryBits ? kPrimaryBits : static_cast<int32_t>(bits);
}

void BeginRasterGraphics(const RasterRequest& request) {
  // Finishes an image still open and leaves `open` in its initial state, on which StartRasterImage
  // relies for the fields it does not set.
  EndRasterGraphics();
  auto object = std::make_unique<CGraphObject>();
  object->anchor = request.anchor;
  object->direction = ReverseTurns(request.direction);
  object->resolution = request.resolution;
  object->brush = request.brush;
  object->colour = CurrentColourKey();
  SetRasterBrushId(request.brush);
  SetRasterCompression(request.compression);
  StartRasterImage(request);
  state.open.object = std::move(object);
}

// Keeps any value as it is; TransferRasterData ignores data for a method that it does not know.
// The seeds stay, so a delta row can follow a row sent by another method.
void SetRasterCompression(int32_t method) { state.method = static_cast<Compression>(method); }

int32_t TransferRasterData(Bytes data, bool plane) {
  if (!state.open.object || (plane && !AcceptRasterPlane())) return 0;
  if (state.method == Compression::kAdaptive || state.method == Compression::kAdaptiveWithUnits) {
    return TransferAdaptiveBlock(data, plane);
  }
  return IsRowMethod(state.method) ? TransferRow(state.method, data, plane) : 0;
}

void RasterYOffset(int32_t rows) {
  if (state.open.object) AddBlankRasterRows(rows);
}

void EndRasterGraphics() {
  if (!state.open.object) return;
  // Must come before the exchange, as it works on `state.open`.
  FinishRasterImage();
  OpenImage finished = std::exchange(state.open, {});
  CGraphObject& object = *finished.object;
  const Size size = GetRasterImageSize(*finished.image);
  const auto dots = [&](int32_t pixels) {
    // The bounds are in internal units: at a resolution of half kInternalResolution, 100 pixels
    // make 200. Without a usable resolution, pixels are taken as they are.
    return object.resolution > 0 ? MulDiv(pixels, kInternalResolution, object.resolution) : pixels;
  };
  SetObjectBounds(object, {dots(size.width), dots(size.height)});
  object.image = std::move(finished.image);
  // Only the image itself is charged here, since AddRows has charged for its rows.
  AppendObject(std::move(finished.object), sizeof(RasterImage));
}

}  // namespace kvx
