// The device bridge on Linux: the VPN check from interface and route lists, the static-call
// errors, opening pages, the per-app identifier, the language, the advertising identifier.
#include <gtest/gtest.h>
#include <net/if.h>
#include <net/route.h>

#include <fstream>

#include "game/core/GameIdentity.h"
#include "platform/data/AppIdentity.h"
#include "platform/data/Files.h"
#include "platform/sdk/LinuxDevice.h"
#include "support/Harness.h"

using namespace Engine;
using namespace Engine::Sdk;

namespace {

// IFF_UP says the interface is switched on, IFF_RUNNING that it is operational; the cases below
// add further flags to these.
constexpr unsigned kUp = IFF_UP | IFF_RUNNING;

class LinuxDeviceTest : public ::testing::Test {
protected:
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned. Writing the same name again replaces the file.
    std::string WriteFile(const std::string& name, const std::string& text) {
        std::string path = (h.tempDir() / name).string();
        std::ofstream(path) << text;
        return path;
    }
    TestSupport::Harness h;
};

TEST_F(LinuxDeviceTest, TheVpnCheckReadsInterfacesAndRoutes) {
    // The fields are the name, the state text and the flags. The loopback's state is "unknown"
    // although it is up, so that text alone does not settle whether an interface is in use.
    const NetInterface lo{"lo", "unknown", IFF_UP | IFF_LOOPBACK | IFF_RUNNING};
    const NetInterface eth{"enp3s0", "up", kUp};
    struct Case {
        const char* name;
        NetworkState state;
        bool vpn;
    };
    // Each state is a list of interfaces, then a list of routes. wg0 counts by being up, even with
    // state "unknown"; tun0 does not count while its IFF_UP flag is missing. ppp0 is in no
    // interface list, yet a default route through it (destination 0, mask 0) is enough.
    const Case cases[] = {
        {"nothing", {}, false},
        {"loopback only", {{lo}, {}}, false},
        {"an up wg0", {{lo, eth, {"wg0", "unknown", kUp | IFF_POINTOPOINT}}, {}}, true},
        {"a down tun0", {{lo, eth, {"tun0", "down", IFF_POINTOPOINT}}, {{"enp3s0", 0, 0, RTF_UP | RTF_GATEWAY}}}, false},
        {"a default route through ppp0", {{lo}, {{"ppp0", 0, 0, RTF_UP}}}, true},
        {"a plain network with a default route", {{lo, eth}, {{"enp3s0", 0, 0, RTF_UP | RTF_GATEWAY}}}, false},
    };
    for (const Case& c : cases) {
        LinuxDeviceOptions options;
        // The state is copied into the function, so it does not depend on the loop's variable.
        options.network = [state = c.state] { return state; };
        LinuxDevice device(options);
        // Asked through the static call with the game's own class and method names, so the name
        // lookup is tested along with the check.
        Result<bool> answer = device.CallStaticBool(Game::Identity().vpnCheckClass, Game::Identity().vpnCheckMethod);
        ASSERT_TRUE(answer) << c.name << ": " << answer.error();
        EXPECT_EQ(*answer, c.vpn) << c.name;
    }
}

// An unknown name has to be an error and not a plain false, which a caller would take for "no
// VPN". The error names the method so that a mistyped one can be found in the log.
TEST_F(LinuxDeviceTest, UnknownClassesAndMethodsAreErrors) {
    LinuxDeviceOptions options;
    options.network = [] { return NetworkState{}; };
    LinuxDevice device(options);
    Result<bool> method = device.CallStaticBool(Game::Identity().vpnCheckClass, "isVPNActive");
    ASSERT_FALSE(method);
    EXPECT_NE(method.error().find("isVPNActive"), std::string::npos) << method.error();
    EXPECT_FALSE(device.CallStaticBool("com.example.Other", Game::Identity().vpnCheckMethod));
}

TEST_F(LinuxDeviceTest, RoutesAreParsedFromTheKernelsTable) {
    // The layout of /proc/net/route: a heading, then one route per line, with addresses in
    // hexadecimal. The heading must not become a route, so three lines give two.
    const std::string text =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
        "wg0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"
        "enp3s0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    std::vector<NetRoute> routes = ParseRoutes(text);
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_EQ(routes[0].interface, "wg0");
    EXPECT_EQ(routes[0].destination, 0u);
    // The number is kept as written, without swapping bytes: on a little-endian machine 00FFFFFF
    // stands for 255.255.255.0.
    EXPECT_EQ(routes[1].mask, 0x00FFFFFFu);
    // No interfaces are given, so the default route through wg0 alone decides.
    EXPECT_TRUE(IsVpnConnected({{}, routes}));
}

TEST_F(LinuxDeviceTest, OnlyWebPagesAreOpenedAndNeverThroughAShell) {
    std::vector<std::vector<std::string>> launched;
    LinuxDeviceOptions options;
    // Stands in for starting a process and records each argument list, so no browser opens during
    // the test.
    options.launch = [&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return Ok();
    };
    LinuxDevice device(options);
    // The & and $( ) would have a meaning to a shell; the address must arrive unchanged as a
    // single argument.
    const std::string page = "https://www.example.org/brambix/privacy?a=1&b=$(reboot)";
    EXPECT_TRUE(device.OpenUrl(page));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", page})) << "the address is one argument";
    // Other schemes, a leading option, an address without a host and one with a space: each must
    // be turned down before anything is launched.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "-x https://example.org", "https://",
                                "https://example.org/a b", "market://details?id=com.ostrevan.brambix3"}) {
        EXPECT_FALSE(device.OpenUrl(refused)) << refused;
    }
    EXPECT_EQ(launched.size(), 1u);
    // At least six, one for each address in the list above.
    EXPECT_GE(h.ErrorCount(), 6) << "each refusal is logged";
}

