// The workers as the data files keep them, on either store: the leaving rule every save passes, and the
// import of the mine's personnel file, all or nothing.

#include "concession/attendance/personnel_import.h"
#include "concession/attendance/worker_rules.h"
#include "dictionary/dbase/dbf_file.h"
#include "dictionary/dbase/user_wording.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/write_faults.h"
#include "dictionary/records/torval.h"
#include "dictionary/records/trabajad.h"
#include "dictionary/siscont/rate_copy.h"
#include "dictionary/tests/dbase_test_support.h"
#include "dictionary/tests/engine_fixture.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace vlm::test {
namespace {

using namespace concession;

TEST(LeavingRule, ActiveAndLeavingDateDecideWhatIsStored)
{
    const StdDate left = toStdDate(2026, 3, 31);
    struct Case {
        const char* why;
        const char* active;
        Long leaving;
        LeavingRule rule;
        Long stored; // the leaving date written, when written
    } cases[] = {
        { "inactive without a leaving date is refused", "NO", 0, LeavingRule::LeavingDateMissing, 0 },
        { "inactive with his leaving date is stored as typed", "NO", left, LeavingRule::Stored, left },
        { "active again loses the leaving date he had", "SI", left, LeavingRule::Stored, 0 },
        { "active without a leaving date is stored", "SI", 0, LeavingRule::Stored, 0 },
        { "a value the form never offers is left alone", "si", left, LeavingRule::Stored, left },
        { "blank, as an older version left it", "", 0, LeavingRule::Stored, 0 },
    };
    for (const Case& c : cases) {
        Trabajad worker { .TRACOD = 7, .NOMBRES = "QUISPE MAMANI, JUAN", .ACTIVO = c.active, .BAJA = c.leaving };
        EXPECT_EQ(applyLeavingRule(worker), c.rule) << c.why;
        if (c.rule == LeavingRule::Stored)
            EXPECT_EQ(worker.BAJA, c.stored) << c.why;
        else
            EXPECT_EQ(worker.BAJA, 0) << c.why;
    }
}

// A personnel record as the mine's file holds it.
TORVAL person(double code, const char* names, const char* type = "OBRERO", StdDate entry = 0)
{
    return TORVAL { .CODIGO = code,
        .CODCIA = "E-0042",
        .OBRA = "TJ-01",
        .TIPO = type,
        .CATEGORIA = "OPERARIO",
        .NOMBRES = names,
        .AREA = "PLANTA CONCENTRADORA",
        .OCUPACION = "MECÁNICO DE MANTENIMIENTO",
        .FECING = Date { entry } };
}

class PersonnelImport : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
        ASSERT_TRUE(workers.open());
        table = folder() / "TORVAL.DBF";
    }
    void TearDown() override
    {
        failingWriteCountdown() = 0;
        EngineTest::TearDown();
    }

    void writePersonnel(const std::vector<TORVAL>& records)
    {
        const DbfStatus written = DbfFile<TORVAL>::writeAll(table, TORVAL_file, records);
        ASSERT_TRUE(written) << written.message();
    }
    void addWorker(const Trabajad& worker)
    {
        workers.rec = worker;
        ASSERT_TRUE(workers.add());
    }
    std::vector<Trabajad> allWorkers()
    {
        std::vector<Trabajad> out;
        File<Trabajad> file;
        EXPECT_TRUE(file.open());
        file.set("KeyTraCod");
        while (file.next())
            out.push_back(file.rec);
        return out;
    }
    std::vector<Long> codes()
    {
        std::vector<Long> out;
        for (const Trabajad& worker : allWorkers())
            out.push_back(worker.TRACOD);
        return out;
    }
    // Puts `text` in place of a column's bytes in the n-th record (from 1), as another program may
    // have written it: a code with a fraction in its seven digits, a date that is none.
    void patchColumn(std::size_t record, std::size_t offset, const std::string& text)
    {
        std::string table_bytes = bytes();
        const auto number = [&](std::size_t at) {
            return static_cast<std::size_t>(static_cast<unsigned char>(table_bytes[at]))
                | static_cast<std::size_t>(static_cast<unsigned char>(table_bytes[at + 1])) << 8;
        };
        table_bytes.replace(number(8) + (record - 1) * number(10) + offset, text.size(), text);
        std::ofstream(table, std::ios::binary | std::ios::trunc) << table_bytes;
    }
    // Where the columns start in a record, after its deletion mark.
    static constexpr std::size_t CodigoColumn = 1;
    static constexpr std::size_t FecingColumn = 1 + 7 + 8 + 5 + 10 + 14 + 40 + 30 + 27;
    static constexpr std::size_t NombresColumn = 1 + 7 + 8 + 5 + 10 + 14;

