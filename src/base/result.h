#pragma once

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace tellurin {

/// A value, or the error that kept it from being made. Both convert implicitly, so a function returns either one.
template <class T, class E>
class [[nodiscard]] Result {
    static_assert(!std::is_convertible_v<E, T>, "an error must not be mistaken for a value");

public:
    template <class U = T>
    Result(U&& value) requires(std::is_convertible_v<U, T> && !std::is_same_v<std::remove_cvref_t<U>, Result>)
        : state_(std::in_place_index<0>, std::forward<U>(value)) {}
    Result(E error) : state_(std::in_place_index<1>, std::move(error)) {}

    explicit operator bool() const { return state_.index() == 0; }
    const E& error() const { return std::get<1>(state_); }
    bool failed_with(const E& expected) const { return !*this && error() == expected; }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T value() && { return std::get<0>(std::move(state_)); }
    T value_or(T fallback) const { return *this ? value() : std::move(fallback); }

    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

private:
    std::variant<T, E> state_;
};

/// Success (`return {};`) or an error.
template <class E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    Result(E error) : error_(std::move(error)) {}

    explicit operator bool() const { return !error_; }
    const E& error() const { return error_.value(); }
    bool failed_with(const E& expected) const { return error_ == expected; }
    void value() const {}

private:
    std::optional<E> error_;
};

/// Says that a failure changes nothing for the caller, as in a clean-up after another failure.
template <class T, class E>
void ignore_failure(const Result<T, E>&) {}

}  // namespace tellurin

/// The value of a Result; when it holds an error, the enclosing function returns that error.
#define TRY(...)                                        \
    __extension__({                                     \
        auto tried_result = (__VA_ARGS__);              \
        if (!tried_result) return tried_result.error(); \
        std::move(tried_result).value();                \
    })
