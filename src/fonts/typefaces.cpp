#include "fonts/typefaces.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "fontengine/faces.h"
#include "fonts/catalogue/catalogue.h"
#include "runtime/byte_reader.h"
#include "runtime/settings.h"
#include "runtime/text.h"

namespace kvx {
namespace {

constexpr uint32_t kXrefMagic = 0x6969;
constexpr size_t kXrefNameBytes = 128;

struct TypefacePair {
  int32_t pcl;
  int32_t engine;
};

std::vector<TypefacePair> typeface_xref;

int32_t Translate(int32_t typeface, int32_t TypefacePair::*from, int32_t TypefacePair::*to) {
  const auto pair = std::ranges::find(typeface_xref, typeface, from);
  return pair == typeface_xref.end() ? typeface : (*pair).*to;
}

}  // namespace

std::optional<bool> FindTypefaceSpacing(const CAvailFontList& list, uint16_t typeface) {
  const CAvailFont* font = list.FindTypeface(typeface);
  return font ? std::optional(font->spacing == 1) : std::nullopt;
}

bool IsTypefaceProportional(int32_t typeface) {
  const FontCatalogue& catalogue = Catalogue();
  for (const CAvailFontList* list : {&catalogue.optional, &catalogue.base, &catalogue.win_fonts}) {
    if (const auto proportional = FindTypefaceSpacing(*list, Saturate<uint16_t>(typeface))) return *proportional;
  }
  return true;
}

int32_t MapTypefaceNumber(int32_t typeface) { return Translate(typeface, &TypefacePair::pcl, &TypefacePair::engine); }

int32_t MapEngineTypefaceNumber(int32_t typeface) {
  return Translate(typeface, &TypefacePair::engine, &TypefacePair::pcl);
}

void LoadTypefaceXref() {
  std::ifstream file(GetSettings().self_dir + "quillex.sfx", std::ios::binary);
  const std::string contents(std::istreambuf_iterator<char>(file), {});
  ByteReader in(AsBytes(contents));
  if (in.U32LE() != kXrefMagic) return;

  FreeTypefaceXref();
  const std::span<const FaceInfo> faces = GetFaceInfo();
  for (uint32_t left = in.U32LE(); left > 0; --left) {
    const int32_t pcl_typeface = in.I32LE();
    const std::string_view name = UpToNul(AsText(in.Take(kXrefNameBytes)));
    if (!in.ok()) break;
    const auto face = std::ranges::find(faces, name, &FaceInfo::name);
    if (face != faces.end() && face->typeface != 0) typeface_xref.push_back({pcl_typeface, face->typeface});
  }
}

void FreeTypefaceXref() { typeface_xref.clear(); }

}  // namespace kvx
