// A soft font as the job sent it: a header and the data blocks of its characters.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "job/input.h"
#include "job/resource_data.h"
#include "runtime/bytes.h"
#include "runtime/output_sink.h"

namespace kvx {

// The single-byte code that a code stands for: 0-127 themselves, 32768-32895 the upper half. Nothing for any other.
constexpr std::optional<uint16_t> MapCharCodeRange(uint16_t code) {
  if (code < 128) return code;
  if (code >= 32768 && code < 32768 + 128) return static_cast<uint16_t>(code - 32768 + 128);
  return std::nullopt;
}

class SoftFontNode {
 public:
  // `rewritten` says that the header came as that of a two-byte bitmap font, whose codes go through MapCharCodeRange.
  SoftFontNode(InputOffset handle, ResourceData header, bool rewritten);

  // The job-input offset of the header, which tells one download from another.
  InputOffset handle() const { return handle_; }
  Bytes header() const { return *header_; }
  bool IsTrueType() const;
  bool HasChars() const { return !chars_.empty(); }

  // The code under which a character downloaded as `code` is kept and printed. The operations below take that one.
  uint16_t StoredCode(uint16_t code) const;
  // The whole character, continuations included; empty when there is none.
  Bytes Char(uint16_t code) const;
  // The character or compound glyph that the block would replace or extend.
  Bytes CharChangedBy(uint16_t code, Bytes block) const;

  // False when the block is unusable or there is no room for it.
  bool SoftFontAddChar(uint16_t code, Bytes block);
  void DeleteChar(uint16_t code) { chars_.erase(code); }

  // The font as the escape sequences that download it.
  bool WriteSoftFontPcl(const OutputSink& sink) const;

 private:
  // A character's code, or kFirstCompoundKey plus a compound glyph's ID.
  using Key = uint32_t;
  static constexpr Key kFirstCompoundKey = 0x10000;

  std::optional<Key> KeyOf(uint16_t code, Bytes block) const;
  Bytes BlockAt(Key key) const;

  InputOffset handle_;
  ResourceData header_;
  bool rewritten_;
  std::map<Key, ResourceData> chars_;
  std::optional<Key> last_compound_;
};

}  // namespace kvx
