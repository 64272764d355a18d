/*
 * Gives built-in, memory and disk files one interface. FileOpen takes the base name, tries the
 * built-in table for plain reading, then the living memory files, then the disk, and returns a
 * FileSlot that the other calls branch on: a stream goes to the C library, anything else is served
 * from bytes and a position. The slot's closer keeps the count of open files right. Whole-file
 * calls are built on the piecemeal ones, and lookups by name on disk pass through DiskPath.
 */
#include "runtime/files.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <utility>

#include "runtime/byte_reader.h"
#include "runtime/file_names.h"
#include "runtime/limits.h"
#include "runtime/settings.h"
#include "runtime/text.h"

namespace kvx {

// An open file has one source: a stream, a memory file or a built-in view. Sharing ownership of
// the memory keeps its bytes alive until the handle closes, even if the MemoryFile goes first.
struct FileSlot {
  Bytes contents() const { return memory ? Bytes(*memory) : builtin; }

  std::FILE* stream = nullptr;  // of a disk file
  std::shared_ptr<ByteVector> memory;
  Bytes builtin;
  size_t position = 0;  // in a memory or built-in file
};

namespace {

struct FileLayer {
  std::span<const BuiltinFile> builtin_files;
  // Weak, so that a MemoryFile's end frees its bytes once no handle uses them; an expired entry
  // counts as no file.
  std::map<std::string, std::weak_ptr<ByteVector>, std::less<>> memory_files;
  unsigned memory_files_made = 0;
  size_t memory_files_after_sweep = 0;
  int open_count = 0;
};

FileLayer layer;

std::shared_ptr<ByteVector> FindMemoryFile(std::string_view name) {
  const auto found = layer.memory_files.find(BaseName(name));
  return found == layer.memory_files.end() ? nullptr : found->second.lock();
}

bool WriteToMemory(Bytes data, FileSlot& file) {
  ByteVector& contents = *file.memory;
  // Grows the file only as far as needed, so writing in the middle keeps the tail: 4 bytes at
  // position 8 of 10 make it 12 long, but at position 2 leave it at 10.
  contents.resize(std::max(contents.size(), file.position + data.size()));
  std::ranges::copy(data, contents.begin() + static_cast<std::ptrdiff_t>(file.position));
  file.position += data.size();
  return true;
}

// Where a name leads on disk; nothing for a name that could leave the work directory.
std::optional<std::string> DiskPath(std::string_view name) {
  const std::string base(BaseName(name));
  // An empty base comes from a name that ends in a separator. Names of living memory files are
  // refused too, so they never reach the disk calls.
  if (base.empty() || base.find("..") != std::string::npos || FindMemoryFile(base)) return std::nullopt;
  return platform::ResolvePath(GetWorkDir(), base);
}

std::pair<std::string_view, std::string_view> SplitAtLastDot(std::string_view name) {
  // With no dot, npos is clamped to the length and the extension is empty. Otherwise the dot stays
  // with the extension: "A.B.QX1" splits into "A.B" and ".QX1".
  const size_t dot = std::min(name.rfind('.'), name.size());
  return {name.substr(0, dot), name.substr(dot)};
}

bool MatchesPart(std::string_view pattern, std::string_view part) {
  const size_t star = pattern.find('*');
  if (star == std::string_view::npos) return EqualsIgnoreCase(part, pattern);
  // What follows the star in the pattern is ignored. The extension pattern ".*" still asks for a
  // dot.
  return StartsWithIgnoreCase(part, pattern.substr(0, star));
}

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  const auto [stem_pattern, extension_pattern] = SplitAtLastDot(pattern);
  const auto [stem, extension] = SplitAtLastDot(name);
  return MatchesPart(stem_pattern, stem) && MatchesPart(extension_pattern, extension);
}

std::string DiskLine(size_t max_length, std::FILE* stream) {
  std::string line;
  // Only LF ends a line here, unlike in StoredLine. Reading by the byte leaves the stream just
  // after the line.
  while (line.size() < max_length && !line.ends_with('\n')) {
    const int byte = std::fgetc(stream);
    if (byte == EOF) break;
    line += static_cast<char>(byte);
  }
  return line;
}

// It ends after a CR, an LF, or one of each.
std::string StoredLine(size_t max_length, FileSlot& file) {
  std::string_view line = AsText(ByteReader(file.contents(), file.position).TakeUpTo(max_length));
  if (const size_t end = line.find_first_of("\r\n"); end != std::string_view::npos) {
    const std::string_view pair = line.substr(end, 2);
    // Two different characters are one line end, two equal ones are two: "A\n\nB" gives "A\n",
    // then an empty line "\n", then "B".
    line = line.substr(0, end + (pair == "\r\n" || pair == "\n\r" ? 2 : 1));
  }
  file.position += line.size();
  return std::string(line);
}

}  // namespace

