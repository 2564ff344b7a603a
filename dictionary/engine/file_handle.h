#pragma once

#include "dictionary/engine/ahead_row.h"
#include "dictionary/engine/connection.h"
#include "dictionary/engine/field_slots.h"
#include "dictionary/engine/record_ops.h"
#include "dictionary/engine/status.h"
#include "dictionary/engine/table.h"
#include "dictionary/file_decl.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

class MonthEndGuard;
class PrefetchedRows;
class Statement;

enum class OpenMode {
    Shared, // others may read and write too
    Exclusive, // nobody else may have the file open (emptying a work file, for instance)
};

// A remembered record in a key order, to come back to it later.
struct Position {
    int key = -1; // -1: file order
    std::int64_t record = 0; // 0: none
    std::vector<FieldValue> values; // the key's values when it was remembered
};

class FileHandle;

// A file read together with another: beside each record of the other, its record whose key `key`
// equals the other's `links` fields (one field of the other per field of the key, in key order).
struct JoinedFile {
    FileHandle* file = nullptr;
    int key = -1;
    std::vector<int> links;
    std::vector<int> fields {}; // the joined record's fields read (sorted once joined); empty: every field
    // Every record whose key leads with the links' values (fewer links than the key's fields), a row
    // each: see FileHandle::join.
    bool every = false;
    bool operator==(const JoinedFile&) const = default;
};

// One window's use of a data file: its own record buffer (owned by the typed File), read position and
// open mode over the file's process-wide open. Error codes are those the windows' warnings expect.
class FileHandle : private CursorOwner, private JournaledHandle {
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
    // Opens on the given store whatever the settings say (for copying a firm's data between stores).
    void useStore(StoreKind kind) { store_ = kind; }
    // The name the file was opened under.
    std::string name() const;

    // The first record whose key equals the buffer's key fields. 35 leaves the buffer as it was.
    Status get(int key);
    // The same inside a transaction, holding the record against every other station's write until the
    // transaction ends: a counter read this way and written back is never taken twice.
    Status hold(int key);
    // The record at a remembered position.
    Status get(const Position& position);
    // Before the first record of a key order (-1: file order); the next read starts there.
    void set(int key = -1);
    // At the key value held in the buffer now.
    void setAtBuffer(int key);
    // At an edge of the records whose first `fields` key fields equal the buffer's, compared as the key
    // compares them (without regard to case on a NOCASE key, in each part's direction): before the
    // first, next() reads them in the key's order and previous() the records before them; after the
    // last, previous() reads them backwards and next() the records after them. When no record holds
    // those values the edge is where they would stand. Within, next() reads them from the first and
    // previous() from the last, and either gives 33 past them: a scan of one record's details then
    // ends without reading the next record's. No field past the first `fields` is looked at; 0
    // fields is the whole order, as set(key).
    void setAtPrefix(int key, std::size_t fields, PrefixEdge edge);
    // How far the caller reads the scan set last, so that a server sends it in as few round trips as
    // it can: about `rows` records (a page of a list), or up to an end. Neither changes what is read.
    void expectRows(int rows);
    // The scan under way still has about `rows` records to read: should the batch it reads end
    // before them, the next one asks the server for that many rather than for a larger batch. 0
    // leaves the batches growing as they do. Told afresh before each read; the next set...() or
    // reset...() forgets it.
    void expectMoreRows(int rows);
    // The scan set last ends after the records whose first `fields` key fields equal the buffer's, in
    // the way it reads (forward: nothing after them; back: nothing before them): next() or previous()
    // gives 33 there. A server then sends every record up to there at once, as far as a batch goes.
    // 0 fields, or the next set...() or reset...(), leaves the scan open to the order's end again.
    void endAtPrefix(std::size_t fields);
    // At a remembered record: the next read returns it. In a scan whose rows repeat per detail record,
    // at the row of `detail` (in the order of the detail join's key; none: the record's first row).
    void reset(const Position& position, const Position& detail = {});
    // Just past a remembered record: the next read returns the one after it (or before it, reading back).
    // With `detail`, just past that row of the record: its next detail record's row comes first.
    void resetAfter(const Position& position, const Position& detail = {});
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
    // How many records the file holds, or why they cannot be counted (a lost server connection, for
    // one). The short form answers -1 then: no count a caller could take for an empty file.
    Status records(std::int64_t& count);
    std::int64_t records();
    Position position() const;
    // Where the record in the buffer stands in the order of `key`.
    Position positionIn(int key) const;
    // The same into `position`, in the room its values have (a list reads one for each row).
    void readPositionIn(int key, Position& position) const;
    std::int64_t currentRecord() const { return current_; }

