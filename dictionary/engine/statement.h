#pragma once

#include "dictionary/engine/field_slots.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vlm {

// A prepared statement of the engine, on whichever store holds the folder. Parameters are written
// ?1..?n in every store's SQL. Failures throw (SQLite::Exception or ServerError), which the engine
// turns into a Status.
class Statement {
public:
    virtual ~Statement() = default;

    virtual void bind(int index, std::int64_t value) = 0;
    virtual void bind(int index, double value) = 0;
    virtual void bind(int index, std::string_view value) = 0;
    // Without a copy: the text must stay alive and unchanged until the statement is reset.
    virtual void bindStatic(int index, std::string_view value) = 0;
    // True while a row is there to read; false at the end.
    virtual bool step() = 0;
    virtual void reset() = 0;

    virtual std::int64_t integer(int column) const = 0;
    virtual double real(int column) const = 0;
    // Valid until the next step or reset.
    virtual std::string_view text(int column) const = 0;
    // A typed record's fields from the row in one call: every field, field i from column first + i
    // (see record_fields::readRow), or as a list's scan planned them (see record_fields::RowReading).
    virtual void readRecord(void* record, std::span<const FieldSlot> fields, int first) const
    {
        record_fields::readRow(record, fields, *this, first);
    }
    virtual void readRecord(void* record, const record_fields::RowReading& reading) const
    {
        reading.read(record, *this);
    }
    // Rows the last write changed.
    virtual int changes() const = 0;
    // The position of the record the last step added: the row an insert returns where the store
    // returns one (see `Dialect::insertReturnsPosition`).
    virtual std::int64_t addedPosition() const { return integer(0); }

    // A scan on a server reads its rows a batch at a time: after false from step(), true here means the
    // batch ran out rather than the rows, and the scan goes on from its last row with a new batch.
    virtual bool batchEnded() const { return false; }
    virtual void setBatchRows(int /*rows*/) { }
    // The rows of the batch already sent but not yet stepped to (a store stepping row by row has none),
    // and a look at one of them: after lookAhead(n) the columns read the n-th row after the current
    // one, until lookAhead(0).
    virtual int rowsAhead() const { return 0; }
    // Whether a step may end a batch: the row before it is then no longer there to read.
    virtual bool readsInBatches() const { return false; }
    virtual void lookAhead(int /*rows*/) { }
};

} // namespace vlm
