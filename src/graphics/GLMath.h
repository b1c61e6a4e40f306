/*
 * Small value types and free functions for the linear algebra of the drawing code. Functions
 * return new values and leave their arguments alone, apart from the optional flag of
 * Matrix4Invert. Transforms are composed through Matrix4Multiply, where the right factor reaches
 * the vertex first, and the Make functions supply the factors. Quaternions hold and blend
 * orientations, and become matrices through Matrix4MakeWithQuaternion.
 */
#pragma once

// Matrix, vector and quaternion arithmetic with the conventions every drawing of Halvorn uses:
// 4x4 and 3x3 float matrices stored column-major (m[column * 4 + row]), vertices transformed as
// projection * modelView * position, right-handed rotations, angles in radians, quaternions
// (x, y, z, w) with w = cos(angle / 2). Qt's QMatrix4x4 takes degrees and its quaternions store
// the scalar first, so the layers use these instead.

#include <array>
#include <cmath>

namespace halvorn::gl {

struct Vector2 {
  float x = 0, y = 0;
};

// A separate type from halvorn::Vector3 with no conversion between them, so values cross over
// member by member.
struct Vector3 {
  float x = 0, y = 0, z = 0;
};

// In a matrix product w scales the translation column: 1 for a point that moves with it, 0 for a
// direction that does not.
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
};

// The default, w = 1 with the rest 0, is the identity rotation.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
};

struct Matrix3 {
  // Column-major with three elements per column, m[c * 3 + r], as Matrix4GetMatrix3 fills it.
  std::array<float, 9> m{};
};

// m[c * 4 + r] is the element in row r of column c.
struct Matrix4 {
  // A default matrix is all zeros, not the identity; start from Matrix4Identity when just some
  // elements are to be set.
  std::array<float, 16> m{};
  float operator()(int row, int column) const { return m[column * 4 + row]; }
  float& operator()(int row, int column) { return m[column * 4 + row]; }
};

inline constexpr float kPi = 3.14159265358979323846f;

// ---- vectors ----

