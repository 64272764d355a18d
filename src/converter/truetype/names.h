// The texts of a TrueType font's 'name' table.
#pragma once

#include <string>

#include "converter/truetype/sfnt.h"

namespace kvx {

// At most 30 characters each, without trailing blanks; empty when the font lacks one.
struct TrueTypeNames {
  std::string family;
  std::string style;
  std::string full;

  bool complete() const { return !family.empty() && !style.empty() && !full.empty(); }
};

// From the Macintosh and the Windows Unicode records, read in order until all three are known.
TrueTypeNames ReadTrueTypeNames(const SfntDirectory& directory);

// The Macintosh notice, else the Windows one; at most 124 characters.
std::string ReadCopyright(const SfntDirectory& directory);

// "Family-Style", or the family alone.
std::string FormatFamilyStyleName(const TrueTypeNames& names);

}  // namespace kvx
