#include "job/soft_font.h"

#include <algorithm>
#include <string>
#include <utility>

#include "formats/softfont_character.h"
#include "formats/softfont_header.h"
#include "runtime/byte_reader.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

constexpr size_t kHeaderFormatOffset = 2;
constexpr size_t kGlyphIdOffset = 6;
constexpr size_t kMinCompoundBytes = 9;

}  // namespace

SoftFontNode::SoftFontNode(InputOffset handle, ResourceData header, bool rewritten)
    : handle_(handle), header_(std::move(header)), rewritten_(rewritten) {}

bool SoftFontNode::IsTrueType() const {
  const uint8_t format = ByteReader(header(), kHeaderFormatOffset).U8();
  return format == kHeaderTrueType || format == kHeaderUniversal;
}

uint16_t SoftFontNode::StoredCode(uint16_t code) const {
  return rewritten_ ? MapCharCodeRange(code).value_or(code) : code;
}

Bytes SoftFontNode::Char(uint16_t code) const { return BlockAt(code); }

Bytes SoftFontNode::CharChangedBy(uint16_t code, Bytes block) const {
  const std::optional<Key> key = KeyOf(code, block);
  return key ? BlockAt(*key) : Bytes();
}

bool SoftFontNode::SoftFontAddChar(uint16_t code, Bytes block) {
  const std::optional<Key> key = KeyOf(code, block);
  if (!key || block.empty()) return false;

  ByteVector whole;
  if (IsContinuationBlock(block)) {
    const Bytes start = BlockAt(*key);
    if (start.empty() || start.size() + block.size() > limits::kSoftFontCharBytes) return false;
    block = block.subspan(kContinuationHeaderBytes);
    whole.reserve(start.size() + block.size());
    whole.assign(start.begin(), start.end());
  }
  whole.insert(whole.end(), block.begin(), block.end());

  ResourceData data = MakeResourceData(std::move(whole));
  if (!data) return false;
  chars_.insert_or_assign(*key, std::move(data));
  if (*key >= kFirstCompoundKey) last_compound_ = key;
  return true;
}

bool SoftFontNode::WriteSoftFontPcl(const OutputSink& sink) const {
  const auto write_block = [&](const std::string& command, Bytes data) {
    return SinkWriteString(sink, command + std::to_string(data.size()) + 'W') && SinkWrite(sink, data);
  };
  return write_block("\x1b)s", header()) && std::ranges::all_of(chars_, [&](const auto& entry) {
           const Key code = std::min<Key>(entry.first, kComponentCode);
           return write_block("\x1b*c" + std::to_string(code) + "E\x1b(s", *entry.second);
         });
}

std::optional<SoftFontNode::Key> SoftFontNode::KeyOf(uint16_t code, Bytes block) const {
  if (code != kComponentCode || !IsTrueType()) return code;
  if (IsContinuationBlock(block)) return last_compound_;
  if (block.size() < kMinCompoundBytes) return std::nullopt;
  return kFirstCompoundKey + ByteReader(block, kGlyphIdOffset).U16BE();
}

Bytes SoftFontNode::BlockAt(Key key) const {
  const auto found = chars_.find(key);
  return found == chars_.end() ? Bytes() : Bytes(*found->second);
}

}  // namespace kvx