inline Vector3 Vector3Make(float x, float y, float z) { return {x, y, z}; }
inline Vector4 Vector4Make(float x, float y, float z, float w) { return {x, y, z, w}; }
inline Vector3 Vector3Add(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 Vector3Subtract(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 Vector3MultiplyScalar(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float Vector3DotProduct(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Right-handed: x cross y gives z, and swapping the arguments flips the sign.
inline Vector3 Vector3CrossProduct(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Vector3Length(Vector3 a) { return std::sqrt(Vector3DotProduct(a, a)); }
inline Vector3 Vector3Normalize(Vector3 a) {
  const float length = Vector3Length(a);
  // A zero vector comes back unchanged, which avoids a division by zero; callers cannot count on
  // unit length in that case.
  return length > 0 ? Vector3MultiplyScalar(a, 1.0f / length) : a;
}

// ---- 4x4 matrices ----

inline Matrix4 Matrix4Identity() {
  Matrix4 r;
  r.m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  return r;
}

// The product a * b. Applied to a column vector, b acts first and a second: translation times
// rotation turns a point about the origin and then moves it, while the reverse order swings the
// moved point around the origin.
inline Matrix4 Matrix4Multiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, c);
      r(row, c) = sum;
    }
  }
  return r;
}

inline Matrix4 Matrix4MakeTranslation(float x, float y, float z) {
  Matrix4 r = Matrix4Identity();
  // Elements 12 to 14 are the top three rows of the last column, the one multiplied by w.
  r.m[12] = x;
  r.m[13] = y;
  r.m[14] = z;
  return r;
}

inline Matrix4 Matrix4MakeScale(float x, float y, float z) {
  Matrix4 r = Matrix4Identity();
  r.m[0] = x;
  r.m[5] = y;
  r.m[10] = z;
  return r;
}

// A positive quarter turn carries +y to +z; x is untouched.
inline Matrix4 Matrix4MakeXRotation(float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  Matrix4 r = Matrix4Identity();
  r(1, 1) = c;
  r(1, 2) = -s;
  r(2, 1) = s;
  r(2, 2) = c;
  return r;
}

// The signs sit opposite to those of the X and Z rotations because the right-handed cycle runs
// from z to x: a positive quarter turn carries +z to +x.
inline Matrix4 Matrix4MakeYRotation(float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  Matrix4 r = Matrix4Identity();
  r(0, 0) = c;
  r(0, 2) = s;
  r(2, 0) = -s;
  r(2, 2) = c;
  return r;
}

// A positive quarter turn carries +x to +y.
inline Matrix4 Matrix4MakeZRotation(float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  Matrix4 r = Matrix4Identity();
  r(0, 0) = c;
  r(0, 1) = -s;
  r(1, 0) = s;
  r(1, 1) = c;
  return r;
}

// Rotation by `radians` about the axis (x, y, z), which need not be normalised.
inline Matrix4 Matrix4MakeRotation(float radians, float x, float y, float z) {
  // The formula below holds for a unit axis, so the given one is normalised here. It must have
  // some length, since a zero axis stays zero and names no direction.
  const Vector3 v = Vector3Normalize({x, y, z});
  const float c = std::cos(radians), s = std::sin(radians), p = 1 - c;
  Matrix4 r = Matrix4Identity();
  r(0, 0) = c + p * v.x * v.x;
  r(0, 1) = p * v.x * v.y - v.z * s;
  r(0, 2) = p * v.x * v.z + v.y * s;
  r(1, 0) = p * v.x * v.y + v.z * s;
  r(1, 1) = c + p * v.y * v.y;
  r(1, 2) = p * v.y * v.z - v.x * s;
  r(2, 0) = p * v.x * v.z - v.y * s;
  r(2, 1) = p * v.y * v.z + v.x * s;
  r(2, 2) = c + p * v.z * v.z;
  return r;
}

// Multiplies on the right, as do the scale and rotate helpers below, so the new step acts on
// vertices before what m already holds. A chain of these calls therefore reads from the outermost
// transform to the innermost.
inline Matrix4 Matrix4Translate(const Matrix4& m, float x, float y, float z) {
  return Matrix4Multiply(m, Matrix4MakeTranslation(x, y, z));
}
inline Matrix4 Matrix4Scale(const Matrix4& m, float x, float y, float z) {
  return Matrix4Multiply(m, Matrix4MakeScale(x, y, z));
}
inline Matrix4 Matrix4RotateX(const Matrix4& m, float radians) {
  return Matrix4Multiply(m, Matrix4MakeXRotation(radians));
}
inline Matrix4 Matrix4RotateY(const Matrix4& m, float radians) {
  return Matrix4Multiply(m, Matrix4MakeYRotation(radians));
}
inline Matrix4 Matrix4RotateZ(const Matrix4& m, float radians) {
  return Matrix4Multiply(m, Matrix4MakeZRotation(radians));
}

// Right-handed perspective projection; fovy is the vertical field of view.
inline Matrix4 Matrix4MakePerspective(float fovyRadians, float aspect, float nearZ, float farZ) {
  // The scale that puts the edge of the view at ±1: a field of view of π/2 gives 1, so a point as
  // far up as it is deep lands on the top edge.
  const float cotan = 1.0f / std::tan(fovyRadians / 2.0f);
  // Starts from zeros rather than the identity, because the bottom right element must be 0 for w
  // to depend on depth alone.
  Matrix4 r;
  r(0, 0) = cotan / aspect;
  r(1, 1) = cotan;
  // These two elements send the near plane to -1 and the far plane to +1 after the divide. With
  // near 1 and far 3 they are -2 and -3: z = -1 gives -1 over w = 1, and z = -3 gives 3 over w =
  // 3. The planes must differ.
  r(2, 2) = (farZ + nearZ) / (nearZ - farZ);
  r(2, 3) = (2.0f * farZ * nearZ) / (nearZ - farZ);
  // Makes w equal to -z, the distance in front of a camera that looks down -z; dividing by it
  // makes far things small.
  r(3, 2) = -1.0f;
  return r;
}

// Maps the box linearly to -1...1 on each axis and leaves w at 1, so depth does not change size.
// With left 0 and right 100 the x scale is 0.02 and the offset -1: 0 goes to -1 and 100 to 1.
// Opposite sides must differ, as their differences are divisors. nearZ and farZ are distances
// along -z, hence the negative z scale.
inline Matrix4 Matrix4MakeOrtho(float left, float right, float bottom, float top, float nearZ,
                                float farZ) {
  Matrix4 r = Matrix4Identity();
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = -2.0f / (farZ - nearZ);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
  return r;
}

inline Matrix4 Matrix4Transpose(const Matrix4& m) {
  Matrix4 r;
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 4; ++c) r(row, c) = m(c, row);
  return r;
}

// The inverse, or the identity when the matrix is singular (isInvertible then says so).
inline Matrix4 Matrix4Invert(const Matrix4& matrix, bool* isInvertible = nullptr) {
  // Works by cofactors: inv is first filled with the adjugate, and dividing it by the determinant
  // gives the inverse. The flat indices suit column-major and row-major storage alike, since
  // transposing a matrix transposes its inverse.
  const auto& a = matrix.m;
  std::array<float, 16> inv{};
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
           a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
           a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
           a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
           a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
            a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] +
           a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
           a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
            a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
            a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
           a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] +
           a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] -
            a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] +
            a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // The determinant by expansion along the first stored column, reusing the four cofactors already
  // in inv.
  const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // Just an exact zero counts as singular. The identity returned then is a valid-looking matrix,
  // so a caller that must tell the cases apart has to pass the flag.
  if (det == 0.0f) {
    if (isInvertible != nullptr) *isInvertible = false;
    return Matrix4Identity();
  }
  if (isInvertible != nullptr) *isInvertible = true;
  Matrix4 r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