void SetBuiltinFiles(std::span<const BuiltinFile> table) { layer.builtin_files = table; }

const BuiltinFile* FindBuiltinFile(std::string_view name) {
  for (const BuiltinFile& file : layer.builtin_files) {
    if (EqualsIgnoreCase(file.name, BaseName(name))) return &file;
  }
  return nullptr;
}

std::string MakeWorkPath(std::string_view name) { return PathJoin(GetWorkDir(), BaseName(name)); }

// The star keeps the name apart from that of any real file.
MemoryFile::MemoryFile(std::string_view extension, ByteVector contents)
    : name_(Format("*%u", ++layer.memory_files_made).append(extension)),
      contents_(std::make_shared<ByteVector>(std::move(contents))) {
  // A sweep looks at every name, so it waits until they may have doubled.
  if (layer.memory_files.size() >= 2 * layer.memory_files_after_sweep) {
    std::erase_if(layer.memory_files, [](const auto& file) { return file.second.expired(); });
    layer.memory_files_after_sweep = layer.memory_files.size();
  }
  layer.memory_files[name_] = contents_;
}

std::optional<FileContents> FileReadAll(std::string_view name) {
  const FileHandle file = FileOpen(name, "rb");
  if (!file) return std::nullopt;
  // Picks the owning constructor, so this is a copy that later writes to the memory file do not
  // change.
  if (file->memory) return FileContents(*file->memory);
  if (!file->stream) return FileContents(file->builtin);

  // Must precede any other operation on the stream. The single large read below then needs no
  // buffer in between.
  std::setvbuf(file->stream, nullptr, _IONBF, 0);
  const int64_t size = FileSeek(*file, 0, SEEK_END) ? FileTell(*file) : -1;
  if (size > limits::kFileBytes) errno = EFBIG;
  // The size is checked before anything is allocated. A failed seek or tell arrives here as -1.
  if (size < 0 || size > limits::kFileBytes || !FileSeek(*file, 0)) return std::nullopt;
  ByteVector bytes(static_cast<size_t>(size));
  // A short read, as when the file shrank meanwhile, fails rather than leaving zeros at the end.
  if (FileRead(bytes, *file) != bytes.size()) return std::nullopt;
  return FileContents(std::move(bytes));
}

bool FileWriteAll(std::string_view name, Bytes contents) {
  FileHandle file = FileOpen(name, "wb");
  if (!file) return false;
  const bool written = FileWrite(contents, *file);
  // The close stands first so that it happens even after a failed write, before the file is
  // removed. Its result counts because buffered bytes may fail to reach the disk only then.
  if (FileClose(std::move(file)) && written) return true;
  FileUnlink(name);
  return false;
}

bool FileAccess(std::string_view name, int mode) {
  const auto path = DiskPath(name);
  return path && platform::CanAccess(*path, mode);
}

bool FileUnlink(std::string_view name) {
  const auto path = DiskPath(name);
  return path && std::remove(path->c_str()) == 0;
}

void FileUnlinkPath(const std::string& path) noexcept { std::remove(path.c_str()); }

bool IsSameFile(std::string_view a, std::string_view b) {
  const auto first = DiskPath(a);
  const auto second = DiskPath(b);
  return first && second && platform::IsSameFile(*first, *second);
}

