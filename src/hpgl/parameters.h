// The numbers that follow a mnemonic.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "hpgl/geometry.h"
#include "runtime/limits.h"

namespace kvx {

// A number as it was written.
struct HpglParameter {
  bool negative = false;
  uint32_t integer = 0;  // modulo 2^32, and read as signed
  int32_t fraction = 0;
  int32_t fraction_scale = 1;
};

double HpglParamReal(const HpglParameter& parameter);
// Halves go away from zero.
int32_t HpglParamInt(const HpglParameter& parameter);
int32_t HpglParamIntClamped(const HpglParameter& parameter, int32_t low, int32_t high);

class HpglParameters {
 public:
  // One too many is dropped.
  void Add(const HpglParameter& parameter) {
    if (count_ < values_.size()) values_[count_++] = parameter;
  }
  void Clear() { count_ = 0; }

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const HpglParameter& operator[](size_t index) const { return values_[index]; }

  double Real(size_t index, double if_absent = 0) const {
    return index < count_ ? HpglParamReal(values_[index]) : if_absent;
  }
  int32_t Int(size_t index, int32_t if_absent = 0) const {
    return index < count_ ? HpglParamInt(values_[index]) : if_absent;
  }
  HpglPoint PointAt(size_t index) const { return {Real(index), Real(index + 1)}; }

 private:
  std::array<HpglParameter, limits::kHpglParameters> values_;
  size_t count_ = 0;
};

}  // namespace kvx