TEST_F(LinuxDeviceTest, TheIdentifierIsKeyedPerAppAndNeverTheMachineId) {
    const std::string machineId = "4f1c2d3e4b5a69788796a5b4c3d2e1f0";
    LinuxDeviceOptions a;
    // The line break at the end is part of the file's text, as in the system's own machine-id
    // file.
    a.machineIdPath = WriteFile("machine-id", machineId + "\n");
    const std::string id = LinuxDevice(a).UniqueIdentifier();
    EXPECT_EQ(id.size(), 64u);
    EXPECT_EQ(id.find(machineId), std::string::npos);
    // A new device object gives the same result, so it comes from the file and not from a value
    // kept in the first object.
    EXPECT_EQ(LinuxDevice(a).UniqueIdentifier(), id) << "stable";
    LinuxDeviceOptions b;
    b.machineIdPath = WriteFile("machine-id-2", "0000000000000000000000000000000a\n");
    EXPECT_NE(LinuxDevice(b).UniqueIdentifier(), id);

    // Without a machine id: one generated, kept in the data folder and used again.
    LinuxDeviceOptions none;
    // No file exists at this path, which leads to the generated identifier. It has 32 characters,
    // where the one derived from a machine id has 64.
    none.machineIdPath = (h.tempDir() / "missing").string();
    const std::string generated = LinuxDevice(none).UniqueIdentifier();
    EXPECT_EQ(generated.size(), 32u);
    EXPECT_TRUE(Files::Exists("device_id"));
    // Again a new object, so the value must have been read back from device_id rather than
    // generated anew.
    EXPECT_EQ(LinuxDevice(none).UniqueIdentifier(), generated);
}