    // Files a scan can read together with this one (see joinScan): beside each record, the record
    // whose joined key equals the link fields' values (as they are: a caller whose get() would first
    // cut or convert them must not join), or a blank record when there is none. The joined files
    // must be open in this file's folder, their keys unique, a text linked to a text and a number to
    // a number; an empty list ends the joining. It ends too when this file or a joined one is
    // closed, which joined() tells.
    // The last file may be joined to `every` record of it whose key's leading fields equal the links
    // (a key that need not be unique): the scan then reads a row per such record, in that key's order
    // after this file's, each filling both buffers, and one row with that file's buffer blank (no
    // current record) for a record that has none. A scan goes on from such a row by both records.
    Status join(std::vector<JoinedFile> files);
    bool joined() const { return !joined_.empty(); }
    const std::vector<JoinedFile>& joins() const { return joined_; }
    // Counts the changes of the joined files (a join, its end): a caller that saw joins() as it wants
    // them knows they still are while the count stays, without comparing them again at every read.
    std::uint64_t joinChanges() const { return joinChanges_; }
    // From the place just set on, each record next() or previous() reads also fills the joined
    // files' buffers, in the same read. The next set...() or reset...() reads this file alone again,
    // so that other scans of the file leave the joined files' buffers alone; get() always does.
    void joinScan();
    bool joining() const { return joining_ && !joined_.empty(); }
    // The record at a remembered position, as get() reads it, and in the same read the joined files'
    // records whole (whatever fields the scans read of them), each buffer cleared when there is none.
    Status getJoined(const Position& position);
    // What the scans joinScan() starts read of this file's records: these fields and the fields of the
    // order's key (positioning needs them), the others left blank; empty, every field. A record read
    // with fields left out (or a joined record, with JoinedFile::fields) is refused a put(), with 89,
    // until it is read whole again.
    void readOnly(const std::vector<int>& fields);
    // The sum of a number field over the records next() would read from where the scan set last stands
    // to its end (see setAtPrefix, endAtPrefix), added in that order as reading them one by one adds
    // them. One read of that field alone, the buffer and the read position left as they were: a total
    // over a range costs about what its values do, with no key fields kept to go on after a write.
    Status sumAhead(int field, double& total);
    // Each record next() would read from where the scan set last stands to its end, handed to `each` in
    // that order as a row of the fields the scan reads (readOnly's, with the joined files' when
    // joining; every field otherwise), until `each` answers a failure, which is the answer. One read
    // to the end that fills no buffer and keeps no key values: the buffers and the read position are
    // left as they were.
    Status eachAhead(const std::function<Status(const AheadRow&)>& each);
    // The first `parts` fields of `key` of the record a scan set at `edge` of the records whose first key
    // fields equal `prefix` (none: the whole order) reads first: next() from BeforeFirst or Within,
    // previous() from AfterLast, as setAtPrefix leaves it. One read of those fields that fills no buffer
    // and leaves the read position as it was, for an end of an order wanted by its key alone; 33 when
    // no record is read there.
    Status keyAtEdge(
        int key, std::vector<FieldValue> prefix, PrefixEdge edge, std::size_t parts, std::vector<FieldValue>& values);

