/*
 * The versions of a font ID succeed each other along the job input, and lookups pick one by
 * offset. Ending a version only sets its end, so earlier offsets still find it until RemoveEnded
 * erases it. The temporary file is separate from the records: CreateDlFontTable claims a name and
 * FreeDlFontTable gives it up.
 */
#include "fonts/download/download_table.h"

#include <string>
#include <utility>

#include "runtime/files.h"
#include "runtime/text.h"

namespace kvx {
namespace {

constexpr int kFileNumbers = 100'000;

// Empty when it could not be made.
std::string table_file;

}  // namespace

CDlFontRec& CDlFontTable::Add(CDlFontRec record) {
  // The exact match comes first, or a repeated download would be stored twice.
  if (CDlFontRec* same = FindExact(record.header.font_id, record.created_at)) return *same;
  // Forced, so a permanent version gives way too. If font 7 came at 100 and again at 250, the
  // first is valid from 100 to 249.
  if (CDlFontRec* earlier = Find(record.header.font_id, record.created_at)) earlier->EndAt(record.created_at, true);
  return records_.emplace_back(std::move(record));
}

CDlFontRec* CDlFontTable::Find(uint16_t font_id, InputOffset offset) {
  for (CDlFontRec& record : records_) {
    if (record.header.font_id == font_id && record.IsValidAt(offset)) return &record;
  }
  return nullptr;
}

CDlFontRec* CDlFontTable::FindExact(uint16_t font_id, InputOffset created_at) {
  for (CDlFontRec& record : records_) {
    if (record.created_at == created_at && record.header.font_id == font_id) return &record;
  }
  return nullptr;
}

void CDlFontTable::EndAllAt(InputOffset offset, bool force) {
  for (CDlFontRec& record : records_) record.EndAt(offset, force);
}

std::vector<uint16_t> CDlFontTable::RemoveEnded(InputOffset now) {
  std::vector<uint16_t> font_ids;
  // A version that ends exactly at `now` is already over. An ID appears once for each version
  // removed, so it can repeat.
  std::erase_if(records_, [&](const CDlFontRec& record) {
    const bool ended = record.deleted_at && *record.deleted_at <= now;
    if (ended) font_ids.push_back(record.header.font_id);
    return ended;
  });
  return font_ids;
}

void CDlFontTable::AddSymbolSetRef(const CDlCharRef& reference) {
  if (HasRoomForDownloadRef(symbol_set_refs_.size())) symbol_set_refs_.push_back(reference);
}

std::vector<ReemittedBlock> CDlFontTable::ReemissionOf(const CDlFontRec& record, InputOffset limit) const {
  std::vector<ReemittedBlock> blocks;
  // Runs from the newest reference back and stops at the first match, so at most one symbol set is
  // sent. Testing before the decrement makes the unsigned index work for an empty list.
  for (size_t index = symbol_set_refs_.size(); index-- > 0;) {
    const CDlCharRef& set = symbol_set_refs_[index];
    if (set.code == record.header.symbol_set && set.offset < limit) {
      blocks.push_back({ReemittedBlock::Kind::kSymbolSet, index});
      break;
    }
  }
  for (size_t index = 0; index < record.characters.size(); ++index) {
    // A block at the limit itself is left out.
    if (record.characters[index].offset < limit) blocks.push_back({ReemittedBlock::Kind::kCharacter, index});
  }
  return blocks;
}

void CreateDlFontTable() {
  // Deletes the file of an earlier call, whose name would otherwise be overwritten and lost.
  FreeDlFontTable();
  for (int number = 0; number < kFileNumbers; ++number) {
    std::string path = MakeWorkPath(Format("map%05d.tmp", number));
    if (FileAccess(path)) continue;
    // Names in use are passed over, but the first free one gets a single attempt; if that fails,
    // table_file stays empty.
    if (FileWriteAll(path, {})) table_file = std::move(path);
    return;
  }
}

void FreeDlFontTable() {
  // The exchange empties the name, so a repeated call does nothing.
  if (!table_file.empty()) FileUnlinkPath(std::exchange(table_file, {}));
}

}  // namespace kvx
