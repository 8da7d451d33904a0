#pragma once
// The machine's network interfaces and IPv4 routes, read from /sys/class/net and /proc/net/route,
// and what the game concludes from them: whether a VPN is connected (an up tun, tap, wg or ppp
// interface, or a default route through one) and whether any network is reachable. The reading
// is a plain function so that tests can feed their own lists.
#include <functional>
#include <string>
#include <vector>

namespace Engine::Sdk {

struct NetInterface {
    std::string name;
    std::string operstate;  // "up", "down", "unknown", ... (tunnels usually report "unknown")
    unsigned flags = 0;     // IFF_* bits
};

struct NetRoute {
    std::string interface;
    unsigned destination = 0;  // network byte order as in /proc/net/route
    unsigned mask = 0;
    unsigned flags = 0;  // RTF_* bits
};

struct NetworkState {
    std::vector<NetInterface> interfaces;
    std::vector<NetRoute> routes;
};

using NetworkReader = std::function<NetworkState()>;

// Reads the real machine.
NetworkState ReadNetworkState();
// Parses the text of /proc/net/route.
std::vector<NetRoute> ParseRoutes(const std::string& text);

bool IsVpnInterfaceName(const std::string& name);
bool IsInterfaceUp(const NetInterface& i);
bool IsVpnConnected(const NetworkState& state);
// Some non-loopback interface is up.
bool HasNetwork(const NetworkState& state);

}  // namespace Engine::Sdk
