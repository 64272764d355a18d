// Takes apart a soft-font file: the escape sequences that download one font, each character in a single block.
#pragma once

#include <optional>
#include <vector>

#include "formats/softfont_character.h"
#include "formats/softfont_header.h"

namespace kvx {

struct SoftFontCharacter {
  uint16_t code = 0;
  CPclCharDesc descriptor;
};

// Which character of an unbound font each code prints.
struct SymbolSetDefinition {
  uint16_t first_code = 0;
  std::vector<uint16_t> map;
};

// The characters are views of the file's bytes.
struct SoftFontFile {
  CPclFontDesc header;                        // all 0 when the file has none
  std::vector<SoftFontCharacter> characters;  // those after the header, in order
  std::optional<SymbolSetDefinition> symbol_set;
};

SoftFontFile ReadSoftFontFile(Bytes file);

}  // namespace kvx
