#include "fonts/life_cycle.h"

#include "converter/softfont/font_converter.h"
#include "fontengine/font_engine.h"
#include "fonts/activation.h"
#include "fonts/catalogue/catalogue.h"
#include "fonts/catalogue/font_choice.h"
#include "fonts/catalogue/font_map.h"
#include "fonts/download/converted_font.h"
#include "fonts/download/download_table.h"
#include "fonts/downloads.h"
#include "fonts/font_devices.h"
#include "fonts/loaded_fonts.h"
#include "job/resource_store.h"
#include "page/records.h"
#include "runtime/log.h"
#include "runtime/settings.h"

namespace kvx {
namespace {

bool ConvertsUnusedDownloads() { return GetSettings().keep_downloads > 1; }

void DiscardConvertedDownloads() {
  EndJobConversions(false);
  // Only the job's own fonts can end: the files that the font map lists are the user's.
  CAvailFontList& downloads = EditCatalogue().downloads;
  for (const auto& font : downloads) font->EndAt(0);
  downloads.RemoveEnded(0);
}

void ForgetJob() {
  FreeLoadedFonts();
  ForgetFontChoices();
  DiscardConvertedDownloads();
  ResetDownloadState();
  FreeAllResources();
  ForgetFontIndex();
}

bool SaveFontMap() {
  if (GetSettings().keep_downloads == 0) {
    DiscardConvertedDownloads();
  } else {
    ConvertDownloadedFonts();
    EndJobConversions(true);
  }
  const Settings& settings = GetSettings();
  return settings.no_font_map_write || settings.font_map_path.empty() || WriteFontMap(settings.font_map_path);
}

}  // namespace

void StartFontLibrary() {
  ResetAllFontLists();
  CreateDlFontTable();
}

void ShutdownFontLibrary() {
  SaveFontMap();
  ForgetJob();
  ResetFontListsForJob();
  ReleaseFontDevices();
  FontEngineShutdown();
  BitmapFontConverter().Close();
  FreeDlFontTable();
}

bool BeginFontJob() {
  ForgetJob();
  if (CurrentJob().read_font_map) {
    ReadFontMap(GetSettings().font_map_path);
  } else {
    ResetFontListsForJob();
  }
  SetFontOrientationIndex(0);
  if (!UpdateFontDevices()) return false;
  if (FontEngineInit(CurrentJob().rescan_fonts)) return true;
  LogError("Fonts not found");
  return false;
}

void EndFontJob() {
  if (CurrentJob().save_font_map) {
    SaveFontMap();
  } else if (CurrentJob().keep_converted_fonts) {
    if (ConvertsUnusedDownloads()) ConvertDownloadedFonts();
    EndJobConversions(true);
  }
  ForgetJob();
}

bool ReloadFonts() {
  ForgetFontChoices();
  ReadFontMap(GetSettings().font_map_path);
  DiscardConvertedDownloads();
  const bool read = FontEngineInit(true);
  if (!read) LogError("Error reading fonts");
  SaveFontMap();
  return read;
}

void RefreshFontDevices() { UpdateFontDevices(); }

void PrepareFontsForRendering() {
  UpdateFontDevices();
  UpdateLoadedDownloads();
}

void EndPageFonts(FontHandle primary, FontHandle secondary) {
  ReleaseUnusedFonts(primary, secondary);
  EndPageConversions();
}

void ResetDownloadedResources() {
  if (ConvertsUnusedDownloads()) ConvertDownloadedFonts();
  MarkTemporaryMacrosDeleted();
  static_cast<void>(FontControl(FontOperation::kDeleteTemporary));
  FreeLoadedFonts();
  DiscardUnusedConversions();
}

}  // namespace kvx
