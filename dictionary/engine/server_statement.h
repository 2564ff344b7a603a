#pragma once

#include "dictionary/engine/server_connection.h"
#include "dictionary/engine/statement.h"

#include <cstdint>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace vlm {

// A statement prepared on the server the first time the session runs its SQL (and again after the
// connection was made anew), shared with the session's other handles running the same SQL. Values
// travel as text; a scan fetches a batch of rows at a time.
//
// A batch's size is written into the statement (LIMIT 20), which is prepared once for each size asked.
// Given as a parameter, the size was unknown to the plan the server keeps for every run: that plan
// expected a tenth of the rows the conditions leave (thousands, in a keyset scan), sorted them, and
// came out dearer than a plan made for the values, so the server planned the statement anew at every
// run, which cost more than reading the page.
class ServerStatement final : public Statement {
public:
    ServerStatement(ServerConnection& connection, const std::string& sql);
    ~ServerStatement() override;
    ServerStatement(const ServerStatement&) = delete;
    ServerStatement& operator=(const ServerStatement&) = delete;

    void bind(int index, std::int64_t value) override;
    void bind(int index, double value) override;
    void bind(int index, std::string_view value) override;
    void bindStatic(int index, std::string_view value) override { bind(index, value); }
    bool step() override;
    void reset() override;

    std::int64_t integer(int column) const override;
    double real(int column) const override;
    std::string_view text(int column) const override;
    int changes() const override;

    bool batchEnded() const override;
    void setBatchRows(int rows) override { batchRows_ = rows; }
    int rowsAhead() const override { return result_ && row_ >= 0 ? rows_ - row_ - 1 : 0; }
    bool readsInBatches() const override { return true; }
    void lookAhead(int rows) override { ahead_ = rows; }

private:
    void run();
    const std::string& preparedFor(int limit);
    const char* value(int column) const;

    ServerConnection& connection_;
    int parameters_ = 0; // set while the SQL below is made
    std::string sql_;
    // The session's statement for each batch size used (0: every row), the last used first; all taken
    // in the connection's epoch `preparedIn_` (0: none taken yet).
    struct Sized {
        int limit = 0;
        ServerConnection::Prepared* prepared = nullptr;
    };
    std::vector<Sized> prepared_;
    static constexpr std::size_t MostSizesKept = 6;
    std::uint64_t preparedIn_ = 0;
    int ranLimit_ = 0; // the batch size of the rows last run; 0: every row
    int batchRows_ = 0;
    std::vector<std::string> values_;
    bool writes_; // a write: inside a transaction, its failure must not end the transaction
    pg_result* result_ = nullptr;
    int rows_ = 0;
    int row_ = -1;
    int ahead_ = 0;
};

} // namespace vlm
