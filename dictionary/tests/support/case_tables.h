#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/record_ops.h"
#include "dictionary/std_date.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace vlm::test {

// A case folder holds a data file's records as text, one file per table named after its label
// ("DCtaCte.txt") or after what it holds: a first line of field names separated by '|', then a line per record. Fields
// not named stay blank or 0; a value written 2026-03-02 is that standard date. Lines starting with '#' are remarks.
inline std::vector<std::string> splitBars(const std::string& line)
{
    std::vector<std::string> parts;
    std::stringstream in(line);
    for (std::string part; std::getline(in, part, '|');)
        parts.push_back(part);
    if (!line.empty() && line.back() == '|')
        parts.emplace_back();
    return parts;
}

inline FieldValue caseValue(const std::string& text)
{
    static const std::regex isoDate(R"((\d{4})-(\d{2})-(\d{2}))");
    std::smatch parts;
    if (std::regex_match(text, parts, isoDate))
        return std::int64_t { toStdDate(std::stoi(parts[1]), static_cast<unsigned>(std::stoi(parts[2])),
            static_cast<unsigned>(std::stoi(parts[3]))) };
    return text;
}

template <class Record> std::vector<Record> readCaseTable(const std::filesystem::path& path)
{
    std::vector<Record> records;
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    std::vector<int> columns;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#')
            continue;
        const std::vector<std::string> parts = splitBars(line);
        if (columns.empty()) {
            for (const std::string& name : parts) {
                int index = -1;
                for (std::size_t i = 0; i < std::size(Record::fieldDefs); ++i)
                    if (Record::fieldDefs[i].name == name)
                        index = static_cast<int>(i);
                EXPECT_GE(index, 0) << path << ": no field " << name;
                columns.push_back(index);
            }
            continue;
        }
        EXPECT_EQ(parts.size(), columns.size()) << path << ": " << line;
        Record record {};
        for (std::size_t i = 0; i < parts.size() && i < columns.size(); ++i)
            if (columns[i] >= 0)
                recordOps<Record>().set(&record, columns[i], caseValue(parts[i]));
        records.push_back(record);
    }
    return records;
}

// Adds the records of the case folder's table of `Record`, when the folder has one.
template <class Record> void loadCaseTable(const std::filesystem::path& folder)
{
    const std::filesystem::path path = folder / (std::string(FileOf<Record>::decl.label) + ".txt");
    if (!std::filesystem::exists(path))
        return;
    File<Record> file;
    ASSERT_TRUE(file.open());
    for (const Record& record : readCaseTable<Record>(path)) {
        file.rec = record;
        const Status added = file.add();
        ASSERT_TRUE(added) << path << ": " << added.message;
    }
}

// Every field of every row compared, naming the row and the field that differ.
template <class Record> void expectSameRows(const std::vector<Record>& actual, const std::vector<Record>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t row = 0; row < actual.size(); ++row)
        for (std::size_t field = 0; field < std::size(Record::fieldDefs); ++field)
            EXPECT_EQ(recordOps<Record>().get(&actual[row], static_cast<int>(field)),
                recordOps<Record>().get(&expected[row], static_cast<int>(field)))
                << "row " << row + 1 << ", " << Record::fieldDefs[field].name;
}

} // namespace vlm::test
