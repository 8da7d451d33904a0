/*
 * Folds and compares just the leading scheme of an address, so the checks and the rewriting share
 * one test.
 */
#include "platform/data/WebAddress.h"

#include <cctype>

namespace Engine::WebAddress {
namespace {

// Only `text` is folded, so `lowerPrefix` must already be lower case.
bool StartsWithFolded(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    for (size_t i = 0; i < lowerPrefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != lowerPrefix[i]) return false;
    return true;
}

}  // namespace

bool IsHttps(std::string_view url) { return StartsWithFolded(url, "https://"); }

bool IsWeb(std::string_view url) { return IsHttps(url) || StartsWithFolded(url, "http://"); }

std::string WithLowerCaseScheme(std::string url) {
    if (!IsWeb(url)) return url;
    for (size_t i = 0; url[i] != ':'; ++i) url[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    return url;
}

}  // namespace Engine::WebAddress