public:
    // Puts one byte of a file's header in place: its record count, its character set.
    void patchByte(const std::filesystem::path& path, std::size_t at, char byte)
    {
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(static_cast<std::streamoff>(at));
        file.put(byte);
    }

protected:
    std::string bytes() const
    {
        std::ifstream in(table, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    File<Trabajad> workers;
    std::filesystem::path table;
};

TEST_F(PersonnelImport, ARepeatedCodeGivesOneWorkerAndARerunAddsNone)
{
    writePersonnel({ person(10, "PRIMERO"), person(11, "SEGUNDO"), person(10, "REPETIDO") });
    const WorkerImport first = importWorkers(table, workers);
    EXPECT_FALSE(first.failed()) << first.failure;
    EXPECT_EQ(first.added, 2);
    EXPECT_TRUE(first.skipped.empty()); // duplicates stay silent
    ASSERT_EQ(codes(), (std::vector<Long> { 10, 11 }));
    EXPECT_EQ(allWorkers()[0].NOMBRES.str(), "PRIMERO");

    const WorkerImport again = importWorkers(table, workers);
    EXPECT_FALSE(again.failed()) << again.failure;
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(codes(), (std::vector<Long> { 10, 11 }));
}

TEST_F(PersonnelImport, AKnownCodeLeavesThatWorkerAsHeIs)
{
    const StdDate hired = toStdDate(2019, 5, 2);
    const StdDate left = toStdDate(2026, 1, 15);
    addWorker({ .TRACOD = 11,
        .INGRESO = hired,
        .NOMBRES = "HUAMÁN ÑAUPA, ROSA",
        .TIPO = "STAFF",
        .EMPRESA = "CONCESIONARIA",
        .ACTIVO = "NO",
        .BAJA = left });
    writePersonnel({ person(11, "OTRO NOMBRE", "OBRERO", toStdDate(2024, 2, 1)) });

    const WorkerImport outcome = importWorkers(table, workers);
    EXPECT_FALSE(outcome.failed()) << outcome.failure;
    EXPECT_EQ(outcome.added, 0);
    const std::vector<Trabajad> stored = allWorkers();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].NOMBRES.str(), "HUAMÁN ÑAUPA, ROSA");
    EXPECT_EQ(stored[0].TIPO.str(), "STAFF");
    EXPECT_EQ(stored[0].INGRESO, hired);
    EXPECT_EQ(stored[0].BAJA, left);
    EXPECT_EQ(stored[0].EMPRESA.str(), "CONCESIONARIA");
}

