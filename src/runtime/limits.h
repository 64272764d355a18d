// Every cap on what a job or a font may ask for, with its reason.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvx::limits {

inline constexpr int64_t kMegabyte = 1 << 20;

// Files.

inline constexpr int kOpenFiles = 32;
// Files are read whole; the largest real fonts are a third of this.
inline constexpr int64_t kFileBytes = 96 * kMegabyte;

// Jobs and pages.

// The host's buffer, the carry-over buffer and eight macro bodies.
inline constexpr size_t kInputLevels = 10;
// What one page may hold beyond kPageBytesPerJobByte for each byte the job spent on it. Only macros and repeated
// rows can make a page that much larger than its data.
inline constexpr int64_t kPageBytes = 128 * kMegabyte;
inline constexpr int64_t kPageBytesPerJobByte = 32;
// The work, in bytes parsed, that one page may cause: under a second, and more in a job that has sent large macros.
// Three levels of macros could otherwise turn a few kilobytes into years. Ejecting a page counts too.
inline constexpr int64_t kWork = 32 * kMegabyte;
inline constexpr int64_t kWorkPerJobByte = 64;
inline constexpr int64_t kWorkPerPage = 1 << 15;
// The same for drawing one copy of a page: a second or two, enough to paint a sheet over thousands of times, and up
// to a second more for each megabyte that the job has sent. Real pages take a tenth of it or less, and large ones
// a few units for each of their bytes. Two bytes can ask for another coat.
inline constexpr int64_t kDrawing = 96 * kMegabyte;
inline constexpr int64_t kDrawingPerJobByte = 64;
// Lengths in 1/7200 inch are held within a kilometre of the page, so that sums of a few fit 32 bits.
inline constexpr int32_t kPclLength = 1 << 28;
// Far above any printer; it keeps a page's width in pixels and its bands small whatever the host answers.
inline constexpr uint32_t kDeviceDpi = 4800;

// The font engine.

inline constexpr size_t kDeviceSlots = 10;
inline constexpr size_t kFontInstances = 60;
// All cached glyphs together: some twenty thousand of text size at 600 dots an inch.
inline constexpr size_t kGlyphCacheBytes = 8 * kMegabyte;
// A larger glyph is not cached, and only as much of it is rendered as the band shows.
inline constexpr int64_t kCachedGlyphBytes = kMegabyte / 2;
// Pixels from the pen: nearly five ems of the largest size on the finest device.
inline constexpr int32_t kGlyphReach = 1 << 20;
// Edges, crossings and pen stamps of one glyph. The most intricate real glyphs need a third of this at a page's height.
inline constexpr uint64_t kGlyphScanSteps = 1 << 20;
// A stored glyph once it is slanted or emboldened; slanting a tall, narrow one makes it far larger than its data.
inline constexpr int64_t kStyledGlyphBytes = 16 * kMegabyte;

// The TrueType converter.

// What one glyph may hold. Real glyphs have a few dozen contours and programs of a kilobyte or two.
inline constexpr size_t kGlyphContours = 512;
inline constexpr size_t kOutlineProgramBytes = 8191;
// Real composites nest three deep and have a dozen components in all; a hostile one may name itself, many times over.
inline constexpr int kCompositeDepth = 16;
inline constexpr uint64_t kGlyphComponents = 1024;

// Soft-font conversion.

// Real headers have fewer than ten; an empty segment takes more memory than it took of the job.
inline constexpr size_t kSoftFontSegments = 256;
// The decoded rows of a bitmap font: so much for any font, more for each byte of its file, and a ceiling. Compression
// lets a few bytes stand for thousands of rows; real characters an inch high shrink about tenfold.
inline constexpr int64_t kBitmapFontBytes = 2 * kMegabyte;
inline constexpr int64_t kBitmapFontBytesPerFileByte = 64;
inline constexpr int64_t kLargestBitmapFontBytes = 24 * kMegabyte;
// A text in the name table of a rebuilt TrueType font, whose offsets have 16 bits.
inline constexpr size_t kRebuiltNameLength = 1024;

