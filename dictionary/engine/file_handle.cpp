#include "dictionary/engine/file_handle.h"

#include "dictionary/engine/field_slots.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/engine/month_end_guard.h"
#include "dictionary/engine/prefetched_rows.h"
#include "dictionary/engine/read_faults.h"
#include "dictionary/engine/repeated_key.h"
#include "dictionary/engine/server_error.h"
#include "dictionary/engine/sqlite_connection.h"
#include "dictionary/engine/statement.h"
#include "dictionary/engine/write_faults.h"
#include "dictionary/fixed_string.h"
#include "dictionary/support_log.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

namespace vlm {

namespace fs = std::filesystem;

namespace {

// The one value of each prefix as an array parameter of whole numbers, each value once (a value given
// twice would read its records twice) and in the prefixes' order, which is the order their records come
// in: {42,3,17}. A fraction matches no whole number and is left out.
std::string numberArray(const std::vector<std::vector<FieldValue>>& prefixes)
{
    std::vector<std::int64_t> values;
    for (const auto& prefix : prefixes) {
        const FieldValue& v = prefix.front();
        const auto* whole = std::get_if<std::int64_t>(&v);
        const auto* real = std::get_if<double>(&v);
        if (!whole && !(real && std::trunc(*real) == *real && std::abs(*real) < 9.0e18))
            continue;
        const std::int64_t value = whole ? *whole : static_cast<std::int64_t>(*real);
        if (std::find(values.begin(), values.end(), value) == values.end())
            values.push_back(value);
    }
    std::string out = "{";
    for (const std::int64_t value : values) {
        if (out.size() > 1)
            out += ',';
        char buffer[32];
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    }
    return out + "}";
}

class StatementSink final : public FieldSink {
public:
    explicit StatementSink(Statement& st)
        : st_(st)
    {
    }
    void integer(int field, std::int64_t value) override { st_.bind(field + 1, value); }
    void real(int field, double value) override { st_.bind(field + 1, value); }
    // The record outlives the single step that stores it.
    void text(int field, std::string_view value) override { st_.bindStatic(field + 1, value); }

private:
    Statement& st_;
};

// Flags each field whose value in the record differs from the stored row's, bit for bit: a field
// left unflagged would be written back as the row holds it.
class ChangeSink final : public FieldSink {
public:
    ChangeSink(const Statement& row, std::vector<bool>& changed)
        : row_(row)
        , changed_(changed)
    {
    }
    void integer(int field, std::int64_t value) override { mark(field, row_.integer(column(field)) != value); }
    void real(int field, double value) override
    {
        mark(field, std::bit_cast<std::uint64_t>(row_.real(column(field))) != std::bit_cast<std::uint64_t>(value));
    }
    void text(int field, std::string_view value) override { mark(field, row_.text(column(field)) != value); }

private:
    static int column(int field) { return field + Table::FirstFieldColumn; }
    void mark(int field, bool differs) { changed_[static_cast<std::size_t>(field)] = differs; }
    const Statement& row_;
    std::vector<bool>& changed_;
};

// A record's fields from a row whose first field is at column `first`.
class RowSource final : public FieldSource {
public:
    explicit RowSource(Statement& st, int first = Table::FirstFieldColumn)
        : st_(st)
        , first_(first)
    {
    }
    std::int64_t integer(int field) override { return st_.integer(field + first_); }
    double real(int field) override { return st_.real(field + first_); }
    std::string_view text(int field) override { return st_.text(field + first_); }

private:
    Statement& st_;
    int first_;
};

// A record's fields from a list's row, each at its own column; a field the row leaves out reads blank.
class ListRowSource final : public FieldSource {
public:
    ListRowSource(Statement& st, const RowColumns& columns)
        : st_(st)
        , columns_(columns.fields)
    {
    }
    std::int64_t integer(int field) override { return read(field) ? st_.integer(column(field)) : 0; }
    double real(int field) override { return read(field) ? st_.real(column(field)) : 0.0; }
    std::string_view text(int field) override { return read(field) ? st_.text(column(field)) : std::string_view {}; }

private:
    int column(int field) const { return columns_[static_cast<std::size_t>(field)]; }
    bool read(int field) const { return column(field) >= 0; }
    Statement& st_;
    const std::vector<int>& columns_;
};

// A record's fields from a row read ahead and kept, each held as its field's type reads it.
class KeptRowSource final : public FieldSource {
public:
    explicit KeptRowSource(const std::vector<FieldValue>& values)
        : values_(values)
    {
    }
    std::int64_t integer(int field) override
    {
        const auto* whole = std::get_if<std::int64_t>(&at(field));
        return whole ? *whole : 0;
    }
    double real(int field) override
    {
        const auto* real = std::get_if<double>(&at(field));
        return real ? *real : 0.0;
    }
    std::string_view text(int field) override
    {
        const auto* text = std::get_if<std::string>(&at(field));
        return text ? std::string_view(*text) : std::string_view {};
    }

private:
    const FieldValue& at(int field) const { return values_[static_cast<std::size_t>(field)]; }
    const std::vector<FieldValue>& values_;
};

// Stored text never ends in blanks, whatever a buffer filled by hand holds.
void clipTexts(std::vector<FieldValue>& values)
{
    for (FieldValue& value : values)
        if (auto* text = std::get_if<std::string>(&value))
            text->resize(clip(*text).size());
}

bool holdsText(FieldType type)
{
    return type == FieldType::String || type == FieldType::Memo;
}

// A field's value from its column of a row, into `value` (whose text storage is reused).
void readColumn(const Statement& row, int column, FieldType type, FieldValue& value)
{
    switch (type) {
    case FieldType::Real:
        value = row.real(column);
        break;
    case FieldType::String:
    case FieldType::Memo:
        if (auto* text = std::get_if<std::string>(&value))
            text->assign(row.text(column));
        else
            value = std::string(row.text(column));
        break;
    default:
        value = row.integer(column);
        break;
    }
}

FieldValue blankOf(FieldType type)
{
    if (holdsText(type))
        return std::string();
    if (type == FieldType::Real)
        return 0.0;
    return std::int64_t { 0 };
}

// A list's fields mostly come sorted already: then they are only looked over.
void sortedFields(std::vector<int>& fields)
{
    if (std::adjacent_find(fields.begin(), fields.end(), std::greater_equal<int>()) == fields.end())
        return;
    std::sort(fields.begin(), fields.end());
    fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
}

// Places where the system itself keeps work files and exports: created when missing.
bool folderMadeOnDemand(const FileDecl& decl)
{
    return decl.creatable()
        && (decl.place == FilePlace::LocalWork || decl.place == FilePlace::LocalExport
            || decl.place == FilePlace::RunTime);
}

// A read or write a test made fail on purpose, counted down on every one of its kind.
Status injectedFailure(int& countdown, const char* failed, const FileHandle& file)
{
    if (countdown <= 0 || --countdown > 0)
        return Status::ok();
    return Status::error(ErrorCode::FileSystemError, failed + file.name());
}

Status injectedWriteFailure(const FileHandle& file)
{
    return injectedFailure(failingWriteCountdown(), "No se pudo escribir en ", file);
}

Status injectedReadFailure(const FileHandle& file)
{
    return injectedFailure(failingReadCountdown(), "No se pudo leer ", file);
}

// A shared hold is looked up by the table's name as it stands, copied only when a hold is first kept.
struct HoldOrder {
    using is_transparent = void;
    static std::pair<const Connection*, std::string_view> of(const auto& id) { return { id.first, id.second }; }
    bool operator()(const auto& a, const auto& b) const { return of(a) < of(b); }
};

// The handles of one connection using a file shared share one hold on it: a station or handle asking
// for the file alone meets that hold just as it met each of theirs, and a window opening a file that
// other windows hold open takes no lock of its own.
std::shared_ptr<Connection::FileHold> sharedHold(Connection& connection, const std::string& table, Status& status)
{
    static std::mutex mutex;
    static std::map<std::pair<const Connection*, std::string>, std::weak_ptr<Connection::FileHold>, HoldOrder> holds;
    const std::pair<const Connection*, std::string_view> id { &connection, table };
    {
        std::lock_guard lock(mutex);
        if (const auto found = holds.find(id); found != holds.end())
            if (auto held = found->second.lock())
                return held;
    }
    std::shared_ptr<Connection::FileHold> hold = connection.holdFile(table, false, status);
    if (!hold)
        return nullptr;
    std::lock_guard lock(mutex);
    std::erase_if(holds, [](const auto& entry) { return entry.second.expired(); });
    holds.insert_or_assign(std::pair<const Connection*, std::string> { &connection, table }, hold);
    return hold;
}

// A file's table as this thread's handles opened it: by its declaration and name, beside the connection
// it was opened on.
struct OpenedName {
    const FileDecl* decl;
    std::string table;
};
struct AskedName {
    const FileDecl* decl;
    std::string_view table;
};
struct OpenedNameOrder {
    using is_transparent = void;
    static std::pair<const FileDecl*, std::string_view> of(const OpenedName& n) { return { n.decl, n.table }; }
    static std::pair<const FileDecl*, std::string_view> of(const AskedName& a) { return { a.decl, a.table }; }
    bool operator()(const auto& a, const auto& b) const { return of(a) < of(b); }
};
struct OpenedTable {
    std::weak_ptr<Connection> connection;
    std::weak_ptr<Table> table;
};

// A window opening a file that other windows hold open finds its table without naming its store again.
// Only a table still open on that very connection is taken; anything else goes the whole way.
std::shared_ptr<Table> openTableOf(const FileDecl& decl, const DataLocation& location,
    const std::shared_ptr<Connection>& connection, bool allowCreate, Status& status)
{
    constexpr std::size_t MostKept = 256;
    thread_local std::map<OpenedName, OpenedTable, OpenedNameOrder> kept;

    if (const auto found = kept.find(AskedName { &decl, location.table }); found != kept.end())
        if (found->second.connection.lock() == connection)
            if (auto table = found->second.table.lock())
                return table;
    auto table = openTable(decl, location, *connection, allowCreate, status);
    if (!table)
        return nullptr;
    if (kept.size() >= MostKept)
        std::erase_if(kept, [](const auto& entry) { return entry.second.table.expired(); });
    kept.insert_or_assign(OpenedName { &decl, location.table }, OpenedTable { connection, table });
    return table;
}

// The plan the columns keep when it is for this layout; otherwise one made for it, kept when the
// columns have none yet. The columns are shared by the handles of every thread.
std::shared_ptr<const record_fields::RowReading> keptReading(
    std::span<const FieldSlot> layout, const RowColumns& columns)
{
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    if (columns.reading && columns.reading->plannedFor(layout, columns.fields))
        return columns.reading;
    auto made = std::make_shared<record_fields::RowReading>();
    made->plan(layout, columns.fields);
    if (!columns.reading)
        columns.reading = made;
    return made;
}

} // namespace

FileHandle::FileHandle(const FileDecl& decl, const RecordOps& ops, void* record)
    : decl_(decl)
    , ops_(ops)
    , record_(record)
{
}

FileHandle::~FileHandle()
{
    close();
}

std::string FileHandle::name() const
{
    return table_ ? table_->displayName() : decl_.name();
}

Status FileHandle::open(OpenMode mode, bool allowCreate)
{
    if (table_)
        return Status::error(ErrorCode::AlreadyOpen, "El archivo " + name() + " ya está abierto");
    if (decl_.kind != FileKind::Indexed)
        return Status::error(
            ErrorCode::FileSystemError, "El archivo " + decl_.name() + " no es un archivo de datos indexado");

    // Named as the file's name stands now, without a copy of it; the place stands while nothing below
    // names another file.
    const DataLocation& location = dataLocation(decl_.nameVariable ? decl_.nameVariable->view() : decl_.literalName);
    if (allowCreate && folderMadeOnDemand(decl_)) {
        std::error_code ec;
        fs::create_directories(location.folder, ec);
    }
    Status status;
    auto connection
        = connectionFor(location, store_ ? *store_ : storeFor(decl_), allowCreate && decl_.creatable(), status);
    if (!connection)
        return status;
    if (decl_.place == FilePlace::LocalWork && !connection->onServer())
        keepStoreOpen(connection);
    auto table = openTableOf(decl_, location, connection, allowCreate, status);
    if (!table)
        return status;

    connection_ = std::move(connection);
    table_ = std::move(table);
    mode_ = mode;
    if (Status s = lockFile(mode); !s) {
        close();
        return s;
    }
    set(-1);
    return Status::ok();
}

Status FileHandle::lockFile(OpenMode mode)
{
    Status status;
    if (mode == OpenMode::Exclusive)
        hold_ = connection_->holdFile(table_->storedName(), true, status);
    else
        hold_ = sharedHold(*connection_, table_->storedName(), status);
    if (hold_)
        return Status::ok();
    if (status.message.empty())
        status.message = mode == OpenMode::Exclusive
            ? "El archivo " + name() + " está en uso: no se puede usar en exclusiva"
            : "El archivo " + name() + " está en uso exclusivo de otro proceso";
    return status;
}

void FileHandle::close()
{
    if (streaming_)
        flush();
    // Its own scans' statements all go below at once: the files it joined are only told it is done.
    leaveJoinedFiles();
    for (FileHandle* joining : std::vector<FileHandle*>(joinedBy_))
        joining->endJoins();
    // A handle opened again starts before the first record: the row it stopped on is no place to keep.
    anchorPending_ = false;
    parkCursor();
    if (connection_)
        connection_->journal().forget(*this);
    listScans_.clear(); // made from the table of this open
    forgetPrefetched();
    statements_.clear();
    hold_.reset();
    monthEnds_.reset();
    table_.reset();
    connection_.reset();
    current_ = 0;
}

Status FileHandle::requireOpen() const
{
    if (!table_)
        return Status::error(ErrorCode::FileSystemError, "El archivo " + decl_.name() + " no está abierto");
    if (hold_)
        return hold_->kept();
    return Status::ok();
}

Statement& FileHandle::statement(const std::string& sql)
{
    auto& slot = statements_[&sql];
    if (!slot)
        slot = connection_->prepare(sql);
    return *slot;
}

Status FileHandle::failure(const std::exception& e)
{
    return statusFrom(e, name());
}

std::vector<FieldValue> FileHandle::keyValues(int key) const
{
    std::vector<FieldValue> values;
    if (key >= 0 && table_)
        for (int field : table_->key(key).fields)
            values.push_back(this->field(field));
    return values;
}

void FileHandle::bindValues(
    Statement& st, const std::vector<FieldValue>& values, std::int64_t record, bool withRecord, int first)
{
    int i = first;
    for (const auto& v : values) {
        if (auto p = std::get_if<std::int64_t>(&v))
            st.bind(i, *p);
        else if (auto d = std::get_if<double>(&v))
            st.bind(i, *d);
        else
            st.bind(i, std::string_view(std::get<std::string>(v)));
        ++i;
    }
    if (withRecord)
        st.bind(i, record);
}

void FileHandle::bindRecord(Statement& st)
{
    StatementSink sink(st);
    ops_.writeAll(record_, sink);
}

void FileHandle::loadRow(Statement& st)
{
    if (!ops_.layout.empty()) {
        st.readRecord(record_, ops_.layout, Table::FirstFieldColumn);
    } else {
        RowSource source(st);
        ops_.readAll(record_, source);
    }
    current_ = st.integer(0);
    version_ = st.integer(1);
    noteRead();
}

void FileHandle::loadRow(Statement& st, const RowColumns& columns)
{
    loadColumns(st, columns);
    current_ = st.integer(0);
    version_ = columns.version >= 0 ? st.integer(columns.version) : 0; // a part is never written back
    noteRead();
}

FieldValue FileHandle::field(int index) const
{
    FieldValue out;
    readField(index, out);
    return out;
}

void FileHandle::readField(int index, FieldValue& out) const
{
    if (index >= 0 && static_cast<std::size_t>(index) < ops_.layout.size())
        record_fields::take(record_, ops_.layout[static_cast<std::size_t>(index)], out);
    else
        out = ops_.get(record_, index);
}

// The record from a list's row, each field at its own column; a field the row leaves out reads blank.
void FileHandle::loadColumns(Statement& st, const RowColumns& columns)
{
    if (!ops_.layout.empty() && columns.fields.size() == ops_.layout.size()) {
        if (!rowReading_ || !rowReading_->plannedFor(ops_.layout, columns.fields))
            rowReading_ = keptReading(ops_.layout, columns);
        st.readRecord(record_, *rowReading_);
        return;
    }
    ListRowSource source(st, columns);
    ops_.readAll(record_, source);
}

void FileHandle::noteRead()
{
    if (connection_->inTransaction())
        connection_->journal().read(*this);
}

void FileHandle::noteWrite()
{
    forgetPrefetched();
    if (connection_->inTransaction())
        connection_->journal().write(*this);
}

// Version 0 is never stored: a handle left holding it has its next put refused, with 89.
void FileHandle::putBack(RecordToken held)
{
    current_ = held.record;
    version_ = held.version;
    if (current_ == 0)
        return;
    try {
        Statement& st = statement(table_->versionSql());
        st.bind(1, current_);
        const bool found = st.step();
        if (!found || st.integer(0) != version_)
            version_ = 0;
        st.reset();
    } catch (const std::exception&) {
        version_ = 0;
    }
}

Status FileHandle::get(int key)
{
    return getBy(key, false);
}

Status FileHandle::hold(int key)
{
    return getBy(key, true);
}

Status FileHandle::getBy(int key, bool holding)
{
    if (Status s = requireOpen(); !s)
        return s;
    if (Status s = injectedReadFailure(*this); !s)
        return s;
    if (key < 0 || key >= static_cast<int>(decl_.keys.size()))
        return Status::error(ErrorCode::KeyNotFound, "Clave inexistente en " + name());
    try {
        Statement& st = statement(holding ? table_->key(key).hold : table_->key(key).get);
        bindValues(st, keyValues(key), 0, false);
        return readOne(st, "No existe el registro en ");
    } catch (const std::exception& e) {
        return failure(e);
    }
}

Status FileHandle::readOne(Statement& st, const char* notFound)
{
    const bool found = st.step();
    if (found)
        loadRow(st);
    st.reset();
    return found ? Status::ok() : Status::error(ErrorCode::KeyNotFound, notFound + name());
}

Status FileHandle::get(const Position& position)
{
    if (Status s = requireOpen(); !s)
        return s;
    if (Status s = injectedReadFailure(*this); !s)
        return s;
    try {
        Statement& st = statement(table_->byPositionSql());
        st.bind(1, position.record);
        return readOne(st, "El registro ya no existe en ");
    } catch (const std::exception& e) {
        return failure(e);
    }
}

Status FileHandle::getJoined(const Position& position)
{
    if (joined_.empty())
        return get(position);
    if (Status s = requireOpen(); !s)
        return s;
    if (Status s = injectedReadFailure(*this); !s)
        return s;
    try {
        const ListScan& scan = wholeJoinedScan();
        Statement& st = statement(scan.byPosition);
        st.bind(1, position.record);
        const bool found = st.step();
        if (found) {
            loadRow(st, scan.columns);
            loadJoined(st, scan);
        }
        st.reset();
        return found ? Status::ok() : Status::error(ErrorCode::KeyNotFound, "El registro ya no existe en " + name());
    } catch (const std::exception& e) {
        return failure(e);
    }
}

const ListScan& FileHandle::wholeJoinedScan()
{
    const ListScan*& scan = listScans_[WholeJoined];
    if (!scan) {
        std::vector<Table::Join> joins;
        // A detail joined to every record makes no part of the record's own read.
        for (const JoinedFile& joined : joined_)
            if (!joined.every)
                joins.push_back({ joined.file->table_.get(), joined.key, joined.links, {} });
        scan = &table_->listScan(-1, {}, joins);
    }
    return *scan;
}

void FileHandle::set(int key)
{
    parkCursor();
    batchRows_ = 0;
    expectedRows_ = 0;
    moreRows_ = 0;
    endValues_.clear();
    key_ = key;
    from_ = ScanFrom::Edge;
    joining_ = false;
    anchorValues_.clear();
    anchorPending_ = false;
    anchorRecord_ = 0;
    detailAnchorValues_.clear();
    detailAnchorRecord_ = 0;
}

void FileHandle::setAtBuffer(int key)
{
    set(key);
    if (key >= 0) {
        from_ = ScanFrom::Value;
        anchorValues_ = keyValues(key);
    }
}

void FileHandle::setAtPrefix(int key, std::size_t fields, PrefixEdge edge)
{
    set(key);
    if (key < 0 || key >= static_cast<int>(decl_.keys.size()) || fields == 0)
        return;
    from_ = ScanFrom::Prefix;
    prefixEdge_ = edge;
    anchorValues_ = keyValues(key);
    anchorValues_.resize(std::min(fields, anchorValues_.size()));
    clipTexts(anchorValues_);
}

void FileHandle::expectRows(int rows)
{
    expectedRows_ = std::clamp(rows, 0, MaxBatchRows);
}

void FileHandle::expectMoreRows(int rows)
{
    moreRows_ = std::clamp(rows, 0, MaxBatchRows);
}

void FileHandle::endAtPrefix(std::size_t fields)
{
    parkCursor();
    endValues_ = keyValues(key_);
    endValues_.resize(std::min(fields, endValues_.size()));
    clipTexts(endValues_);
}

int FileHandle::firstBatchRows() const
{
    if (expectedRows_ > 0)
        return expectedRows_;
    return endValues_.empty() ? FirstBatchRows : MaxBatchRows;
}

void FileHandle::reset(const Position& position, const Position& detail)
{
    set(position.key);
    from_ = ScanFrom::AtRecord;
    anchorValues_ = position.values;
    anchorRecord_ = position.record;
    const JoinedFile* every = everyJoin();
    if (!every || detail.record == 0 || detail.key != every->key)
        return;
    const std::size_t keyFields = every->file->decl_.keys[static_cast<std::size_t>(every->key)].components().size();
    if (detail.values.size() != keyFields)
        return;
    detailAnchorValues_.assign(
        detail.values.begin() + static_cast<std::ptrdiff_t>(every->links.size()), detail.values.end());
    clipTexts(detailAnchorValues_);
    detailAnchorRecord_ = detail.record;
}

void FileHandle::resetAfter(const Position& position, const Position& detail)
{
    reset(position, detail);
    from_ = ScanFrom::AfterRecord;
}

Position FileHandle::position() const
{
    return positionIn(key_);
}

Position FileHandle::positionIn(int key) const
{
    Position position;
    readPositionIn(key, position);
    return position;
}

void FileHandle::readPositionIn(int key, Position& position) const
{
    position.key = key;
    position.record = current_;
    const std::vector<int>* fields = current_ && key >= 0 && table_ ? &table_->key(key).fields : nullptr;
    position.values.resize(fields ? fields->size() : 0);
    for (std::size_t i = 0; fields && i < fields->size(); ++i)
        readField((*fields)[i], position.values[i]);
}

// The key values of the row just read, taken from the row itself: every read of a scan needs them to
// re-seek after a write, so they reuse the storage of the previous row's values.
void FileHandle::rememberAnchor(Statement& row, const RowColumns* columns)
{
    const auto& fields = table_->key(key_).fields;
    anchorValues_.resize(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int column
            = columns ? columns->fields[static_cast<std::size_t>(fields[i])] : fields[i] + Table::FirstFieldColumn;
        readColumn(row, column, decl_.fields[static_cast<std::size_t>(fields[i])].type, anchorValues_[i]);
    }
    rememberDetailAnchor(row);
}

const JoinedFile* FileHandle::everyJoin() const
{
    return !joined_.empty() && joined_.back().every ? &joined_.back() : nullptr;
}

// The detail the list's row stands on, from the row itself; none when the scan brings no detail or the
// row's record has none.
void FileHandle::rememberDetailAnchor(Statement& row)
{
    detailAnchorRecord_ = 0;
    detailAnchorValues_.clear();
    const JoinedFile* every = everyJoin();
    if (!every || !liveScan_ || liveScan_->joinedPositions.size() != joined_.size())
        return;
    const FileHandle& details = *every->file;
    const RowColumns& columns = liveScan_->joinedColumns.back();
    const auto& fields = details.table_->key(every->key).fields;
    detailAnchorValues_.resize(fields.size() - every->links.size());
    for (std::size_t i = every->links.size(); i < fields.size(); ++i) {
        const int column = columns.fields[static_cast<std::size_t>(fields[i])];
        if (column < 0)
            return;
        readColumn(row, column, details.decl_.fields[static_cast<std::size_t>(fields[i])].type,
            detailAnchorValues_[i - every->links.size()]);
    }
    detailAnchorRecord_ = row.integer(liveScan_->joinedPositions.back());
}

// The key values of the list's row the live statement stands on, taken before it moves on.
void FileHandle::settleAnchor()
{
    if (anchorPending_ && live_)
        rememberAnchor(*live_, liveScan_ ? &liveScan_->columns : nullptr);
    anchorPending_ = false;
}

void FileHandle::parkCursor()
{
    keptSet_ = -1;
    settleAnchor();
    if (live_) {
        live_->reset();
        live_ = nullptr;
    }
    if (connection_)
        connection_->removeCursor(this);
}

Status FileHandle::next()
{
    return read(ScanWay::Forward);
}

Status FileHandle::previous()
{
    return read(ScanWay::Backward);
}

Status FileHandle::read(ScanWay way)
{
    if (Status s = requireOpen(); !s)
        return s;
    if (Status s = injectedReadFailure(*this); !s)
        return s;
    if (!live_ && keptSet_ < 0 && prefetched_ && from_ == ScanFrom::Prefix && prefixEdge_ == PrefixEdge::Within
        && prefetched_->reads() == (listScanning() ? readOnly_ : std::vector<int> {})) {
        keptSet_ = prefetched_->setOf(key_, anchorValues_);
        if (keptSet_ >= 0)
            keptAt_ = way == ScanWay::Forward ? -1 : static_cast<std::ptrdiff_t>(prefetched_->rows(keptSet_).size());
    }
    if (keptSet_ >= 0)
        return readKept(way);
    try {
        for (;;) {
            if (!live_ || liveWay_ != way || liveGeneration_ != connection_->generation())
                startScan(way);
            if (anchorPending_ && live_->readsInBatches() && live_->rowsAhead() == 0)
                settleAnchor();
            if (live_->step())
                break;
            anchorFromBuffer();
            // A batch read to its end: the scan goes on past its last record with what the caller
            // still reads or, not told, with a larger batch.
            const bool more = live_->batchEnded();
            parkCursor();
            if (!more)
                return Status::error(ErrorCode::NoMoreRecords, "No hay más registros en " + name());
            if (moreRows_ > 0)
                batchRows_ = moreRows_;
            else
                growBatch();
        }
        if (liveScan_) {
            loadRow(*live_, liveScan_->columns);
            loadJoined(*live_, *liveScan_);
        } else {
            loadRow(*live_);
        }
        from_ = ScanFrom::AfterRecord;
        anchorRecord_ = current_;
        // A list reads a page and goes on from a row it names, so most rows' key values are never used
        // to go on from: they are taken when the scan stops on the row (parked, or at its end).
        if (liveScan_)
            anchorPending_ = true;
        else
            rememberAnchor(*live_, nullptr);
        endBatchRead();
        return Status::ok();
    } catch (const std::exception& e) {
        anchorFromBuffer();
        parkCursor();
        return failure(e);
    }
}

// A local store's statement left stepping keeps the read it began: every other read of the connection
// outside a transaction (another window's) would see the store as it was then, and the write-ahead log
// could not be folded back past it. So once the caller has the rows it said it reads (a list's page), or
// a batch as a server would send it, the statement is reset and the next read goes on by key from the
// last record, as after a write. Inside a transaction the read is the transaction's own.
void FileHandle::endBatchRead()
{
    if (live_->readsInBatches() || ++liveRows_ < batchRows_ || connection_->inTransaction())
        return;
    parkCursor();
    growBatch();
}

// A scan read past its first batch goes on with larger ones.
void FileHandle::growBatch()
{
    batchRows_ = std::min(std::max(batchRows_, FirstBatchRows) * 4, MaxBatchRows);
}

// The statement no longer stands on the last row read (it ran out, or failed): the row's key values
// are the buffer's, as that read left them.
void FileHandle::anchorFromBuffer()
{
    if (anchorPending_) {
        anchorValues_ = keyValues(key_);
        detailAnchorRecord_ = 0;
        detailAnchorValues_.clear();
        if (const JoinedFile* every = everyJoin(); every && every->file->current_ != 0) {
            const std::vector<FieldValue> values = every->file->keyValues(every->key);
            detailAnchorValues_.assign(values.begin() + static_cast<std::ptrdiff_t>(every->links.size()), values.end());
            detailAnchorRecord_ = every->file->current_;
        }
    }
    anchorPending_ = false;
}

void FileHandle::startScan(ScanWay way)
{
    parkCursor();
    liveScan_ = listScan();
    Statement& st = scanStatement(liveScan_ ? liveScan_->statements : table_->key(key_), way);
    if (batchRows_ == 0)
        batchRows_ = firstBatchRows();
    st.setBatchRows(batchRows_);
    live_ = &st;
    liveRows_ = 0;
    liveWay_ = way;
    liveGeneration_ = connection_->generation();
    connection_->addCursor(this);
}

// The statement is read to its end within this call, so nothing needs to go on from one of its rows:
// it selects the summed field alone, and a server sends every row at once.
Status FileHandle::sumAhead(int field, double& total)
{
    total = 0;
    if (Status s = requireOpen(); !s)
        return s;
    if (field < 0 || field >= static_cast<int>(decl_.fields.size())
        || decl_.fields[static_cast<std::size_t>(field)].type == FieldType::String
        || decl_.fields[static_cast<std::size_t>(field)].type == FieldType::Memo)
        return Status::error(ErrorCode::FileSystemError, "No se puede sumar ese campo de " + name());
    double sum = 0;
    const Status read = readAhead(table_->listScan(key_, { field }, {}), [&](const AheadRow& row) {
        sum += row.real(field);
        return Status::ok();
    });
    if (read)
        total = sum;
    return read;
}

// Nothing goes on from the rows read ahead, so the scan selects the fields asked for without the key's.
Status FileHandle::eachAhead(const std::function<Status(const AheadRow&)>& each)
{
    if (Status s = requireOpen(); !s)
        return s;
    const bool joining = listScanning() && !joined_.empty();
    return readAhead(table_->listScan(key_, listScanning() ? readOnly_ : std::vector<int> {},
                         joining ? tableJoins() : std::vector<Table::Join> {}),
        each);
}

// A server is asked for the one row; the statement is the list's own only when the list reads the
// key's fields alone, and then it is parked first, to go on by key as after any other read.
Status FileHandle::keyAtEdge(
    int key, std::vector<FieldValue> prefix, PrefixEdge edge, std::size_t parts, std::vector<FieldValue>& values)
{
    values.clear();
    if (Status s = requireOpen(); !s)
        return s;
    if (key < 0 || key >= static_cast<int>(decl_.keys.size()))
        return Status::error(ErrorCode::FileSystemError, "No existe esa clave en " + name());
    const std::vector<int>& keyFields = table_->key(key).fields;
    parts = std::min(parts, keyFields.size());
    prefix.resize(std::min(prefix.size(), keyFields.size()));
    clipTexts(prefix);
    std::vector<int> fields(keyFields.begin(), keyFields.begin() + static_cast<std::ptrdiff_t>(parts));
    sortedFields(fields);
    const ListScan& scan = table_->listScan(key, fields, {});
    const ScanWay way = edge == PrefixEdge::AfterLast ? ScanWay::Backward : ScanWay::Forward;
    const std::string& sql = prefix.empty()
        ? scan.statements.scan[static_cast<std::size_t>(way)][static_cast<std::size_t>(ScanFrom::Edge)]
        : scan.statements.prefixScan[prefix.size() - 1][static_cast<std::size_t>(edge)][static_cast<std::size_t>(way)];
    Statement* st = nullptr;
    try {
        st = &statement(sql);
        if (st == live_)
            parkCursor();
        bindValues(*st, prefix, 0, false);
        st->setBatchRows(1);
        const bool found = st->step();
        if (found) {
            values.resize(parts);
            for (std::size_t i = 0; i < parts; ++i) {
                const auto field = static_cast<std::size_t>(keyFields[i]);
                readColumn(*st, scan.columns.fields[field], decl_.fields[field].type, values[i]);
            }
        }
        st->reset();
        return found ? Status::ok() : Status::error(ErrorCode::NoMoreRecords, "No hay más registros en " + name());
    } catch (const std::exception& e) {
        if (st)
            st->reset();
        values.clear();
        return failure(e);
    }
}

Status FileHandle::readAhead(const ListScan& scan, const std::function<Status(const AheadRow&)>& each)
{
    parkCursor();
    Statement* st = nullptr;
    try {
        st = &scanStatement(scan.statements, ScanWay::Forward);
        st->setBatchRows(0);
        const AheadRow row(*st, scan);
        Status answer = Status::ok();
        while (answer && st->step())
            answer = each(row);
        st->reset();
        return answer;
    } catch (const std::exception& e) {
        if (st)
            st->reset();
        return failure(e);
    }
}

// The scan's statement from where it was set, bound to its start and end.
Statement& FileHandle::scanStatement(const KeyStatements& ks, ScanWay way)
{
    // From the edge of a whole key's value toward its own end (a list of one article's balances) the scan
    // reads the records sharing that value alone: spelled as equalities, which a server plans once for
    // any value, where a bound on each side made it expect a handful of rows and join them by hash.
    const bool withinPrefix = from_ == ScanFrom::Prefix && endValues_ == anchorValues_
        && anchorValues_.size() == table_->key(key_).fields.size()
        && (prefixEdge_ == PrefixEdge::BeforeFirst) == (way == ScanWay::Forward);
    const std::string& sql = withinPrefix ? ks.prefixScan[anchorValues_.size()
                                 - 1][static_cast<std::size_t>(PrefixEdge::Within)][static_cast<std::size_t>(way)]
                                          : scanSql(ks, way);
    const EndedScan* ended
        = endValues_.empty() || withinPrefix ? nullptr : &table_->endedScan(ks, sql, way, endValues_.size());
    Statement& st = statement(ended ? ended->sql : sql);
    const bool withRecord = from_ == ScanFrom::AtRecord || from_ == ScanFrom::AfterRecord;
    bindValues(st, anchorValues_, anchorRecord_, withRecord && ks.tieOnPosition);
    if (fromDetail(ks))
        bindValues(st, detailAnchorValues_, detailAnchorRecord_, true, static_cast<int>(anchorValues_.size()) + 2);
    if (ended)
        bindValues(st, endValues_, 0, false, ended->firstEndParameter);
    return st;
}

Status FileHandle::refuseJoin(const JoinedFile& joined) const
{
    const FileHandle* other = joined.file;
    const auto refused = [&](const std::string& why) {
        return Status::error(ErrorCode::FileSystemError,
            "No se puede leer " + (other ? other->name() : std::string("?")) + " junto con " + name() + ": " + why);
    };
    if (other == this)
        return refused("es el mismo archivo");
    if (!other || !other->table_)
        return refused("el archivo no está abierto");
    if (other->connection_ != connection_)
        return refused("están en carpetas distintas");
    if (joined.key < 0 || joined.key >= static_cast<int>(other->decl_.keys.size())
        || (!joined.every && !other->decl_.keys[static_cast<std::size_t>(joined.key)].unique()))
        return refused("la clave no es única");
    const auto& keyFields = other->table_->key(joined.key).fields;
    if (joined.every ? joined.links.empty() || joined.links.size() > keyFields.size()
                     : joined.links.size() != keyFields.size())
        return refused("los campos de enlace no corresponden a la clave");
    for (int field : joined.fields)
        if (field < 0 || field >= static_cast<int>(other->decl_.fields.size()))
            return refused("un campo leído no es del archivo");
    for (std::size_t i = 0; i < joined.links.size(); ++i) {
        const int link = joined.links[i];
        if (link < 0 || link >= static_cast<int>(decl_.fields.size())
            || holdsText(decl_.fields[static_cast<std::size_t>(link)].type)
                != holdsText(other->decl_.fields[static_cast<std::size_t>(keyFields[i])].type))
            return refused("los campos de enlace no corresponden a la clave");
    }
    return Status::ok();
}

Status FileHandle::join(std::vector<JoinedFile> files)
{
    // The fields read of a joined file are kept sorted, as the scans name them.
    for (JoinedFile& joined : files)
        sortedFields(joined.fields);
    if (files == joined_)
        return Status::ok();
    endJoins();
    forgetListScans(); // a list's scans read the files joined when they were made
    if (files.empty())
        return Status::ok();
    if (Status s = requireOpen(); !s)
        return s;
    for (const JoinedFile& joined : files)
        if (Status s = refuseJoin(joined); !s)
            return s;
    // The rows a detail makes come after the other joins' columns, in its order after this file's.
    for (std::size_t i = 0; i + 1 < files.size(); ++i)
        if (files[i].every)
            return Status::error(ErrorCode::FileSystemError,
                "No se puede leer " + files[i].file->name() + " junto con " + name() + ": va en último lugar");
    joined_ = std::move(files);
    ++joinChanges_;
    for (const JoinedFile& joined : joined_)
        joined.file->joinedBy_.push_back(this);
    return Status::ok();
}

void FileHandle::endJoins()
{
    if (joined_.empty())
        return;
    forgetListScans();
    leaveJoinedFiles();
}

void FileHandle::leaveJoinedFiles()
{
    for (const JoinedFile& joined : joined_)
        std::erase(joined.file->joinedBy_, this);
    if (!joined_.empty())
        ++joinChanges_;
    joined_.clear();
    joining_ = false;
}

namespace {

// Whether a statement's text is one of a list scan's: the scan's own texts or its prefix scans'.
bool madeFrom(const std::string* sql, const ListScan& scan)
{
    const std::less<const void*> before;
    const auto within = [&](const void* first, const void* end) { return !before(sql, first) && before(sql, end); };
    const auto& prefixes = scan.statements.prefixScan;
    return within(&scan, &scan + 1) || within(prefixes.data(), prefixes.data() + prefixes.size());
}

} // namespace

void FileHandle::forgetListScans()
{
    parkCursor();
    // The prepared statements are kept by the address of their text: the shapes this handle no longer
    // reads give theirs back. A handle holds a few statements where a scan has many texts (every order
    // and edge), so each statement is looked at rather than each text looked up.
    if (!listScans_.empty())
        std::erase_if(statements_, [&](const auto& entry) {
            return std::any_of(listScans_.begin(), listScans_.end(),
                [&](const auto& kept) { return madeFrom(entry.first, *kept.second); });
        });
    listScans_.clear();
}

void FileHandle::readOnly(const std::vector<int>& fields)
{
    // A list asks for the same fields at every place it takes: that costs a comparison, no copy.
    if (fields == readOnly_)
        return;
    std::vector<int> asked = fields;
    sortedFields(asked);
    std::erase_if(asked, [this](int f) { return f < 0 || f >= static_cast<int>(decl_.fields.size()); });
    if (asked == readOnly_)
        return;
    forgetListScans();
    readOnly_ = std::move(asked);
}

void FileHandle::joinScan()
{
    if ((joined_.empty() && readOnly_.empty()) || joining_)
        return;
    parkCursor(); // a read of this scan already made goes on from its record with the joined files
    joining_ = true;
}

// The list's scan of the current order: the fields it reads, with the key's, and the joined files'
// fields; none when the scan set last is not the list's.
const ListScan* FileHandle::listScan()
{
    return listScanning() ? listScanOf(key_) : nullptr;
}

const ListScan* FileHandle::listScanOf(int key)
{
    const ListScan*& scan = listScans_[key];
    if (scan)
        return scan;
    // The key's fields are read too, for positioning; a list mostly reads them already.
    const auto read = [this](int field) { return std::binary_search(readOnly_.begin(), readOnly_.end(), field); };
    if (readOnly_.empty() || key < 0 || std::ranges::all_of(table_->key(key).fields, read)) {
        scan = &table_->listScan(key, readOnly_, tableJoins());
        return scan;
    }
    const auto& keyFields = table_->key(key).fields;
    std::vector<int> fields;
    fields.reserve(readOnly_.size() + keyFields.size());
    fields.insert(fields.end(), readOnly_.begin(), readOnly_.end());
    fields.insert(fields.end(), keyFields.begin(), keyFields.end());
    sortedFields(fields);
    scan = &table_->listScan(key, fields, tableJoins());
    return scan;
}

std::vector<Table::Join> FileHandle::tableJoins() const
{
    std::vector<Table::Join> joins;
    joins.reserve(joined_.size());
    for (const JoinedFile& joined : joined_)
        joins.push_back({ joined.file->table_.get(), joined.key, joined.links, joined.fields, joined.every });
    return joins;
}

std::vector<std::vector<FieldValue>> FileHandle::fetchedAhead(const std::vector<int>& fields, int rows) const
{
    std::vector<std::vector<FieldValue>> ahead;
    if (!live_)
        return ahead;
    std::vector<int> columns;
    for (int field : fields) {
        columns.push_back(
            liveScan_ ? liveScan_->columns.fields[static_cast<std::size_t>(field)] : field + Table::FirstFieldColumn);
        if (columns.back() < 0)
            return ahead;
    }
    const int count = std::min(live_->rowsAhead(), rows);
    for (int n = 1; n <= count; ++n) {
        live_->lookAhead(n);
        auto& values = ahead.emplace_back(fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i)
            readColumn(*live_, columns[i], decl_.fields[static_cast<std::size_t>(fields[i])].type, values[i]);
    }
    live_->lookAhead(0);
    return ahead;
}

// One statement asks for every prefix; it is made for a power of two of them, the last repeated, so
// that pages of any length share a few prepared statements.
Status FileHandle::prefetchWithin(int key, std::size_t fields, std::vector<std::vector<FieldValue>> prefixes)
{
    forgetPrefetched();
    if (Status s = requireOpen(); !s)
        return s;
    if (key < 0 || key >= static_cast<int>(decl_.keys.size()) || fields == 0 || prefixes.empty() || !joined_.empty())
        return Status::ok();
    const KeyDef& keyDef = decl_.keys[static_cast<std::size_t>(key)];
    fields = std::min(fields, table_->key(key).fields.size());
    for (auto& prefix : prefixes) {
        if (prefix.size() < fields)
            return Status::ok();
        prefix.resize(fields);
        clipTexts(prefix);
    }
    Statement* running = nullptr;
    try {
        const ListScan* scan = readOnly_.empty() ? nullptr : listScanOf(key);
        const KeyStatements& ks = scan ? scan->statements : table_->key(key);
        const bool byArray = table_->withinAnyByArray(ks, fields);
        const std::size_t count = byArray ? 1 : std::bit_ceil(prefixes.size());
        Statement& st = statement(table_->withinAnyScan(ks, fields, count));
        running = &st;
        if (byArray)
            st.bind(1, numberArray(prefixes));
        else
            for (std::size_t i = 0; i < count; ++i)
                bindValues(st, prefixes[std::min(i, prefixes.size() - 1)], 0, false, static_cast<int>(i * fields + 1));
        auto kept = std::make_unique<PrefetchedRows>(key, keyDef.noCase(), std::move(prefixes), readOnly_);
        // Each row starts as a copy of a blank record and reads only the columns the statement sends.
        std::vector<FieldValue> blank;
        std::vector<std::pair<std::size_t, int>> columns; // field, column
        blank.reserve(decl_.fields.size());
        for (std::size_t f = 0; f < decl_.fields.size(); ++f) {
            blank.push_back(blankOf(decl_.fields[f].type));
            const int column = scan ? scan->columns.fields[f] : static_cast<int>(f) + Table::FirstFieldColumn;
            if (column >= 0)
                columns.emplace_back(f, column);
        }
        std::vector<FieldValue> keyValues(fields);
        while (st.step()) {
            PrefetchedRows::Row row { st.integer(0), 0, blank };
            row.version = scan ? (scan->columns.version >= 0 ? st.integer(scan->columns.version) : 0) : st.integer(1);
            for (const auto& [f, column] : columns)
                readColumn(st, column, decl_.fields[f].type, row.values[f]);
            for (std::size_t i = 0; i < fields; ++i)
                keyValues[i] = row.values[static_cast<std::size_t>(ks.fields[i])];
            kept->add(keyValues, std::move(row));
        }
        st.reset();
        prefetched_ = std::move(kept);
        return Status::ok();
    } catch (const std::exception& e) {
        if (running)
            running->reset();
        return failure(e);
    }
}

bool FileHandle::prefetched(int key, const std::vector<FieldValue>& prefix) const
{
    return prefetched_ && prefetched_->setOf(key, prefix) >= 0;
}

void FileHandle::forgetPrefetched()
{
    prefetched_.reset();
    keptSet_ = -1;
}

// A kept record is read as the store would give it: into the buffer, remembered as the place a scan
// of the store goes on from.
Status FileHandle::readKept(ScanWay way)
{
    const auto& rows = prefetched_->rows(keptSet_);
    const auto size = static_cast<std::ptrdiff_t>(rows.size());
    keptAt_ = std::clamp<std::ptrdiff_t>(keptAt_ + (way == ScanWay::Forward ? 1 : -1), -1, size);
    if (keptAt_ < 0 || keptAt_ >= size)
        return Status::error(ErrorCode::NoMoreRecords, "No hay más registros en " + name());
    const PrefetchedRows::Row& row = rows[static_cast<std::size_t>(keptAt_)];
    // In one pass over the record's fields: set one by one, each field looked for its place anew.
    KeptRowSource source(row.values);
    ops_.readAll(record_, source);
    current_ = row.record;
    version_ = row.version;
    noteRead();
    from_ = ScanFrom::AfterRecord;
    anchorRecord_ = current_;
    anchorValues_ = keyValues(key_);
    return Status::ok();
}

// The joined files' records from their columns; a missing record leaves its file's buffer blank, with
// no current record.
void FileHandle::loadJoined(Statement& st, const ListScan& scan)
{
    for (std::size_t i = 0; i < scan.joinedPositions.size() && i < joined_.size(); ++i) {
        const JoinedFile& joined = joined_[i];
        FileHandle& other = *joined.file;
        const int position = scan.joinedPositions[i];
        other.current_ = st.integer(position);
        other.noteRead();
        if (other.current_ != 0) {
            const RowColumns& columns = scan.joinedColumns[i];
            other.version_ = columns.version >= 0 ? st.integer(columns.version) : 0;
            other.loadColumns(st, columns);
        } else {
            other.ops_.clear(other.record_);
        }
    }
}

// From a remembered row with a detail record, in a scan whose rows repeat per detail record.
bool FileHandle::fromDetail(const KeyStatements& ks) const
{
    return (from_ == ScanFrom::AtRecord || from_ == ScanFrom::AfterRecord) && detailAnchorRecord_ != 0
        && !ks.detailScan[0][0].empty();
}

const std::string& FileHandle::scanSql(const KeyStatements& ks, ScanWay way) const
{
    if (fromDetail(ks))
        return ks.detailScan[static_cast<std::size_t>(way)][from_ == ScanFrom::AfterRecord ? 1 : 0];
    if (from_ == ScanFrom::Prefix)
        return ks
            .prefixScan[anchorValues_.size() - 1][static_cast<std::size_t>(prefixEdge_)][static_cast<std::size_t>(way)];
    return ks.scan[static_cast<std::size_t>(way)][static_cast<std::size_t>(from_)];
}

Status FileHandle::duplicateFailure(const std::exception& e, std::int64_t excluded)
{
    int clash = -1;
    // A server names the key itself; its transaction, if any, takes no more reads after the failure.
    if (auto server = dynamic_cast<const ServerError*>(&e)) {
        for (std::size_t k = 0; clash < 0 && k < decl_.keys.size(); ++k)
            if (connection_->dialect().identifier(table_->decl().keys[k].label)
                == server->constraint().substr(server->constraint().find('$') + 1))
                clash = static_cast<int>(k);
    } else {
        const std::int64_t current = std::exchange(current_, excluded);
        for (std::size_t k = 0; clash < 0 && k < decl_.keys.size(); ++k)
            if (decl_.keys[k].unique() && duplicate(static_cast<int>(k)))
                clash = static_cast<int>(k);
        current_ = current;
    }
    // The clerk reads which record is already there; support, the key's label beside the store's own
    // account that failure() noted.
    if (clash >= 0)
        noteForSupport(name() + ": clave " + std::string(decl_.prefix) + ":"
            + std::string(decl_.keys[static_cast<std::size_t>(clash)].label));
    return Status::error(ErrorCode::DuplicateKey, repeatedKeyText(decl_, name(), clash, ops_, record_));
}

// No amount that is infinite or not a number is ever stored (D5), nor a text holding a NUL byte or
// bytes that are not UTF-8: such text would come back as something else than was meant, and a NUL
// cuts it short in every file it is exported to.
Status FileHandle::refuseUnstorable() const
{
    class FirstUnstorable final : public FieldSink {
    public:
        void integer(int, std::int64_t) override { }
        void real(int f, double value) override
        {
            if (!std::isfinite(value))
                found(f, "Valor no válido en ");
        }
        void text(int f, std::string_view value) override
        {
            if (value.find('\0') != std::string_view::npos)
                found(f, "Texto con un carácter nulo en ");
            else if (!isUtf8(value))
                found(f, "Texto con caracteres no válidos en ");
        }
        int field = -1;
        const char* why = "";

    private:
        void found(int f, const char* reason)
        {
            if (field < 0) {
                field = f;
                why = reason;
            }
        }
    } check;
    ops_.writeAll(record_, check);
    if (check.field < 0)
        return Status::ok();
    return Status::error(ErrorCode::FileSystemError,
        check.why + std::string(decl_.prefix) + ":"
            + std::string(decl_.fields[static_cast<std::size_t>(check.field)].name));
}

// A copy of a firm between stores (a handle set on a store) takes the month ends along as they stand.
bool FileHandle::guardsMonthEnds() const
{
    return !store_ && MonthEndGuard::guards(decl_);
}

MonthEndGuard& FileHandle::monthEndGuard()
{
    if (!monthEnds_)
        monthEnds_ = std::make_unique<MonthEndGuard>();
    return *monthEnds_;
}

Status FileHandle::add()
{
    if (guardsMonthEnds() && isOpen())
        return monthEndGuard().write(*this, GuardedWrite::Add, [this] { return addUnguarded(); });
    return addUnguarded();
}

Status FileHandle::put()
{
    if (guardsMonthEnds() && isOpen() && current_ != 0)
        return monthEndGuard().write(*this, GuardedWrite::Change, [this] { return putUnguarded(); });
    return putUnguarded();
}

Status FileHandle::remove()
{
    if (guardsMonthEnds() && isOpen() && current_ != 0)
        return monthEndGuard().write(*this, GuardedWrite::Delete, [this] { return removeUnguarded(); });
    return removeUnguarded();
}

Status FileHandle::addUnguarded()
{
    if (Status s = requireOpen(); !s)
        return s;
    if (Status s = injectedWriteFailure(*this); !s)
        return s;
    if (Status s = refuseUnstorable(); !s)
        return s;
    try {
        noteWrite();
        connection_->beforeWrite();
        Statement& st = statement(table_->insertSql());
        bindRecord(st);
        st.step();
        current_ = st.addedPosition();
        st.reset();
        version_ = 1;
        return Status::ok();
    } catch (const std::exception& e) {
        statement(table_->insertSql()).reset();
        Status s = failure(e);
        return s.code == ErrorCode::DuplicateKey ? duplicateFailure(e, 0) : s;
    }
}

Status FileHandle::putUnguarded()
{
    if (Status s = requireOpen(); !s)
        return s;
    if (Status s = injectedWriteFailure(*this); !s)
        return s;
    if (current_ == 0)
        return Status::error(ErrorCode::KeyNotFound, "No hay registro actual en " + name());
    if (Status s = refuseUnstorable(); !s)
        return s;
    const std::string* update = &table_->updateSql();
    try {
        noteWrite();
        connection_->beforeWrite();
        if (table_->writesChangedFieldsOnly()) {
            std::vector<bool> changed(decl_.fields.size(), false);
            if (!storedChanges(changed))
                return changedSinceRead();
            update = &table_->updateSql(changed);
        }
        Statement& st = statement(*update);
        bindRecord(st);
        const int n = static_cast<int>(decl_.fields.size());
        st.bind(n + 1, current_);
        st.bind(n + 2, version_);
        st.step();
        const int changed = st.changes();
        st.reset();
        if (changed == 0)
            return changedSinceRead();
        ++version_;
        return Status::ok();
    } catch (const std::exception& e) {
        statement(table_->byPositionSql()).reset();
        statement(*update).reset();
        Status s = failure(e);
        return s.code == ErrorCode::DuplicateKey ? duplicateFailure(e, current_) : s;
    }
}

// Reads the current record again as stored and flags the fields the buffer changes in it; false when
// it is gone or was written since this handle read it (or read in part, which gives no version).
bool FileHandle::storedChanges(std::vector<bool>& changed)
{
    Statement& row = statement(table_->byPositionSql());
    row.bind(1, current_);
    const bool asRead = row.step() && row.integer(1) == version_ && version_ != 0;
    if (asRead) {
        ChangeSink sink(row, changed);
        ops_.writeAll(record_, sink);
    }
    row.reset();
    return asRead;
}

Status FileHandle::changedSinceRead() const
{
    return Status::error(ErrorCode::ChangedByOther,
        version_ == 0 ? "El registro de " + name()
                + " no se puede grabar: se leyó solo en parte, con lo que muestra la lista, o fue deshecho;"
                  " hay que leerlo de nuevo"
                      : "El registro fue cambiado por otra estación: " + name());
}

Status FileHandle::removeUnguarded()
{
    if (Status s = requireOpen(); !s)
        return s;
    if (Status s = injectedWriteFailure(*this); !s)
        return s;
    if (current_ == 0)
        return Status::error(ErrorCode::KeyNotFound, "No hay registro actual en " + name());
    try {
        noteWrite();
        connection_->beforeWrite();
        Statement& st = statement(table_->deleteSql());
        st.bind(1, current_);
        st.step();
        st.reset();
        current_ = 0;
        return Status::ok();
    } catch (const std::exception& e) {
        return failure(e);
    }
}

bool FileHandle::duplicate(int key)
{
    if (!table_ || key < 0 || key >= static_cast<int>(decl_.keys.size())
        || !decl_.keys[static_cast<std::size_t>(key)].unique())
        return false;
    const KeyStatements& ks = table_->key(key);
    const auto values = keyValues(key);
    if (!ks.optFilter.empty()) {
        const bool allBlank = std::all_of(values.begin(), values.end(), [](const FieldValue& v) {
            if (auto p = std::get_if<std::int64_t>(&v))
                return *p == 0;
            if (auto d = std::get_if<double>(&v))
                return *d == 0.0;
            return std::get<std::string>(v).empty();
        });
        if (allBlank)
            return false; // such a record is left out of the key
    }
    try {
        Statement& st = statement(ks.duplicate);
        bindValues(st, values, current_, true);
        const bool found = st.step();
        st.reset();
        return found;
    } catch (const std::exception&) {
        return false;
    }
}

Status FileHandle::empty()
{
    if (Status s = requireOpen(); !s)
        return s;
    if (mode_ != OpenMode::Exclusive)
        return Status::error(ErrorCode::AccessDenied, "Para vaciar " + name() + " hace falta usarlo en exclusiva");
    try {
        noteWrite();
        connection_->beforeWrite();
        Statement& st = statement(table_->emptySql());
        st.step();
        st.reset();
        current_ = 0;
        return Status::ok();
    } catch (const std::exception& e) {
        return failure(e);
    }
}

Status FileHandle::records(std::int64_t& count)
{
    count = 0;
    if (Status s = requireOpen(); !s)
        return s;
    try {
        Statement& st = statement(table_->countSql());
        st.step();
        count = st.integer(0);
        st.reset();
        return Status::ok();
    } catch (const std::exception& e) {
        return failure(e);
    }
}

std::int64_t FileHandle::records()
{
    if (!table_)
        return 0;
    std::int64_t count = 0;
    return records(count) ? count : -1;
}

Status FileHandle::stream()
{
    if (Status s = requireOpen(); !s)
        return s;
    if (streaming_)
        return Status::ok();
    Status s = connection_->begin();
    streaming_ = s.isOk();
    return s;
}

Status FileHandle::flush()
{
    if (!streaming_)
        return Status::ok();
    streaming_ = false;
    Status s = connection_->commit();
    if (!s)
        connection_->rollback();
    return s;
}

Status FileHandle::buildKeys()
{
    if (Status s = requireOpen(); !s)
        return s;
    return table_->rebuildKeys(*connection_);
}

Status FileHandle::setSharedValueKeysAside()
{
    return changeSharedValueKeys([&](Connection& c) { return table_->setSharedValueKeysAside(c); });
}

Status FileHandle::makeSharedValueKeysAgain(const std::vector<std::string_view>& readBy)
{
    return changeSharedValueKeys([&](Connection& c) { return table_->makeSharedValueKeysAgain(c, readBy); });
}

Status FileHandle::makeOwedKeys()
{
    return changeSharedValueKeys([&](Connection& c) { return table_->makeOwedKeys(c); });
}

// A scan left stepping would keep the store from dropping a key: every one is parked first.
Status FileHandle::changeSharedValueKeys(const std::function<Status(Connection&)>& change)
{
    if (Status s = requireOpen(); !s)
        return s;
    connection_->beforeWrite();
    return change(*connection_);
}

int FileHandle::keyOf(std::string_view label) const
{
    return decl_.keyIndex(label);
}

int& failingWriteCountdown()
{
    static int countdown = 0;
    return countdown;
}

int& failingReadCountdown()
{
    static int countdown = 0;
    return countdown;
}

} // namespace vlm
