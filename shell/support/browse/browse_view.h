#pragma once

#include "dictionary/engine/file_handle.h"
#include "shell/support/browse/browse_lookup.h"

#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace vlm {

// A value copied into a row's cell or place, which mostly holds the value of the same field from the
// row read before: a text takes the room it already has, and a number is set without passing through
// the variant's generic copy.
inline void copyValue(FieldValue& to, const FieldValue& from)
{
    if (const auto* text = std::get_if<std::string>(&from)) {
        if (auto* held = std::get_if<std::string>(&to))
            held->assign(*text);
        else
            to = *text;
    } else if (const auto* whole = std::get_if<std::int64_t>(&from)) {
        to = *whole;
    } else if (const auto* real = std::get_if<double>(&from)) {
        to = *real;
    }
}

// What a list reads: one file in the order of one of its keys, optionally held to a range of the key's
// leading fields and passed through a filter, with the lookup records its columns show. It reads into
// the file's record buffer and never holds more than the record under it; the page above it keeps
// the positions it needs to come back.
//
// With a lookup of every record (BrowseLookup::allOf) a record is read once per record of that file
// that belongs to it, so a row stands on two places: its record's and its detail record's (record 0
// where the record has none and is read once with the detail blank). Both come in the list's own read
// (the engine's join of every record); a lookup file in another folder is read one record's at a time.
class BrowseView {
public:
    // With the layout's operations over the file's buffer a record's fields are taken in one pass.
    explicit BrowseView(FileHandle& file, const RecordOps* ops = nullptr, const void* buffer = nullptr);

    FileHandle& file() const { return file_; }
    void addLookup(BrowseLookup lookup);
    // The fields of the list's file its rows show (by index in the layout): its reads then bring only
    // those, the order's key and the codes its lookups take, the rest of the record left blank (and
    // refused a write) until a caller reads it whole, by its position. Empty, as made: every field.
    void showOnly(std::vector<int> fields);
    // The same for a lookup file read in the same read as the list's records, or for the file of a
    // lookup of every record (the lookup's key fields are read too); a row's detail record is read
    // whole again by readDetail.
    void showOnly(const FileHandle& lookup, std::vector<int> fields);

    // The order: a key of the file, the values its leading fields are held to (none: the whole order)
    // and the test a record must pass.
    // A bound stops the order after the last record whose free field does not pass it; a start begins
    // it at the first record whose free field reaches the start, and nothing before that is read.
    void setOrder(int key, std::vector<FieldValue> range = {}, std::function<bool()> filter = {},
        std::optional<FieldValue> bound = {}, std::optional<FieldValue> start = {});
    int key() const { return key_; }
    const std::vector<FieldValue>& range() const { return range_; }
    // The first field of the key the range leaves free (an index into the record's fields), -1 when
    // the range holds the whole key.
    int freeField() const;
    bool freeFieldDescending() const;
    FieldType fieldType(int field) const;

    // Before the first record of the order.
    void toStart();
    // After the last: previous() reads it first.
    void toEnd();
    // At the first record whose free field is not before `value` in the order, whatever the key's
    // later fields hold.
    void toValue(const FieldValue& value);
    // At the key values the buffer holds.
    void toBufferValues();
    // At a remembered record (and detail record), which next() and previous() read first; when it is
    // gone, at its place.
    void toRecord(const Position& position, const Position& detail = {});
    // Just past a remembered record (and detail record), so the next read is its neighbour.
    void pastRecord(const Position& position, const Position& detail = {});

    // How many rows the reads from the place just taken are for (a page's): a server sends about as
    // many records as make them at once, rather than guessing.
    void expectRows(int rows);
    // The next or previous record that passes, with its lookup records; 33 past either end.
    Status next();
    Status previous();
    // The order's first (or last) record that passes, with its lookup records but none of its detail
    // records: what stands at an end of the order, not a row.
    Status readEnd(bool last);
    // The free field's value of the order's first (or last) record that passes. Without a filter the key
    // alone tells which record that is, and only its key is read: no buffer filled, no place taken.
    // With one, the record is read as readEnd reads it, into the buffers and at that place.
    Status endValue(bool last, FieldValue& value);
    // Where the record in the buffer stands in this order: the record last read, or one read by
    // other means (by its unique key, by its position).
    Position position() const;
    // The fields of the record last read by next() or previous(), in layout order, and its position:
    // what a row of a page keeps, taken once per record.
    const std::vector<FieldValue>& values() const { return values_; }
    void readPosition(Position& position) const;
    // The detail record of the row last read (record 0: none, or no lookup of every record).
    void readDetailPosition(Position& detail) const;
    std::int64_t detailRecord() const { return detailRecord_; }
    // Puts a row's detail record back into its buffer, or a blank one when the row has none or it is gone.
    void readDetail(const Position& detail);

