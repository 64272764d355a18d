// Takes apart a soft-font file: the escape sequences that download one font, each character in a single block.
#pragma once

#include <optional>
#include <vector>

#include "converter/softfont/escape_token.h"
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

// The last parameter of an escape sequence, with its data.
struct SoftFontEscape {
  PclEscapeToken token;
  Bytes data;

  // By parameterised character, group and terminator, as "*cE".
  bool Is(const char (&command)[4]) const;
};

// The next sequence; nothing at the end of the input. The data of every sequence that ends in W, raster rows
// included, is taken whole, so that no data byte is ever read as the start of a sequence.
std::optional<SoftFontEscape> NextEscape(ByteReader& in);

// Reads on to the next sequence that ends as `command`. Nothing at the end of the input, nor when a character code
// (*c#E) comes first: the reader is then left at that sequence, for the caller to take the code.
std::optional<SoftFontEscape> SeekToEscapeBeforeCode(ByteReader& in, const char (&command)[4]);

}  // namespace kvx