// Every new worker is the mine's, inactive and without a leaving date; the other columns are copied,
// the code cut to its whole part, a blank date of entry kept as no date, the names read from the
// DOS code page the personnel system writes.
TEST_F(PersonnelImport, ANewWorkerIsMappedFromHisRecord)
{
    const StdDate entry = toStdDate(2023, 11, 20);
    writePersonnel({ person(12, "ÑAÑEZ PÉREZ, JOSÉ", "EMPLEADO", entry), person(13, "CCORI ARANA, LUZ", "obrero") });
    patchColumn(1, CodigoColumn, "   12.7");
    EXPECT_NE(bytes().find("\xA5"
                           "A\xA5"
                           "EZ P\x90REZ, JOS\x90"),
        std::string::npos)
        << "written in code page 850";

    const WorkerImport outcome = importWorkers(table, workers);
    ASSERT_FALSE(outcome.failed()) << outcome.failure;
    const std::vector<Trabajad> stored = allWorkers();
    ASSERT_EQ(stored.size(), 2u);
    const Trabajad& first = stored[0];
    EXPECT_EQ(first.TRACOD, 12);
    EXPECT_EQ(first.NOMBRES.str(), "ÑAÑEZ PÉREZ, JOSÉ");
    EXPECT_EQ(first.INGRESO, entry);
    EXPECT_EQ(first.TIPO.str(), "EMPLEADO");
    EXPECT_EQ(first.CATEGORIA.str(), "OPERARIO");
    EXPECT_EQ(first.OBRA.str(), "TJ-01");
    EXPECT_EQ(first.AREA.str(), "PLANTA CONCENTRADORA");
    EXPECT_EQ(first.OCUPACION.str(), "MECÁNICO DE MANTENIMIENTO");
    EXPECT_EQ(first.CODEMP.str(), "E-0042");
    EXPECT_EQ(stored[1].INGRESO, 0);
    EXPECT_EQ(stored[1].TIPO.str(), "obrero"); // copied unchecked
    for (const Trabajad& worker : stored) {
        EXPECT_EQ(worker.ACTIVO.str(), "NO");
        EXPECT_EQ(worker.BAJA, 0);
        EXPECT_EQ(worker.EMPRESA.str(), "MINA TORVAL");
    }
}

// The personnel file's codes fill its seven digits and its names their forty characters: both are
// stored whole, the largest code as any other.
TEST_F(PersonnelImport, ASevenDigitCodeAndAFullNameAreTakenWhole)
{
    const std::string fullName = "ÑAUPARI CCAHUANAS DE LA PEÑA, JOSÉ ÁNGEL";
    ASSERT_EQ(characterCount(fullName), decltype(TORVAL::NOMBRES)::width);
    writePersonnel({ person(9999999, fullName.c_str()), person(1000000, "QUISPE") });

    const WorkerImport outcome = importWorkers(table, workers);
    ASSERT_FALSE(outcome.failed()) << outcome.failure;
    EXPECT_EQ(codes(), (std::vector<Long> { 1000000, 9999999 }));
    EXPECT_EQ(allWorkers().back().NOMBRES.str(), fullName);
}

// A blank code would be a worker 0 that the code key leaves out, so nothing would stop another at the
// next run: such records are passed over and named, and the rest go in.
TEST_F(PersonnelImport, ACodeOfZeroOrLessIsSkippedAndNamed)
{
    writePersonnel({ person(20, "VALIDO"), person(0, "SIN CODIGO"), person(-4, "NEGATIVO"), person(0, "FRACCION") });
    patchColumn(4, CodigoColumn, "    0.9");
    const WorkerImport outcome = importWorkers(table, workers);
    ASSERT_FALSE(outcome.failed()) << outcome.failure;
    EXPECT_EQ(outcome.added, 1);
    ASSERT_EQ(outcome.skipped.size(), 3u);
    EXPECT_NE(outcome.skipped[0].find("REGISTRO 2 (SIN CODIGO)"), std::string::npos) << outcome.skipped[0];
    EXPECT_NE(outcome.skipped[2].find("REGISTRO 4 (FRACCION)"), std::string::npos) << outcome.skipped[2];
    EXPECT_EQ(codes(), std::vector<Long> { 20 });
    EXPECT_EQ(workers.records(), 1);
}

