// The fonts and symbol sets that are compiled into the library. The build generates the definition.
#pragma once

#include <span>

#include "runtime/files.h"

namespace kvx {

// For SetBuiltinFiles.
std::span<const BuiltinFile> BuiltinFileTable();

}  // namespace kvx
