/*
 * Connects Gradient to the field reflection, so that it can be loaded from and saved as JSON.
 */
#pragma once
#include "platform/reflect/FieldCodec.h"
#include "platform/render/Gradient.h"

// {"colorKeys": [{"color": "#rrggbb", "time": 0}, ...], "alphaKeys": [{"alpha": 1, "time": 0}, ...]}
template <>
struct FieldCodec<Gradient> {
  // A false return leaves out unchanged.
  static bool Read(const nlohmann::json& j, Gradient& out, const FieldContext& ctx, std::string& error);
  static nlohmann::json Write(const Gradient& g, const FieldContext& ctx);
};
