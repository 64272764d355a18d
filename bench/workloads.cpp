/*
 * Builds each print job in memory as one string of PCL and HP-GL/2. The helpers in the unnamed
 * namespace make prose, delta rows, contours and letter shapes, and the exported functions join
 * them with commands for fonts, raster and plotting. Random content comes from a default-seeded
 * generator local to the function that uses it, so no call affects the next. The two soft font
 * jobs download fonts 0 to 3 first, then share prose that selects them by id.
 */
#include "workloads.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string_view>
#include <vector>

#include "support/pcl_text.h"
#include "support/soft_fonts.h"

namespace kvx::bench {
namespace {

using namespace std::string_literals;
using std::to_string;
using test::Block;
using test::Pcl;

constexpr double kTurn = 2 * std::numbers::pi;
constexpr int kDownloadedFonts = 4;

// Pages of made-up words. Every few words, one of the font commands is sent.
std::string Prose(int pages, const std::vector<std::string>& font_commands) {
  constexpr int kLines = 60;
  constexpr size_t kColumns = 70;
  std::minstd_rand random;
  std::string job;
  for (int line = 1; line <= pages * kLines; ++line) {
    // A word has 2 to 8 letters and a space, so a line stops at 70 to 78 columns.
    for (size_t column = 0; column < kColumns;) {
      if (!font_commands.empty() && random() % 6 == 0) job += font_commands[random() % font_commands.size()];
      std::string word(2 + random() % 7, ' ');
      for (char& letter : word) letter = static_cast<char>((random() % 12 == 0 ? 'A' : 'a') + random() % 26);
      job += word + ' ';
      column += word.size() + 1;
    }
    job += line % kLines == 0 ? "\r\f" : "\r\n";
  }
  return job;
}

// Compression method 3: the bytes that differ from the row before, eight at most at a time.
std::string DeltaRow(std::string_view row, std::string_view before) {
  constexpr size_t kLongOffset = 31;
  std::string coded;
  // The next offset counts from done, the end of the last replaced run. Equal rows give an empty
  // string, and before must be at least as long as row.
  for (size_t done = 0, at = 0; at < row.size(); ++at) {
    size_t count = 0;
    while (count < 8 && at + count < row.size() && row[at + count] != before[at + count]) ++count;
    if (count == 0) continue;
    const size_t offset = at - done;
    // The run length less one fills the top three bits and the offset the low five: three new
    // bytes after five unchanged ones give 2 << 5 | 5, or 0x45.
    coded += static_cast<char>((count - 1) << 5 | std::min(offset, kLongOffset));
    if (offset >= kLongOffset) {
      // A long offset goes on in further bytes until one is below 255: 300 leaves 269, sent as 255
      // and 14, and 31 itself still needs a closing 0.
      coded.append((offset - kLongOffset) / 255, '\xFF') += static_cast<char>((offset - kLongOffset) % 255);
    }
    coded += row.substr(at, count);
    done = at + count;
    at = done - 1;
  }
  return coded;
}

// A closed, wavy line around the middle of the page, as HP-GL/2 coordinates.
std::string Contour(double radius, int points) {
  std::string coordinates;
  // Runs to points inclusive, so the last pair repeats the first and closes the line. PD follows
  // the first pair, so the caller must write PU just before the coordinates.
  for (int point = 0; point <= points; ++point) {
    const double angle = kTurn * point / points;
    const double reach = radius * (1 + 0.12 * std::sin(5 * angle + radius / 900) + 0.03 * std::sin(37 * angle));
    coordinates += to_string(std::lround(4000 + reach * std::cos(angle))) + ',' +
                   to_string(std::lround(5000 + 1.2 * reach * std::sin(angle))) + (point == 0 ? ";PD" : ",");
  }
  coordinates.back() = ';';
  return coordinates;
}

// A ring with a slot whose place depends on the code.
std::string LetterPicture(int code, int width, int height) {
  std::string picture;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double distance = std::hypot(2.0 * x / width - 1, 2.0 * y / height - 1);
      // Rows go in bands of four, and one band stays blank: at a height of 56, 'A' (65) gives 65 %
      // 14 = 9, which clears rows 36 to 39.
      picture += distance > 0.65 && distance < 1 && y / 4 != code % (height / 4) ? '#' : '.';
    }
    picture += '\n';
  }
  return picture;
}

std::string LetterOutline(int code) {
  const auto oval = [](double radius, int direction) {
    std::vector<test::GlyphPoint> points;
    for (int point = 0; point < 16; ++point) {
      const double angle = direction * kTurn * point / 16;
      points.push_back({static_cast<int>(280 + radius * std::cos(angle)),
                        static_cast<int>(330 + 1.3 * radius * std::sin(angle)), point % 2 == 0});
    }
    return points;
  };
  // The ovals run in opposite directions, so the inner one cuts a hole under TrueType's nonzero
  // winding rule. Its radius stays below 250: 132.5 for 'A', 161 for 'z'.
  return test::SimpleGlyph({oval(250, -1), oval(100 + code / 2.0, 1)});
}

