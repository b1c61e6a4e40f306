#pragma once

#include <cmath>

namespace halvorn {

// A point or offset in space: AU in the frame of a planetary system (its orbit reference plane is
// x-y), or kiloparsecs in the galactic frame. Single precision, as the 3-D view consumes it.
struct Vector3 {
  float x = 0.f;
  float y = 0.f;
  float z = 0.f;

  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vector3 a, Vector3 b) = default;

  float length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline float distanceBetween(Vector3 a, Vector3 b) { return (a - b).length(); }

}  // namespace halvorn
