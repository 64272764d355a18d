// The known symbol sets, and the current one, through which character codes reach master glyph numbers.
#pragma once

#include "fontengine/symbol_set_files.h"

namespace kvx {

// Sets are numbered from 1; 0 stands for none.
using SymbolSetIndex = uint16_t;

// Reads "symset.cfg" or, without it, the headers of the "*.sym" files. False for a damaged "symset.cfg", whose
// complete records are kept. No set is current afterwards.
bool LoadSymbolSetTable();
// Loads the table unless that has been done. Whatever finds or selects a set begins with this.
bool EnsureSymbolSetTable();
// Forgets the table and the current set; for library start and shutdown, when the work directory changes.
void FreeSymbolSetTable();

// The first set of that value and kind, else the kind's usual set (8U, or 19U for WinFont fonts), else 0.
SymbolSetIndex FindSymbolSet(uint16_t pcl_value, SymbolSetKind kind);
// The first set of that value, of any kind.
SymbolSetIndex FindSymbolSetByValue(uint16_t pcl_value);
const SymbolSetEntry* SymbolSetEntryAt(SymbolSetIndex index);

// A set's map is read when it is first selected. On failure the previous set stays current.
bool SelectSymbolSet(SymbolSetIndex index);
bool SelectDefaultSymbolSet();

// Null and 0 while no set is current.
const SymbolSetEntry* GetCurrentSymbolSetInfo();
uint16_t CurrentSymbolSetValue();

// The master glyph number, 0 for a gap in the current set. A code outside the set's range stays as it is.
uint16_t MapCodeToGlyph(uint16_t code);
bool CodeHasGlyph(uint16_t code);

// The same for the value that a map line may give; the built-in sets give Unicode values.
uint16_t MapCodeToValue(uint16_t code);
uint16_t MapCodeToValueOrSpace(uint16_t code);
bool CodeHasValue(uint16_t code);

}  // namespace kvx
