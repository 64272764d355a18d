// An amount of work or memory that nested operations draw on together.
#pragma once

#include <cstdint>

namespace kvx {

class Budget {
 public:
  explicit constexpr Budget(uint64_t amount) : left_(amount) {}

  // False, with nothing left, when the amount is not there.
  [[nodiscard]] constexpr bool Spend(uint64_t amount) {
    const bool affordable = amount <= left_;
    left_ = affordable ? left_ - amount : 0;
    return affordable;
  }
  constexpr uint64_t left() const { return left_; }

 private:
  uint64_t left_;
};

}  // namespace kvx
