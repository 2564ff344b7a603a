/*
 * Runs masters::exportClients against a small set of zones, contacts and salesman-client links,
 * then reads back the dBASE table it wrote. The fixture stores the records before each test. A
 * test then calls the export with a salesman code, 0 meaning all of them, and an empty returned
 * string means success. Most checks go through DbfFile, while one reads the raw header bytes. The
 * last test exports nothing and checks the keys of the link file on which the export's one row per
 * client rests.
 */
#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/records/venclien.h"
#include "dictionary/tests/engine_fixture.h"
#include "masters/client_export.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vlm::test {
namespace {

// Salesmen 1 to 3 and their clients, with a link whose client is gone and a client without a zone.
class ClientExport : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
        addZone(1, "MIRAFLORES");
        addZone(2, "SAN ISIDRO");
        addClient(10, "ABARROTES DEL NORTE SAC", 1);
        addClient(11, "BODEGA LA ESQUINA", 2);
        // Two ways to lack a district: zone 0 means none was given, and zone 99 below has no
        // record. Both clients must still be exported, with DISTRITO empty.
        addClient(12, "COMERCIAL SIN ZONA", 0);
        addClient(13, "DISTRIBUIDORA ZONA PERDIDA", 99);
        // Stored out of order on purpose. The export must give clients 10, 11, 12, 13, so rows in
        // the order of adding would fail the test.
        addLink(2, 12);
        addLink(1, 11);
        addLink(1, 10);
        addLink(3, 13);
        addLink(2, 77); // the client was deleted
    }

    // ASSERT_TRUE leaves only this helper. When SetUp is the caller, gtest then skips the test
    // body; when a test calls a helper itself, the test runs on with the failure recorded.
    static void addZone(Long code, const char* name)
    {
        File<Zona> zones;
        ASSERT_TRUE(zones.open());
        zones.rec.ZONCOD = code;
        zones.rec.ZONNOM = name;
        ASSERT_TRUE(zones.add());
    }
    static void addClient(Long code, const char* name, Long zone)
    {
        File<Contacto> contacts;
        ASSERT_TRUE(contacts.open());
        contacts.rec.CONCOD = code;
        contacts.rec.CONTIPO = "CLIENTE";
        contacts.rec.CONRAZ = name;
        contacts.rec.RAZCOM = std::string("RC ") + name;
        // Gives the 11 characters the RUC column holds: code 10 becomes "20" + "100000010", that
        // is 20100000010.
        contacts.rec.CONRUC = "20" + std::to_string(100000000 + code);
        contacts.rec.CONDIR = "AV. ARENALES " + std::to_string(code);
        contacts.rec.ZONCOD = zone;
        contacts.rec.CONTEL = "01-4445566";
        contacts.rec.CONCEL = "999888777";
        contacts.rec.CONFAX = "01-4445567";
        contacts.rec.LOGISTICA = "SRA. ROSA QUISPE";
        contacts.rec.CONMAIL = "ventas@cliente.pe";
        // Clients 10 and 11 share salesman 1 but differ in ESTADO and AGERET, so one export of his
        // clients shows both values.
        contacts.rec.ESTADO = code == 11 ? "DESACTIVO" : "ACTIVO";
        contacts.rec.AGERET = code == 10 ? "SI" : "NO";
        const Status added = contacts.add();
        ASSERT_TRUE(added) << added.message;
    }
    static void addLink(Long salesman, Long client)
    {
        File<VenClien> links;
        ASSERT_TRUE(links.open());
        links.rec.VENCOD = salesman;
        links.rec.CONCOD = client;
        const Status added = links.add();
        ASSERT_TRUE(added) << added.message;
    }

    std::filesystem::path table() const { return hostPath(masters::ClientExportName); }

    // Gives each row as "name|district", so a missing district leaves a bare "|" at the end. A
    // table that can't be read gives an empty list but also fails the test, so a caller expecting
    // no rows can't pass by mistake.
    std::vector<std::string> exportedNames()
    {
        auto read = DbfFile<CLIENTES>::readAll(table(), CLIENTES_file);
        EXPECT_TRUE(read) << read.status().message();
        std::vector<std::string> names;
        if (read)
            for (const CLIENTES& row : *read)
                names.push_back(row.RAZSOC.str() + "|" + row.DISTRITO.str());
        return names;
    }
};

