#pragma once

#include "dictionary/engine/connection.h"
#include "dictionary/engine/record_ops.h"
#include "dictionary/engine/status.h"
#include "dictionary/engine/table.h"
#include "dictionary/file_decl.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vlm {

class Statement;

enum class OpenMode {
    Shared,    // others may read and write too
    Exclusive, // nobody else may have the file open (emptying a work file, for instance)
};

// A remembered record in a key order, to come back to it later.
struct Position {
    int key = -1;                    // -1: file order
    std::int64_t record = 0;         // 0: none
    std::vector<FieldValue> values;  // the key's values when it was remembered
};

// One window's use of a data file: its own record buffer (owned by the typed File), read position and
// open mode over the file's process-wide open. Error codes are those the windows' warnings expect.
class FileHandle : private CursorOwner {
public:
    FileHandle(const FileDecl& decl, const RecordOps& ops, void* record);
    ~FileHandle() override;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    const FileDecl& decl() const { return decl_; }
    // Opens under the file's current name; creates it when missing if the declaration allows.
    Status open(OpenMode mode = OpenMode::Shared, bool allowCreate = true);
    void close();
    bool isOpen() const { return table_ != nullptr; }
    // The name the file was opened under.
    std::string name() const;

    // The first record whose key equals the buffer's key fields. 35 leaves the buffer as it was.
    Status get(int key);
    // The record at a remembered position.
    Status get(const Position& position);
    // Before the first record of a key order (-1: file order); the next read starts there.
    void set(int key = -1);
    // At the key value held in the buffer now.
    void setAtBuffer(int key);
    // At a remembered record: the next read returns it.
    void reset(const Position& position);
    // Just past a remembered record: the next read returns the one after it (or before it, reading back).
    void resetAfter(const Position& position);
    // The following or preceding record in the order set; 33 past the end.
    Status next();
    Status previous();

    // Adds the buffer as a new record; 40 names the unique key it would repeat.
    Status add();
    // Rewrites the current record from the buffer; 89 when another station changed it since it was read.
    Status put();
    // Deletes the current record.
    Status remove();
    // Whether the buffer would repeat another record's value of a unique key.
    bool duplicate(int key);
    // Deletes every record; the handle must hold the file exclusively.
    Status empty();
    std::int64_t records();
    Position position() const;
    std::int64_t currentRecord() const { return current_; }

    // Bulk writes: one transaction from stream() to flush().
    Status stream();
    Status flush();
    // Makes the keys again (after 46).
    Status buildKeys();

    Connection* connection() const { return connection_.get(); }

    // A field of the record buffer by its index in the layout, whatever the layout.
    FieldValue field(int index) const { return ops_.get(record_, index); }
    void setField(int index, const FieldValue& value) { ops_.set(record_, index, value); }
    void clearRecord() { ops_.clear(record_); }

protected:
    int keyOf(std::string_view label) const;

private:
    void parkCursor() override;
    Status read(ScanWay way);
    Statement& statement(const std::string& sql);
    void bindRecord(Statement& st);
    void bindValues(Statement& st, const std::vector<FieldValue>& values, std::int64_t record, bool withRecord);
    void loadRow(Statement& st);
    Status readOne(Statement& st, const char* notFound);
    void rememberAnchor(Statement& row);
    Status refuseNonFinite() const;
    std::vector<FieldValue> keyValues(int key) const;
    Status requireOpen() const;
    Status failure(const std::exception& e);
    Status duplicateFailure(std::int64_t excluded);
    Status lockFile(OpenMode mode);

    const FileDecl& decl_;
    const RecordOps& ops_;
    void* record_;
    std::shared_ptr<Connection> connection_;
    std::shared_ptr<Table> table_;
    OpenMode mode_ = OpenMode::Shared;
    int lockFd_ = -1;
    std::map<const std::string*, std::unique_ptr<Statement>> statements_;

    std::int64_t current_ = 0;
    std::int64_t version_ = 0;

    // The read position: the order, where it starts and, once a record was read, that record.
    int key_ = -1;
    ScanFrom from_ = ScanFrom::Edge;
    std::vector<FieldValue> anchorValues_;
    std::int64_t anchorRecord_ = 0;
    Statement* live_ = nullptr;
    ScanWay liveWay_ = ScanWay::Forward;
    std::uint64_t liveGeneration_ = 0;

    bool streaming_ = false;
};

} // namespace vlm
