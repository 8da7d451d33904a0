#pragma once
// The scheme of a web address, read without regard to case as addresses allow ("HTTPS://host" is
// an https address). Every layer that decides by the scheme (the settings' address forms, the
// HTTP client, its transport, opening a page) asks here, so that none can be told apart from
// another by the case of a letter.
#include <string>
#include <string_view>

namespace Engine::WebAddress {

// True for an address starting "https://", in any case.
bool IsHttps(std::string_view url);
// True for an address starting "http://" or "https://", in any case.
bool IsWeb(std::string_view url);
// The address with an http or https scheme written in lower case; any other text as it is.
std::string WithLowerCaseScheme(std::string url);

}  // namespace Engine::WebAddress
