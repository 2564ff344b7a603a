#include "shell/support/browse/browse_view.h"

#include "dictionary/engine/nocase_collation.h"
#include "dictionary/fixed_string.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vlm {

namespace {

// U+10FFFF sorts after every character a record can hold, in either collation of the keys.
constexpr std::string_view AboveEveryCharacter = "\xF4\x8F\xBF\xBF";

bool holdsText(FieldType type)
{
    return type == FieldType::String || type == FieldType::Memo;
}

FieldValue extreme(const FieldDef& field, bool highest)
{
    switch (field.type) {
    case FieldType::Byte:
        return std::int64_t{highest ? 255 : 0};
    case FieldType::Long:
    case FieldType::Date:
        return std::int64_t{highest ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min()};
    case FieldType::Real:
        return highest ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
    case FieldType::String:
    case FieldType::Memo:
        break;
    }
    std::string text;
    if (highest)
        for (int i = 0; i < std::max(field.width, 1); ++i)
            text += AboveEveryCharacter;
    return text;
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

// Takes a record's fields as the engine stores them, reusing the room of the previous record's.
class ValueSink final : public FieldSink {
public:
    explicit ValueSink(std::vector<FieldValue>& values) : values_(values) { }
    void integer(int field, std::int64_t value) override { at(field) = value; }
    void real(int field, double value) override { at(field) = value; }
    void text(int field, std::string_view value) override
    {
        FieldValue& slot = at(field);
        if (auto* text = std::get_if<std::string>(&slot))
            text->assign(value);
        else
            slot = std::string(value);
    }

private:
    FieldValue& at(int field) { return values_[static_cast<std::size_t>(field)]; }
    std::vector<FieldValue>& values_;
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
    Joined joined{std::move(lookup), {}, {}, {}, false, false};
    for (const KeyPart& part : joined.lookup.handle->decl().keys[static_cast<std::size_t>(joined.lookup.key)].components())
        joined.keyFields.push_back(part.field);
    lookups_.push_back(std::move(joined));
}

void BrowseView::setOrder(int key, std::vector<FieldValue> range, std::function<bool()> filter)
{
    key_ = key;
    fields_.clear();
    if (key_ >= 0)
        for (const KeyPart& part : file_.decl().keys[static_cast<std::size_t>(key_)].components())
            fields_.push_back(part.field);
    noCase_ = key_ >= 0 && file_.decl().keys[static_cast<std::size_t>(key_)].noCase();
    const std::vector<int>& fields = fields_;
    range.resize(std::min(range.size(), fields.size()));
    for (std::size_t i = 0; i < range.size(); ++i)
        range[i] = asField(file_.decl().fields[static_cast<std::size_t>(fields[i])], range[i]);
    range_ = std::move(range);
    filter_ = std::move(filter);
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

void BrowseView::placeEdge(int field, bool isDescending, Edge edge)
{
    const bool highest = (edge == Edge::End) != isDescending;
    file_.setField(field, extreme(file_.decl().fields[static_cast<std::size_t>(field)], highest));
}

// The range's values, then the extremes of the order's start or end in the fields from `fromPart` on.
void BrowseView::positionAt(Edge edge, std::size_t fromPart)
{
    primeRange();
    const std::vector<int>& fields = keyFields();
    for (std::size_t part = fromPart; part < fields.size(); ++part)
        placeEdge(fields[part], descending(part), edge);
    file_.setAtBuffer(key_);
}

void BrowseView::toStart()
{
    forgetLookups();
    if (range_.empty())
        file_.set(key_);
    else
        positionAt(Edge::Start, range_.size());
}

void BrowseView::toEnd()
{
    forgetLookups();
    if (range_.empty())
        file_.set(key_);
    else
        positionAt(Edge::End, range_.size());
}

void BrowseView::toValue(const FieldValue& value)
{
    forgetLookups();
    const int field = freeField();
    if (field < 0) {
        toStart();
        return;
    }
    setField(field, value);
    positionAt(Edge::Start, range_.size() + 1);
}

void BrowseView::toBufferValues()
{
    forgetLookups();
    if (key_ < 0) {
        toStart();
        return;
    }
    primeRange();
    file_.setAtBuffer(key_);
}

void BrowseView::toRecord(const Position& position)
{
    forgetLookups();
    file_.reset(position);
}

void BrowseView::pastRecord(const Position& position)
{
    forgetLookups();
    file_.resetAfter(position);
}

Status BrowseView::next()
{
    return read(true);
}

Status BrowseView::previous()
{
    return read(false);
}

Status BrowseView::read(bool forward)
{
    for (;;) {
        Status status = forward ? file_.next() : file_.previous();
        if (!status)
            return status;
        capture();
        if (!readInRange())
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

bool BrowseView::readInRange() const
{
    for (std::size_t i = 0; i < range_.size(); ++i)
        if (!sameValue(values_[static_cast<std::size_t>(fields_[i])], range_[i], noCase_))
            return false;
    return true;
}

Position BrowseView::position() const
{
    Position out{key_, file_.currentRecord(), {}};
    out.values.reserve(fields_.size());
    for (int field : fields_)
        out.values.push_back(file_.field(field));
    return out;
}

void BrowseView::capture()
{
    values_.resize(file_.decl().fields.size());
    if (ops_) {
        ValueSink sink(values_);
        ops_->writeAll(buffer_, sink);
        return;
    }
    for (std::size_t i = 0; i < values_.size(); ++i)
        values_[i] = file_.field(static_cast<int>(i));
}

void BrowseView::readPosition(Position& position) const
{
    position.key = key_;
    position.record = file_.currentRecord();
    position.values.resize(fields_.size());
    for (std::size_t i = 0; i < fields_.size(); ++i)
        position.values[i] = values_[static_cast<std::size_t>(fields_[i])];
}

void BrowseView::readLookups()
{
    readLookups(false);
}

void BrowseView::readLookups(bool reuse)
{
    for (Joined& joined : lookups_) {
        const BrowseLookup& lookup = joined.lookup;
        if (lookup.link)
            lookup.link();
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