    // The values of `fields` in the records a server has already sent for the scan under way that
    // next() or previous() has not read yet, at most `rows` of them, in the order they will be read: a
    // list learns the codes its next rows take. A store stepping row by row has none.
    std::vector<std::vector<FieldValue>> fetchedAhead(const std::vector<int>& fields, int rows) const;
    // Reads at once the records of `key` whose first `fields` key fields equal any of `prefixes` (as
    // the key compares them), with the fields readOnly names, and keeps them: a scan then set within
    // one of those prefixes (setAtPrefix with PrefixEdge::Within) reads its records from what was kept,
    // as the store held them at the prefetch. What was kept is forgotten at the next prefetch, at
    // forgetPrefetched() and at any write through this handle.
    Status prefetchWithin(int key, std::size_t fields, std::vector<std::vector<FieldValue>> prefixes);
    bool prefetched(int key, const std::vector<FieldValue>& prefix) const;
    void forgetPrefetched();

    // Bulk writes: one transaction from stream() to flush().
    Status stream();
    Status flush();
    // Makes the keys again (after 46).
    Status buildKeys();
    // For a run holding this file alone in its open transaction: the keys that refuse no record set
    // aside while it adds its rows, and made again once after the last, but those left owed when the
    // keys its report reads by are named (see Table).
    Status setSharedValueKeysAside();
    Status makeSharedValueKeysAgain(const std::vector<std::string_view>& readBy = {});
    Status makeOwedKeys();

    Connection* connection() const { return connection_.get(); }
    // The store a transaction over this file keeps open for as long as it lasts.
    const std::shared_ptr<Connection>& sharedConnection() const { return connection_; }

    // A field of the record buffer by its index in the layout, whatever the layout.
    FieldValue field(int index) const;
    // The same into `out`, whose room a text takes again (a list's cell, row after row).
    void readField(int index, FieldValue& out) const;
    void setField(int index, const FieldValue& value) { ops_.set(record_, index, value); }
    void clearRecord() { ops_.clear(record_); }

protected:
    int keyOf(std::string_view label) const;

private:
    void parkCursor() override;
    RecordToken token() const override { return { current_, version_ }; }
    void putBack(RecordToken held) override;
    void noteRead();
    void noteWrite();
    Status getBy(int key, bool holding);
    bool guardsMonthEnds() const;
    MonthEndGuard& monthEndGuard();
    Status addUnguarded();
    Status putUnguarded();
    Status removeUnguarded();
    Status read(ScanWay way);
    void startScan(ScanWay way);
    void endBatchRead();
    void growBatch();
    Statement& scanStatement(const KeyStatements& ks, ScanWay way);
    const ListScan* listScan();
    const ListScan* listScanOf(int key);
    std::vector<Table::Join> tableJoins() const;
    Status readAhead(const ListScan& scan, const std::function<Status(const AheadRow&)>& each);
    const ListScan& wholeJoinedScan();
    Status readKept(ScanWay way);
    Status refuseJoin(const JoinedFile& joined) const;
    void endJoins();
    void leaveJoinedFiles();
    void forgetListScans();
    bool listScanning() const { return joining_ && (!joined_.empty() || !readOnly_.empty()); }
    void loadJoined(Statement& st, const ListScan& scan);
    const std::string& scanSql(const KeyStatements& ks, ScanWay way) const;
    int firstBatchRows() const;
    Statement& statement(const std::string& sql);
    void bindRecord(Statement& st);
    bool storedChanges(std::vector<bool>& changed);
    Status changedSinceRead() const;
    void bindValues(
        Statement& st, const std::vector<FieldValue>& values, std::int64_t record, bool withRecord, int first = 1);
    void loadRow(Statement& st);
    void loadRow(Statement& st, const RowColumns& columns);
    void loadColumns(Statement& st, const RowColumns& columns);
    Status readOne(Statement& st, const char* notFound);
    void rememberAnchor(Statement& row, const RowColumns* columns);
    void rememberDetailAnchor(Statement& row);
    const JoinedFile* everyJoin() const;
    bool fromDetail(const KeyStatements& ks) const;
    void settleAnchor();
    void anchorFromBuffer();
    Status refuseUnstorable() const;
    std::vector<FieldValue> keyValues(int key) const;
    Status requireOpen() const;
    Status failure(const std::exception& e);
    Status changeSharedValueKeys(const std::function<Status(Connection&)>& change);
    Status duplicateFailure(const std::exception& e, std::int64_t excluded);
    Status lockFile(OpenMode mode);

