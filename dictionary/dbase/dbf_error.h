#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace vlm {

// Outcome codes of the dBase and text drivers. The numbers below 100 are those of the storage engine, so a
// caller can treat a dBase file like any other; the codes from 100 on are this driver's own.
enum class DbfCode : int {
    Ok = 0,
    Missing = 2, // the file does not exist
    Denied = 5, // the file system refused access
    End = 33, // no more records
    NotFound = 35, // no such record or key value
    KeysDamaged = 46, // a key file is missing or unreadable; rebuilding it helps
    LayoutMismatch = 47, // the file's columns or key files do not fit the declaration
    FileSystem = 90, // reading or writing failed
    Damaged = 100, // not a dBase or text file of this kind, or truncated, or inconsistent
    BadValue = 101, // a value does not fit its column (a number too wide, a date out of range)
};

// `message` is what the user is told; `worded` when it is already the whole sentence about its file, so
// that a caller naming the file again keeps it instead of a plainer one.
struct DbfError {
    DbfCode code = DbfCode::Ok;
    std::string message;
    bool worded = false;
};

// Either nothing (success) or an error.
class DbfStatus {
public:
    DbfStatus() = default;
    DbfStatus(DbfError error)
        : error_(std::move(error))
    {
    }
    DbfStatus(DbfCode code, std::string message)
        : error_ { code, std::move(message) }
    {
    }

    // Success with something the caller should show the user: what a writer had to write otherwise than
    // it was given.
    static DbfStatus noted(std::string note)
    {
        DbfStatus done;
        done.note_ = std::move(note);
        return done;
    }

    bool ok() const { return error_.code == DbfCode::Ok; }
    explicit operator bool() const { return ok(); }
    DbfCode code() const { return error_.code; }
    const std::string& message() const { return error_.message; }
    const DbfError& error() const { return error_; }
    bool worded() const { return error_.worded; }
    const std::string& note() const { return note_; }

private:
    DbfError error_;
    std::string note_;
};

// Either a value or an error.
template <class T> class DbfResult {
public:
    DbfResult(T value)
        : state_(std::move(value))
    {
    }
    DbfResult(DbfError error)
        : state_(std::move(error))
    {
        assert(std::get<DbfError>(state_).code != DbfCode::Ok);
    }
    DbfResult(DbfCode code, std::string message)
        : DbfResult(DbfError { code, std::move(message) })
    {
    }
    DbfResult(const DbfStatus& failed)
        : DbfResult(failed.error())
    {
    }

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }
    DbfCode code() const { return ok() ? DbfCode::Ok : std::get<DbfError>(state_).code; }
    const std::string& message() const
    {
        static const std::string none;
        return ok() ? none : std::get<DbfError>(state_).message;
    }
    DbfStatus status() const { return ok() ? DbfStatus {} : DbfStatus { std::get<DbfError>(state_) }; }
    bool worded() const { return !ok() && std::get<DbfError>(state_).worded; }

    T& value() & { return std::get<T>(state_); }
    const T& value() const& { return std::get<T>(state_); }
    T&& value() && { return std::get<T>(std::move(state_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

private:
    std::variant<T, DbfError> state_;
};

} // namespace vlm
