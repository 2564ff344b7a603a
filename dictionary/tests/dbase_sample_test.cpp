#include "dbase_test_support.h"
#include "dictionary/dbase/dbf_file.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace vlm; // the layout below names the field types as the dictionary does

// An export with each kind of column the exports use: text in the DOS code page, a REAL without a column
// specification, specified numbers (one with the comma form), a whole number and dates.
#define VLM_SAMPLE_FIELDS(X)                                                                                           \
    X(CODIGO, Long, "")                                                                                                \
    X(NOMBRE, String<20>, "")                                                                                          \
    X(PRECIO, Real, "")                                                                                                \
    X(STOCK, Real, "STOCK=N(12,3)")                                                                                    \
    X(TC, Real, "TC=N(12.7)")                                                                                          \
    X(FECHA, Date, "")
VLM_RECORD(SampleRow, VLM_SAMPLE_FIELDS)
inline constexpr FileDecl SampleOem_file { "Sample", "SAM", FileKind::DBase, FilePlace::LocalExport,
    Create | Thread | Oem, "", nullptr, SampleRow::fieldDefs, {} };
inline constexpr FileDecl SampleAnsi_file { "Sample", "SAM", FileKind::DBase, FilePlace::LocalExport, Create | Thread,
    "", nullptr, SampleRow::fieldDefs, {} };

SampleRow sample(Long code, const char* name, double price, double stock, double rate, StdDate date)
{
    SampleRow row;
    row.CODIGO = code;
    row.NOMBRE = name;
    row.PRECIO = price;
    row.STOCK = stock;
    row.TC = rate;
    row.FECHA = Date { date };
    return row;
}

// The values as a spreadsheet shows them, one CSV line per record, for comparing with what a
// spreadsheet program reads from the export.
std::string expectedCsv(const std::vector<SampleRow>& rows)
{
    std::string csv = "CODIGO,NOMBRE,PRECIO,STOCK,TC,FECHA\n";
    for (const SampleRow& row : rows) {
        char date[16] = "";
        if (row.FECHA.value != 0) {
            const auto ymd = fromStdDate(row.FECHA.value);
            std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
        }
        char numbers[128];
        std::snprintf(numbers, sizeof numbers, "%.8f,%.3f,%.7f", row.PRECIO, row.STOCK, row.TC);
        csv += std::to_string(row.CODIGO) + ",\"" + row.NOMBRE.str() + "\"," + numbers + "," + date + "\n";
    }
    return csv;
}

using DbaseSample = vlm::testing::ScratchFolder;

// Writes the sample export in both code pages and reads it back. Given VELMOR_DBASE_SAMPLE_DIR, it leaves
// the exports (SAMPLE850.DBF, SAMPLE1252.DBF) and the values expected of them (expected.csv) there for
// scripts/check-dbase-libreoffice.
TEST_F(DbaseSample, ExportReadsBackWithItsValues)
{
    const std::vector<SampleRow> rows = {
        sample(1, "ÑANDÚ ÉXITO", 1234.5678, 12.5, 3.4567891, toStdDate(2024, 3, 15)),
        sample(-20, "año", -0.01, -1000.125, 0, 0),
        sample(2147483647, "", 9999999999.25, 99999999.999, 9999.9999999, toStdDate(1999, 12, 31)),
    };
    const char* sampleDir = std::getenv("VELMOR_DBASE_SAMPLE_DIR");
    const std::filesystem::path folder = sampleDir ? std::filesystem::path(sampleDir) : folder_;
    std::ofstream(folder / "expected.csv", std::ios::binary) << expectedCsv(rows);
    for (const auto& [name, decl] :
        { std::pair { "SAMPLE850.DBF", &SampleOem_file }, std::pair { "SAMPLE1252.DBF", &SampleAnsi_file } }) {
        SCOPED_TRACE(name);
        const auto path = folder / name;
        ASSERT_TRUE(DbfFile<SampleRow>::writeAll(path, *decl, rows));
        auto back = DbfFile<SampleRow>::readAll(path, *decl);
        ASSERT_TRUE(back) << back.message();
        ASSERT_EQ(back->size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ((*back)[i].CODIGO, rows[i].CODIGO);
            EXPECT_EQ((*back)[i].NOMBRE, rows[i].NOMBRE);
            EXPECT_DOUBLE_EQ((*back)[i].PRECIO, rows[i].PRECIO);
            EXPECT_DOUBLE_EQ((*back)[i].STOCK, rows[i].STOCK);
            EXPECT_DOUBLE_EQ((*back)[i].TC, rows[i].TC);
            EXPECT_EQ((*back)[i].FECHA, rows[i].FECHA);
        }
    }
}

} // namespace
