/*
 * Reads 3 bytes of host input, 3 of a macro and 1 of a nested one: while a macro runs the offset
 * is 3, otherwise all 7 bytes count.
 */
#include "job/input.h"

#include <gtest/gtest.h>

namespace kvx {
namespace {

TEST(JobInputTest, TheEffectiveOffsetStaysAtTheOutermostMacroCall) {
  const auto body = std::make_shared<const ByteVector>(10);
  ResetJobInput();
  SetHostInput(*body);
  for (int depth = 0; depth < 2; ++depth) {
    ReadJobInput(3);
    SetMacroRunning(true);
    PushInput(body);
  }
  ReadJobInput(1);
  EXPECT_EQ(GetEffectiveInputOffset(), 3);
  SetMacroRunning(false);
  EXPECT_EQ(GetEffectiveInputOffset(), 7);
  ResetJobInput();
}

}  // namespace
}  // namespace kvx