TEST_F(ClientExport, EverySalesmanGivesOneRowPerLinkInSalesmanAndClientOrder)
{
    ASSERT_EQ(masters::exportClients(0, table()), "");
    // Five links give four rows: the one to client 77 has no contact to export.
    EXPECT_EQ(exportedNames(),
        (std::vector<std::string> { "ABARROTES DEL NORTE SAC|MIRAFLORES", "BODEGA LA ESQUINA|SAN ISIDRO",
            "COMERCIAL SIN ZONA|", "DISTRIBUIDORA ZONA PERDIDA|" }));
}

TEST_F(ClientExport, OneSalesmanGivesOnlyHisClientsAndEachRunReplacesTheTable)
{
    ASSERT_EQ(masters::exportClients(0, table()), "");
    // The first run left four rows. Were the second to append or leave any behind, more than
    // salesman 1's two would be read.
    ASSERT_EQ(masters::exportClients(1, table()), "");
    EXPECT_EQ(exportedNames(),
        (std::vector<std::string> { "ABARROTES DEL NORTE SAC|MIRAFLORES", "BODEGA LA ESQUINA|SAN ISIDRO" }));

    ASSERT_EQ(masters::exportClients(9, table()), ""); // no clients: still emptied
    EXPECT_TRUE(exportedNames().empty());
}

// The table holds the DOS character set, which has neither the euro sign nor curly quotes: the row is
// still written, with "?" in their place, and the export names what it could not keep.
TEST_F(ClientExport, CharactersTheTablesCodePageLacksAreNamedNotLostSilently)
{
    addClient(14, "CAFÉ € ÑANDÚ “SAC”", 1);
    // Salesman 4 has no other client, so the table holds this row alone.
    addLink(4, 14);
    std::string note;
    ASSERT_EQ(masters::exportClients(4, table(), &note), "");
    EXPECT_EQ(exportedNames(), std::vector<std::string> { "CAFÉ ? ÑANDÚ ?SAC?|MIRAFLORES" });
    // The accented letters are kept; only the three replaced characters are named, separated by
    // spaces.
    EXPECT_NE(note.find("€ “ ”"), std::string::npos) << note;

    // The same string is passed again while it still holds the last note, so the export has to
    // empty it when nothing was replaced.
    ASSERT_EQ(masters::exportClients(1, table(), &note), "");
    EXPECT_EQ(note, "");
}