std::vector<FileFindData> FileFindAll(std::string_view pattern) {
  std::vector<FileFindData> on_disk = platform::ListDirectory(GetWorkDir());
  // Sorted before the built-in files are added, so that those keep their table order in front.
  std::ranges::sort(on_disk, [](const FileFindData& a, const FileFindData& b) {
    return std::ranges::lexicographical_compare(a.name, b.name, [](char x, char y) { return ToUpper(x) < ToUpper(y); });
  });

  std::vector<FileFindData> found;
  for (const BuiltinFile& file : layer.builtin_files) found.push_back({std::string(file.name), file.data.size(), 0});
  std::ranges::move(on_disk, std::back_inserter(found));
  std::erase_if(found, [&](const FileFindData& file) { return !MatchesWildcard(BaseName(pattern), file.name); });
  return found;
}

void FileCloser::operator()(FileSlot* file) const {
  if (file->stream) std::fclose(file->stream);
  delete file;
  --layer.open_count;
}

FileHandle FileOpen(std::string_view name, const char* mode) {
  // A failure says why in errno, as the system's own do.
  if (layer.open_count == limits::kOpenFiles) {
    errno = EMFILE;
    return nullptr;
  }
  FileHandle file(new FileSlot);
  // Follows the creation of the handle directly: from here each return without a file runs
  // FileCloser, which takes the count back.
  ++layer.open_count;

  const bool read_only = mode == std::string_view("r") || mode == std::string_view("rb");
  if (const BuiltinFile* builtin = read_only ? FindBuiltinFile(name) : nullptr) {
    file->builtin = builtin->data;
    return file;
  }
  if ((file->memory = FindMemoryFile(name))) {
    // The bytes are shared, so this empties the file for its MemoryFile and for other open handles
    // as well.
    if (mode[0] == 'w') file->memory->clear();
    return file;
  }
  const auto path = DiskPath(name);
  if (!path) errno = ENOENT;
  if (path) file->stream = platform::OpenFile(*path, mode);
  return file->stream ? std::move(file) : nullptr;
}

// Clearing the stream keeps FileCloser from closing it a second time when the handle is destroyed.
// The handle must not be null.
bool FileClose(FileHandle file) { return !file->stream || std::fclose(std::exchange(file->stream, nullptr)) == 0; }

size_t FileRead(std::span<uint8_t> buffer, FileSlot& file) {
  if (file.stream) return buffer.empty() ? 0 : std::fread(buffer.data(), 1, buffer.size(), file.stream);
  const Bytes read = ByteReader(file.contents(), file.position).TakeUpTo(buffer.size());
  std::ranges::copy(read, buffer.begin());
  file.position += read.size();
  return read.size();
}

bool FileWrite(Bytes data, FileSlot& file) {
  if (file.memory) return WriteToMemory(data, file);
  // Written as one item, so 1 means all of it. Empty data is a success of its own, since fwrite
  // would return 0 for it. A built-in file has no stream and refuses.
  return file.stream && (data.empty() || std::fwrite(data.data(), data.size(), 1, file.stream) == 1);
}

bool FileSeek(FileSlot& file, int32_t offset, int whence) {
  if (file.stream) return std::fseek(file.stream, offset, whence) == 0;
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return false;
  const int64_t size = std::ssize(file.contents());
  const int64_t target = offset + (whence == SEEK_SET ? 0 : whence == SEEK_CUR ? FileTell(file) : size);
  // The end itself is allowed, nothing beyond it: in 100 bytes, -10 from SEEK_END gives 90 and +1
  // fails, leaving the position as it was.
  if (target < 0 || target > size) return false;
  file.position = static_cast<size_t>(target);
  return true;
}

int64_t FileTell(FileSlot& file) { return file.stream ? std::ftell(file.stream) : static_cast<int64_t>(file.position); }

bool FileFlush(FileSlot& file) { return !file.stream || std::fflush(file.stream) == 0; }

std::optional<std::string> FileGets(size_t max_length, FileSlot& file) {
  std::string line = file.stream ? DiskLine(max_length, file.stream) : StoredLine(max_length, file);
  // A blank line still holds its line end, so an empty string means that nothing was left to read.
  return line.empty() ? std::nullopt : std::optional(std::move(line));
}

}  // namespace kvx
