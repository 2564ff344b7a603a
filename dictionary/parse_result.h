#pragma once

#include <optional>
#include <string>
#include <utility>

namespace vlm {

// What reading a text gave: the value, or the message that tells the person why the text was
// refused. Asking a refused result for its value is a programming error (it throws).
template <class T> class ParseResult {
public:
    static ParseResult success(T value)
    {
        ParseResult result;
        result.value_ = std::move(value);
        return result;
    }
    static ParseResult failure(std::string message)
    {
        ParseResult result;
        result.error_ = std::move(message);
        return result;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return value_.value(); }
    const T& operator*() const { return value_.value(); }
    const T* operator->() const { return &value_.value(); }
    // Empty when the text was read.
    const std::string& error() const { return error_; }

private:
    ParseResult() = default;

    std::optional<T> value_;
    std::string error_;
};

} // namespace vlm