TEST_F(ClientExport, TheTableHasTheTwelveCharacterColumnsAndEachRowTheContactsData)
{
    ASSERT_EQ(masters::exportClients(1, table()), "");
    auto file = DbfFile<CLIENTES>::open(table(), CLIENTES_file, DbfAccess::ReadOnly);
    ASSERT_TRUE(file) << file.status().message();

    auto rows = DbfFile<CLIENTES>::readAll(table(), CLIENTES_file);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2U);
    const CLIENTES& first = rows->front();
    EXPECT_EQ(first.RAZSOC, "ABARROTES DEL NORTE SAC");
    EXPECT_EQ(first.RAZCOM, "RC ABARROTES DEL NORTE SAC");
    EXPECT_EQ(first.RUC, "20100000010");
    EXPECT_EQ(first.DIRECCION, "AV. ARENALES 10");
    EXPECT_EQ(first.DISTRITO, "MIRAFLORES");
    EXPECT_EQ(first.TELEFONOS, "01-4445566");
    EXPECT_EQ(first.CELULARES, "999888777");
    EXPECT_EQ(first.FAXES, "01-4445567");
    EXPECT_EQ(first.LOGISTICA, "SRA. ROSA QUISPE");
    EXPECT_EQ(first.MAIL, "ventas@cliente.pe");
    EXPECT_EQ(first.ESTADO, "ACTIVO");
    EXPECT_EQ(first.AGERET, "SI");
    EXPECT_EQ(rows->back().ESTADO, "DESACTIVO");

    // The header's column list as a spreadsheet reads it: names, type C and widths in order.
    std::ifstream raw(table(), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(raw)), {});
    // A dBASE header is 32 bytes, then 32 for each column. Twelve columns end at byte 416, and a
    // size above that makes the reads below stay inside the buffer.
    ASSERT_GT(bytes.size(), 32U + 12U * 32U);
    const struct {
        const char* name;
        int width;
    } columns[] = { { "RAZSOC", 80 }, { "RAZCOM", 80 }, { "RUC", 11 }, { "DIRECCION", 80 }, { "DISTRITO", 40 },
        { "TELEFONOS", 30 }, { "CELULARES", 30 }, { "FAXES", 30 }, { "LOGISTICA", 80 }, { "MAIL", 60 },
        { "ESTADO", 10 }, { "AGERET", 2 } };
    for (std::size_t i = 0; i < std::size(columns); ++i) {
        // Column i starts at 32 + i * 32, so DIRECCION, with i = 3, is at byte 128.
        const char* descriptor = bytes.data() + 32 + i * 32;
        // The name is padded with zero bytes, so the string ends at the first of them.
        EXPECT_EQ(std::string(descriptor), columns[i].name) << i;
        EXPECT_EQ(descriptor[11], 'C') << columns[i].name;
        // The width is a single byte at offset 16; the cast keeps it from being read as a signed
        // number.
        EXPECT_EQ(static_cast<unsigned char>(descriptor[16]), columns[i].width) << columns[i].name;
    }
    EXPECT_EQ(bytes[32 + 12 * 32], 0x0D); // the column list ends after the twelfth

    // With VELMOR_CLIENT_EXPORT_SAMPLE set, the table is kept there for a spreadsheet to open.
    if (const char* keep = std::getenv("VELMOR_CLIENT_EXPORT_SAMPLE"))
        std::filesystem::copy_file(table(), keep, std::filesystem::copy_options::overwrite_existing);
}

TEST_F(ClientExport, ATableThatCannotBeWrittenIsReportedAndKeepsWhatItHeld)
{
    ASSERT_EQ(masters::exportClients(1, table()), "");
    // The folder the table goes into is a file: nothing can be written there.
    const std::filesystem::path blocked = folder() / "blocked";
    std::ofstream(blocked) << "x";
    EXPECT_NE(masters::exportClients(0, blocked / "Clientes.dbf"), "");
    EXPECT_EQ(exportedNames().size(), 2U);
}

// A client has at most one salesman, and a pair is stored once.
TEST_F(ClientExport, ALinkIsRefusedForAClientThatHasASalesmanAndForAPairStoredBefore)
{
    File<VenClien> links;
    ASSERT_TRUE(links.open());
    // The pair 3-10 is new, so only the key on the client alone can refuse it.
    links.rec.VENCOD = 3;
    links.rec.CONCOD = 10; // salesman 1's client
    Status added = links.add();
    EXPECT_EQ(added.code, ErrorCode::DuplicateKey);
    EXPECT_TRUE(links.duplicate("KeyConCod"));
    EXPECT_FALSE(links.duplicate("KeyVendedor_Cliente"));

    // Now the pair itself is stored already, and the key on both codes has to report it.
    links.rec.VENCOD = 1;
    links.rec.CONCOD = 10;
    added = links.add();
    EXPECT_EQ(added.code, ErrorCode::DuplicateKey);
    EXPECT_TRUE(links.duplicate("KeyVendedor_Cliente"));
}

} // namespace
} // namespace vlm::test
