#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace vlm {

// A prepared statement of the engine. Failures throw SQLite::Exception, which the engine turns into a
// Status.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, std::int64_t value);
    void bind(int index, double value);
    void bind(int index, std::string_view value);
    // Without a copy: the text must stay alive and unchanged until the statement is reset.
    void bindStatic(int index, std::string_view value);
    // True while a row is there to read; false at the end.
    bool step();
    void reset();

    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string_view text(int column) const;
    int changes() const;

private:
    void check(int rc) const;

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace vlm
