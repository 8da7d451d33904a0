#pragma once
// Whether a VPN connection is active on the device. The game sends no analytics or attribution
// event while one is, so that traffic routed through a VPN is not counted as play from the
// VPN's country. The answer comes from the app's own platform class through the device bridge
// and is asked afresh for every event (a VPN can come and go while the game runs).
class VPNChecker {
public:
    // True while a VPN is active; a failing bridge counts as no VPN.
    static bool ISVPNConnectedCheck();
    // Asks "com.ostrevan.brambix3.vpnchecker.VPNUtils"."isVPNConnected" through the device bridge.
    // A failure is logged at error level ("Error checking VPN status: " and its message) and
    // answers false.
    static bool IsVPNConnectedAndroid();
};
