#include "shell/support/browse/browse_view.h"

#include "dictionary/engine/field_slots.h"
#include "dictionary/engine/nocase_collation.h"
#include "dictionary/fixed_string.h"
#include "shell/support/field_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

namespace vlm {

namespace {

// How many records a list over a file with a lookup of every record read for how many rows, kept for
// the process: a list opened anew asks a server for its first page's records as the last one learned.
struct DetailYield {
    std::int64_t records = 0;
    std::int64_t rows = 0;
};
using YieldOf = std::tuple<const FileDecl*, const FileDecl*, int>; // the list's file, the details' file and key

std::mutex& yieldsMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<YieldOf, DetailYield>& yields()
{
    static std::map<YieldOf, DetailYield> learned;
    return learned;
}

// A value as the field holds it: whole numbers within the field's range, texts cut to its width, so
// that a typed or handed value compares with what the records hold.
FieldValue asField(const FieldDef& field, const FieldValue& value)
{
    if (holdsText(field.type))
        return clipToWidth(detail::asText(value), static_cast<std::size_t>(std::max(field.width, 1)));
    const double number = detail::asReal(value);
    if (field.type == FieldType::Real)
        return std::isfinite(number) ? number : 0.0;
    const double low = field.type == FieldType::Byte ? 0.0 : std::numeric_limits<std::int32_t>::min();
    const double high = field.type == FieldType::Byte ? 255.0 : std::numeric_limits<std::int32_t>::max();
    const double inside = std::isnan(number) ? 0.0 : std::clamp(std::trunc(number), low, high);
    return static_cast<std::int64_t>(inside);
}

bool sameValue(const FieldValue& a, const FieldValue& b, bool noCase)
{
    const auto* left = std::get_if<std::string>(&a);
    const auto* right = std::get_if<std::string>(&b);
    if (left && right)
        return noCase ? compareNoCase(*left, *right) == 0 : *left == *right;
    return detail::asReal(a) == detail::asReal(b);
}

// Takes a record's fields as the engine stores them, reusing the room of the previous record's; with
// `taken`, only the fields it marks (the others stay as they are).
class ValueSink final : public FieldSink {
public:
    ValueSink(std::vector<FieldValue>& values, const std::vector<char>* taken)
        : values_(values)
        , taken_(taken)
    {
    }
    void integer(int field, std::int64_t value) override
    {
        if (takes(field))
            at(field) = value;
    }
    void real(int field, double value) override
    {
        if (takes(field))
            at(field) = value;
    }
    void text(int field, std::string_view value) override
    {
        if (!takes(field))
            return;
        FieldValue& slot = at(field);
        if (auto* text = std::get_if<std::string>(&slot))
            text->assign(value);
        else
            slot = std::string(value);
    }

private:
    bool takes(int field) const { return !taken_ || (*taken_)[static_cast<std::size_t>(field)]; }
    FieldValue& at(int field) { return values_[static_cast<std::size_t>(field)]; }
    std::vector<FieldValue>& values_;
    const std::vector<char>* taken_;
};

} // namespace

BrowseView::BrowseView(FileHandle& file, const RecordOps* ops, const void* buffer)
    : file_(file)
    , ops_(ops && buffer ? ops : nullptr)
    , buffer_(buffer)
{
}

void BrowseView::addLookup(BrowseLookup lookup)
{
    if (lookup.every) {
        addDetails(lookup);
        return;
    }
    Joined joined { std::move(lookup), {}, {}, {}, {}, false, false, false };
    const FileDecl& lookupDecl = joined.lookup.handle->decl();
    const auto parts = lookupDecl.keys[static_cast<std::size_t>(joined.lookup.key)].components();
    joined.keyFields.reserve(parts.size());
    for (const KeyPart& part : parts)
        joined.keyFields.push_back(part.field);
    if (!joined.lookup.link) {
        if (joined.lookup.listedFields.size() != joined.keyFields.size())
            throw std::invalid_argument("La consulta de " + std::string(lookupDecl.label) + " en la lista de "
                + std::string(file_.decl().label) + " no da un campo por cada campo de su clave");
        joined.listedFields.reserve(joined.keyFields.size());
        for (const std::string& name : joined.lookup.listedFields) {
            const int field = file_.decl().fieldIndex(name);
            if (field < 0)
                throw std::invalid_argument(
                    "El archivo " + std::string(file_.decl().label) + " no tiene el campo " + name);
            joined.listedFields.push_back(field);
        }
    }
    lookups_.push_back(std::move(joined));
    forgetJoins();
    noteReads();
}

void BrowseView::showOnly(std::vector<int> fields)
{
    shown_ = std::move(fields);
    noteReads();
}

void BrowseView::showOnly(const FileHandle& lookup, std::vector<int> fields)
{
    lookupShown_[&lookup] = std::move(fields);
    forgetJoins();
}

// Beside the fields shown, a list reads the codes its lookups and details take from the record.
void BrowseView::noteReads()
{
    takenKnown_ = false;
    reads_.clear();
    if (shown_.empty())
        return;
    std::size_t count = shown_.size() + (details_ ? details_->listedFields.size() : 0);
    for (const Joined& joined : lookups_)
        count += joined.listedFields.size();
    reads_.reserve(count);
    reads_.assign(shown_.begin(), shown_.end());
    for (const Joined& joined : lookups_)
        reads_.insert(reads_.end(), joined.listedFields.begin(), joined.listedFields.end());
    if (details_)
        reads_.insert(reads_.end(), details_->listedFields.begin(), details_->listedFields.end());
    // Sorted once here, as the file keeps them: asked again at each new place, they compare equal.
    std::sort(reads_.begin(), reads_.end());
    reads_.erase(std::unique(reads_.begin(), reads_.end()), reads_.end());
}

void BrowseView::addDetails(const BrowseLookup& lookup)
{
    const FileDecl& decl = lookup.handle->decl();
    const KeyDef& key = decl.keys[static_cast<std::size_t>(lookup.key)];
    const auto parts = key.components();
    if (lookup.link || lookup.listedFields.empty() || lookup.listedFields.size() > parts.size())
        throw std::invalid_argument("La lista de " + std::string(file_.decl().label)
            + " no da los primeros campos de la clave de " + std::string(decl.label));
    Details details { lookup.handle, lookup.key, {}, {}, key.noCase() };
    details.listedFields.reserve(lookup.listedFields.size());
    details.keyFields.reserve(lookup.listedFields.size());
    for (std::size_t i = 0; i < lookup.listedFields.size(); ++i) {
        const int field = file_.decl().fieldIndex(lookup.listedFields[i]);
        if (field < 0)
            throw std::invalid_argument(
                "El archivo " + std::string(file_.decl().label) + " no tiene el campo " + lookup.listedFields[i]);
        details.listedFields.push_back(field);
        details.keyFields.push_back(parts[i].field);
    }
    details_ = std::move(details);
    noteReads();
}

void BrowseView::setOrder(int key, std::vector<FieldValue> range, std::function<bool()> filter,
    std::optional<FieldValue> bound, std::optional<FieldValue> start)
{
    if (key != key_)
        takenKnown_ = false;
    key_ = key;
    fields_.clear();
    if (key_ >= 0) {
        const auto parts = file_.decl().keys[static_cast<std::size_t>(key_)].components();
        fields_.reserve(parts.size());
        for (const KeyPart& part : parts)
            fields_.push_back(part.field);
    }
    noCase_ = key_ >= 0 && file_.decl().keys[static_cast<std::size_t>(key_)].noCase();
    const std::vector<int>& fields = fields_;
    range.resize(std::min(range.size(), fields.size()));
    for (std::size_t i = 0; i < range.size(); ++i)
        range[i] = asField(file_.decl().fields[static_cast<std::size_t>(fields[i])], range[i]);
    range_ = std::move(range);
    filter_ = std::move(filter);
    bound_.reset();
    if (bound && freeField() >= 0)
        bound_ = asField(file_.decl().fields[static_cast<std::size_t>(freeField())], *bound);
    start_.reset();
    if (start && freeField() >= 0)
        start_ = asField(file_.decl().fields[static_cast<std::size_t>(freeField())], *start);
}

bool BrowseView::descending(std::size_t part) const
{
    return file_.decl().keys[static_cast<std::size_t>(key_)].components()[part].descending;
}

int BrowseView::freeField() const
{
    const std::vector<int>& fields = keyFields();
    return range_.size() < fields.size() ? fields[range_.size()] : -1;
}

bool BrowseView::freeFieldDescending() const
{
    return freeField() >= 0 && descending(range_.size());
}

FieldType BrowseView::fieldType(int field) const
{
    return file_.decl().fields[static_cast<std::size_t>(field)].type;
}

void BrowseView::setField(int field, const FieldValue& value)
{
    file_.setField(field, asField(file_.decl().fields[static_cast<std::size_t>(field)], value));
}

// The range's values in the key's leading fields, then an edge of the records holding them.
void BrowseView::positionAt(PrefixEdge edge, std::size_t fields)
{
    primeRange();
    file_.setAtPrefix(key_, fields, edge);
    endAtRange();
}

// A range over the whole key (the records sharing one value of it, as an article's balances) ends the scan
// where it ends, either way it reads: a server then sends no record past it with the page (a tab of four
// balances was sent a page of the next articles' too, to be read and dropped). A range leaving fields free
// is read on as before: bounded on both sides, a server planned its reads for a handful of rows, or
// planned them anew at every read for a long range (a line's balances, five times as long).
void BrowseView::endAtRange()
{
    if (!range_.empty() && freeField() < 0)
        file_.endAtPrefix(range_.size());
}

// The file takes the end from its buffer: the range's values are lent to it for that, and the buffer's
// own given back, as a scan set on a remembered record leaves the buffer as it was.
void BrowseView::endAtRangeKeepingBuffer()
{
    if (range_.empty() || freeField() >= 0)
        return;
    const std::vector<int>& fields = keyFields();
    std::vector<FieldValue> held(range_.size());
    for (std::size_t i = 0; i < range_.size(); ++i)
        file_.readField(fields[i], held[i]);
    primeRange();
    endAtRange();
    for (std::size_t i = 0; i < range_.size(); ++i)
        file_.setField(fields[i], held[i]);
}

void BrowseView::toStart()
{
    newPlace();
    if (start_) {
        // The start stands just before the start's records, so no record before it is ever read.
        setField(freeField(), *start_);
        positionAt(PrefixEdge::BeforeFirst, range_.size() + 1);
    } else if (range_.empty())
        file_.set(key_);
    else
        positionAt(PrefixEdge::BeforeFirst, range_.size());
    joinScan();
}

void BrowseView::toEnd()
{
    newPlace();
    if (bound_) {
        // The end stands just after the bound's records, so reading back never walks the records past it.
        setField(freeField(), *bound_);
        positionAt(PrefixEdge::AfterLast, range_.size() + 1);
    } else if (range_.empty())
        file_.set(key_);
    else
        positionAt(PrefixEdge::AfterLast, range_.size());
    joinScan();
}

void BrowseView::toValue(const FieldValue& value)
{
    newPlace();
    const int field = freeField();
    // A value before the start finds the start's first record: nothing before it is read.
    if (field < 0
        || (start_
            && freeFieldOrder(asField(file_.decl().fields[static_cast<std::size_t>(field)], value), *start_) < 0)) {
        toStart();
        return;
    }
    setField(field, value);
    positionAt(PrefixEdge::BeforeFirst, range_.size() + 1);
    joinScan();
}

void BrowseView::toBufferValues()
{
    newPlace();
    if (key_ < 0) {
        toStart();
        return;
    }
    primeRange();
    file_.setAtBuffer(key_);
    endAtRange();
    joinScan();
}

void BrowseView::toRecord(const Position& position, const Position& detail)
{
    newPlace();
    file_.reset(position, detail);
    endAtRangeKeepingBuffer();
    joinScan();
    if (details_ && !detailsInScan() && position.record != 0)
        resume_ = Resume { position.record, detail, false };
}

// Past a row with a detail record the record itself is read again, for the details after that one.
void BrowseView::pastRecord(const Position& position, const Position& detail)
{
    newPlace();
    if (detailsInScan()) {
        file_.resetAfter(position, detail);
    } else if (details_ && detail.record != 0) {
        file_.reset(position);
        resume_ = Resume { position.record, detail, true };
    } else {
        file_.resetAfter(position);
    }
    endAtRangeKeepingBuffer();
    joinScan();
}

Status BrowseView::next()
{
    return read(true);
}

Status BrowseView::previous()
{
    return read(false);
}

void BrowseView::expectRows(int rows)
{
    if (details_ && !detailsInScan() && rowsRead_ == 0) {
        const std::lock_guard lock(yieldsMutex());
        const DetailYield& learned = yields()[yieldOf()];
        recordsRead_ = learned.records;
        rowsRead_ = learned.rows;
    }
    rowsWanted_ = rows;
    file_.expectRows(recordsFor(rows));
}

std::tuple<const FileDecl*, const FileDecl*, int> BrowseView::yieldOf() const
{
    return { &file_.decl(), &details_->handle->decl(), details_->key };
}

// Once the rows expected are read, what they needed is kept for the lists opened later; the counts
// are halved now and then, so that they follow what the file holds now.
void BrowseView::keepYield()
{
    constexpr std::int64_t MostRowsCounted = 4096;
    if (rowsRead_ > MostRowsCounted) {
        recordsRead_ /= 2;
        rowsRead_ /= 2;
    }
    const std::lock_guard lock(yieldsMutex());
    yields()[yieldOf()] = { recordsRead_, rowsRead_ };
}

// A record with details makes a row of each, so a page needs fewer records than rows: as many as the
// records read so far needed for their rows, with a few to spare, counted in fours so that a server
// keeps few sizes of the statement. Nothing read yet, a record a row.
int BrowseView::recordsFor(int rows) const
{
    if (!details_ || detailsInScan() || rows <= 0 || rowsRead_ == 0)
        return rows;
    const double recordsPerRow = static_cast<double>(recordsRead_) / static_cast<double>(rowsRead_);
    const int records = (static_cast<int>(std::ceil(rows * recordsPerRow)) + 3 + 3) / 4 * 4;
    return std::min(records, rows + 1);
}

Status BrowseView::readEnd(bool last)
{
    if (last)
        toEnd();
    else
        toStart();
    return readRecord(!last);
}

Status BrowseView::endValue(bool last, FieldValue& value)
{
    const int field = freeField();
    if (field < 0)
        return Status::error(ErrorCode::NoMoreRecords, "No hay más registros en " + file_.name());
    if (filter_) {
        if (const Status status = readEnd(last); !status)
            return status;
        value = file_.field(field);
        return Status::ok();
    }
    // The edge readEnd takes its place at, read inward: its first record, should it lie outside the
    // order, means the order is empty, as there.
    std::vector<FieldValue> prefix = range_;
    if (const std::optional<FieldValue>& limit = last ? bound_ : start_)
        prefix.push_back(*limit);
    std::vector<FieldValue> key;
    if (const Status status = file_.keyAtEdge(
            key_, std::move(prefix), last ? PrefixEdge::AfterLast : PrefixEdge::BeforeFirst, range_.size() + 1, key);
        !status)
        return status;
    if (!inOrder([&key](std::size_t part) -> const FieldValue& { return key[part]; }))
        return Status::error(ErrorCode::NoMoreRecords, "No hay más registros en " + file_.name());
    value = std::move(key[range_.size()]);
    return Status::ok();
}

Status BrowseView::read(bool forward)
{
    if (!details_)
        return readRecord(forward);
    if (detailsInScan() && file_.joining()) {
        // The row's detail came in the same read, as a joined record (none: its buffer blank).
        const Status status = readRecord(forward);
        if (status)
            detailRecord_ = details_->handle->currentRecord();
        return status;
    }
    const Status status = readRow(forward);
    if (status) {
        ++rowsRead_;
        if (rowsWanted_ > 0 && --rowsWanted_ == 0)
            keepYield();
    }
    return status;
}

Status BrowseView::readRow(bool forward)
{
    for (;;) {
        if (detailsOpen_) {
            const Status status = nextDetail(forward);
            if (status || status.code != ErrorCode::NoMoreRecords)
                return status;
            detailsOpen_ = false;
        }
        // Should the server's batch end here, the next brings about what the rows still wanted need.
        file_.expectMoreRows(recordsFor(rowsWanted_));
        const Status status = readRecord(forward);
        if (!status) {
            resume_.reset();
            return status;
        }
        Status opened;
        switch (openDetails(forward, opened)) {
        case Opened::Row:
            detailsOpen_ = true;
            return opened;
        case Opened::Failed:
            return opened;
        case Opened::NoneLeft:
            continue;
        case Opened::None:
            break;
        }
        // A record without details is read once, beside a blank detail.
        details_->handle->clearRecord();
        detailRecord_ = 0;
        return status;
    }
}

// The details of the record just read, from the edge the reading comes from; a remembered row of this
// record resumes at its detail instead.
BrowseView::Opened BrowseView::openDetails(bool forward, Status& status)
{
    const std::optional<Resume> resume = std::exchange(resume_, std::nullopt);
    const bool resumes = resume && resume->record == file_.currentRecord() && resume->detail.record != 0;
    if (resumes && resumeAmongKept(*resume, forward, status))
        return status ? Opened::Row : status.code == ErrorCode::NoMoreRecords ? Opened::NoneLeft : Opened::Failed;
    if (resumes) {
        FileHandle& details = *details_->handle;
        if (resume->after)
            details.resetAfter(resume->detail);
        else
            details.reset(resume->detail);
        status = nextDetail(forward);
        if (status)
            return Opened::Row;
        if (status.code != ErrorCode::NoMoreRecords)
            return Opened::Failed;
    }
    status = detailsFromEdge(forward);
    if (status)
        // Nothing from the remembered row on, yet details before it: this record's rows are all behind.
        return resumes ? Opened::NoneLeft : Opened::Row;
    return status.code == ErrorCode::NoMoreRecords ? Opened::None : Opened::Failed;
}

// On a server the record's details come with those of the records read after it (prefetchDetails): the
// remembered row is looked for among them rather than asked of the store again, a round trip a page.
// False, having read nothing, when they were not read ahead or the row is no longer among them (another
// station deleted it): the store finds its place.
bool BrowseView::resumeAmongKept(const Resume& resume, bool forward, Status& status)
{
    FileHandle& details = *details_->handle;
    const std::vector<int> reads = lookupReads(details, details_->keyFields);
    if (reads.empty())
        return false;
    details.readOnly(reads);
    prefetchDetails();
    if (!details.prefetched(details_->key, listedCode()))
        return false;
    status = detailsFromEdge(forward);
    while (status && detailRecord_ != resume.detail.record)
        status = nextDetail(forward);
    if (!status)
        return status.code != ErrorCode::NoMoreRecords;
    if (resume.after)
        status = nextDetail(forward);
    return true;
}

std::vector<FieldValue> BrowseView::listedCode() const
{
    std::vector<FieldValue> code;
    for (int field : details_->listedFields)
        code.push_back(values_[static_cast<std::size_t>(field)]);
    return code;
}

Status BrowseView::detailsFromEdge(bool forward)
{
    FileHandle& details = *details_->handle;
    // Only a list that names what it shows of the details reads them in part, and only in these scans:
    // the file's other readers, another list over it among them, are left to their own reading.
    const std::vector<int> reads = lookupReads(details, details_->keyFields);
    if (!reads.empty()) {
        details.readOnly(reads);
        prefetchDetails();
    }
    details.clearRecord();
    for (std::size_t i = 0; i < details_->keyFields.size(); ++i)
        details.setField(details_->keyFields[i], values_[static_cast<std::size_t>(details_->listedFields[i])]);
    details.setAtPrefix(details_->key, details_->keyFields.size(), PrefixEdge::Within);
    if (!reads.empty())
        details.joinScan();
    return nextDetail(forward);
}

// On a server the records the page reads next have come with this one: their details are read with
// this record's, in one round trip rather than one each. A failure leaves each record to read its own.
void BrowseView::prefetchDetails()
{
    constexpr int MostAhead = 63;
    FileHandle& details = *details_->handle;
    std::vector<FieldValue> code = listedCode();
    if (details.prefetched(details_->key, code))
        return;
    std::vector<std::vector<FieldValue>> codes = file_.fetchedAhead(details_->listedFields, MostAhead);
    if (codes.empty())
        return;
    codes.insert(codes.begin(), std::move(code));
    details.prefetchWithin(details_->key, details_->keyFields.size(), std::move(codes));
}

Status BrowseView::nextDetail(bool forward)
{
    FileHandle& details = *details_->handle;
    const Status status = forward ? details.next() : details.previous();
    if (!status)
        return status;
    if (!detailBelongs())
        return Status::error(ErrorCode::NoMoreRecords, "No hay más registros en " + details.name());
    detailRecord_ = details.currentRecord();
    return status;
}

bool BrowseView::detailBelongs() const
{
    for (std::size_t i = 0; i < details_->keyFields.size(); ++i)
        if (!sameValue(details_->handle->field(details_->keyFields[i]),
                values_[static_cast<std::size_t>(details_->listedFields[i])], details_->noCase))
            return false;
    return true;
}

void BrowseView::closeDetails()
{
    detailsOpen_ = false;
    detailRecord_ = 0;
    resume_.reset();
}

void BrowseView::readDetailPosition(Position& detail) const
{
    if (!details_ || detailRecord_ == 0) {
        detail.key = -1;
        detail.record = 0;
        detail.values.clear(); // its room kept for the next row that has a detail
        return;
    }
    details_->handle->readPositionIn(details_->key, detail);
}

void BrowseView::readDetail(const Position& detail)
{
    if (!details_)
        return;
    if (detail.record == 0 || !details_->handle->get(detail))
        details_->handle->clearRecord();
}

Status BrowseView::readRecord(bool forward)
{
    const auto readPart
        = [this](std::size_t part) -> const FieldValue& { return values_[static_cast<std::size_t>(fields_[part])]; };
    for (;;) {
        Status status = forward ? file_.next() : file_.previous();
        if (!status)
            return status;
        if (details_)
            ++recordsRead_;
        capture();
        if (!inOrder(readPart))
            return Status::error(ErrorCode::NoMoreRecords, "No hay más registros en " + file_.name());
        readLookups(true);
        if (!filter_ || filter_())
            return status;
    }
}

bool BrowseView::inRange() const
{
    for (std::size_t i = 0; i < range_.size(); ++i)
        if (!sameValue(file_.field(fields_[i]), range_[i], noCase_))
            return false;
    return true;
}

int BrowseView::freeFieldOrder(const FieldValue& value, const FieldValue& limit) const
{
    const auto* text = std::get_if<std::string>(&value);
    const auto* limitText = std::get_if<std::string>(&limit);
    int order = 0;
    if (text && limitText)
        order = noCase_ ? compareNoCase(*text, *limitText) : text->compare(*limitText);
    else if (detail::asReal(value) != detail::asReal(limit))
        order = detail::asReal(value) < detail::asReal(limit) ? -1 : 1;
    return freeFieldDescending() ? -order : order;
}

template <class Part> bool BrowseView::inOrder(const Part& part) const
{
    for (std::size_t i = 0; i < range_.size(); ++i)
        if (!sameValue(part(i), range_[i], noCase_))
            return false;
    if (freeField() < 0)
        return true;
    const FieldValue& free = part(range_.size());
    return !(bound_ && freeFieldOrder(free, *bound_) > 0) && !(start_ && freeFieldOrder(free, *start_) < 0);
}

Position BrowseView::position() const
{
    Position out { key_, file_.currentRecord(), {} };
    out.values.reserve(fields_.size());
    for (int field : fields_)
        out.values.push_back(file_.field(field));
    return out;
}

// A record read in part leaves the fields it did not read blank: once its values hold those blanks,
// only the fields read are taken from the next records read in part.
void BrowseView::capture()
{
    if (values_.size() != file_.decl().fields.size()) {
        values_.resize(file_.decl().fields.size());
        blanksHeld_ = false;
    }
    if (ops_ && ops_->layout.size() == values_.size()) {
        captureBySlots(readsInPart_ && blanksHeld_);
        blanksHeld_ = readsInPart_;
        return;
    }
    if (ops_) {
        const bool inPart = readsInPart_ && blanksHeld_;
        ValueSink sink(values_, inPart ? &taken_ : nullptr);
        ops_->writeAll(buffer_, sink);
        blanksHeld_ = readsInPart_;
        return;
    }
    for (std::size_t i = 0; i < values_.size(); ++i)
        values_[i] = file_.field(static_cast<int>(i));
}

// The buffer's fields into the values, every one or, `inPart`, those the scan reads.
void BrowseView::captureBySlots(bool inPart)
{
    const std::span<const FieldSlot> fields = ops_->layout;
    if (inPart) {
        for (const std::size_t i : takenFields_)
            record_fields::take(buffer_, fields[i], values_[i]);
        return;
    }
    for (std::size_t i = 0; i < fields.size(); ++i)
        record_fields::take(buffer_, fields[i], values_[i]);
}

// Whether the scan just started reads the list's records in part, and which fields it reads: what
// the list asked for and the order's key.
void BrowseView::noteScanReads(bool joined)
{
    readsInPart_ = !reads_.empty() && joined;
    // What the scans read changes only with what the list reads and its order's key.
    if (!readsInPart_ || takenKnown_)
        return;
    takenKnown_ = true;
    std::vector<char> taken(file_.decl().fields.size(), 0);
    for (const std::vector<int>* fields : { &reads_, &fields_ })
        for (int field : *fields)
            if (field >= 0 && field < static_cast<int>(taken.size()))
                taken[static_cast<std::size_t>(field)] = 1;
    // A field the previous scan read and this one does not still holds that scan's value.
    if (taken != taken_)
        blanksHeld_ = false;
    taken_ = std::move(taken);
    takenFields_.clear();
    takenFields_.reserve(taken_.size());
    for (std::size_t i = 0; i < taken_.size(); ++i)
        if (taken_[i])
            takenFields_.push_back(i);
}

void BrowseView::readPosition(Position& position) const
{
    position.key = key_;
    position.record = file_.currentRecord();
    position.values.resize(fields_.size());
    for (std::size_t i = 0; i < fields_.size(); ++i)
        copyValue(position.values[i], values_[static_cast<std::size_t>(fields_[i])]);
}

void BrowseView::readLookups()
{
    readLookups(false);
}

void BrowseView::readLookups(bool reuse)
{
    if (lookups_.empty())
        return;
    // The engine filled the joined lookups' buffers in the read itself.
    readLookups(reuse, reuse && file_.joining() && fileJoinsLookups());
}

Status BrowseView::readWhole(const Position& position)
{
    const bool joinedRead = joinsAny() && fileJoinsLookups();
    const Status status = joinedRead ? file_.getJoined(position) : file_.get(position);
    if (status)
        readLookups(false, joinedRead);
    return status;
}

Status BrowseView::readAsShown(const Position& position)
{
    if (details_ || (reads_.empty() && !joinsAny()))
        return readWhole(position);
    toRecord(position);
    expectRows(1);
    const Status status = file_.next();
    if (!status || file_.currentRecord() != position.record)
        return readWhole(position);
    readLookups(false, file_.joining() && fileJoinsLookups());
    return status;
}

void BrowseView::readLookups(bool reuse, bool joinedRead)
{
    for (Joined& joined : lookups_) {
        const BrowseLookup& lookup = joined.lookup;
        if (joinedRead && readsJoined(joined)) {
            joined.known = joined.known && reuse;
            continue;
        }
        link(joined);
        joined.code.resize(joined.keyFields.size());
        for (std::size_t i = 0; i < joined.keyFields.size(); ++i)
            joined.code[i] = lookup.handle->field(joined.keyFields[i]);
        if (reuse && joined.known && joined.code == joined.lastCode) {
            if (!joined.found)
                lookup.handle->clearRecord();
            continue;
        }
        joined.found = lookup.handle->get(lookup.key).isOk();
        if (!joined.found)
            lookup.handle->clearRecord();
        joined.lastCode.swap(joined.code);
        joined.known = reuse;
    }
}

void BrowseView::newPlace()
{
    rowsWanted_ = 0;
    closeDetails();
    if (details_)
        details_->handle->forgetPrefetched();
    forgetLookups();
    joinLookups();
}

// Once, when the list first takes a place (its window and files are made by then), the lookups
// that can be joined are found; the file is asked to join them at every new place, which costs
// nothing while it still does, and the list's scan from that place reads them (joinScan).
void BrowseView::joinLookups()
{
    if (!joinsExamined_ && file_.isOpen()) {
        joinsExamined_ = true;
        joinedAt_ = NotJoined;
        for (Joined& joined : lookups_) {
            const FileHandle& lookupFile = *joined.lookup.handle;
            const bool unique = lookupFile.decl().keys[static_cast<std::size_t>(joined.lookup.key)].unique();
            joined.joinable
                = !joined.lookup.link && unique && lookupFile.isOpen() && lookupFile.connection() == file_.connection();
            joinsAny_ = joinsAny_ || joined.joinable;
        }
        // The details come last, a row each, in the same read as their record.
        const FileHandle* details = details_ ? details_->handle : nullptr;
        detailsJoinable_ = details && details->isOpen() && details->connection() == file_.connection();
        joinsAny_ = joinsAny_ || detailsJoinable_;
    }
    // While the file cannot join them (a lookup file closed), its lookups are read one at a time.
    if (joinsAny() && !fileJoinsLookups()) {
        std::vector<JoinedFile> wanted = joinsWanted();
        const bool joined = file_.joins() == wanted || file_.join(std::move(wanted));
        joinedAt_ = joined ? file_.joinChanges() : NotJoined;
    }
    file_.readOnly(reads_);
}

void BrowseView::forgetJoins()
{
    joinsExamined_ = false;
    joinsAny_ = false;
    detailsJoinable_ = false;
    for (Joined& joined : lookups_)
        joined.joinable = false;
}

// The joinable lookups, as the file is asked to join them.
std::vector<JoinedFile> BrowseView::joinsWanted() const
{
    std::vector<JoinedFile> joins;
    joins.reserve(lookups_.size() + 1);
    for (const Joined& joined : lookups_)
        if (joined.joinable)
            joins.push_back({ joined.lookup.handle, joined.lookup.key, joined.listedFields,
                lookupReads(*joined.lookup.handle, joined.keyFields) });
    if (detailsJoinable_)
        joins.push_back({ details_->handle, details_->key, details_->listedFields,
            lookupReads(*details_->handle, details_->keyFields), true });
    return joins;
}

// Whether the file joins the lookups as the list last had it join them: its joins are compared once,
// when the list takes a place, and then known unchanged while the file's count of changes stays.
bool BrowseView::fileJoinsLookups() const
{
    return !joinsAny() ? !file_.joined() : file_.joinChanges() == joinedAt_;
}

// What a list reads of a lookup file: the fields its rows show of it and the key's; empty: every field
// (the list did not say what it shows).
std::vector<int> BrowseView::lookupReads(const FileHandle& lookup, const std::vector<int>& keyFields) const
{
    const auto shown = lookupShown_.find(&lookup);
    if (shown == lookupShown_.end())
        return {};
    std::vector<int> fields;
    fields.reserve(shown->second.size() + keyFields.size());
    fields.insert(fields.end(), shown->second.begin(), shown->second.end());
    fields.insert(fields.end(), keyFields.begin(), keyFields.end());
    // Sorted, as the file keeps a join's fields: the joins asked for then compare with the file's.
    std::sort(fields.begin(), fields.end());
    fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
    return fields;
}

// The list's own reads bring the joined lookups and only the fields it shows; any other scan of the
// file reads it alone, and whole.
void BrowseView::joinScan()
{
    const bool joined = fileJoinsLookups();
    if (joined && (joinsAny() || !reads_.empty()))
        file_.joinScan();
    noteScanReads(joined);
}

bool BrowseView::detailsInScan() const
{
    return detailsJoinable_ && fileJoinsLookups();
}

bool BrowseView::readsJoined(const Joined& joined) const
{
    return joined.joinable;
}

void BrowseView::link(const Joined& joined)
{
    if (joined.lookup.link) {
        joined.lookup.link();
        return;
    }
    for (std::size_t i = 0; i < joined.keyFields.size(); ++i)
        joined.lookup.handle->setField(joined.keyFields[i], file_.field(joined.listedFields[i]));
}

void BrowseView::forgetLookups()
{
    for (Joined& joined : lookups_)
        joined.known = false;
}

void BrowseView::primeRange()
{
    const std::vector<int>& fields = keyFields();
    for (std::size_t i = 0; i < range_.size(); ++i)
        file_.setField(fields[i], range_[i]);
}

} // namespace vlm