    const FileDecl& decl_;
    const RecordOps& ops_;
    void* record_;
    std::shared_ptr<Connection> connection_;
    std::shared_ptr<Table> table_;
    OpenMode mode_ = OpenMode::Shared;
    std::optional<StoreKind> store_;
    std::shared_ptr<Connection::FileHold> hold_;
    // The movement files' writes pass it (see month_end_guard.h); made at the first, kept while open.
    std::unique_ptr<MonthEndGuard> monthEnds_;
    std::map<const std::string*, std::unique_ptr<Statement>> statements_;

    std::int64_t current_ = 0;
    std::int64_t version_ = 0;

    // The read position: the order, where it starts and, once a record was read, that record.
    int key_ = -1;
    ScanFrom from_ = ScanFrom::Edge;
    std::vector<FieldValue> anchorValues_;
    std::int64_t anchorRecord_ = 0;
    // In a scan whose rows repeat per detail record, the anchor row's detail: the values of its key's
    // parts after the linked ones, and its position (0: a record without one, or none remembered).
    std::vector<FieldValue> detailAnchorValues_;
    std::int64_t detailAnchorRecord_ = 0;
    // A list's scan takes the key values of the row it read only once it stops on that row (see read).
    bool anchorPending_ = false;
    PrefixEdge prefixEdge_ = PrefixEdge::BeforeFirst; // with ScanFrom::Prefix: anchorValues_ is the prefix
    Statement* live_ = nullptr;
    ScanWay liveWay_ = ScanWay::Forward;
    std::uint64_t liveGeneration_ = 0;
    // Rows a server sends per batch of a scan: what the caller expects or, not knowing, a page's worth
    // first; more as the scan goes on.
    static constexpr int FirstBatchRows = 64;
    static constexpr int MaxBatchRows = 4096;
    int batchRows_ = 0; // 0: the scan's first batch is still to be sized
    int liveRows_ = 0; // rows the live statement has given
    int expectedRows_ = 0;
    int moreRows_ = 0; // what the caller still reads of the scan under way; 0: not told
    std::vector<FieldValue> endValues_; // the leading key values the scan ends after; empty: none

    bool streaming_ = false;

    // A list's reading: the files this one brings in, the fields it reads, its scans by key, and the
    // files bringing this one.
    std::vector<JoinedFile> joined_;
    std::uint64_t joinChanges_ = 0;
    std::vector<int> readOnly_; // sorted; empty: every field
    std::map<int, const ListScan*> listScans_; // shared by the table's handles; WholeJoined: getJoined's
    static constexpr int WholeJoined = -2; // every field of this file and of the joined ones, in no order
    const ListScan* liveScan_ = nullptr; // the live statement's, when it is the list's
    std::shared_ptr<const record_fields::RowReading> rowReading_; // how the last list's rows read fill the buffer
    std::vector<FileHandle*> joinedBy_;
    bool joining_ = false; // the scan set last is the list's: it brings the joined files, the fields read

    // Records read ahead for several prefixes at once, and the one a scan within a prefix reads now.
    std::unique_ptr<PrefetchedRows> prefetched_;
    int keptSet_ = -1; // -1: the scan reads the store
    std::ptrdiff_t keptAt_ = -1;
};

} // namespace vlm
