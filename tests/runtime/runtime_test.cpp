/*
 * Checks the runtime layer: arithmetic, byte reading, file access by name, font file naming and
 * logging. The file and log tests share a fixture that points the process-wide settings at a
 * scratch directory and registers two built-in files. They then compare what the calls return with
 * what is left on disk.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "runtime/byte_reader.h"
#include "runtime/errors.h"
#include "runtime/file_names.h"
#include "runtime/files.h"
#include "runtime/fixed_point.h"
#include "runtime/limits.h"
#include "runtime/log.h"
#include "runtime/settings.h"
#include "support/scratch_dir.h"

namespace kvx {
namespace {

using testing::ElementsAre;

// Halves round upward: 15 / 2 = 7.5 gives 8, but -7.5 gives -7. Results beyond int32_t stop at its
// limit, and NaN becomes 0.
TEST(FixedPoint, RoundsTowardZeroAndSaturates) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  EXPECT_EQ(MulDivRoundSigned(3, 5, 2), 8);
  EXPECT_EQ(MulDivRoundSigned(-3, 5, 2), -7);
  EXPECT_EQ(MulDivRoundSigned(kMax, 600, 300), kMax);
  EXPECT_EQ(Saturate(1e300), kMax);
  EXPECT_EQ(Saturate(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(CeilDiv(-5, 2), -2);
}

// Once a read fails, even Seek(0) doesn't revive the reader, so a caller can make several reads
// and test ok() once at the end.
TEST(ByteReader, AReadPastTheEndFailsForGood) {
  ByteReader reader(AsBytes("\x12\x34\x56"));
  EXPECT_EQ(reader.U16BE(), 0x1234);
  EXPECT_TRUE(reader.ok());
  EXPECT_EQ(reader.U16BE(), 0);
  reader.Seek(0);
  EXPECT_EQ(reader.U8(), 0);
  EXPECT_FALSE(reader.ok());
}

class WorkDirectory : public testing::Test {
 protected:
  WorkDirectory() {
    SetSettingsPaths(dir_.path(), dir_.path());
    SetBuiltinFiles(builtin_);
  }
  // Runs before the members are destroyed, so the built-in list is withdrawn while builtin_ still
  // exists.
  ~WorkDirectory() override {
    SetBuiltinFiles({});
    ResetSettings();
  }

  // The marker tells a file that can't be read from one that is empty.
  static std::string Contents(std::string_view name) {
    const auto file = FileReadAll(name);
    return file ? std::string(AsText(file->bytes())) : "(none)";
  }

  static std::vector<std::string> Found(std::string_view pattern) {
    std::vector<std::string> names;
    for (const FileFindData& file : FileFindAll(pattern)) names.push_back(file.name);
    return names;
  }

  const BuiltinFile builtin_[2] = {{"Zed.qx1", AsBytes("built in")}, {"Qxaa.sym", AsBytes("AB\r\nC\rD")}};
  test::ScratchDir dir_;
};

TEST_F(WorkDirectory, ConfinesEveryNameAndIgnoresCase) {
  dir_.Write("Mixed.Txt", "disk");
  dir_.Write("zed.qx1", "shadowed");
  // Only the part after the last slash or backslash counts, and a built-in file wins over a disk
  // file of the same name.
  EXPECT_EQ(Contents("/etc/../MIXED.TXT"), "disk");
  EXPECT_EQ(Contents("c:\\fonts\\ZED.QX1"), "built in");
  for (const char* name : {"..", "a..b", "", "/etc/passwd"}) EXPECT_EQ(Contents(name), "(none)") << name;

  // The write must reuse Mixed.Txt despite the different case, not create a second file beside it.
  EXPECT_TRUE(FileWriteAll("../mixed.txt", AsBytes("new")));
  EXPECT_EQ(dir_.Read("Mixed.Txt"), "new");
  EXPECT_TRUE(FileUnlink("mIxEd.txt"));
  EXPECT_THAT(dir_.Names(), ElementsAre("zed.qx1"));
}

TEST_F(WorkDirectory, ListsBuiltinFilesFirst) {
  for (const char* name : {"b.QX1", "A.qx1", "c.qx1.bak"}) dir_.Write(name, "");
  // Built-in matches come first, then disk files in order without regard to case. The pattern must
  // cover the whole name, so c.qx1.bak is left out.
  EXPECT_THAT(Found("elsewhere/*.qx1"), ElementsAre("Zed.qx1", "A.qx1", "b.QX1"));
  EXPECT_THAT(Found("q*.*"), ElementsAre("Qxaa.sym"));
  EXPECT_THAT(Found("*"), ElementsAre());
}

TEST_F(WorkDirectory, ReadsABuiltinFilePiecemealButNeverWritesIt) {
  const FileHandle file = FileOpen("qxaa.sym", "r");
  EXPECT_EQ(FileGets(99, *file), "AB\r\n");
  // The file has 7 bytes and the position is 4, so moving 4 further would pass the end. A failed
  // seek leaves the position alone, and the next read still starts at C.
  EXPECT_FALSE(FileSeek(*file, 4, SEEK_CUR));
  EXPECT_FALSE(FileSeek(*file, -1, 7));
  EXPECT_EQ(FileGets(99, *file), "C\r");
  EXPECT_EQ(FileGets(99, *file), "D");
  EXPECT_EQ(FileGets(99, *file), std::nullopt);
  EXPECT_FALSE(FilePuts("x", *file));
  EXPECT_FALSE(FileOpen("qxaa.sym", "rb+"));
}

TEST_F(WorkDirectory, LimitsTheOpenFiles) {
  std::vector<FileHandle> files;
  while (FileHandle file = FileOpen("zed.qx1", "rb")) files.push_back(std::move(file));
  EXPECT_EQ(std::ssize(files), limits::kOpenFiles);
  // Destroying a handle must free its slot for the next open.
  files.pop_back();
  EXPECT_TRUE(FileOpen("zed.qx1", "rb"));
}

TEST_F(WorkDirectory, GivesAFontAFileNameThatIsSafeAndFree) {
  dir_.Write("taken.qx1", "");
  dir_.Write("TAKEN000.QX1", "");
  // The long name loses its vowels and is cut to eight characters. Names that are taken, or
  // reserved like nul, get a number that counts up until free: TAKEN000 exists on disk, so 001
  // follows.
  const std::pair<const char*, const char*> cases[] = {
      {"Times New Roman Bold", "TMS_NW_R.QX1"},
      {"taken", "TAKEN001.QX1"},
      {"zed", "ZED0000.QX1"},
      {"nul", "NUL0000.QX1"},
      {"../%n", "___%N.QX1"},
      {"aeiouaeiou", "0000.QX1"},
  };
  for (const auto& [font, file] : cases) EXPECT_EQ(MakeQX1FileName("", font), file);
}

TEST_F(WorkDirectory, LogsOnlyWhenSwitchedOn) {
  ReportError(ErrorCode::kUnableToLoadFont);
  EXPECT_EQ(ErrorStatus(), 0x210);
  EXPECT_THAT(dir_.Names(), ElementsAre());
  SetErrorStatus(0);

  GetSettings().no_log = false;
  LogWarning("%n%s");
  LogDiagnostic("hidden");
  // The line is capped at 255 bytes: 8 for "Error : ", 246 of the message and the newline. The
  // oversized caption further down is dropped whole instead.
  LogError(std::string(999, 'x'));
  GetSettings().message_box_to_log = true;
  EXPECT_EQ(MessageBoxOrLog("Text", "Caption"), 1);
  EXPECT_EQ(MessageBoxOrLog("Text", std::string(1024, 'c')), 1);
  EXPECT_EQ(dir_.Read("kvx32.log"),
            "Warning : %n%s\nError : " + std::string(246, 'x') + "\nError : Text :: Caption\nError : Text :: \n");
}

TEST_F(WorkDirectory, AFatalErrorIsNotedShownAndEndsTheProcess) {
  // EXPECT_EXIT runs the call in a child process and matches its stderr; the note it writes to the
  // scratch directory remains for the check below.
  EXPECT_EXIT(FatalError("Input stacked too high"), testing::ExitedWithCode(1), "Fatal Error: Input stacked too high");
  EXPECT_EQ(dir_.Read("FatalErr.txt"), "Fatal Error :: Input stacked too high\n");
}

}  // namespace
}  // namespace kvx
