// The font layer on its own, with a job begun in a scratch work directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "builtin_files.h"
#include "fonts/activation.h"
#include "fonts/life_cycle.h"
#include "fonts/loaded_fonts.h"
#include "job/allowance.h"
#include "job/input.h"
#include "page/records.h"
#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/settings.h"
#include "runtime/text.h"
#include "support/scratch_dir.h"

namespace kvx::test {

class FontLayerTest : public ::testing::Test {
 protected:
  // The paths are set first, since the library and the job look for their files in the scratch
  // folder. A derived fixture that supplies a map must write it before calling this.
  void SetUp() override {
    SetSettingsPaths(dir_.path(), dir_.path());
    SetBuiltinFiles(BuiltinFileTable());
    SetDeviceResolution(300, 300);
    StartFontLibrary();
    StartJob();
  }

  // Shutdown can still write the font map, so the settings that govern this are reset only
  // afterwards.
  void TearDown() override {
    ShutdownFontLibrary();
    ResetSettings();
    CurrentJob() = {};
  }

  // A failed ASSERT_TRUE leaves only this function; the calling test goes on.
  static void StartJob() {
    SetErrorStatus(0);
    ResetJobInput();
    ResetJobAllowance();
    ASSERT_TRUE(BeginFontJob());
  }

  // The plain copy fails on files that already exist, so a test can call this only once.
  void InstallCatalogueFonts() const {
    std::filesystem::copy(KVX_FONTS_DIR, dir_.path());
    StartJob();
  }

  // Courier as a job starts with it.
  static FontSelection Courier() { return {.symbol_set = 277, .pitch = 1000, .height = 1200, .typeface = 3}; }

  // The selection is passed by value and returned, because selecting changes it; the caller's own
  // stays as it was.
  static FontSelection ById(int32_t font_id, FontSelection selection = Courier()) {
    selection.font_id = font_id;
    selection.select_by_id = SelectById::kYes;
    SelectFontById(selection, true);
    return selection;
  }

  static FontSelection Realised(FontSelection selection) {
    SelectFontByCharacteristics(selection);
    return selection;
  }

  // In capitals, with the height in decipoints: "HPCOB 120".
  static std::string FaceOf(const FontSelection& selection) {
    const FontMetrics* metrics = LoadedFontMetrics(selection.handle, 0);
    return metrics ? ToUpper(metrics->face.name) + " " + std::to_string(metrics->face.size_decipoints) : "none";
  }

  ScratchDir dir_;
};

}  // namespace kvx::test
