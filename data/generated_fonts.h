// The fonts that the build generates, and the TrueType files it makes them from.
#pragma once

#include <cstdint>
#include <string_view>

#include "formats/qx1.h"

namespace kvx {

enum class FontRole {
  kBuiltin,    // compiled into the library: master glyph order, ten faces
  kCatalogue,  // for the font folder: master glyph order, one face
  kWinFont,    // for the font folder: the 256 codes of Windows Latin 1, one face
};

struct GeneratedFont {
  std::string_view file_name;
  std::string_view face_name;  // exactly as the font catalogue spells it
  uint16_t typeface;           // of the first face; the others count on from it, and no two faces may share one
  std::string_view source;
  FontRole role;
  uint16_t em_width = kQX1UnitsPerEm;  // less narrows the font
  int32_t extra_line_length = 0;       // design units added to each end of an upright box-drawing line
};

// The line printer font is realised at 7.5 points, where 16.67 characters an inch are 576 units each; its source has
// 602.
inline constexpr uint16_t kLinePrinterEm = 957;
// At that size its box-drawing lines would fall just short of each other at eight lines an inch.
inline constexpr int32_t kLinePrinterExtraLine = 25;
inline constexpr uint16_t kCondensedEm = 820;

inline constexpr GeneratedFont kGeneratedFonts[] = {
    {"Zandums8.qx1", "zandums8", 20000, "DejaVuSansMono.ttf", FontRole::kBuiltin, kLinePrinterEm,
     kLinePrinterExtraLine},
    {"Hpcob.qx1", "HPCOB", 20010, "LiberationMono-Regular.ttf", FontRole::kBuiltin},
    {"Hpcobb.qx1", "HPCOBB", 20020, "LiberationMono-Bold.ttf", FontRole::kBuiltin},
    {"Hpcobi.qx1", "HPCOBI", 20030, "LiberationMono-Italic.ttf", FontRole::kBuiltin},
    {"Hpcob2.qx1", "HPCOB2", 20040, "LiberationMono-BoldItalic.ttf", FontRole::kBuiltin},

    {"Hpmar.qx1", "HPMAR", 20050, "LiberationSerif-Regular.ttf", FontRole::kCatalogue},
    {"Hpmarb.qx1", "HPMARB", 20060, "LiberationSerif-Bold.ttf", FontRole::kCatalogue},
    {"Hpmari.qx1", "HPMARI", 20070, "LiberationSerif-Italic.ttf", FontRole::kCatalogue},
    {"Hpmar2.qx1", "HPMAR2", 20080, "LiberationSerif-BoldItalic.ttf", FontRole::kCatalogue},

    {"Hpzan.qx1", "HPZAN", 20090, "LiberationSans-Regular.ttf", FontRole::kCatalogue},
    {"Hpzanb.qx1", "HPZANB", 20100, "LiberationSans-Bold.ttf", FontRole::kCatalogue},
    {"Hpzani.qx1", "HPZANI", 20110, "LiberationSans-Italic.ttf", FontRole::kCatalogue},
    {"Hpzan2.qx1", "HPZAN2", 20120, "LiberationSans-BoldItalic.ttf", FontRole::kCatalogue},

    {"Hpznc.qx1", "HPZNC", 20130, "LiberationSans-Regular.ttf", FontRole::kCatalogue, kCondensedEm},
    {"Hpzncb.qx1", "HPZNCB", 20140, "LiberationSans-Bold.ttf", FontRole::kCatalogue, kCondensedEm},
    {"Hpznci.qx1", "HPZNCI", 20150, "LiberationSans-Italic.ttf", FontRole::kCatalogue, kCondensedEm},
    {"Hpznc2.qx1", "HPZNC2", 20160, "LiberationSans-BoldItalic.ttf", FontRole::kCatalogue, kCondensedEm},

    {"Hplth.qx1", "HPLTH", 20170, "LiberationMono-Regular.ttf", FontRole::kCatalogue},
    {"Hplthb.qx1", "HPLTHB", 20180, "LiberationMono-Bold.ttf", FontRole::kCatalogue},
    {"Hplthi.qx1", "HPLTHI", 20190, "LiberationMono-Italic.ttf", FontRole::kCatalogue},

    {"Arial.qx1", "Arial", 20200, "LiberationSans-Regular.ttf", FontRole::kWinFont},
    {"Arialb.qx1", "Arial Bold", 20210, "LiberationSans-Bold.ttf", FontRole::kWinFont},
    {"Ariali.qx1", "Arial Italic", 20220, "LiberationSans-Italic.ttf", FontRole::kWinFont},
    {"Arial2.qx1", "Arial Bold Italic", 20230, "LiberationSans-BoldItalic.ttf", FontRole::kWinFont},

    {"Times.qx1", "Times New Roman", 20240, "LiberationSerif-Regular.ttf", FontRole::kWinFont},
    {"Timesb.qx1", "Times New Roman Bold", 20250, "LiberationSerif-Bold.ttf", FontRole::kWinFont},
    {"Timesi.qx1", "Times New Roman Italic", 20260, "LiberationSerif-Italic.ttf", FontRole::kWinFont},
    {"Times2.qx1", "Times New Roman Bold Italic", 20270, "LiberationSerif-BoldItalic.ttf", FontRole::kWinFont},

    {"Cour.qx1", "Courier New", 20280, "LiberationMono-Regular.ttf", FontRole::kWinFont},
    {"Courb.qx1", "Courier New Bold", 20290, "LiberationMono-Bold.ttf", FontRole::kWinFont},
    {"Couri.qx1", "Courier New Italic", 20300, "LiberationMono-Italic.ttf", FontRole::kWinFont},
    {"Cour2.qx1", "Courier New Bold Italic", 20310, "LiberationMono-BoldItalic.ttf", FontRole::kWinFont},
};

}  // namespace kvx
