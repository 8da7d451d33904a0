#pragma once
// The device bridge on a Linux desktop. What it reads of the machine can be pointed elsewhere (and
// the page opener replaced) so that tests run without touching the real system.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/Device.h"
#include "platform/sdk/NetworkState.h"

namespace Engine::Sdk {

struct LinuxDeviceOptions {
    std::string machineIdPath = "/etc/machine-id";
    std::string productNamePath = "/sys/class/dmi/id/product_name";
    std::string osReleasePath = "/etc/os-release";
    NetworkReader network = ReadNetworkState;
    // Starts a program with an argument vector (never through a shell) and does not wait for it.
    std::function<Result<void>(const std::vector<std::string>& argv)> launch;
    // The environment (LC_ALL, LC_MESSAGES, LANG).
    std::function<std::optional<std::string>(const std::string& name)> environment;
};

class LinuxDevice : public Device {
public:
    explicit LinuxDevice(LinuxDeviceOptions options = {});

    DeviceInfo Info() override;
    void RequestAdvertisingId(int timeLimitMs, std::function<void(const AdvertisingId&)> answer) override;
    Result<void> OpenUrl(const std::string& url) override;
    void Quit() override;
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
    int TargetFrameRate() const override { return targetFrameRate_; }
    void SetScreenNeverSleeps(bool neverSleeps) override;
    void SetLogEnabled(bool enabled) override;
    NetworkReachability InternetReachability() override;
    Result<bool> CallStaticBool(std::string_view className, std::string_view method) override;

    // The identifier: HMAC-SHA256 of the machine id keyed with the package id, as hex; or, with
    // no machine id, one generated once and kept in the data folder.
    std::string UniqueIdentifier();

    // Starts a program detached through posix_spawn with an argument vector.
    static Result<void> Spawn(const std::vector<std::string>& argv);

private:
    LinuxDeviceOptions options_;
    std::optional<std::string> uniqueId_;
    int targetFrameRate_ = -1;
};

}  // namespace Engine::Sdk
