// The file layer. Whatever directory a name carries, the file is taken from the work directory, in any letter case;
// for reading, the built-in files lie there too, ahead of any disk file of the same name.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "runtime/bytes.h"

namespace kvx {

struct BuiltinFile {
  std::string_view name;
  Bytes data;
};

// The table is handed down because the tool that generates it is itself built on this layer. It is not copied.
void SetBuiltinFiles(std::span<const BuiltinFile> table);
const BuiltinFile* FindBuiltinFile(std::string_view name);

// The work directory followed by the base name.
std::string MakeWorkPath(std::string_view name);

// A file that is never on disk. It is read and written by its name like any other for as long as this exists, and no
// listing shows it.
class MemoryFile {
 public:
  explicit MemoryFile(std::string_view extension, ByteVector contents = {});

  const std::string& name() const { return name_; }
  size_t size() const { return contents_->size(); }

 private:
  std::string name_;
  std::shared_ptr<ByteVector> contents_;
};

// A whole file: a view of a built-in one, or the owned bytes of a disk file. A move keeps views of it valid.
class FileContents {
 public:
  FileContents() = default;
  explicit FileContents(Bytes builtin) : builtin_(builtin) {}
  explicit FileContents(ByteVector owned) : owned_(std::move(owned)) {}

  Bytes bytes() const { return owned_.empty() ? builtin_ : Bytes(owned_); }

 private:
  Bytes builtin_;
  ByteVector owned_;
};

// Nothing when the file cannot be opened or read, or is larger than limits::kFileBytes.
std::optional<FileContents> FileReadAll(std::string_view name);
// Creates or replaces the file. A file that could not be written whole is removed.
bool FileWriteAll(std::string_view name, Bytes contents);

// Disk files only. The mode is that of platform::CanAccess: 0 asks whether the file exists.
bool FileAccess(std::string_view name, int mode = 0);
bool FileUnlink(std::string_view name);
// For cleaning up: it takes a path that MakeWorkPath has made, in the very letter case, and so needs no memory.
void FileUnlinkPath(const std::string& path) noexcept;
bool IsSameFile(std::string_view a, std::string_view b);

// Built-in files have write time 0.
using FileFindData = platform::DirectoryEntry;

// The built-in files that match, in table order, then the disk files, by name. In a pattern such as "*.qx1" or "q*.*",
// a star stands for the rest of the base name or of the extension.
std::vector<FileFindData> FileFindAll(std::string_view pattern);

// An open file, for what is read or written piecemeal.
struct FileSlot;
struct FileCloser {
  void operator()(FileSlot* file) const;
};
using FileHandle = std::unique_ptr<FileSlot, FileCloser>;

// The mode is fopen's; only "r" and "rb" see built-in files. Null on failure, for a name that contains "..", and when
// limits::kOpenFiles are open.
FileHandle FileOpen(std::string_view name, const char* mode);
// Whether all that was written reached the file. A handle also closes when it goes out of scope.
bool FileClose(FileHandle file);

// The number of bytes read.
size_t FileRead(std::span<uint8_t> buffer, FileSlot& file);
bool FileWrite(Bytes data, FileSlot& file);
bool FileSeek(FileSlot& file, int32_t offset, int whence = SEEK_SET);
int64_t FileTell(FileSlot& file);
bool FileFlush(FileSlot& file);
// The next line with its line end, cut at `max_length`; nothing at the end of the file.
std::optional<std::string> FileGets(size_t max_length, FileSlot& file);
inline bool FilePuts(std::string_view text, FileSlot& file) { return FileWrite(AsBytes(text), file); }

}  // namespace kvx
