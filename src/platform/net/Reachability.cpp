/*
 * Judges the kind of network connection from the kernel's routing tables, without sending
 * anything. Current returns the override if there is one; otherwise it reads the IPv4 and IPv6
 * tables and passes them to FromRouteTables. Each scan picks out the default routes and hands
 * their interfaces to DefaultRoutes, which notes whether a local or a carrier one is up.
 * FromRouteTables works on plain text and a callback, so it can be run on made-up tables.
 */
#include "platform/net/Reachability.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/ProcessValue.h"

namespace {
ProcessValue<std::optional<NetworkReachability>> forced;

constexpr unsigned long kRouteUp = 0x1;  // RTF_UP

// A file that cannot be opened gives an empty string: a missing table then counts as having no
// routes, and an interface without a state file as down.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Matches by prefix, so "wwan0" counts as carrier and "wlan0" does not.
bool IsCarrierInterface(const std::string& name) {
  for (const char* prefix : {"ww", "rmnet", "ppp"})
    if (name.starts_with(prefix)) return true;
  return false;
}

// Virtual interfaces without a carrier report "unknown" and still pass traffic.
bool IsInterfaceUp(const std::string& name) {
  std::string state = ReadFile("/sys/class/net/" + name + "/operstate");
  return state.starts_with("up") || state.starts_with("unknown");
}

// Holds isUp by reference, so it must not outlive the call that passed the callback in. The flags
// are only ever set, so the order of routes and repeated interfaces make no difference.
struct DefaultRoutes {
  const std::function<bool(const std::string&)>& isUp;
  bool local = false;
  bool carrier = false;

  void Add(const std::string& interface) {
    if (interface.empty() || interface == "lo" || !isUp(interface)) return;
    (IsCarrierInterface(interface) ? carrier : local) = true;
  }
};

// Columns: Iface Destination Gateway Flags RefCnt Use Metric Mask ... (first line is a header).
void ScanIpv4(std::string_view table, DefaultRoutes& routes) {
  std::istringstream lines{std::string(table)};
  std::string line;
  // Drops the header line.
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string interface, destination, gateway, flags, refCount, use, metric, mask;
    if (!(fields >> interface >> destination >> gateway >> flags >> refCount >> use >> metric >> mask)) continue;
    if (destination == "00000000" && mask == "00000000" && (std::strtoul(flags.c_str(), nullptr, 16) & kRouteUp))
      routes.Add(interface);
  }
}

// Columns: destination prefix-length source source-prefix next-hop metric refcount use flags iface.
void ScanIpv6(std::string_view table, DefaultRoutes& routes) {
  std::istringstream lines{std::string(table)};
  std::string line;
  // This table has no header, so its first line is already a route.
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string destination, prefix, source, sourcePrefix, nextHop, metric, refCount, use, flags, interface;
    if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refCount >> use >>
          flags >> interface))
      continue;
    // The address is written as 32 hex digits without colons, and the prefix length is hexadecimal
    // too, so "00" is the one that matches every address.
    if (destination == std::string(32, '0') && prefix == "00" &&
        (std::strtoul(flags.c_str(), nullptr, 16) & kRouteUp))
      routes.Add(interface);
  }
}
}  // namespace

NetworkReachability Reachability::Current() {
  // With an override set, the route files are not read at all; without one they are read afresh on
  // each call, so a change of network shows at the next call.
  if (forced) return *forced;
  return FromRouteTables(ReadFile("/proc/net/route"), ReadFile("/proc/net/ipv6_route"), IsInterfaceUp);
}

void Reachability::SetOverride(std::optional<NetworkReachability> value) { forced = value; }

// The match is exact, including upper and lower case.
std::optional<NetworkReachability> Reachability::Parse(std::string_view name) {
  if (name == "NotReachable") return NetworkReachability::NotReachable;
  if (name == "ReachableViaCarrierDataNetwork") return NetworkReachability::ReachableViaCarrierDataNetwork;
  if (name == "ReachableViaLocalAreaNetwork") return NetworkReachability::ReachableViaLocalAreaNetwork;
  return std::nullopt;
}

NetworkReachability Reachability::FromRouteTables(std::string_view ipv4Routes, std::string_view ipv6Routes,
                                                  const std::function<bool(const std::string&)>& isUp) {
  DefaultRoutes routes{isUp};
  ScanIpv4(ipv4Routes, routes);
  ScanIpv6(ipv6Routes, routes);
  if (routes.local) return NetworkReachability::ReachableViaLocalAreaNetwork;
  if (routes.carrier) return NetworkReachability::ReachableViaCarrierDataNetwork;
  return NetworkReachability::NotReachable;
}
