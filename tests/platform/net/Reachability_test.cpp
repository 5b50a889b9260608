/*
 * Checks how the kind of network connection is judged from the text of the system's IPv4 and IPv6
 * route tables, and that an override replaces that judgement until a reset. The helpers build
 * table rows for a named interface, and the test supplies its own answer to whether an interface
 * is up, so the results don't depend on the machine's network.
 */
#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/engine/ProcessState.h"

namespace {
const std::string kIpv4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// A destination and mask of all zeros make this a default route. The flags are hex, and their
// lowest bit says the route is up, so "0002" gives a route that is not.
std::string Ipv4Default(const std::string& interface, const std::string& flags = "0003") {
  return interface + "\t00000000\t010200C0\t" + flags + "\t0\t0\t100\t00000000\t0\t0\t0\n";
}

std::string Ipv6Default(const std::string& interface) {
  return "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
         "fe800000000000000000000000000001 00000400 00000002 00000000 00000003 " + interface + "\n";
}

// What the kernel lists even without any network: the loopback's "unreachable" default.
const std::string kIpv6LoopbackOnly =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";

TEST(Reachability, JudgesTheDefaultRoutes) {
  constexpr auto kNone = NetworkReachability::NotReachable;
  constexpr auto kCarrier = NetworkReachability::ReachableViaCarrierDataNetwork;
  constexpr auto kLocal = NetworkReachability::ReachableViaLocalAreaNetwork;
  // Has a destination and mask of its own, so it reaches only one subnet and does not count as a
  // connection.
  const std::string subnetOnly = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
  // down names the interfaces that are reported as not up. With both a modem and a wireless route,
  // the local network wins even though the modem's row comes first.
  const struct {
    const char* name;
    std::string ipv4;
    std::string ipv6;
    std::set<std::string> down;
    NetworkReachability expected;
  } cases[] = {
      {"nothing", "", kIpv6LoopbackOnly, {}, kNone},
      {"local subnet only", subnetOnly, kIpv6LoopbackOnly, {}, kNone},
      {"wired", Ipv4Default("eth0") + subnetOnly, kIpv6LoopbackOnly, {}, kLocal},
      {"IPv6 only wireless", "", Ipv6Default("wlan0") + kIpv6LoopbackOnly, {}, kLocal},
      {"mobile modem", Ipv4Default("wwan0"), "", {}, kCarrier},
      {"phone data", Ipv4Default("rmnet_data0"), "", {}, kCarrier},
      {"mobile and wireless", Ipv4Default("wwan0") + Ipv4Default("wlan0"), "", {}, kLocal},
      {"cable unplugged", Ipv4Default("eth0"), Ipv6Default("eth0"), {"eth0"}, kNone},
      {"route not up", Ipv4Default("eth0", "0002"), "", {}, kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto isUp = [&](const std::string& interface) { return !c.down.contains(interface); };
    // The IPv4 header is put before each table, so the cases with no IPv4 rows still parse a
    // header line.
    EXPECT_EQ(Reachability::FromRouteTables(kIpv4Header + c.ipv4, c.ipv6, isUp), c.expected);
  }
}

TEST(Reachability, OverrideWinsUntilProcessReset) {
  ProcessState::ResetAll();
  for (const char* name : {"NotReachable", "ReachableViaCarrierDataNetwork", "ReachableViaLocalAreaNetwork"}) {
    SCOPED_TRACE(name);
    const auto value = Reachability::Parse(name);
    // Stops here on failure, since the value is dereferenced below.
    ASSERT_TRUE(value.has_value());
    Reachability::SetOverride(value);
    EXPECT_EQ(Reachability::Current(), *value);
  }
  EXPECT_FALSE(Reachability::Parse("wifi").has_value());
  // Clears the last override, which would otherwise remain for later tests in the same process.
  ProcessState::ResetAll();
}
}  // namespace
