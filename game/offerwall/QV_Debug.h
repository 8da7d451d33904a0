#pragma once
// The offerwall's diagnostics: rich-text log lines with colour tags, one for the start and one
// for the result of every web request, and four for picture downloads. All are information lines,
// skipped while `disableAllDebug` is set; the download lines also while `disableDownloadDebug` is
// (the facade switches them off at set-up).
//
// Answer bodies are written with the personal fields masked: the values of "email" and
// "phoneNumber" (at any depth), and anything else in the text that looks like an e-mail address.
#include <string>
#include <string_view>

namespace Plugins::QuorvelSDK::Scripts::API::Services {
class QV_Service;
}

namespace Plugins::QuorvelSDK::Scripts::API::Extra {

class QV_Debug {
public:
    static inline bool disableAllDebug = false;
    static inline bool disableDownloadDebug = false;

    static std::string GreenColor(std::string_view text);   // <color=#2CB388>...</color>
    static std::string WhiteColor(std::string_view text);   // <color=white>...</color>
    static std::string YellowColor(std::string_view text);  // <color=yellow>...</color>
    static std::string RedColor(std::string_view text);     // <color=#FF4828>...</color>
    // Wraps every web address (a run of non-blank characters starting with http:// or https://)
    // in a link tag: <a href="address">address</a>.
    static std::string Clickable(std::string_view text);

    // yellow(name) " requested..." line break, url.
    static void LogBegin(std::string_view name, std::string_view url);
    // A successful answer: green(name) " received " line break, the body; otherwise red(name)
    // " error: " line break, the reason phrase. Also kept in the service's `debug`.
    static void LogResult(bool success, std::string_view reason, Services::QV_Service& service, std::string_view text);
    // red(name) " error: " line break, text; also kept in the service's `debug`.
    static void LogError(Services::QV_Service& service, std::string_view text);

    static void DebugDownload(std::string_view title, std::string_view type, std::string_view url);
    static void DebugDownloadFail(std::string_view title, std::string_view type, std::string_view url,
                                  std::string_view error);
    static void DebugDownloadSuccess(std::string_view title, std::string_view type, std::string_view url);
    static void DebugCache(std::string_view title, std::string_view type, std::string_view url);

    // The text with the personal fields masked (see above).
    static std::string MaskPersonal(std::string_view text);
};

}  // namespace Plugins::QuorvelSDK::Scripts::API::Extra
