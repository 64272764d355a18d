/*
 * Streams one page into a PNG file through libpng, holding no more than a blank row in memory. The
 * constructor opens the file and writes the header, then each added row lowers rows_left_, and
 * Finish fills up what is left and closes the file. An open file_ marks a page as unfinished,
 * which is how Close knows to delete it. Errors inside libpng jump back to CallPng, which turns
 * them into exceptions through Fail.
 */
#include "png_page.h"

#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace {

constexpr int kFastCompression = 3;

// Repeats the paper's pixel value across a byte: 1 at one bit gives 0xFF, and 15 at four bits
// gives 15 * 0x11 = 0xFF. At 24 bits the low byte stands for all three channels, so 0xFFFFFF gives
// 0xFF.
uint8_t BackgroundByte(const HostPageInfo& page) {
  const uint32_t repeat = page.bits_per_pixel == 1 ? 0xFF : page.bits_per_pixel == 4 ? 0x11 : 1;
  return static_cast<uint8_t>(page.background * repeat);
}

// Empty when the page has no palette, which WriteHeader takes to mean RGB.
std::vector<png_color> PaletteOf(const HostPageInfo& page) {
  std::vector<png_color> palette;
  for (size_t index = 0; page.palette && index < size_t{1} << page.bits_per_pixel; ++index) {
    const uint8_t* bgr = page.palette + 4 * index;
    palette.push_back({bgr[2], bgr[1], bgr[0]});
  }
  return palette;
}

// An inch is 0.0254 m, and adding half the divisor rounds to nearest: 600 dots an inch give
// 23,622.
uint32_t DotsPerMetre(uint32_t dpi) { return (dpi * 10000 + 127) / 254; }

[[noreturn]] void JumpBackSilently(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }

}  // namespace

PngPage::PngPage(std::filesystem::path path, const HostPageInfo& page, uint32_t x_dpi, uint32_t y_dpi)
    : path_(std::move(path)), blank_row_(page.row_bytes, BackgroundByte(page)), rows_left_(page.rows) {
  file_ = std::fopen(path_.string().c_str(), "wb");
  if (file_) png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpBackSilently, nullptr);
  if (png_) info_ = png_create_info_struct(png_);
  // A null info_ covers a failure of any step above. No destructor runs for a constructor that
  // throws, so Fail cleans up itself.
  if (!info_) Fail();
  WriteHeader(page, x_dpi, y_dpi);
}

PngPage::~PngPage() { Close(); }

// libpng reports errors by a long jump, so nothing with a destructor may be made inside `call`.
template <typename Call>
void PngPage::CallPng(Call call) {
  if (setjmp(png_jmpbuf(png_)) != 0) Fail();
  call();
}

void PngPage::AddRows(const uint8_t* rows, uint32_t count) {
  for (size_t row = 0; row < count; ++row, --rows_left_) {
    CallPng([&] { png_write_row(png_, rows + row * blank_row_.size()); });
  }
}

void PngPage::AddBlankRows(uint32_t count) {
  while (count-- > 0) AddRows(blank_row_.data(), 1);
}

void PngPage::Finish() {
  AddBlankRows(rows_left_);
  CallPng([&] { png_write_end(png_, nullptr); });
  // Flushing while file_ is still set lets a write error, such as a full disk, reach Fail, which
  // removes the file.
  if (std::fflush(file_) != 0) Fail();
  std::fclose(std::exchange(file_, nullptr));
}

void PngPage::WriteHeader(const HostPageInfo& page, uint32_t x_dpi, uint32_t y_dpi) {
  // Built outside CallPng, since a long jump would skip the vector's destructor.
  const std::vector<png_color> palette = PaletteOf(page);
  const bool indexed = !palette.empty();
  CallPng([&] {
    png_init_io(png_, file_);
    png_set_compression_level(png_, kFastCompression);
    png_set_filter(png_, PNG_FILTER_TYPE_BASE, indexed ? PNG_FILTER_NONE : PNG_FILTER_UP);
    png_set_IHDR(png_, info_, page.width, page.rows, indexed ? static_cast<int>(page.bits_per_pixel) : 8,
                 indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    if (indexed) png_set_PLTE(png_, info_, palette.data(), static_cast<int>(palette.size()));
    png_set_pHYs(png_, info_, DotsPerMetre(x_dpi), DotsPerMetre(y_dpi), PNG_RESOLUTION_METER);
    png_write_info(png_, info_);
    png_set_bgr(png_);
  });
}

void PngPage::Close() {
  // This accepts null pointers and leaves them null, so Close may run again after Fail.
  png_destroy_write_struct(&png_, &info_);
  if (!file_) return;
  std::fclose(std::exchange(file_, nullptr));
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

void PngPage::Fail() {
  // Taken first, because closing and removing the file can change errno.
  const std::string reason = std::strerror(errno);
  Close();
  throw std::runtime_error("cannot write " + path_.string() + ": " + reason);
}
