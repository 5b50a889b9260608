/*
 * Implements the rotation and affine matrix arithmetic behind the engine's value types.
 * Quaternions are composed and converted here, then turned into scaled axes that become matrix
 * columns. TRS stores those columns, while TimesTRS multiplies them straight into a parent matrix.
 * Both matrix products share ProductColumn, which keeps their rounding alike.
 */
#include "platform/core/Math.h"

namespace {
constexpr float kDegToRad = Mathf::PI / 180.0f;
constexpr float kRadToDeg = 180.0f / Mathf::PI;

float Normalized360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // Adding 360 to a tiny negative angle can round to 360 itself, so values within 1e-4 of a full
  // turn become 0. An input of -30 gives 330.
  if (d >= 360.0f - 1e-4f) d = 0;
  return d;
}
}  // namespace

// The product applies b first and then a, so swapping the operands generally gives another
// rotation.
Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  float len = axis.magnitude();
  if (len == 0) return identity();
  float half = degrees * kDegToRad * 0.5f;
  // Dividing by the length lets callers pass an axis of any nonzero length. For 90 degrees about
  // (0, 2, 0), s is about 0.354, giving y and w of about 0.707.
  float s = std::sin(half) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  // The rightmost factor acts first: z, then x, then y. eulerAngles relies on this order.
  return AngleAxis(ey, {0, 1, 0}) * AngleAxis(ex, {1, 0, 0}) * AngleAxis(ez, {0, 0, 1});
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): rotation matrix R = Ry * Rx * Rz.
  float sinX = 2.0f * (w * x - y * z);
  // Rounding can push the value slightly past 1, where asin would return NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  // With x near 90 or -90 degrees, y and z turn about the same line and only their combination can
  // be recovered. z is set to 0 and y takes it all: Euler(90, 30, 10) reads back as about (90, 20,
  // 0).
  if (std::fabs(sinX) > 0.99999f) {
    ex = std::asin(sinX);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0;
  } else {
    // asin yields only -90 to 90, so other inputs come back as an equivalent triple: Euler(120, 0,
    // 0) reads as (60, 180, 180).
    ex = std::asin(sinX);
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  }
  return {Normalized360(ex * kRadToDeg), Normalized360(ey * kRadToDeg), Normalized360(ez * kRadToDeg)};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation. Negating b when the dot product is negative picks the shorter
  // way round.
  if (dot < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  float wa, wb;
  // For nearly equal rotations sin(theta) approaches 0 and the division below breaks down, so
  // linear weights are used. The final normalisation restores unit length.
  if (dot > 0.9995f) {
    wa = 1 - t;
    wb = t;
  } else {
    float theta = std::acos(dot);
    float s = std::sin(theta);
    wa = std::sin((1 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  Quaternion q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return {q.x / len, q.y / len, q.z / len, q.w / len};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The dot product is the cosine of half the angle between the rotations, hence the doubling.
  // fabs treats q and -q as equal, and min keeps rounding from taking acos out of its domain.
  float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::min(dot, 1.0f)) * kRadToDeg;
}

namespace {
// The axes of TRS(t, r, s), scaled and turned.
struct Axes {
  Vector3 x, y, z;
};
Axes TurnedAxes(Quaternion r, Vector3 s) {
  Axes a{{s.x, 0, 0}, {0, s.y, 0}, {0, 0, s.z}};
  // Most things stand unturned: their axes are the scaled unit axes (what Rotate gives for them).
  if (r.x != 0 || r.y != 0 || r.z != 0) a = {r.Rotate(a.x), r.Rotate(a.y), r.Rotate(a.z)};
  return a;
}

// Column c of a * b from b's column c, summed in the product's order. Taking the column as
// values lets a caller that computes it keep it out of memory.
void ProductColumn(const Matrix4x4& a, float b0, float b1, float b2, float b3, float (&out)[4]) {
  for (int r = 0; r < 4; ++r) {
    float sum = 0;
    sum += a.m[0][r] * b0;
    sum += a.m[1][r] * b1;
    sum += a.m[2][r] * b2;
    sum += a.m[3][r] * b3;
    out[r] = sum;
  }
}
}  // namespace

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  const Axes a = TurnedAxes(r, s);
  Matrix4x4 out;
  out.m[0][0] = a.x.x, out.m[0][1] = a.x.y, out.m[0][2] = a.x.z, out.m[0][3] = 0;
  out.m[1][0] = a.y.x, out.m[1][1] = a.y.y, out.m[1][2] = a.y.z, out.m[1][3] = 0;
  out.m[2][0] = a.z.x, out.m[2][1] = a.z.y, out.m[2][2] = a.z.z, out.m[2][3] = 0;
  out.m[3][0] = t.x, out.m[3][1] = t.y, out.m[3][2] = t.z, out.m[3][3] = 1;
  return out;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 out;
  for (int c = 0; c < 4; ++c) ProductColumn(a, b.m[c][0], b.m[c][1], b.m[c][2], b.m[c][3], out.m[c]);
  return out;
}

Matrix4x4 Matrix4x4::TimesTRS(Vector3 t, Quaternion r, Vector3 s) const {
  const Axes a = TurnedAxes(r, s);
  Matrix4x4 out;
  // The trailing 0, 0, 0 and 1 are the bottom row that TRS stores. They must stay in step with it
  // for both routes to agree.
  ProductColumn(*this, a.x.x, a.x.y, a.x.z, 0, out.m[0]);
  ProductColumn(*this, a.y.x, a.y.y, a.y.z, 0, out.m[1]);
  ProductColumn(*this, a.z.x, a.z.y, a.z.z, 0, out.m[2]);
  ProductColumn(*this, t.x, t.y, t.z, 1, out.m[3]);
  return out;
}

// Adds the translation column, which MultiplyVector leaves out because directions and offsets do
// not move with the origin. Neither reads the bottom row.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::InverseAffine() const {
  // Inverse of the upper 3x3 by cofactors, then the translation.
  const float a = m[0][0], b = m[1][0], c = m[2][0];
  const float d = m[0][1], e = m[1][1], f = m[2][1];
  const float g = m[0][2], h = m[1][2], i = m[2][2];
  float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  Matrix4x4 out;
  // A zero scale on one axis, such as (1, 0, 1), has no inverse. The result is then all zeros,
  // bottom row included, and maps every point to the origin.
  if (det == 0) {
    for (auto& col : out.m) for (float& v : col) v = 0;
    return out;
  }
  float inv = 1.0f / det;
  out.m[0][0] = (e * i - f * h) * inv, out.m[1][0] = (c * h - b * i) * inv, out.m[2][0] = (b * f - c * e) * inv;
  out.m[0][1] = (f * g - d * i) * inv, out.m[1][1] = (a * i - c * g) * inv, out.m[2][1] = (c * d - a * f) * inv;
  out.m[0][2] = (d * h - e * g) * inv, out.m[1][2] = (b * g - a * h) * inv, out.m[2][2] = (a * e - b * d) * inv;
  Vector3 t{m[3][0], m[3][1], m[3][2]};
  // Undoing p -> A*p + t needs -(inverse A)*t as translation. With scale 2 and an offset of 6, the
  // inverse has scale 0.5 and offset -3.
  Vector3 it = out.MultiplyVector(t);
  out.m[3][0] = -it.x, out.m[3][1] = -it.y, out.m[3][2] = -it.z;
  return out;
}

float Mathf::DeltaAngle(float a, float b) {
  // fmod keeps the sign, so one correction by 360 is enough. From 350 to 10 the difference is
  // -340, which becomes 20; exactly -180 becomes 180.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}
