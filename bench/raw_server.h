#pragma once

#include "bench/store_address.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <map>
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
    // Names a statement of this session; it is prepared on the server when first run, as an engine
    // handle prepares each of its statements when it first needs it.
    void prepare(const char* name, const std::string& sql);
    // Runs a named statement with its parameters as text (null for SQL NULL).
    Result run(const char* name, const std::vector<const char*>& values);
    // Runs a page's statement, whose SQL ends in "LIMIT $n" with n its last parameter, with `rows`
    // written into the statement instead (LIMIT 20), as the engine writes a page's size: prepared once
    // for each size, so that the plan the server keeps knows how few rows are read. Given as a
    // parameter, the size is unknown to that plan, and the server plans the statement at every run.
    Result runPage(const char* name, int rows, const std::vector<const char*>& values);
    // A list opened anew: the session keeps its prepared statements and their plans, as the engine's
    // session keeps those of a handle for the next handle that runs the same SQL.
    void forgetStatements() { }

    static int rows(const Result& result);
    static std::string_view text(const Result& result, int row, int column);
    static std::int64_t integer(const Result& result, int row, int column);
    static double real(const Result& result, int row, int column);

private:
    pg_result* check(pg_result* result, const std::string& what);

    struct Named {
        std::string sql;
        std::string prepared; // the name on the server, empty until prepared
    };
    pg_conn* conn_ = nullptr;
    std::map<std::string, Named, std::less<>> statements_;
    std::uint64_t preparations_ = 0;
};

// Drops the folder's schema with everything in it, so that a firm left half made is made again.
void dropSchema(const StoreAddress& store);

} // namespace vlm::bench
