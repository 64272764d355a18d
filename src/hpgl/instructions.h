// Carries out the instructions whose data is a list of numbers. Unknown ones are ignored with their numbers.
#pragma once

#include "hpgl/parameters.h"

namespace kvx {

// Takes capital letters. An instruction that has not ended is abandoned.
void HpglBeginInstruction(char first, char second);
void HpglAddParameter(const HpglParameter& parameter);
void HpglEndInstruction();

}  // namespace kvx