// A record that cannot be read stops the import before anything is written, naming the file, the
// record and the column; so does a write failing halfway.
TEST_F(PersonnelImport, AnUnreadableRecordOrAFailedWriteWritesNothing)
{
    writePersonnel({ person(30, "UNO"), person(31, "DOS"), person(32, "TRES") });
    patchColumn(3, FecingColumn, "2024XX01");

    const WorkerImport unread = importWorkers(table, workers);
    ASSERT_TRUE(unread.failed());
    EXPECT_NE(unread.failure.find("EL REGISTRO 3 DEL ARCHIVO " + userFileName(table)), std::string::npos)
        << unread.failure;
    EXPECT_NE(unread.failure.find("FECING"), std::string::npos) << unread.failure;
    EXPECT_TRUE(codes().empty());

    writePersonnel({ person(30, "UNO"), person(31, "DOS"), person(32, "TRES") });
    failingWriteCountdown() = 2;
    const WorkerImport unwritten = importWorkers(table, workers);
    failingWriteCountdown() = 0;
    EXPECT_TRUE(unwritten.failed());
    EXPECT_TRUE(codes().empty());
}

// A date of entry the worker file cannot hold stops the import in the clerk's words: the record as the
// file counts it, the file by the name the firm gives it, the column; never this machine's path.
TEST_F(PersonnelImport, ADateOfEntryBefore1801IsToldInTheClerksWords)
{
    writePersonnel({ person(40, "ANTIGUO", "OBRERO", toStdDate(1799, 12, 31)) });
    const WorkerImport outcome = importWorkers(table, workers);
    ASSERT_TRUE(outcome.failed());
    EXPECT_EQ(outcome.failure,
        "EL REGISTRO 1 DEL ARCHIVO " + userFileName(table) + ": COLUMNA FECING: UNA FECHA ANTERIOR A 1801");
    EXPECT_EQ(outcome.failure.find(table.parent_path().string()), std::string::npos) << outcome.failure;
    EXPECT_TRUE(codes().empty());
}

