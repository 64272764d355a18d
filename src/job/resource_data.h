// The bytes of a downloaded resource. Whatever uses them shares them, so a macro that deletes itself runs to its end.
#pragma once

#include <cstdint>
#include <memory>

#include "runtime/bytes.h"

namespace kvx {

using ResourceData = std::shared_ptr<const ByteVector>;

// Null when the resources alive would then be out of all proportion to the job that sent them, which stops the job as
// too complex. `bookkeeping` is what else the resource holds for as long as these bytes live.
ResourceData MakeResourceData(ByteVector bytes, int64_t bookkeeping = 0);

}  // namespace kvx
