// The versions of the job's soft fonts, told apart by job-input offset, and the symbol sets that it downloaded.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "fonts/download/download_record.h"
#include "runtime/bytes.h"

namespace kvx {

// A block of the job that re-creates a version: an index into the symbol-set references or into its characters.
struct ReemittedBlock {
  enum class Kind { kSymbolSet, kCharacter };
  Kind kind;
  size_t index;

  bool operator==(const ReemittedBlock&) const = default;
};

// Pointers and references to records hold until the next one is added or removed.
class CDlFontTable {
 public:
  // Ends the version that was valid until then. The same download seen again gives the record it already has.
  CDlFontRec& Add(CDlFontRec record);
  // Null when there is none.
  CDlFontRec* Find(uint16_t font_id, InputOffset offset);
  CDlFontRec* FindExact(uint16_t font_id, InputOffset created_at);

  // Without `force` the permanent versions stay.
  void EndAllAt(InputOffset offset, bool force);
  // Forgets the versions that are over, and gives their font IDs.
  std::vector<uint16_t> RemoveEnded(InputOffset now);

  void AddSymbolSetRef(const CDlCharRef& reference);
  // What was received before `limit` to make the version as it was then: the latest definition of its symbol set,
  // then its characters in the order of their downloads.
  std::vector<ReemittedBlock> ReemissionOf(const CDlFontRec& record, InputOffset limit) const;

  const std::vector<CDlFontRec>& records() const { return records_; }
  const std::vector<CDlCharRef>& symbol_set_refs() const { return symbol_set_refs_; }

  // The records as a stream; nothing when a header or an offset is too large for it. The symbol sets are not in it.
  std::optional<ByteVector> Save() const;
  // Nothing for a stream that ends early.
  static std::optional<CDlFontTable> Restore(Bytes stream);

 private:
  std::vector<CDlFontRec> records_;
  std::vector<CDlCharRef> symbol_set_refs_;
};

// The table's file, "map00000.tmp" or the first free name after it, is in the work directory while the library runs.
// It only holds the name: the records are in memory.
void CreateDlFontTable();
void FreeDlFontTable();

}  // namespace kvx