TEST_F(LinuxDeviceTest, InformationComesFromTheMachineAndTheLocale) {
    LinuxDeviceOptions options;
    options.productNamePath = WriteFile("product_name", "ThinkPad X13 Gen 2\n");
    // Both names are present to show that PRETTY_NAME is the one used, and without its quotes.
    options.osReleasePath = WriteFile("os-release", "NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
    std::map<std::string, std::string> env = {{"LANG", "de_DE.UTF-8"}};
    // Captures env by reference, so the LC_ALL added further down is seen by the same device
    // without building another.
    options.environment = [&](const std::string& name) -> std::optional<std::string> {
        auto it = env.find(name);
        return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    LinuxDevice device(options);
    DeviceInfo info = device.Info();
    EXPECT_EQ(info.deviceModel, "ThinkPad X13 Gen 2");
    // A search limited to position 0 tests for a prefix; what follows "(Linux " depends on the
    // machine running the test.
    EXPECT_EQ(info.operatingSystem.rfind("Debian GNU/Linux 12 (bookworm) (Linux ", 0), 0u) << info.operatingSystem;
    EXPECT_EQ(info.operatingSystemFamily, "Linux");
    EXPECT_EQ(info.packageId, "com.ostrevan.brambix3");
    EXPECT_EQ(info.appVersion, "1.0.0");
    EXPECT_EQ(info.deviceType, DeviceType::Desktop);
    EXPECT_EQ(info.screenWidth, 1080);
    EXPECT_EQ(info.systemLanguage, SystemLanguage::German);
    env["LC_ALL"] = "sr_RS.UTF-8";
    EXPECT_EQ(device.Info().systemLanguage, SystemLanguage::SerboCroatian) << "LC_ALL comes before LANG";

    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // The encoding after the dot may be missing. For Chinese the region decides between the two
    // scripts, and "C" or an empty locale gives Unknown.
    for (const Case c : {Case{"en_US.UTF-8", SystemLanguage::English}, Case{"hu_HU", SystemLanguage::Hungarian},
                         Case{"zh_TW.UTF-8", SystemLanguage::ChineseTraditional}, Case{"zh_CN", SystemLanguage::ChineseSimplified},
                         Case{"nb_NO.UTF-8", SystemLanguage::Norwegian}, Case{"C", SystemLanguage::Unknown},
                         Case{"", SystemLanguage::Unknown}})
        EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST_F(LinuxDeviceTest, TheAdvertisingIdentifierIsNotAvailableOnceTheLimitHasPassed) {
    LinuxDevice device;
    // Empty means no answer yet, which is different from an answer saying that the identifier is
    // not available.
    std::optional<AdvertisingId> answer;
    // The limit is in milliseconds while RunFor takes seconds: at 0.9 s the 1000 ms have not
    // passed, at 1.1 s they have.
    device.RequestAdvertisingId(1000, [&](const AdvertisingId& a) { answer = a; });
    h.RunFor(0.9);
    EXPECT_FALSE(answer) << "not before the limit";
    h.RunFor(0.2);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->available);
    EXPECT_EQ(answer->error, "not available");
}

TEST_F(LinuxDeviceTest, QuittingAsksTheWorldToQuit) {
    LinuxDevice device;
    // This only leaves a request with the world, so the test process goes on and can check it.
    device.Quit();
    EXPECT_TRUE(h.world().quitRequested());
}

TEST_F(LinuxDeviceTest, ThePackageAndTheVpnClassAreTheAppsIdentity) {
    // The bridge names no app of its own: another identity, another package and VPN class.
    const Engine::AppIdentity saved = AppIdentity::Current();
    LinuxDeviceOptions options;
    options.machineIdPath = WriteFile("machine-id", "4f1c2d3e4b5a69788796a5b4c3d2e1f0\n");
    options.network = [] { return NetworkState{}; };
    // Taken while the game's identity is still in force. The machine-id file stays the same for
    // both, so a different identifier can only come from the app.
    const std::string gameId = LinuxDevice(options).UniqueIdentifier();
    AppIdentity::Use({.name = "Other", .folderName = "other", .packageId = "org.example.other",
                      .vpnCheckClass = "org.example.other.Vpn", .vpnCheckMethod = "isUp"});
    LinuxDevice device(options);
    EXPECT_EQ(device.Info().packageId, "org.example.other");
    EXPECT_NE(device.UniqueIdentifier(), gameId) << "the identifier is keyed per app";
    // A true result here means that the call was recognized, not that a VPN is up: the network is
    // empty.
    EXPECT_TRUE(device.CallStaticBool("org.example.other.Vpn", "isUp"));
    EXPECT_FALSE(device.CallStaticBool(saved.vpnCheckClass, saved.vpnCheckMethod));
    AppIdentity::Use({});
    // The empty names equal the empty identity's fields, so a bare comparison would accept them;
    // the call must fail all the same.
    EXPECT_FALSE(LinuxDevice(options).CallStaticBool("", "")) << "no identity, no platform class";
    AppIdentity::Use(saved);
}

}  // namespace