// Each result component is a row of m times v, with v as a column on the right.
inline Vector4 Matrix4MultiplyVector4(const Matrix4& m, Vector4 v) {
  return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z + m(0, 3) * v.w,
          m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z + m(1, 3) * v.w,
          m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z + m(2, 3) * v.w,
          m(3, 0) * v.x + m(3, 1) * v.y + m(3, 2) * v.z + m(3, 3) * v.w};
}

// A point (w = 1) through the matrix, without the perspective divide.
inline Vector3 Matrix4MultiplyVector3WithTranslation(const Matrix4& m, Vector3 v) {
  const Vector4 r = Matrix4MultiplyVector4(m, {v.x, v.y, v.z, 1});
  // The w of the result is dropped, which loses nothing when the bottom row is 0, 0, 0, 1, as in
  // translations, rotations and scales. After a perspective matrix the caller needs
  // Matrix4MultiplyVector4 and its w.
  return {r.x, r.y, r.z};
}

// The upper-left 3x3, used as the normal matrix of a rotation-only model view.
inline Matrix3 Matrix4GetMatrix3(const Matrix4& m) {
  // Dropping the fourth column removes the translation, so directions are turned but not moved.
  // With uneven scaling in m this block would no longer keep normals perpendicular to their
  // surface.
  Matrix3 r;
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) r.m[c * 3 + row] = m(row, c);
  return r;
}

// ---- quaternions ----

inline Quaternion QuaternionMake(float x, float y, float z, float w) { return {x, y, z, w}; }

inline Quaternion QuaternionMakeWithAngleAndAxis(float radians, float x, float y, float z) {
  const Vector3 axis = Vector3Normalize({x, y, z});
  // Half the angle, because rotating a vector multiplies by the quaternion on both sides. A
  // quarter turn about z gives about (0, 0, 0.7071, 0.7071).
  const float s = std::sin(radians / 2);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(radians / 2)};
}

// The product a * b: b's turn is applied first.
inline Quaternion QuaternionMultiply(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

inline float QuaternionLength(Quaternion q) {
  return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
}

inline Quaternion QuaternionNormalize(Quaternion q) {
  const float length = QuaternionLength(q);
  // A zero quaternion has no direction to keep and is returned as it is.
  if (length == 0) return q;
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

// Reverses the rotation of a unit quaternion; for other lengths QuaternionInvert also divides by
// the squared length.
inline Quaternion QuaternionConjugate(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }

inline Quaternion QuaternionInvert(Quaternion q) {
  // The squared length, not the length: the conjugate divided by it multiplies with q to exactly
  // the identity, up to rounding.
  const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  if (n == 0) return q;
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

inline Vector3 QuaternionRotateVector3(Quaternion q, Vector3 v) {
  const Quaternion p{v.x, v.y, v.z, 0};
  // The vector rides as a quaternion with w = 0 through q * p * inverse(q). Using the true inverse
  // cancels the length of q, so q need not be normalised, but it must not be zero.
  const Quaternion r = QuaternionMultiply(QuaternionMultiply(q, p), QuaternionInvert(q));
  return {r.x, r.y, r.z};
}

// The rotation matrix of a quaternion, normalised first.
inline Matrix4 Matrix4MakeWithQuaternion(Quaternion quaternion) {
  const Quaternion q = QuaternionNormalize(quaternion);
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  Matrix4 r = Matrix4Identity();
  // These elements assume unit length, hence the normalising above. For the quarter turn about z,
  // z and w are both about 0.7071: the diagonal element here becomes 0, r(0, 1) becomes -1 and
  // r(1, 0) becomes 1, the same as Matrix4MakeZRotation gives.
  r(0, 0) = 1 - 2 * (y * y + z * z);
  r(0, 1) = 2 * (x * y - w * z);
  r(0, 2) = 2 * (x * z + w * y);
  r(1, 0) = 2 * (x * y + w * z);
  r(1, 1) = 1 - 2 * (x * x + z * z);
  r(1, 2) = 2 * (y * z - w * x);
  r(2, 0) = 2 * (x * z - w * y);
  r(2, 1) = 2 * (y * z + w * x);
  r(2, 2) = 1 - 2 * (x * x + y * y);
  return r;
}

// Spherical linear interpolation along the shorter arc.
inline Quaternion QuaternionSlerp(Quaternion a, Quaternion b, float t) {
  float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // A quaternion and its negative stand for the same rotation. A negative cosine means b lies on
  // the far side, so negating it keeps the rotation and makes the blend take the short way.
  if (cosine < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosine = -cosine;
  }
  float wa = 1 - t, wb = t;
  // Close to 1 the angle and its sine approach 0 and the division would lose precision, or fail
  // for equal inputs, so the linear weights set above stay in use. It also keeps acos away from a
  // cosine that rounding has pushed past 1.
  if (cosine < 0.9995f) {
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    wa = std::sin((1 - t) * angle) / sine;
    wb = std::sin(t * angle) / sine;
  }
  // A linear blend falls slightly short of unit length, so the result is normalised; for the sine
  // weights this just removes rounding.
  return QuaternionNormalize(
      {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

}  // namespace halvorn::gl
