#pragma once
#include "platform/physics/LayerMask.h"
#include "platform/reflect/FieldCodec.h"

// Designer data writes a mask as the list of its layer names: ["InteractableObject"].
template <>
struct FieldCodec<LayerMask> {
  static bool Read(const nlohmann::json& j, LayerMask& out, const FieldContext& ctx, std::string& error);
  static nlohmann::json Write(const LayerMask& mask, const FieldContext& ctx);
};
