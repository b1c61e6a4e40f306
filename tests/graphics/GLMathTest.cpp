/*
 * Checks the matrix and quaternion helpers against results worked out by hand: which way each
 * rotation turns, where a translation is stored, which factor of a product acts first, and the
 * entries of a perspective matrix. Vectors go through one helper with a tolerance of 1e-5, while
 * whole matrices are compared over their 16 floats. The tests need no GL context and share no
 * state.
 */
#include <gtest/gtest.h>

#include "graphics/GLMath.h"

namespace halvorn::gl {
namespace {

void expectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST(GLMath, RotationsAreRightHandedInRadiansAndColumnMajor) {
  expectNear(Matrix4MultiplyVector3WithTranslation(Matrix4MakeZRotation(kPi / 2), {1, 0, 0}),
             {0, 1, 0}, "z turns x to y");
  expectNear(Matrix4MultiplyVector3WithTranslation(Matrix4MakeXRotation(kPi / 2), {0, 1, 0}),
             {0, 0, 1}, "x turns y to z");
  expectNear(Matrix4MultiplyVector3WithTranslation(Matrix4MakeYRotation(kPi / 2), {0, 0, 1}),
             {1, 0, 0}, "y turns z to x");
  // Column-major storage puts the fourth column at m[12] to m[15], so x lands in m[12] and z in
  // m[14].
  const Matrix4 translation = Matrix4MakeTranslation(1, 2, 3);
  EXPECT_EQ(translation.m[12], 1);
  EXPECT_EQ(translation.m[14], 3);
  // The rightmost factor acts first.
  const Matrix4 moveThenTurn = Matrix4Multiply(Matrix4MakeZRotation(kPi / 2), translation);
  // The origin first moves to (1, 2, 3); the quarter turn then takes (x, y) to (-y, x), giving
  // (-2, 1, 3). In the other order it would end at (1, 2, 3).
  expectNear(Matrix4MultiplyVector3WithTranslation(moveThenTurn, {0, 0, 0}), {-2, 1, 3}, "order");
}

TEST(GLMath, QuaternionsAgreeWithAxisAngleMatricesAndCompose) {
  const Quaternion q = QuaternionMakeWithAngleAndAxis(0.7f, 1, 2, 3);
  const Matrix4 fromQuaternion = Matrix4MakeWithQuaternion(q);
  const Matrix4 fromAxis = Matrix4MakeRotation(0.7f, 1, 2, 3);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(fromQuaternion.m[i], fromAxis.m[i], 1e-5f) << i;
  // A quaternion holds half the angle: 0.7 / 2 = 0.35.
  EXPECT_NEAR(q.w, std::cos(0.35f), 1e-6f);

  const Quaternion aboutZ = QuaternionMakeWithAngleAndAxis(kPi / 2, 0, 0, 1);
  const Quaternion aboutX = QuaternionMakeWithAngleAndAxis(kPi / 2, 1, 0, 0);
  // aboutZ * aboutX: x first turns y to z, then z turns z to z.
  expectNear(QuaternionRotateVector3(QuaternionMultiply(aboutZ, aboutX), {0, 1, 0}), {0, 0, 1},
             "product order");
  const Quaternion halfway = QuaternionSlerp(Quaternion{}, aboutZ, 0.5f);
  expectNear(QuaternionRotateVector3(halfway, {1, 0, 0}), {std::sqrt(0.5f), std::sqrt(0.5f), 0},
             "slerp");
}

TEST(GLMath, InverseUndoesAndPerspectiveMatchesTheUsualForm) {
  const Matrix4 m = Matrix4Multiply(Matrix4MakeRotation(0.3f, 1, 1, 0), Matrix4MakeTranslation(4, -2, 7));
  bool invertible = false;
  const Matrix4 product = Matrix4Multiply(Matrix4Invert(m, &invertible), m);
  EXPECT_TRUE(invertible);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(product.m[i], Matrix4Identity().m[i], 1e-5f) << i;
  Matrix4 singular;
  // The flag still holds true from the inversion above, so the check passes only if this call
  // writes false.
  Matrix4Invert(singular, &invertible);
  EXPECT_FALSE(invertible);

  // With f = 1 / tan(45 degrees) = 1, aspect 2, near 1 and far 3: f / 2 = 0.5, (3 + 1) / (1 - 3) =
  // -2 and 2 * 3 * 1 / (1 - 3) = -3.
  const Matrix4 p = Matrix4MakePerspective(kPi / 2, 2, 1, 3);
  EXPECT_NEAR(p(0, 0), 0.5f, 1e-6f);
  EXPECT_NEAR(p(1, 1), 1.0f, 1e-6f);
  EXPECT_NEAR(p(2, 2), -2.0f, 1e-6f);
  EXPECT_NEAR(p(2, 3), -3.0f, 1e-6f);
  EXPECT_EQ(p(3, 2), -1.0f);
}

}  // namespace
}  // namespace halvorn::gl
