// An image sent in every compression method, pixel encoding and direction comes out pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>

#include "support/test_host.h"

namespace kvx::test {
namespace {

constexpr int kWidth = 141;
constexpr int kHeight = 70;

std::string Byte(size_t value) { return std::string(1, static_cast<char>(value)); }

// Writes pairs of a count and a byte. The count is stored less one, so that a byte holds runs of 1
// to 256. A search that finds no other byte gives npos, which is cut back to the end of the row.
std::string RunLength(const std::string& row) {
  std::string out;
  for (size_t at = 0, count = 0; at < row.size(); at += count) {
    count = std::min<size_t>(std::min(row.find_first_not_of(row[at], at), row.size()) - at, 256);
    out += Byte(count - 1) + row[at];
  }
  return out;
}

// A repeat ends at the last whole unit of the row; a part of one goes as a literal.
std::string PackBits(std::string row, size_t unit) {
  const size_t size = row.size();
  // The padding gives the last literal whole units to take, while `size` keeps the real length, so
  // that no repeat runs into the padding.
  row.resize((size + unit - 1) / unit * unit);
  std::string out;
  for (size_t at = 0, count = 0; at < row.size(); at += count * unit) {
    const std::string first = row.substr(at, unit);
    for (count = 1; count < 128 && at + (count + 1) * unit <= size && row.compare(at + count * unit, unit, first) == 0;)
      ++count;
    if (count > 1) {
      out += Byte(257 - count) + first;
    } else {
      count = std::min<size_t>(3, (row.size() - at) / unit);
      out += Byte(count - 1) + row.substr(at, count * unit);
    }
  }
  return out;
}

// Sends only the bytes that differ from the row above, in groups of up to eight. A row equal to
// its seed gives an empty string. `position` is the end of the last group, from which the next
// offset counts.
std::string DeltaRow(const std::string& row, const std::string& seed) {
  std::string out;
  for (size_t at = 0, position = 0; at < row.size();) {
    size_t count = 0;
    while (count < 8 && at + count < row.size() && row[at + count] != seed[at + count]) ++count;
    if (count == 0) {
      ++at;
      continue;
    }
    const size_t offset = at - position;
    out += Byte((count - 1) << 5 | std::min<size_t>(offset, 31));
    // An offset of 300 becomes 31 in the command, then 255, then 14. A byte below 255 ends the
    // chain, so an offset of exactly 31 needs a 0 after it.
    if (offset >= 31) out += std::string((offset - 31) / 255, '\xFF') + Byte((offset - 31) % 255);
    out += row.substr(at, count);
    position = at += count;
  }
  return out;
}

// An adaptive block holds one row here, in a method that changes with `turn`.
std::string Compress(int method, const std::string& row, const std::string& seed, int turn) {
  if (method == 0) return row;
  if (method == 1) return RunLength(row);
  if (method == 3) return DeltaRow(row, seed);
  if (method != 5 && method != 1008) return PackBits(row, method == 2 ? 1 : method == 1006 ? 2 : 4);
  // Method 1008 also takes the commands 254 and 255, for methods 1006 and 1007. The inner method
  // is never an adaptive one, so the recursion goes one level deep. A delta row still has the row
  // above as its seed, although that row came in another block and by another method.
  const int command = std::array{0, 1, 2, 3, 254, 255}[turn % (method == 5 ? 4 : 6)];
  const std::string data = Compress(command < 254 ? command : command - 254 + 1006, row, seed, 0);
  return Byte(command) + Byte(data.size() >> 8) + Byte(data.size()) + data;
}

// `planes` times `pixel_bits` is the number of bits in a pixel's value, and `colour` gives the
// colour which that value must have on the page.
struct Encoding {
  std::string name;
  std::string setup;
  int planes = 1;
  int pixel_bits = 1;
  std::function<uint32_t(uint32_t value)> colour;
};

// GoogleTest finds this by its name and shows it for a failing parameter instead of raw bytes.
void PrintTo(const Encoding& encoding, std::ostream* out) { *out << encoding.name; }

uint32_t RgbCorner(uint32_t value) {
  return (value & 1 ? 0xFF0000 : 0) | (value & 2 ? 0xFF00 : 0) | (value & 4 ? 0xFF : 0);
}
// The factor is odd, so different values below 2 to the 24th give different colours, and a wrong
// index cannot pass for the right one.
uint32_t AssignedColour(uint32_t value) { return (value * 0x9E3779 + 0x204060) & 0xFFFFFF; }

std::string Configure(int encoding, int bits) {
  return Block("*v", Byte(0) + Byte(encoding) + Byte(bits) + "\10\10\10");
}

Encoding Indexed(bool by_pixel, int bits) {
  std::string setup = Configure(by_pixel, bits);
  for (uint32_t value = 0; value < 1u << bits; ++value) {
    const uint32_t colour = AssignedColour(value);
    setup += Pcl("~*v" + std::to_string(colour >> 16) + "a" + std::to_string(colour >> 8 & 0xFF) + "b" +
                 std::to_string(colour & 0xFF) + "c" + std::to_string(value) + "I");
  }
  return {(by_pixel ? "IndexedByPixel" : "IndexedByPlane") + std::to_string(bits), setup, by_pixel ? 1 : bits,
          by_pixel ? bits : 1, AssignedColour};
}

std::vector<Encoding> Encodings() {
  return {
      {"Black", "", 1, 1, [](uint32_t value) { return value ? kBlack : kWhite; }},
      {"SimpleRgb", Pcl("~*r3U"), 3, 1, RgbCorner},
      {"SimpleCmy", Pcl("~*r-3U"), 3, 1, [](uint32_t value) { return RgbCorner(~value); }},
      {"SimpleFourPlanes", Pcl("~*r4U"), 4, 1, RgbCorner},
      Indexed(false, 5),
      Indexed(true, 1),
      Indexed(true, 2),
      Indexed(true, 4),
      Indexed(true, 8),
      {"DirectByPlane", Configure(2, 1), 3, 1, RgbCorner},
      {"DirectByPixel", Configure(3, 8), 1, 24, [](uint32_t value) { return value; }},
  };
}

using Image = std::vector<std::vector<uint32_t>>;

// Runs of equal pixels, in rows that are much like the one above. No corner is white.
Image MakeImage(const Encoding& encoding) {
  std::mt19937 dice;
  const auto any_value = [&] { return static_cast<uint32_t>(dice() >> (32 - encoding.planes * encoding.pixel_bits)); };
  Image image(kHeight, std::vector<uint32_t>(kWidth));
  for (int y = 0; y < kHeight; ++y) {
    if (y > 0) image[y] = image[y - 1];
    for (auto runs = dice() % 9; runs > 0; --runs) {
      const size_t x = dice() % kWidth;
      std::fill_n(&image[y][x], std::min<size_t>(1 + dice() % (runs * runs), kWidth - x), any_value());
    }
  }
  // Ink in two opposite corners makes the ink box as large as the image. WrongPixels relies on
  // that to find the image on the page.
  image.front().front() = image.back().back() = 1;
  return image;
}

std::string PlaneBytes(const std::vector<uint32_t>& row, int plane, int pixel_bits) {
  std::string bytes((row.size() * pixel_bits + 7) / 8, 0);
  for (size_t bit = 0; bit < row.size() * pixel_bits; ++bit) {
    // With several planes this takes bit `plane` of the value. With one plane it goes from the
    // highest bit down, so direct colour sends red first.
    const uint32_t set = row[bit / pixel_bits] >> (plane + pixel_bits - 1 - bit % pixel_bits) & 1;
    bytes[bit / 8] = static_cast<char>(bytes[bit / 8] | set << (7 - bit % 8));
  }
  return bytes;
}

// At 75 dots to the inch on a page of 75 dpi, a sent pixel is one printed pixel. `V` sends a plane
// and keeps the row open; `W` sends the last plane and ends the row. The seed is the row above in
// the same plane, and zeros for the first row.
std::string Job(const Encoding& encoding, const Image& image, int method, int direction) {
  std::string job = encoding.setup + Pcl("~&a" + std::to_string(90 * direction) + "P~*p600x600Y~*t75R~*r0f" +
                                         std::to_string(kWidth) + "s1A~*b" + std::to_string(method) + "M");
  for (int y = 0; y < kHeight; ++y) {
    for (int plane = 0; plane < encoding.planes; ++plane) {
      const std::string seed =
          PlaneBytes(y > 0 ? image[y - 1] : std::vector<uint32_t>(kWidth), plane, encoding.pixel_bits);
      const std::string data = Compress(method, PlaneBytes(image[y], plane, encoding.pixel_bits), seed, y);
      job += Block("*b", data, plane + 1 < encoding.planes ? 'V' : 'W');
    }
  }
  return job + Pcl("~*rC\f");
}

int WrongPixels(const Page& page, const Encoding& encoding, const Image& image, int direction) {
  const Box box = page.InkBox();
  if (box.width != (direction % 2 ? kHeight : kWidth) || box.height != (direction % 2 ? kWidth : kHeight)) return -1;
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Each quarter turn moves one place along this list: direction 1 puts (x, y) at (y, kWidth -
      // 1 - x), so the rows of the image run up the page.
      const std::array turned = {x, y, kWidth - 1 - x, kHeight - 1 - y};
      wrong += page.At(box.x + turned[direction], box.y + turned[(direction + 1) % 4]) != encoding.colour(image[y][x]);
    }
  }
  return wrong;
}

class RasterRoundTrip : public testing::TestWithParam<Encoding> {};

TEST_P(RasterRoundTrip, EveryMethodAndDirection) {
  const Image image = MakeImage(GetParam());
  // One host prints all 32 jobs of an encoding, so state left over from one method or direction
  // would show in the next.
  TestHost host({.x_dpi = 75, .y_dpi = 75, .band_bytes = 1});
  for (const int method : {0, 1, 2, 3, 5, 1006, 1007, 1008}) {
    for (int direction = 0; direction < 4; ++direction) {
      const std::vector<Page> pages = host.Print(Job(GetParam(), image, method, direction));
      ASSERT_EQ(pages.size(), 1u);
      EXPECT_EQ(WrongPixels(pages[0], GetParam(), image, direction), 0)
          << "method " << method << ", turn " << direction;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Encodings, RasterRoundTrip, testing::ValuesIn(Encodings()),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace kvx::test