    // Whether the record in the buffer belongs to the range.
    bool inRange() const;
    // Reads the lookup records of the record in the buffer; missing ones are left blank.
    void readLookups();
    // The record at `position` read whole with its lookups, those the list's scans join in the same read.
    Status readWhole(const Position& position);
    // The record at `position` as the list's scans read its rows: the fields they read of it and of the
    // lookups they join, in one read. A list reading whole records or with details, and a record
    // another station has since moved in the order or removed, is read as readWhole reads it.
    Status readAsShown(const Position& position);
    // Puts the range into the buffer's key fields: a new record of the range starts with it.
    void primeRange();

private:
    Status read(bool forward);
    Status readRow(bool forward);
    Status readRecord(bool forward);
    int recordsFor(int rows) const;
    std::tuple<const FileDecl*, const FileDecl*, int> yieldOf() const;
    void keepYield();
    // The lookup of every record: the records of the one just read, from an edge or from a row's place.
    struct Details {
        FileHandle* handle = nullptr;
        int key = -1;
        std::vector<int> keyFields; // the detail key's leading fields the listed fields fill
        std::vector<int> listedFields;
        bool noCase = false;
    };
    // Where the details of a remembered record resume (set by toRecord and pastRecord).
    struct Resume {
        std::int64_t record = 0;
        Position detail;
        bool after = false;
    };
    void addDetails(const BrowseLookup& lookup);
    // What the details of a record just read give: a row, no detail at all (the record's one row),
    // none left on the side read (the record's rows are all behind), or a failure.
    enum class Opened { Row, None, NoneLeft, Failed };
    Opened openDetails(bool forward, Status& status);
    bool resumeAmongKept(const Resume& resume, bool forward, Status& status);
    Status detailsFromEdge(bool forward);
    void prefetchDetails();
    std::vector<FieldValue> listedCode() const;
    Status nextDetail(bool forward);
    bool detailBelongs() const;
    void closeDetails();
    void capture();
    void captureBySlots(bool inPart);
    void noteScanReads(bool joined);
    // Whether a record whose key holds `part(i)` in its i-th part belongs to the order: in the range,
    // neither past the bound nor before the start.
    template <class Part> bool inOrder(const Part& part) const;
    // How a value of the free field stands to `limit` in the key's own direction: < 0 before it.
    int freeFieldOrder(const FieldValue& value, const FieldValue& limit) const;
    const std::vector<int>& keyFields() const { return fields_; }
    bool descending(std::size_t part) const;
    void setField(int field, const FieldValue& value);
    void positionAt(PrefixEdge edge, std::size_t fields);
    void endAtRange();
    void endAtRangeKeepingBuffer();

    FileHandle& file_;
    const RecordOps* ops_;
    const void* buffer_;
    std::vector<FieldValue> values_;
    // A lookup and the code it last read while filling: rows in a row often share a lookup record (the
    // same currency, unit or document kind), which is then not read again. Every new place forgets it.
    struct Joined {
        BrowseLookup lookup;
        std::vector<int> keyFields;
        std::vector<int> listedFields; // without a link: the list's fields the key takes
        std::vector<FieldValue> lastCode;
        std::vector<FieldValue> code;
        bool found = false;
        bool known = false;
        bool joinable = false; // read in the list's own scan, joined to its file
    };
    void readLookups(bool reuse);
    void readLookups(bool reuse, bool joinedRead);
    void forgetLookups();
    // A lookup whose key takes fields of the list's record as they are is read by the engine in the
    // same read as the record (a join); the others one record at a time.
    void newPlace();
    void joinLookups();
    void forgetJoins();
    bool joinsAny() const { return joinsAny_; }
    std::vector<JoinedFile> joinsWanted() const;
    void joinScan();
    bool fileJoinsLookups() const;
    void link(const Joined& joined);
    bool readsJoined(const Joined& joined) const;
    // The details are read in the list's own scan, each row's with its record (the engine's join of
    // every record); otherwise one scan of them per record.
    bool detailsInScan() const;
    void noteReads();
    std::vector<int> lookupReads(const FileHandle& lookup, const std::vector<int>& keyFields) const;

    std::vector<Joined> lookups_;
    // Which lookups the file joins is found once; the joins themselves are made only when the file is
    // to be asked for them (joinsWanted), so a list whose file keeps them copies nothing at a new place.
    bool joinsExamined_ = false;
    bool joinsAny_ = false; // some lookup (or the details) is joinable
    bool detailsJoinable_ = false; // the details come last among the joins, a row each
    static constexpr std::uint64_t NotJoined = ~std::uint64_t { 0 };
    std::uint64_t joinedAt_ = NotJoined; // the file's count of join changes when it last joined joinsWanted()
    std::vector<int> shown_; // the list's own fields its rows show; empty: all
    std::vector<int> reads_; // what its reads bring of its own record; empty: all
    std::map<const FileHandle*, std::vector<int>> lookupShown_;
    bool readsInPart_ = false; // the scan from the place taken last reads reads_ and the key alone
    std::vector<char> taken_; // by field: read by that scan
    std::vector<std::size_t> takenFields_; // the same, as the fields' indexes
    bool takenKnown_ = false; // taken_ follows reads_ and fields_ as they stand
    bool blanksHeld_ = false; // values_ holds blanks where that scan reads nothing
    int key_ = -1;
    std::vector<int> fields_; // the key's fields, in key order
    bool noCase_ = false;
    std::vector<FieldValue> range_;
    std::function<bool()> filter_;
    std::optional<FieldValue> bound_;
    std::optional<FieldValue> start_;

    std::optional<Details> details_;
    bool detailsOpen_ = false; // the details of the record under the view are being read
    std::int64_t detailRecord_ = 0;
    std::optional<Resume> resume_;
    // What the details gave so far: records read of the list's file and the rows they made, and the
    // rows the caller still expects from the place taken last.
    std::int64_t recordsRead_ = 0;
    std::int64_t rowsRead_ = 0;
    int rowsWanted_ = 0;
};

} // namespace vlm
