// The macros, symbol sets and soft fonts that the job has downloaded, by ID. A deleted or replaced resource leaves the
// store at once, and lives on only as long as a running macro or a loaded font shares it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "job/input.h"
#include "job/resource_data.h"
#include "job/soft_font.h"
#include "runtime/bytes.h"
#include "runtime/output_sink.h"

namespace kvx {

// Empties the store: nothing is kept from one job to the next.
void FreeAllResources();

// Writes every resource as the commands that define it. False at the first refused write.
bool WriteResources(const OutputSink& sink, bool make_permanent);

struct MacroNode {
  ResourceData body;
  // The parameterised and group characters in force when the recording began.
  std::array<char, 2> escape_prefix{};
};

// A definition for which there is no room stops the job as out of memory.
void DefineMacro(uint16_t id, std::array<char, 2> escape_prefix, ByteVector body);
// Null when there is none. Valid until the next change to the store; copy `body` to run it.
const MacroNode* GetMacro(uint16_t id);
void SetMacroPermanence(uint16_t id, bool permanent);
void MarkMacroDeleted(uint16_t id);
void MarkTemporaryMacrosDeleted();
void MarkAllMacrosDeleted();

void DefineSymbolSet(uint16_t id, Bytes definition);

// Null, with the job stopped as out of memory, when there is no room.
std::shared_ptr<SoftFontNode> DefineSoftFontHeader(uint16_t id, InputOffset handle, ByteVector header, bool rewritten);
// Null when there is none.
std::shared_ptr<SoftFontNode> FindSoftFont(uint16_t id);
void SetFontPermanence(uint16_t id, bool permanent);
void MarkFontDeleted(uint16_t id);
void MarkTemporaryFontsDeleted();
void MarkAllFontsDeleted();

// The font whose header was downloaded at that offset. The first writes nothing when there is none.
bool WriteSoftFontPclByHandle(InputOffset handle, const OutputSink& sink);
bool SoftFontHasCharsByHandle(InputOffset handle);

}  // namespace kvx
