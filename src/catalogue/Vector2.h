#pragma once

#include <cmath>

namespace halvorn {

// A point or offset in an orbit plane, AU.
struct Vector2 {
  float x = 0.f;
  float y = 0.f;

  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend bool operator==(Vector2 a, Vector2 b) = default;

  float length() const { return std::sqrt(x * x + y * y); }
};

}  // namespace halvorn
