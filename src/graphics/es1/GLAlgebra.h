#pragma once

namespace halvorn::graphics::es1 {

// out[4j + i] = sum over k of a[4j + k] * b[4k + i]: read column-major (as GL does) the product
// b x a, the transform that applies a first and then b. `out` must not be `a` or `b`.
inline void gla_matrix_mulab(float* out, const float* a, const float* b) {
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) {
      float& element = out[4 * j + i];
      element = 0.0f;
      for (int k = 0; k < 4; ++k) element += a[4 * j + k] * b[4 * k + i];
    }
  }
}

}  // namespace halvorn::graphics::es1