// Damaged personnel files of every kind: each run either adds exactly the new workers of positive code
// that the dBase layer reads from the file, or says why and leaves the workers record for record as
// they were.
TEST_F(PersonnelImport, DamagedFilesAddWhatTheyHoldOrNothing)
{
    std::vector<TORVAL> records;
    for (int i = 0; i < 12; ++i)
        records.push_back(person(100 + i % 9, i % 2 ? "ÑUFLO PÉREZ" : "ARÉVALO", "OBRERO", toStdDate(2020, 1, 1) + i));
    writePersonnel(records);
    const std::string good = bytes();
    const std::initializer_list<std::size_t> numbers = { 4, 8, 10, 32 + 16, 32 + 17, 32 * 9 + 16 };
    addWorker({ .TRACOD = 103, .NOMBRES = "YA ESTABA", .ACTIVO = "SI" });

    vlm::testing::Mutator mutate(1971);
    int imported = 0;
    for (int round = 0; round < 400; ++round) {
        std::ofstream(table, std::ios::binary | std::ios::trunc) << mutate(good, numbers);
        const std::vector<Trabajad> before = allWorkers();
        const WorkerImport outcome = importWorkers(table, workers);
        const std::vector<Trabajad> after = allWorkers();
        if (outcome.failed()) {
            EXPECT_FALSE(outcome.failure.empty());
            ASSERT_EQ(after.size(), before.size()) << "round " << round;
            for (std::size_t i = 0; i < before.size(); ++i)
                EXPECT_TRUE(after[i] == before[i]) << "round " << round;
            continue;
        }
        ++imported;
        auto read = DbfFile<TORVAL>::readAll(table, TORVAL_file);
        ASSERT_TRUE(read) << "round " << round << ": imported what the layer cannot read";
        std::vector<Long> expected;
        for (const Trabajad& worker : before)
            expected.push_back(worker.TRACOD);
        for (const TORVAL& record : *read) {
            if (record.CODIGO < 1)
                continue;
            const Long code = static_cast<Long>(record.CODIGO);
            if (std::find(expected.begin(), expected.end(), code) == expected.end())
                expected.push_back(code);
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(codes(), expected) << "round " << round;
        // Back to the one worker of the start, so that each round adds what it finds.
        for (const Trabajad& worker : after)
            if (worker.TRACOD != 103) {
                workers.rec.TRACOD = worker.TRACOD;
                ASSERT_TRUE(workers.get("KeyTraCod"));
                ASSERT_TRUE(workers.remove());
            }
    }
    EXPECT_GT(imported, 20) << "some damage leaves a readable file";
    EXPECT_LT(imported, 380) << "the damage reached the reader";
}

// The outside tables the firm takes in, as a new user may leave them at their place: each is refused
// with a message that says what is wrong with it, and neither the workers nor the exchange rates change.
// A pipe must be refused at once, never waited on.
struct OutsideFile {
    const char* what;
    bool rates; // the accounting system's rate table; the personnel file otherwise
    std::function<void(PersonnelImport&, const std::filesystem::path&)> make;
    std::vector<std::string> told;
};

// `count` records, the header changed to count `counted` of them.
void miscounted(PersonnelImport& fixture, const std::filesystem::path& path, int count, std::uint32_t counted)
{
    std::vector<TORVAL> records;
    for (int i = 0; i < count; ++i)
        records.push_back(person(500 + i, "CONTADO"));
    ASSERT_TRUE(DbfFile<TORVAL>::writeAll(path, TORVAL_file, records));
    fixture.patchByte(path, 4, static_cast<char>(counted));
}

void rateTable(const std::filesystem::path& path, const std::vector<MDH_TC>& rows)
{
    ASSERT_TRUE(DbfFile<MDH_TC>::writeAll(path, MDH_TC_file, rows));
}

MDH_TC rate(StdDate day, double buying, double selling)
{
    return { .FECHA = Date { day }, .TC = buying, .TV = selling };
}

TEST_F(PersonnelImport, OutsideFilesThatCannotBeTakenAreToldAndNothingIsWritten)
{
    const StdDate day = toStdDate(2026, 12, 1);
    const std::vector<OutsideFile> cases = {
        { "a named pipe", false,
            [](PersonnelImport&, const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
            { "NO SE PUDO ABRIR EL ARCHIVO", "TUBERIA" } },
        { "a folder", false,
            [](PersonnelImport&, const std::filesystem::path& path) { std::filesystem::create_directory(path); },
            { "NO SE PUDO ABRIR EL ARCHIVO", "ES UNA CARPETA" } },
        { "a file too short for a table", false,
            [](PersonnelImport&, const std::filesystem::path& path) { std::ofstream(path) << "TRABAJADORES"; },
            { "ESTA DAÑADO" } },
        { "a header counting fewer records than the file holds", false,
            [](PersonnelImport& f, const std::filesystem::path& path) { miscounted(f, path, 5, 2); },
            { "ESTA DAÑADO: SU CABECERA CUENTA 2 REGISTROS PERO EL ARCHIVO TIENE 5" } },
        { "a header counting more records than the file holds", false,
            [](PersonnelImport& f, const std::filesystem::path& path) { miscounted(f, path, 5, 7); },
            { "ESTA DAÑADO: SU CABECERA CUENTA 7 REGISTROS PERO EL ARCHIVO TIENE 5" } },
        { "a character set the system does not know", false,
            [](PersonnelImport& f, const std::filesystem::path& path) {
                ASSERT_TRUE(DbfFile<TORVAL>::writeAll(path, TORVAL_file, std::vector { person(600, "ÑUFLO PÉREZ") }));
                f.patchByte(path, 29, '\x4D');
            },
            { "JUEGO DE CARACTERES QUE EL SISTEMA NO CONOCE (MARCA 0x4D DE SU CABECERA)" } },
        { "a rate table as a named pipe", true,
            [](PersonnelImport&, const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
            { "TUBERIA" } },
        { "a rate table as a folder", true,
            [](PersonnelImport&, const std::filesystem::path& path) { std::filesystem::create_directory(path); },
            { "ES UNA CARPETA" } },
        { "a rate of 0", true,
            [&](PersonnelImport&, const std::filesystem::path& path) {
                rateTable(path, { rate(day, 3.70, 3.72), rate(day + 1, 0, 3.71) });
            },
            { "EL REGISTRO 2 DEL ARCHIVO", "COLUMNA TC: EL TIPO DE CAMBIO 0 NO ES MAYOR QUE CERO" } },
        { "a rate below 0", true,
            [&](PersonnelImport&, const std::filesystem::path& path) { rateTable(path, { rate(day, 3.70, -3.7) }); },
            { "EL REGISTRO 1 DEL ARCHIVO", "COLUMNA TV: EL TIPO DE CAMBIO -3.7 NO ES MAYOR QUE CERO" } },
        { "a rate dated in 1800", true,
            [&](PersonnelImport&, const std::filesystem::path& path) {
                rateTable(
                    path, { rate(day, 3.70, 3.72), rate(day + 2, 3.70, 3.72), rate(toStdDate(1800, 6, 30), 3.7, 3.7) });
            },
            { "EL REGISTRO 3 DEL ARCHIVO", "COLUMNA FECHA: UNA FECHA ANTERIOR A 1801" } },
    };
    addWorker({ .TRACOD = 7, .NOMBRES = "YA ESTABA", .ACTIVO = "SI" });
    File<Dolar> rates;
    ASSERT_TRUE(rates.open());
    rates.rec = { .FECHA = day, .VENTA = 3.75, .COMPRA = 3.74 };
    ASSERT_TRUE(rates.add());
    int made = 0;
    for (const OutsideFile& c : cases) {
        const std::filesystem::path path = folder() / ("CASO" + std::to_string(++made) + (c.rates ? ".TC" : ".DBF"));
        c.make(*this, path);
        std::string told;
        if (c.rates) {
            auto table = DbfFile<MDH_TC>::open(path, MDH_TC_file, DbfAccess::ReadOnly);
            auto rows = table ? siscont::readRates(*table) : DbfResult<std::vector<MDH_TC>>(table.status());
            if (rows) {
                EXPECT_TRUE(siscont::copyRates(*rows, rates).status) << c.what;
            }
            told = rows ? std::string() : rows.message();
        } else {
            told = importWorkers(path, workers).failure;
        }
        for (const std::string& words : c.told)
            EXPECT_NE(told.find(words), std::string::npos) << c.what << ": told «" << told << "»";
        EXPECT_EQ(told.find(folder().string()), std::string::npos) << c.what << ": " << told;
        EXPECT_EQ(codes(), std::vector<Long> { 7 }) << c.what;
        EXPECT_EQ(rates.records(), 1) << c.what;
        rates.clear();
        rates.rec.FECHA = day;
        ASSERT_TRUE(rates.get("KeyFecha"));
        EXPECT_EQ(rates.rec.VENTA, 3.75) << c.what;
    }
}

// The personnel file is read in the character set its header names: the DOS pages and the Windows one
// the mine's programs write, and the declared DOS page when the header names none.
TEST_F(PersonnelImport, NamesAreReadInTheCharacterSetTheHeaderNames)
{
    struct Case {
        char mark;
        const char* bytes; // "ÑUFLO PÉREZ" in that set
    } cases[] = {
        { '\x00', "\xA5UFLO P\x90REZ" },
        { '\x01', "\xA5UFLO P\x90REZ" },
        { '\x02', "\xA5UFLO P\x90REZ" },
        { '\x03', "\xD1UFLO P\xC9REZ" },
        { '\x57', "\xD1UFLO P\xC9REZ" },
    };
    Long code = 700;
    for (const Case& c : cases) {
        writePersonnel({ person(++code, "XXXXXXXXXXX") });
        patchByte(table, 29, c.mark);
        patchColumn(1, NombresColumn, c.bytes);
        const WorkerImport outcome = importWorkers(table, workers);
        ASSERT_FALSE(outcome.failed()) << outcome.failure;
        workers.clear();
        workers.rec.TRACOD = code;
        ASSERT_TRUE(workers.get("KeyTraCod"));
        EXPECT_EQ(workers.rec.NOMBRES.str(), "ÑUFLO PÉREZ") << "mark " << int(c.mark);
    }
}

} // namespace
} // namespace vlm::test

namespace vlm::test {
namespace {

// Names as the mine's programs may leave them in the personnel file, each byte for byte in the column
// under the character set its header marks: control characters come in as blanks, never stored; a
// byte the marked set leaves undefined stops the import naming the record and the column, and nothing
// is written; letters with accents and Ñ, in the DOS set or the Windows one, full width, stay whole.
TEST_F(PersonnelImport, HostileNamesAreTakenOnOneLineOrRefused)
{
    struct Case {
        const char* what;
        char mark; // the header's character set: 0 none (the declared DOS set), 0x03 Windows
        std::string bytes; // NOMBRES as the file holds it
        std::string stored; // the worker's name; empty when the file is refused
    };
    const std::string fortyDos = "\xA5UFLO P\x90REZ DE LA PE\xA5"
                                 "A, JOS\x90 \xB5NGEL \xA5"
                                 "A\xA5"
                                 "EZ";
    const std::string fortyStored = "ÑUFLO PÉREZ DE LA PEÑA, JOSÉ ÁNGEL ÑAÑEZ";
    const Case cases[] = {
        { "a tab", 0, "QUISPE\tMAMANI", "QUISPE MAMANI" },
        { "a line feed", 0, "QUISPE\nMAMANI", "QUISPE MAMANI" },
        { "a carriage return", 0, "QUISPE\rMAMANI", "QUISPE MAMANI" },
        { "a Windows line end", 0, "QUISPE\r\nMAMANI", "QUISPE MAMANI" },
        { "an escape sequence", 0, "QUISPE\x1B[2J", "QUISPE [2J" },
        { "a delete", 0, "QUISPE\x7FMAMANI", "QUISPE MAMANI" },
        { "a nul", 0, std::string("QUISPE\0MAMANI", 13), "QUISPE MAMANI" },
        { "a name ending in a line end", 0, "QUISPE\r\n", "QUISPE" },
        { "the DOS set at full width", 0, fortyDos, fortyStored },
        { "the Windows set with Ñ", 0x03, "\xD1UFLO P\xC9REZ\t\x85", "ÑUFLO PÉREZ …" },
        { "a byte the Windows set leaves undefined", 0x03, "P\xC9REZ \x81", "" },
        { "another one, at the end", 0x03, "P\xC9REZ \x9D", "" },
    };
    ASSERT_EQ(fortyDos.size(), 40u);
    ASSERT_EQ(characterCount(fortyStored), 40u);
    Long code = 800;
    for (const Case& c : cases) {
        writePersonnel({ person(++code, "XXXXXXXXXXX"), person(code + 500, "OTRO") });
        patchByte(table, 29, c.mark);
        patchColumn(1, NombresColumn, c.bytes + std::string(40 - c.bytes.size(), ' '));
        const std::vector<Long> before = codes();
        const WorkerImport outcome = importWorkers(table, workers);
        if (c.stored.empty()) {
            EXPECT_EQ(outcome.failure,
                "EL REGISTRO 1 DEL ARCHIVO " + userFileName(table)
                    + ": COLUMNA NOMBRES: TIENE UN BYTE QUE EL JUEGO DE CARACTERES DEL ARCHIVO NO DEFINE")
                << c.what;
            EXPECT_EQ(codes(), before) << c.what;
            continue;
        }
        ASSERT_FALSE(outcome.failed()) << c.what << ": " << outcome.failure;
        workers.clear();
        workers.rec.TRACOD = code;
        ASSERT_TRUE(workers.get("KeyTraCod")) << c.what;
        EXPECT_EQ(workers.rec.NOMBRES.str(), c.stored) << c.what;
    }
}

} // namespace
} // namespace vlm::test
