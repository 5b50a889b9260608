#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

// Whether the internet can be reached, and how, judged from the machine's default routes: a
// default route through a mobile-data interface that is up means carrier data, through any other
// non-loopback interface that is up the local network (which wins when both exist).
class Reachability {
 public:
  // The override if one is set, else what the machine's routes say now.
  static NetworkReachability Current();
  // Forces what `Current` reports (tests, the command line); nothing clears it.
  static void SetOverride(std::optional<NetworkReachability> value);
  // The value named by `name` ("NotReachable", "ReachableViaCarrierDataNetwork",
  // "ReachableViaLocalAreaNetwork"), or nothing for any other text.
  static std::optional<NetworkReachability> Parse(std::string_view name);
  // Judges the contents of /proc/net/route and /proc/net/ipv6_route; `isUp` tells whether an
  // interface (by name) has its link up.
  static NetworkReachability FromRouteTables(std::string_view ipv4Routes, std::string_view ipv6Routes,
                                             const std::function<bool(const std::string&)>& isUp);
};
