#pragma once

#include "dictionary/engine/statement.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vlm {

// A statement of a folder's local store (velmor.db).
class SqliteStatement final : public Statement {
public:
    SqliteStatement(sqlite3* db, const std::string& sql);
    ~SqliteStatement() override;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bind(int index, std::int64_t value) override;
    void bind(int index, double value) override;
    void bind(int index, std::string_view value) override;
    void bindStatic(int index, std::string_view value) override;
    bool step() override;
    void reset() override;

    std::int64_t integer(int column) const override;
    std::int64_t addedPosition() const override;
    double real(int column) const override;
    std::string_view text(int column) const override;
    int changes() const override;

private:
    void check(int rc) const;

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace vlm
