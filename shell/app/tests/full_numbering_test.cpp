// Every form that numbers its record as it opens, over a file whose last code is the last one the
// code's picture shows: it refuses to open, says what is full and adds nothing. One number lower it
// still opens on that last number.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QLineEdit>
#include <QTest>
// clang-format on

#include "dictionary/engine/dynamic_record.h"
#include "dictionary/numbered_codes.h"
#include "shell/app/libraries.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/window_test_bench.h"

#include <map>
#include <string>

// A namespace of its own: the window tests of this folder are compiled together.
namespace full_numbering_cases {

using namespace vlm;
using namespace vlm::test;

namespace {

// The form that numbers each numbered file, called to insert.
const std::map<std::string, std::string, std::less<>> numberingForm = {
    { "Almacen", "UPDATEALMACEN" },
    { "Articulo", "UPDATEARTICULO" },
    { "Banco", "UPDATEBANCO" },
    { "CabMov", "CAMBIACABMOV" },
    { "CabPed", "UPDATECABPED" },
    { "CCtaCte", "CAMBIACTACTE" },
    { "Componen", "UPDATECOMPONEN" },
    { "Concepto", "UPDATECONCEPTO" },
    { "Concesio", "UPDATECONCESIO" },
    { "Contacto", "UPDATECONTACTO" },
    { "GrupEcon", "UPDATEGRUPECON" },
    { "Menu", "UPDATEMENU" },
    { "Preparac", "UPDATEPREPARAC" },
    { "TipoComp", "UPDATETIPOCOMP" },
    { "TipoVtas", "UPDATETIPOVTAS" },
    { "Trabajad", "UPDATETRABAJAD" },
    { "Transac", "UPDATETRANSAC" },
    { "Unidades", "UPDATEUNIDADES" },
    { "Vendedor", "UPDATEVENDEDOR" },
    { "Zona", "UPDATEZONA" },
};

const NumberedCode& codeOf(const std::string& label)
{
    for (const NumberedCode& code : numberedCodes())
        if (code.file->label == label)
            return code;
    throw std::invalid_argument(label);
}

std::int64_t recordsOf(const FileDecl& decl)
{
    DynamicFile file(decl);
    std::int64_t count = -1;
    if (file.open())
        (void)file.records(count);
    return count;
}

} // namespace

class FullNumberingTest : public QObject, public WindowTestBench {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllLibraries(ProcedureRegistry::instance()); }
    void init() { openBench(); }
    void cleanup() { closeBench(); }

    void everyNumberedFileHasItsForm();
    void aFormOverItsLastNumberRefusesAndAddsNothing_data();
    void aFormOverItsLastNumberRefusesAndAddsNothing();
};

void FullNumberingTest::everyNumberedFileHasItsForm()
{
    for (const NumberedCode& code : numberedCodes())
        QVERIFY2(numberingForm.contains(code.file->label), std::string(code.file->label).c_str());
}

void FullNumberingTest::aFormOverItsLastNumberRefusesAndAddsNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("full");
    for (const auto& [file, form] : numberingForm) {
        QTest::newRow((form + " lleno").c_str()) << QString::fromStdString(file) << true;
        QTest::newRow((form + " con un número libre").c_str()) << QString::fromStdString(file) << false;
    }
}

void FullNumberingTest::aFormOverItsLastNumberRefusesAndAddsNothing()
{
    QFETCH(QString, file);
    QFETCH(bool, full);
    const NumberedCode& code = codeOf(file.toStdString());
    const Long last = largestShownBy(code.picture);
    DynamicFile stored(*code.file);
    QVERIFY(stored.open());
    stored.rec.set(code.file->fieldIndex(code.field), std::int64_t { full ? last : last - 1 });
    QVERIFY(stored.add());

    const std::string name = numberingForm.at(file.toStdString());
    const auto probe = ProcedureRegistry::instance().make(name);
    if (probe->rights().asks())
        rights_->masks[probe->rights().rightName()] = 0xFFFFFFFF;
    // The form shows the code in the picture the numbering reckons with.
    const std::string use = std::string(code.file->prefix) + ":" + std::string(code.field);
    bool shown = false;
    for (int n = 1; n <= probe->controlCount(); ++n)
        if (probe->controlDecl(n).use == use && probe->controlDecl(n).kind == ControlKind::Entry) {
            QCOMPARE(probe->controlDecl(n).picture, std::string(code.picture));
            shown = true;
        }
    QVERIFY2(shown, use.c_str());

    Procedure* form = callNamed(name, Request::Insert);
    QVERIFY(form);
    if (full) {
        QVERIFY(!form->hostWindow());
        QVERIFY2(warned(0, std::string(code.holds)), code.holds.data());
        QCOMPARE(recordsOf(*code.file), std::int64_t { 1 });
    } else {
        QVERIFY(form->hostWindow());
        QCOMPARE(recordsOf(*code.file), std::int64_t { 2 });
        form->abandon();
        form->hostWindow()->close();
    }
}

} // namespace full_numbering_cases

VELMOR_QT_TEST_MAIN(tst_full_numbering, full_numbering_cases::FullNumberingTest)
#include "full_numbering_test.moc"
