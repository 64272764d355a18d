#include "fonts/catalogue/builtin_fonts.h"

#include <string_view>

namespace kvx {
namespace {

constexpr int32_t kNone = kNoFontId;
constexpr int32_t kLine = kLineDrawFontId;
constexpr uint16_t kAny = kAnySymbolSet;
constexpr FontType kBitmap = FontType::kBitmap;
constexpr FontType kScalable = FontType::kScalable;

struct FontRow {
  std::string_view name;
  FontTraits traits;
  bool win_font;
  uint16_t width_scale;
};

struct WinFontRow {
  std::string_view name;
  uint16_t typeface;
  uint16_t spacing;
  int16_t weight;
  uint16_t style;
  uint16_t symbol_set;
  int32_t hmi;
};

// clang-format off
constexpr FontRow kFonts[] = {
  // name                ID typeface spacing pitch size weight style       type symbols    HMI WinFont scale
    {"HPCOB",       {kNone,       3,      0, 1200, 100,     0,    0,   kBitmap,   kAny, 1200},  false,   100},
    {"HPCOBB",      {kNone,       3,      0, 1200, 100,     3,    0,   kBitmap,   kAny, 1200},  false,   100},
    {"HPCOBI",      {kNone,       3,      0, 1200, 100,     0,    1,   kBitmap,   kAny, 1200},  false,   100},
    {"HPCOB2",      {kNone,       3,      0, 1200, 100,     3,    1,   kBitmap,   kAny, 1200},  false,   100},
    {"HPCOB",       {kNone,       3,      0, 1000, 120,     0,    0,   kBitmap,   kAny, 1000},  false,   100},
    {"HPCOBB",      {kNone,       3,      0, 1000, 120,     3,    0,   kBitmap,   kAny, 1000},  false,   100},
    {"HPCOBI",      {kNone,       3,      0, 1000, 120,     0,    1,   kBitmap,   kAny, 1000},  false,   100},
    {"HPCOB2",      {kNone,       3,      0, 1000, 120,     3,    1,   kBitmap,   kAny, 1000},  false,   100},
    {"ZanTx06",     {kNone,       4,      1,    0,  60,     0,    0,   kBitmap,     21, 5000},  false,   100},
    {"ZanTx08",     {kNone,       4,      1,    0,  80,     0,    0,   kBitmap,     21, 3000},  false,   100},
    {"ZanTx08B",    {kNone,       4,      1,    0,  80,     3,    0,   kBitmap,     21, 3000},  false,   100},
    {"ZanTx10B",    {kNone,       4,      1,    0, 100,     3,    0,   kBitmap,     21, 2000},  false,   100},
    {"ZanTx12B",    {kNone,       4,      1,    0, 120,     3,    0,   kBitmap,     21, 1667},  false,   100},
    {"ZanTx14B",    {kNone,       4,      1,    0, 140,     3,    0,   kBitmap,     21, 1304},  false,   100},
    {"ZanTx08B",    {kNone,       4,      1,    0,   0,     3,    0, kScalable,     21, 1000},  false,   100},
    {"ZanTx08B HO", {kNone,       6,      1,    0,   0,     3,   32, kScalable,   kAny, 1000},  false,   100},
    {"KVOCR-A",     {kNone,       0,      0, 1000, 120,     0,    0,   kBitmap,     15,    0},  false,   100},
    {"KVOCR-B",     {kNone,       0,      0, 1000, 120,     0,    0,   kBitmap,     47,    0},  false,   100},
    {"POSTNET",     {kNone,       0,      1,    0, 170,     0,    0,   kBitmap,    505,    0},   true,   100},
    {"Taxldraw",    {kLine,   65534,      0,    0, 120,     0,    0,   kBitmap,      2, 1000},  false,   100},
    {"Taxldraw",    {kLine,   65534,      0,    0, 120,     0,    0,   kBitmap,     12, 1000},  false,   100},
    {"zandums8",    {kNone,       0,      0, 1667,  85,     0,    0,   kBitmap,   kAny, 1666},  false,   100},
    {"zandums8",    {kNone,       0,      0, 1667,  85,     3,    0,   kBitmap,   kAny, 1666},  false,   100},
    {"HPMAR",       {kNone,       5,      1,    0,   0,     0,    0, kScalable,   kAny, 2000},  false,   100},
    {"HPMARB",      {kNone,       5,      1,    0,   0,     3,    0, kScalable,   kAny, 2000},  false,   100},
    {"HPMARI",      {kNone,       5,      1,    0,   0,     0,    1, kScalable,   kAny, 2000},  false,   100},
    {"HPMAR2",      {kNone,       5,      1,    0,   0,     3,    1, kScalable,   kAny, 2000},  false,   100},
    {"HPMAR",       {kNone,    4101,      1,    0,   0,     0,    0, kScalable,   kAny, 2000},  false,   100},
    {"HPMARB",      {kNone,    4101,      1,    0,   0,     3,    0, kScalable,   kAny, 2000},  false,   100},
    {"HPMARI",      {kNone,    4101,      1,    0,   0,     0,    1, kScalable,   kAny, 2000},  false,   100},
    {"HPMAR2",      {kNone,    4101,      1,    0,   0,     3,    1, kScalable,   kAny, 2000},  false,   100},
    {"HPLTH",       {kNone,       6,      0,    0,   0,     0,    0, kScalable,   kAny,    0},  false,   100},
    {"HPLTHB",      {kNone,       6,      0,    0,   0,     3,    0, kScalable,   kAny,    0},  false,   100},
    {"HPLTHI",      {kNone,       6,      0,    0,   0,     0,    1, kScalable,   kAny,    0},  false,   100},
    {"HPLTH",       {kNone,    4102,      0,    0,   0,     0,    0, kScalable,   kAny,    0},  false,   100},
    {"HPLTHB",      {kNone,    4102,      0,    0,   0,     3,    0, kScalable,   kAny,    0},  false,   100},
    {"HPLTHI",      {kNone,    4102,      0,    0,   0,     0,    1, kScalable,   kAny,    0},  false,   100},
    {"HPZAN",       {kNone,      52,      1,    0,   0,     0,    0, kScalable,   kAny, 1760},  false,   100},
    {"HPZANB",      {kNone,      52,      1,    0,   0,     3,    0, kScalable,   kAny, 1760},  false,   100},
    {"HPZANI",      {kNone,      52,      1,    0,   0,     0,    1, kScalable,   kAny, 1760},  false,   100},
    {"HPZAN2",      {kNone,      52,      1,    0,   0,     3,    1, kScalable,   kAny, 1760},  false,   100},
    {"HPZAN",       {kNone,      52,      1,    0,  65,     0,    0, kScalable,   kAny,    0},  false,   100},
    {"HPZANB",      {kNone,      52,      1,    0,  65,     3,    0, kScalable,   kAny,    0},  false,   100},
    {"HPZNC",       {kNone,      52,      1,    0,   0,     0,    4, kScalable,   kAny,    0},  false,   100},
    {"HPZNCB",      {kNone,      52,      1,    0,   0,     3,    4, kScalable,   kAny,    0},  false,   100},
    {"HPZNCI",      {kNone,      52,      1,    0,   0,     0,    5, kScalable,   kAny,    0},  false,   100},
    {"HPZNC2",      {kNone,      52,      1,    0,   0,     3,    5, kScalable,   kAny,    0},  false,   100},
    {"HPZAN",       {kNone,    4148,      1,    0,   0,     0,    0, kScalable,   kAny, 1760},  false,   100},
    {"HPZANB",      {kNone,    4148,      1,    0,   0,     3,    0, kScalable,   kAny, 1760},  false,   100},
    {"HPZANI",      {kNone,    4148,      1,    0,   0,     0,    1, kScalable,   kAny, 1760},  false,   100},
    {"HPZAN2",      {kNone,    4148,      1,    0,   0,     3,    1, kScalable,   kAny, 1760},  false,   100},
    {"HPZAN",       {kNone,    4148,      1,    0,  65,     0,    0, kScalable,   kAny,    0},  false,   100},
    {"HPZANB",      {kNone,    4148,      1,    0,  65,     3,    0, kScalable,   kAny,    0},  false,   100},
    {"HPZNC",       {kNone,    4148,      1,    0,   0,     0,    4, kScalable,   kAny,    0},  false,   100},
    {"HPZNCB",      {kNone,    4148,      1,    0,   0,     3,    4, kScalable,   kAny,    0},  false,   100},
    {"HPZNCI",      {kNone,    4148,      1,    0,   0,     0,    5, kScalable,   kAny,    0},  false,   100},
    {"HPZNC2",      {kNone,    4148,      1,    0,   0,     3,    5, kScalable,   kAny,    0},  false,   100},
    {"Arial",         {450,       2,      1,    0,  40,     0,    0,   kBitmap,      0,    0},   true,   100},
    {"Arial",         {650,       2,      1,    0,  60,     0,    0,   kBitmap,      0,    0},   true,   100},
    {"Arial",         {725,       2,      1,    0,  70,     0,    0,   kBitmap,      0,    0},   true,   106},
    {"Arial",         {925,       2,      1,    0,  90,     0,    0,   kBitmap,      0,    0},   true,   108},
    {"Arial",        {1050,       2,      1,    0, 100,     0,    0,   kBitmap,      0,    0},   true,   100},
    {"Arial Bold",  {10450,       3,      1,    0,  50,     3,    0,   kBitmap,      0,    0},   true,   100},
    {"Arial Bold",  {10650,       3,      1,    0,  60,     3,    0,   kBitmap,      0,    0},   true,   100},
    {"Arial Bold",  {10850,       3,      1,    0,  80,     3,    0,   kBitmap,      0,    0},   true,   100},
    {"Arial Bold",  {11050,       3,      1,    0, 100,     3,    0,   kBitmap,      0,    0},   true,   100},
    {"Arial Bold",  {11400,       3,      1,    0, 140,     3,    0,   kBitmap,      0,    0},   true,   100},
    {"Arial Bold",  {11800,       3,      1,    0, 170,     3,    0,   kBitmap,      0,    0},   true,   100},
};

constexpr WinFontRow kWinFonts[] = {
  // name                           typeface spacing weight style symbols  HMI
    {"Arial",                         16602,      1,     0,    0,   kAny, 2100},
    {"Arial Bold",                    16602,      1,     3,    0,   kAny, 2100},
    {"Arial Italic",                  16602,      1,     0,    1,   kAny, 2000},
    {"Arial Bold Italic",             16602,      1,     3,    1,   kAny, 2100},
    {"Times New Roman",               16901,      1,     0,    0,   kAny, 2300},
    {"Times New Roman Bold",          16901,      1,     3,    0,   kAny, 2300},
    {"Times New Roman Italic",        16901,      1,     0,    1,   kAny, 2300},
    {"Times New Roman Bold Italic",   16901,      1,     3,    1,   kAny, 2300},
    {"Courier New",                    4099,      0,     0,    0,   kAny,    0},
    {"Courier New Bold",               4099,      0,     3,    0,   kAny,    0},
    {"Courier New Italic",             4099,      0,     0,    1,   kAny,    0},
    {"Courier New Bold Italic",        4099,      0,     3,    1,   kAny,    0},
    {"Symbol",                        16686,      1,     0,    0,   kAny,    0},
    {"Wingdings",                     31402,      1,     0,    0,  18540,    0},
};
// clang-format on

std::unique_ptr<CAvailFont> MakeFont(const FontRow& row) {
  auto font = std::make_unique<CAvailFont>();
  static_cast<FontTraits&>(*font) = row.traits;
  font->name = row.name;
  font->win_font = row.win_font;
  font->width_scale = row.width_scale;
  return font;
}

}  // namespace

CAvailFontList BuiltinFontTable() {
  CAvailFontList list;
  for (const FontRow& row : kFonts) list.Append(MakeFont(row));
  return list;
}

CAvailFontList BuiltinWinFontTable() {
  CAvailFontList list;
  for (const WinFontRow& row : kWinFonts) {
    const FontTraits traits = {.typeface = row.typeface,
                               .spacing = row.spacing,
                               .weight = row.weight,
                               .style = row.style,
                               .type = kScalable,
                               .symbol_set = row.symbol_set,
                               .hmi = row.hmi};
    list.Append(MakeFont({.name = row.name, .traits = traits, .win_font = true, .width_scale = 100}));
  }
  return list;
}

}  // namespace kvx
