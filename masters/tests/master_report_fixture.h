/*
 * Gives the report tests a set of line, zone and contact files and the helpers that fill them.
 * SetUp names the three files after the base fixture has been set up, and TearDown empties the
 * names before the base is torn down, so the helpers work between those two calls. Each helper
 * opens its own File, adds its records and lets the object go at the end of its scope, so a report
 * run afterwards opens the files for itself.
 */
#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/file_names.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/zona.h"
#include "dictionary/tests/engine_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vlm::test {

// The master files of a small firm in a folder of the test's own.
class MasterReportTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Gd_File_Red_Linea = "Linea.tps";
        Gd_File_Red_Contacto = "Contacto.tps";
        Gd_File_Red_Zona = "Zona.tps";
    }
    void TearDown() override
    {
        Gd_File_Red_Linea = "";
        Gd_File_Red_Contacto = "";
        Gd_File_Red_Zona = "";
        EngineTest::TearDown();
    }

    // A failed ASSERT ends this helper, not the test that called it: the failure is recorded and
    // the test runs on.
    static void addLine(std::string_view code, std::string_view name, std::string_view shortName, double margin)
    {
        File<Linea> lin;
        ASSERT_TRUE(lin.open());
        lin.rec.LINCOD = code;
        lin.rec.LINNOM = name;
        lin.rec.LINABR = shortName;
        lin.rec.PORUTI = margin;
        const Status added = lin.add();
        ASSERT_TRUE(added) << added.message;
    }

    // Lines "001".."<count>" named "LINEA 001"..., added in one stream.
    static void addNumberedLines(int count)
    {
        File<Linea> lin;
        ASSERT_TRUE(lin.open());
        ASSERT_TRUE(lin.stream());
        for (int i = 1; i <= count; ++i) {
            std::string code = std::to_string(i);
            // Pads to three digits: "7" gets two zeros and becomes "007". The min keeps the
            // unsigned subtraction from wrapping when the code is longer than three characters.
            code.insert(0, 3 - std::min<std::size_t>(3, code.size()), '0');
            // LINABR and PORUTI are not set in this loop, so they stay as clear leaves them.
            lin.clear();
            lin.rec.LINCOD = code;
            lin.rec.LINNOM = std::string("LINEA ") + code;
            ASSERT_TRUE(lin.add());
        }
        ASSERT_TRUE(lin.flush());
    }

    static void addZone(Long code, std::string_view name)
    {
        File<Zona> zon;
        ASSERT_TRUE(zon.open());
        zon.rec.ZONCOD = code;
        zon.rec.ZONNOM = name;
        ASSERT_TRUE(zon.add());
    }

    struct ContactSpec {
        Long code;
        std::string_view kind;
        std::string name;
        std::string_view state;
        Long zone = 0;
    };

    // Contacts with every printed field filled from their code and name, so each line of one can be
    // told apart; added in one stream.
    static void addContacts(const std::vector<ContactSpec>& specs)
    {
        File<Contacto> con;
        ASSERT_TRUE(con.open());
        ASSERT_TRUE(con.stream());
        for (const auto& spec : specs) {
            con.clear();
            con.rec.CONCOD = spec.code;
            con.rec.CONTIPO = spec.kind;
            con.rec.CONRAZ = spec.name;
            con.rec.ESTADO = spec.state;
            con.rec.ZONCOD = spec.zone;
            // Code 1 gives "20100000001": the sum keeps nine digits, so the whole has eleven.
            con.rec.CONRUC = "20" + std::to_string(100000000 + spec.code);
            con.rec.CONDIR = "Dir " + std::string(spec.name);
            con.rec.CONTEL = "01-" + std::to_string(4440000 + spec.code);
            con.rec.CONCEL = "9" + std::to_string(87650000 + spec.code);
            con.rec.CONFAX = "fax " + std::to_string(spec.code);
            con.rec.CONPER = "Contacto " + std::to_string(spec.code);
            con.rec.CONMAIL = "c" + std::to_string(spec.code) + "@firma.pe";
            const Status added = con.add();
            ASSERT_TRUE(added) << added.message;
        }
        ASSERT_TRUE(con.flush());
    }
};

} // namespace vlm::test