std::string ProseInDownloadedFonts() {
  std::vector<std::string> selections;
  for (int id = 0; id < kDownloadedFonts; ++id) selections.push_back(Pcl("~(s10V~(" + to_string(id) + "X"));
  return selections.front() + Prose(2, selections);
}

}  // namespace

std::string Listing() { return Prose(20, {}); }

std::string Report() {
  return Prose(20, {Pcl("~(s1p11v0s0b4101T"), Pcl("~(s1p11v1s0b4101T"), Pcl("~(s1p10v0s3b4148T")});
}

std::string DeliveryNote() {
  std::string job = Pcl("~E~*c600a150b15g2P~*p20x100Y~(s1p18v3b4148TDelivery note~(s0p12h0b3T\r\n\n");
  for (int item = 1; item <= 5; ++item)
    job += to_string(item * 3) + " boxes of article " + to_string(item * 917) + "\r\n";
  // Widths repeat every seven bars as 3, 4, 7, 5, 5, 7, 4. With a step of 14, the gaps are 7 to 11
  // units.
  for (int bar = 0; bar < 40; ++bar) job += Pcl("~*c" + to_string(3 + bar * bar % 7) + "a120b0P~*p+14X");
  return job + Pcl("~E");
}

std::string RasterPages() {
  constexpr size_t kRowBytes = 580;
  constexpr int kRows = 6000;
  std::minstd_rand random;
  std::string job;
  for (int page = 0; page < 4; ++page) {
    job += Pcl("~*t600R~*p0x0Y~*r1A~*b3M");
    // Starting raster graphics clears the printer's seed row, so the first delta of a page is
    // taken against zeros.
    std::string before(kRowBytes, '\0');
    for (int y = 0; y < kRows; ++y) {
      // Like lines of type: a tenth of the bytes change from row to row, and there is white between the lines.
      const bool in_line = y % 100 < 60;
      std::string row = in_line ? before : std::string(kRowBytes, '\0');
      for (size_t i = 0; in_line && i < kRowBytes / 10; ++i) row[random() % kRowBytes] = static_cast<char>(random());
      job += Block("*b", DeltaRow(row, before));
      before = row;
    }
    job += Pcl("~*rC\f");
  }
  return job;
}

std::string Photograph() {
  constexpr int kWidth = 2250;
  constexpr int kHeight = 3000;
  std::minstd_rand random;
  std::string job = Block("*v", "\0\3\x08\x08\x08\x08"s) +
                    Pcl("~*t300R~*p0x0Y~*r" + to_string(kWidth) + "s" + to_string(kHeight) + "t1A");
  for (int y = 0; y < kHeight; ++y) {
    std::string row;
    for (int x = 0; x < kWidth; ++x) {
      const int grain = static_cast<int>(random() % 24);
      // The largest shade is 230 and the largest grain 23, so their sum of 253 still fits a byte.
      for (const int shade : {x * 230 / kWidth, y * 230 / kHeight, std::abs((x + y) / 4 % 460 - 230)}) {
        row += static_cast<char>(shade + grain);
      }
    }
    job += Block("*b", row);
  }
  return job + Pcl("~*rC\f");
}

std::string ContourMap() {
  std::string job = Pcl("~%0BIN;SP1;PW0.1;");
  for (int level = 1; level <= 3; ++level) {
    job += "FT10," + to_string(level * 15) + ";PM0;PU" + Contour(3600.0 / (level + 1), 2000) + "PM2;FP;";
  }
  for (int level = 1; level <= 100; ++level) {
    job += "PU" + Contour(level * 33.0, 1500) + "PU;CI30;LB" + to_string(level * 10) + " m\x03";
  }
  return job + Pcl("~%0A\f");
}

std::string BitmapFontLetter() {
  std::string job;
  for (int id = 0; id < kDownloadedFonts; ++id) {
    job += test::DownloadHeader(id, {.format = 20, .dpi = 600});
    for (int code = 'A'; code <= 'z'; ++code) {
      const test::BitmapCharacter character = {
          .picture = LetterPicture(code, 36 + id, 56), .top = 56, .advance = 44, .compressed = id % 2 == 1};
      job += test::DownloadCharacter(code, character.Data());
    }
  }
  return job + ProseInDownloadedFonts();
}

std::string TrueTypeFontLetter() {
  test::TrueTypeBuilder font;
  for (int code = 'A'; code <= 'z'; ++code) font.Add(code, LetterOutline(code));
  std::string job;
  for (int id = 0; id < kDownloadedFonts; ++id) {
    job += test::DownloadTrueTypeFont(id, test::TrueTypeHeader(font.Tables()), font);
  }
  return job + ProseInDownloadedFonts();
}

}  // namespace kvx::bench
