#pragma once

#include "bench/store_address.h"

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

namespace vlm::bench {

// Numbers go to the server as the shortest text that reads back exactly, as the engine sends them.
class NumberText {
public:
    const char* operator()(std::int64_t value)
    {
        *std::to_chars(buffer_, buffer_ + sizeof buffer_ - 1, value).ptr = '\0';
        return buffer_;
    }
    const char* operator()(double value)
    {
        *std::to_chars(buffer_, buffer_ + sizeof buffer_ - 1, value).ptr = '\0';
        return buffer_;
    }

private:
    char buffer_[32] = {};
};

// The raw side's session on the server, opened as the engine opens its own: the same connection
// string, the folder's schema first on the search path, text results, the same lock wait.
class RawServer {
public:
    struct ResultFree {
        void operator()(pg_result* result) const;
    };
    using Result = std::unique_ptr<pg_result, ResultFree>;

    explicit RawServer(const StoreAddress& store);
    ~RawServer();
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    void exec(const std::string& sql);
    // Prepares a statement under a name of this session.
    void prepare(const char* name, const std::string& sql);
    // Runs a prepared statement with its parameters as text (null for SQL NULL).
    Result run(const char* name, const std::vector<const char*>& values);

    static int rows(const Result& result);
    static std::string_view text(const Result& result, int row, int column);
    static std::int64_t integer(const Result& result, int row, int column);
    static double real(const Result& result, int row, int column);

private:
    pg_result* check(pg_result* result, const std::string& what);

    pg_conn* conn_ = nullptr;
};

// Drops the folder's schema with everything in it, so that a firm left half made is made again.
void dropSchema(const StoreAddress& store);

} // namespace vlm::bench
