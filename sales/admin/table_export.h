#pragma once

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/kardex.h"
#include "dictionary/work_file_run.h"
#include "sales/admin/export_names.h"
#include "sales/admin/report_work_rows.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vlm::sales {

// Puts a table's rows into the run's work file, then writes them, in their order, as the dBase table
// `table` of `decl`: `fill` gives each row's record with the names it needs, `rowName` names a row as
// the user knows it when its record does not fit the table's columns (D40). Answers empty when both were
// written, else why not; a table not written leaves the previous one as it was.
template <class Record, class Row, class Fill, class RowName>
std::string exportRows(WorkFileRun& run, File<Kardex>& work, const std::vector<Row>& rows,
    const std::filesystem::path& table, const FileDecl& decl, Fill fill, RowName rowName, std::string* note)
{
    if (Status written = writeReportRows(run, work, rows); !written)
        return written.message;
    ExportNames names;
    if (Status opened = names.open(); !opened)
        return opened.message;
    std::vector<Record> records;
    records.reserve(rows.size());
    for (const Row& row : rows)
        fill(names, row, records.emplace_back());
    const DbfStatus exported = DbfFile<Record>::writeAll(
        table, decl, records, [&](std::size_t at) { return rowName(rows.at(at), records.at(at)); });
    if (!exported)
        return exported.message();
    if (note)
        *note = exported.note();
    return {};
}

} // namespace vlm::sales
