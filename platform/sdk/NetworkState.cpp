/*
 * Takes a snapshot of the machine's interfaces and routes and draws two conclusions from it.
 * ReadNetworkState gathers the raw data and hands the route text to ParseRoutes; IsVpnConnected
 * and HasNetwork then work only on the resulting lists. Sources that cannot be read give empty
 * lists or zero flags, which count as no VPN and no network.
 */
#include "platform/sdk/NetworkState.h"

#include <dirent.h>
#include <net/if.h>
#include <net/route.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Engine::Sdk {
namespace {

// A file that cannot be opened gives an empty line, the same as an empty file.
std::string ReadLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

NetworkState ReadNetworkState() {
    NetworkState state;
    if (DIR* dir = ::opendir("/sys/class/net")) {
        while (dirent* e = ::readdir(dir)) {
            std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            NetInterface i;
            i.name = name;
            i.operstate = ReadLine("/sys/class/net/" + name + "/operstate");
            // Base 0 lets strtoul take the 0x prefix, as in 0x1003. An empty line gives 0, so the
            // interface counts as not up.
            i.flags = static_cast<unsigned>(std::strtoul(ReadLine("/sys/class/net/" + name + "/flags").c_str(), nullptr, 0));
            state.interfaces.push_back(std::move(i));
        }
        ::closedir(dir);
    }
    std::ifstream routes("/proc/net/route");
    std::stringstream text;
    text << routes.rdbuf();
    state.routes = ParseRoutes(text.str());
    return state;
}

std::vector<NetRoute> ParseRoutes(const std::string& text) {
    std::vector<NetRoute> out;
    std::istringstream in(text);
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (header) {  // "Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT"
            header = false;
            continue;
        }
        std::istringstream fields(line);
        std::string iface, dest, gateway, flags, refcnt, use, metric, mask;
        // The mask is the eighth column, so the unused ones before it must be read too. A shorter
        // line is skipped.
        if (!(fields >> iface >> dest >> gateway >> flags >> refcnt >> use >> metric >> mask)) continue;
        NetRoute r;
        r.interface = iface;
        // These columns are hexadecimal without a prefix, so the base is given. A default route
        // has destination 00000000 and mask 00000000; flags 0003 include RTF_UP.
        r.destination = static_cast<unsigned>(std::strtoul(dest.c_str(), nullptr, 16));
        r.flags = static_cast<unsigned>(std::strtoul(flags.c_str(), nullptr, 16));
        r.mask = static_cast<unsigned>(std::strtoul(mask.c_str(), nullptr, 16));
        out.push_back(std::move(r));
    }
    return out;
}

bool IsVpnInterfaceName(const std::string& name) {
    // rfind with position 0 matches only at the start: tun0 passes, mytun does not.
    for (const char* prefix : {"tun", "tap", "wg", "ppp"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

bool IsInterfaceUp(const NetInterface& i) {
    if (!(i.flags & IFF_UP)) return false;
    // Lists the states that rule an interface out instead of requiring "up", so a tunnel reporting
    // "unknown" passes. With flags 0x1003 and operstate "down" the result is false.
    return i.operstate != "down" && i.operstate != "lowerlayerdown" && i.operstate != "notpresent" &&
           i.operstate != "dormant";
}

bool IsVpnConnected(const NetworkState& state) {
    for (const auto& i : state.interfaces)
        if (IsVpnInterfaceName(i.name) && IsInterfaceUp(i)) return true;
    for (const auto& r : state.routes)
        if ((r.flags & RTF_UP) && r.destination == 0 && r.mask == 0 && IsVpnInterfaceName(r.interface)) return true;
    return false;
}

bool HasNetwork(const NetworkState& state) {
    for (const auto& i : state.interfaces)
        if (!(i.flags & IFF_LOOPBACK) && i.name != "lo" && IsInterfaceUp(i)) return true;
    return false;
}

}  // namespace Engine::Sdk