// Fonts and downloads.

// What macros and downloads may hold beyond the bytes that the job has sent. Only copies made by macros, or a flood of
// tiny blocks, get that far.
inline constexpr int64_t kResourceBytes = 48 * kMegabyte;
// One character with its continuation blocks: a bitmap four inches square at 600 dots an inch fits.
inline constexpr size_t kSoftFontCharBytes = 1 * kMegabyte;
// Downloads that the download font table notes for one font, and symbol sets that it notes: four times a full font,
// and one more for every few bytes of the job, which no download takes fewer of. Only macros that download again and
// again get further.
inline constexpr size_t kDownloadRefs = 1024;
inline constexpr int64_t kJobBytesPerDownloadRef = 16;
// The QX1 files of downloads that exist at one time. A font that would pass this is substituted.
inline constexpr int64_t kConvertedFontBytes = 64 * kMegabyte;
// The work of converting a download, beside that for its bytes: a page can pay for two thousand conversions.
inline constexpr int64_t kWorkPerConversion = 1 << 14;
// A rebuilt TrueType font has entries for all the glyphs that its header claims, downloaded or not.
inline constexpr int64_t kWorkPerListedGlyph = 4;
// Distinct font requests whose answers are kept; far more than a page has fonts.
inline constexpr size_t kRememberedFontChoices = 1024;
// Fonts in use on one page. The faces that redefinitions retire stay loaded on top of these for the text set in them.
inline constexpr int32_t kLoadedFonts = 128;

// Colour and raster images.

// A palette takes a kilobyte and costs the job only a few bytes. Real jobs keep a handful.
inline constexpr size_t kPalettes = 4096;
inline constexpr size_t kPaletteStackDepth = 1024;
// Different ones on a page: enough for one to every row, and few enough for all to have output indices.
inline constexpr size_t kImagePalettes = 16384;
// Columns and rows kept of an image. Any sheet has fewer at 3000 dots an inch; only a shrunk image can lose some.
inline constexpr int32_t kRasterSide = 65536;
// A turned image is drawn in strips of about this size.
inline constexpr size_t kRasterStripBytes = 4 * kMegabyte;

// Patterns, paths and bands.

// What the header of a PCL pattern can say.
inline constexpr int32_t kPatternSide = 65535;
// A pattern whose data ends early is completed with paper, up to this size; beyond it the header is not believed.
inline constexpr size_t kPatternBytesWithoutData = 4096;
inline constexpr size_t kPatternBytesPerDataByte = 4;
// Internal dots: as far as any PCL position reaches, and within 32 bits in pixels at the finest resolution.
inline constexpr int32_t kPathCoordinate = 1 << 29;
// Internal dots: hundreds of pages wide, and small enough for the arithmetic of a stroke's ends.
inline constexpr int32_t kPenWidth = 1 << 24;

// HP-GL/2.

// No instruction that takes its parameters all at once has more.
inline constexpr size_t kHpglParameters = 16;
// The sizes of a plotter's buffers; what does not fit is dropped.
inline constexpr size_t kHpglPolygonPoints = 32768;
inline constexpr size_t kHpglLabelChars = 4095;
inline constexpr size_t kHpglCommentChars = 255;
inline constexpr size_t kHpglComments = 4;
// Further turns only retrace an arc.
inline constexpr double kHpglSweepDegrees = 720;
// A PE number has 32 bits, so a larger shift leaves nothing that could be plotted.
inline constexpr int32_t kHpglFractionBits = 32;
// Rescaling can multiply a position without end; below this, no square or difference overflows.
inline constexpr double kHpglCoordinate = 1e100;
// In 1/7200 inch. Polygons are cut this far from the frame, where not even the widest pen reaches back to the page.
inline constexpr int32_t kHpglReach = 1 << 25;
inline constexpr int32_t kHpglPenWidth = 1 << 22;

}  // namespace kvx::limits
