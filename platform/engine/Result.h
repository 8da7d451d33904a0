#pragma once
// Result<T>: the value of an operation at the edge of the game (files, network, stored data,
// settings, the device bridge), or the text of what went wrong. Game logic never throws; it
// tests a Result and handles the error where it occurs.
//
// Reading the value of an error, or the error of a success, is a fault in the caller: it throws
// BadResultAccess with a message saying which (and, for a value read from an error, the error's
// text), which the engine logs like any exception escaping game code.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace Engine {

struct Error {
    std::string message;
};

inline Error Err(std::string message) { return Error{std::move(message)}; }

class BadResultAccess : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace detail {
[[noreturn]] inline void ValueOfError(const std::string& error) {
    throw BadResultAccess("the value of a failed result was read (the error: " + error + ")");
}
[[noreturn]] inline void ErrorOfSuccess() { throw BadResultAccess("the error of a successful result was read"); }
}  // namespace detail

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return Checked(state_); }
    const T& value() const& { return Checked(state_); }
    T&& value() && { return std::move(Checked(state_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    T value_or(T fallback) const { return ok() ? std::get<0>(state_) : std::move(fallback); }

    const std::string& error() const {
        if (ok()) detail::ErrorOfSuccess();
        return std::get<1>(state_).message;
    }

private:
    template <class State>
    static auto& Checked(State& state) {
        if (state.index() != 0) detail::ValueOfError(std::get<1>(state).message);
        return std::get<0>(state);
    }
    std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error.message)) {}

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const {
        if (!error_) detail::ErrorOfSuccess();
        return *error_;
    }

private:
    std::optional<std::string> error_;
};

inline Result<void> Ok() { return {}; }

}  // namespace Engine
