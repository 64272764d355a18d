#include "converter/truetype/names.h"

#include <vector>

#include "runtime/text.h"

namespace kvx {
namespace {

constexpr uint16_t kMacPlatform = 1;
constexpr uint16_t kWindowsPlatform = 3;
constexpr uint16_t kWindowsUnicodeEncoding = 1;

enum NameId : uint16_t { kCopyright = 0, kFamily = 1, kStyle = 2, kFullName = 4 };

constexpr size_t kNameLength = 30;
constexpr size_t kCopyrightLength = 124;

struct NameRecord {
  uint16_t platform = 0;
  uint16_t encoding = 0;
  uint16_t id = 0;
  uint16_t length = 0;
  ByteReader text;
};

std::vector<NameRecord> ReadNameRecords(const SfntDirectory& directory) {
  const std::optional<Bytes> table = directory.Find("name");
  if (!table) return {};
  ByteReader reader(*table, 2);
  const size_t count = reader.U16BE();
  const size_t strings = reader.U16BE();

  std::vector<NameRecord> records;
  // The test of the reader ends the loop at the first record that the table cannot supply,
  // whatever the count claims; the check after the loop then makes that a failure.
  while (records.size() < count && reader.ok()) {
    NameRecord& record = records.emplace_back();
    record.platform = reader.U16BE();
    record.encoding = reader.U16BE();
    reader.Skip(2);  // language
    record.id = reader.U16BE();
    record.length = reader.U16BE();
    // Text offsets count from the string area, whose own offset counts from the start of the
    // table.
    record.text = ByteReader(*table, strings + reader.U16BE());
  }
  CheckRead(reader);
  return records;
}

char Latin1OrUnderscore(uint16_t unit) { return unit > UINT8_MAX ? '_' : static_cast<char>(unit); }
char LowByte(uint16_t unit) { return static_cast<char>(unit); }

// Windows texts are UTF-16, of which `narrow` makes bytes.
std::string ReadNameString(NameRecord record, size_t max_length, char (*narrow)(uint16_t)) {
  const bool wide = record.platform == kWindowsPlatform;
  std::string text(std::min<size_t>(wide ? record.length / 2 : record.length, max_length), '\0');
  for (char& c : text) c = narrow(wide ? record.text.U16BE() : record.text.U8());
  CheckRead(record.text);
  return std::string(UpToNul(text));
}

// A text of blanks alone finds nothing; npos + 1 wraps to 0, and the result is empty.
std::string TrimTrailingBlanks(const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

std::string ReadName(const NameRecord& record) {
  return TrimTrailingBlanks(ReadNameString(record, kNameLength, Latin1OrUnderscore));
}

bool IsMacOrWindowsUnicode(const NameRecord& record) {
  return record.platform == kMacPlatform ||
         (record.platform == kWindowsPlatform && record.encoding == kWindowsUnicodeEncoding);
}

}  // namespace

TrueTypeNames ReadTrueTypeNames(const SfntDirectory& directory) {
  TrueTypeNames names;
  for (const NameRecord& record : ReadNameRecords(directory)) {
    if (!IsMacOrWindowsUnicode(record)) continue;
    if (record.id == kFamily) names.family = ReadName(record);
    if (record.id == kStyle) names.style = ReadName(record);
    if (record.id == kFullName) names.full = ReadName(record);
    // Until this point a later record replaces an earlier one with the same id. A name that trims
    // to nothing counts as still missing, so the search goes on.
    if (names.complete()) break;
  }
  return names;
}

std::string ReadCopyright(const SfntDirectory& directory) {
  std::string mac;
  std::string windows;
  // Goes through the whole list, because a Macintosh notice wins even when it comes after a
  // Windows one. Among several of one platform the last is kept, and Windows records count here in
  // any encoding.
  for (const NameRecord& record : ReadNameRecords(directory)) {
    if (record.id != kCopyright) continue;
    if (record.platform == kMacPlatform) mac = ReadNameString(record, kCopyrightLength, LowByte);
    if (record.platform == kWindowsPlatform) windows = ReadNameString(record, kCopyrightLength, LowByte);
  }
  return mac.empty() ? windows : mac;
}

std::string FormatFamilyStyleName(const TrueTypeNames& names) {
  return names.style.empty() ? names.family : names.family + "-" + names.style;
}

}  // namespace kvx
