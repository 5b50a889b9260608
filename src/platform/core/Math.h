#pragma once
#include <algorithm>
#include <cmath>

// Small value types of the engine: vectors, rotations, colours and a 4x4 affine matrix.

struct Vector2 {
  float x = 0, y = 0;
  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vector2 a, Vector2 b) = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vector3 operator*(float s, Vector3 a) { return a * s; }
  friend Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  Vector3& operator-=(Vector3 b) { return *this = *this - b; }
  friend bool operator==(Vector3 a, Vector3 b) = default;
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  // From `from` towards `to` by at most `maxDistance`, landing on `to` rather than passing it.
  static Vector3 MoveTowards(Vector3 from, Vector3 to, float maxDistance) {
    Vector3 d = to - from;
    float length = d.magnitude();
    if (length <= maxDistance || length == 0) return to;
    return from + d * (maxDistance / length);
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  operator Vector2() const { return {x, y}; }
};

// A rotation. Euler angles are in degrees, applied z, then x, then y (as the editor shows them).
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(float ex, float ey, float ez);
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  Vector3 eulerAngles() const;  // each in [0, 360)
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  // Inline: called three times for every turned matrix, and a call returns the vector through
  // memory.
  Vector3 Rotate(Vector3 v) const {
    const Vector3 u{x, y, z};
    auto cross = [](Vector3 a, Vector3 b) {
      return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    const Vector3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
  }
  friend Quaternion operator*(Quaternion a, Quaternion b);
  friend bool operator==(Quaternion a, Quaternion b) = default;
  // Spherical interpolation along the shortest path.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static float Angle(Quaternion a, Quaternion b);  // degrees
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
  static Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
};

// Column-major 4x4 matrix used for affine transforms (m[column][row]).
struct Matrix4x4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  // *this * TRS(t, r, s), the same sums in the same order and so the same bits, without the
  // local matrix ever reaching memory: a walk down the hierarchy takes one per level.
  Matrix4x4 TimesTRS(Vector3 t, Quaternion r, Vector3 s) const;
  Vector3 MultiplyPoint(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  Matrix4x4 InverseAffine() const;
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Shortest signed difference b - a between two angles in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
}  // namespace Mathf
