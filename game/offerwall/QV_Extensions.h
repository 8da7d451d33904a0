#pragma once
// Small helpers of the offerwall.
#include <utility>

namespace Plugins::QuorvelSDK::Scripts::Caching {

class QV_Extensions {
public:
    // Runs the action on the value and hands the value back.
    template <class T, class Action>
    static T& Please(T& value, Action&& action) {
        std::forward<Action>(action)(value);
        return value;
    }
};

}  // namespace Plugins::QuorvelSDK::Scripts::Caching
