#pragma once

#include "dictionary/engine/record_ops.h"

#include <cstdint>
#include <vector>

namespace vlm {

// The records of one key order whose leading key fields hold one of several sets of values, read from
// the store at once (the details of a page of a list) and kept, each set with its records in key
// order, so that a scan within one set reads them from here as it would from the store.
class PrefetchedRows {
public:
    struct Row {
        std::int64_t record = 0;
        std::int64_t version = 0;
        std::vector<FieldValue> values; // every field of the layout, blank where not read
    };

    // `prefixes` hold the leading key values asked for, `fields` of them each, texts without trailing
    // blanks; on a key that ignores case they match whatever case a record holds.
    // `reads` are the fields read of each record (empty: every field).
    PrefetchedRows(int key, bool noCase, std::vector<std::vector<FieldValue>> prefixes, std::vector<int> reads);

    // Files a record read under the set its leading key values match; one matching none is dropped.
    void add(const std::vector<FieldValue>& keyValues, Row row);
    // The set a scan within `prefix` of key `key` reads, -1 when it was not read ahead.
    int setOf(int key, const std::vector<FieldValue>& prefix) const;
    const std::vector<Row>& rows(int set) const { return sets_[static_cast<std::size_t>(set)].rows; }
    const std::vector<int>& reads() const { return reads_; }

private:
    struct Set {
        std::vector<FieldValue> prefix;
        std::vector<Row> rows;
    };
    bool matches(const std::vector<FieldValue>& prefix, const std::vector<FieldValue>& values) const;

    int key_;
    bool noCase_;
    std::vector<int> reads_;
    std::vector<Set> sets_;
    // The set the last record went to: a set's records follow each other.
    std::size_t lastSet_ = 0;
    mutable std::size_t lastFound_ = 0;
};

} // namespace vlm
