#include "dictionary/engine/ahead_row.h"

#include "dictionary/engine/statement.h"
#include "dictionary/engine/table.h"

namespace vlm {

namespace {

int columnOf(const RowColumns& columns, int field)
{
    return field >= 0 && static_cast<std::size_t>(field) < columns.fields.size()
        ? columns.fields[static_cast<std::size_t>(field)]
        : -1;
}

} // namespace

int AheadRow::column(int field) const
{
    return columnOf(scan_.columns, field);
}

// A joined record that is missing comes with no position; its number key fields would still read the
// link's values, which are this row's, so nothing of it is read.
int AheadRow::joinedColumn(std::size_t join, int field) const
{
    return joinedFound(join) ? columnOf(scan_.joinedColumns[join], field) : -1;
}

std::int64_t AheadRow::integer(int field) const
{
    const int at = column(field);
    return at < 0 ? 0 : row_.integer(at);
}

double AheadRow::real(int field) const
{
    const int at = column(field);
    return at < 0 ? 0.0 : row_.real(at);
}

std::string_view AheadRow::text(int field) const
{
    const int at = column(field);
    return at < 0 ? std::string_view {} : row_.text(at);
}

bool AheadRow::joinedFound(std::size_t join) const
{
    return join < scan_.joinedPositions.size() && row_.integer(scan_.joinedPositions[join]) != 0;
}

std::int64_t AheadRow::joinedInteger(std::size_t join, int field) const
{
    const int at = joinedColumn(join, field);
    return at < 0 ? 0 : row_.integer(at);
}

double AheadRow::joinedReal(std::size_t join, int field) const
{
    const int at = joinedColumn(join, field);
    return at < 0 ? 0.0 : row_.real(at);
}

std::string_view AheadRow::joinedText(std::size_t join, int field) const
{
    const int at = joinedColumn(join, field);
    return at < 0 ? std::string_view {} : row_.text(at);
}

} // namespace vlm
