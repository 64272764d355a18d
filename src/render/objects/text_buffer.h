// The characters of a text run, and the markers that put the pen right between them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kvx {

struct TextEntry {
  // A character's advance, or the coordinate along the run at which the character after a marker starts; internal dots.
  int32_t value = 0;
  uint16_t code = 0;
  bool is_marker = false;
};

// Room is counted in words: two for an entry, three for the two highest codes. Where a long run is cut shows on the
// page, since the next one rounds its pen anew.
class CTextBuf {
 public:
  static constexpr int32_t kCapacityWords = 2048;

  std::span<const TextEntry> entries() const { return entries_; }
  std::span<TextEntry> entries() { return entries_; }
  int32_t char_count() const { return char_count_; }

  // Whether a character may no longer fit.
  bool IsFull() const { return words_ + kHighCodeWords > kCapacityWords; }

  bool AddChar(uint16_t code, int32_t advance) {
    if (IsFull()) return false;
    Add({advance, code, false}, code >= kFirstHighCode ? kHighCodeWords : kEntryWords);
    ++char_count_;
    return true;
  }

  bool AddMarker(int32_t coordinate) {
    if (words_ + kEntryWords > kCapacityWords) return false;
    Add({coordinate, 0, true}, kEntryWords);
    return true;
  }

  // Keeps the storage.
  void Clear() {
    entries_.clear();
    words_ = char_count_ = 0;
  }

 private:
  static constexpr int32_t kEntryWords = 2;
  static constexpr int32_t kHighCodeWords = 3;
  static constexpr uint16_t kFirstHighCode = 0xFFFE;

  void Add(TextEntry entry, int32_t words) {
    entries_.push_back(entry);
    words_ += words;
  }

  std::vector<TextEntry> entries_;
  int32_t words_ = 0;
  int32_t char_count_ = 0;
};

}  // namespace kvx
