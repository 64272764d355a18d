#include "converter/softfont/soft_font_file.h"

#include "converter/softfont/escape_token.h"
#include "runtime/fixed_point.h"

namespace kvx {
namespace {

constexpr uint16_t kSymbolSetHeaderBytes = 18;

SymbolSetDefinition ReadSymbolSetDefinition(Bytes data) {
  ByteReader in(data);
  const uint16_t header_size = in.U16BE();
  in.Skip(4);  // ID, format and type
  SymbolSetDefinition set{.first_code = in.U16BE()};
  const uint16_t last_code = in.U16BE();
  in.Seek(std::max(header_size, kSymbolSetHeaderBytes));
  for (int code = set.first_code; code <= last_code && in.remaining() >= 2; ++code) set.map.push_back(in.U16BE());
  return set;
}

}  // namespace

bool SoftFontEscape::Is(const char (&command)[4]) const {
  return token.parameterised == command[0] && token.group == command[1] && token.terminator == command[2];
}

std::optional<SoftFontEscape> NextEscape(ByteReader& in) {
  std::optional<PclEscapeToken> token = ReadEscapeToken(in);
  if (!token) return std::nullopt;
  while (token->more_follow) ParseEscapeParameter(*token, in);
  return SoftFontEscape{*token, in.TakeUpTo(token->terminator == 'W' ? token->integer : 0)};
}

std::optional<SoftFontEscape> SeekToEscapeBeforeCode(ByteReader& in, const char (&command)[4]) {
  for (size_t start = in.position();; start = in.position()) {
    std::optional<SoftFontEscape> escape = NextEscape(in);
    if (!escape || escape->Is(command)) return escape;
    if (escape->Is("*cE")) {
      in.Seek(start);
      return std::nullopt;
    }
  }
}

SoftFontFile ReadSoftFontFile(Bytes file) {
  SoftFontFile font;
  uint16_t code = 0;
  ByteReader in(file);
  while (const std::optional<SoftFontEscape> escape = NextEscape(in)) {
    if (escape->Is(")sW")) {
      font.header = CPclFontDesc::Read(escape->data);
      font.characters.clear();
    } else if (escape->Is("*cE")) {
      code = Saturate<uint16_t>(escape->token.integer);
    } else if (escape->Is("(sW") && font.header.total_size != 0 && !IsContinuationBlock(escape->data)) {
      font.characters.push_back({code, CPclCharDesc::Read(escape->data)});
    } else if (escape->Is("(fW")) {
      font.symbol_set = ReadSymbolSetDefinition(escape->data);
    }
  }
  return font;
}

}  // namespace kvx
