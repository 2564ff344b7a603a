// Every form that numbers and stores a new record as it opens, while a second station works beside it:
// what the second station points at the new number must survive the insert's Cancel, and follow the
// number when the user retypes it.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QLineEdit>
#include <QTest>
// clang-format on

#include "dictionary/engine/dynamic_record.h"
#include "dictionary/engine/file.h"
#include "dictionary/globals.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/cliebita.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/equivale.h"
#include "dictionary/records/grupclie.h"
#include "dictionary/records/grupecon.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/records/tipocomp.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/unidades.h"
#include "dictionary/records/vendedor.h"
#include "dictionary/records/zona.h"
#include "masters/windows/update_articulo.h"
#include "masters/windows/update_cliente.h"
#include "masters/windows/update_contacto.h"
#include "masters/windows/update_grupecon.h"
#include "masters/windows/update_proveedor.h"
#include "masters/windows/update_unidades.h"
#include "masters/windows/update_zona.h"
#include "purchases/windows/update_tipocomp.h"
#include "sales/admin/windows/update_tipovtas.h"
#include "sales/admin/windows/update_vendedor.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/window_test_bench.h"

#include <functional>
#include <map>
#include <string>

namespace vlm::test {

namespace {

// A record the second station already has, changed through its own handle.
template <class R, class Change> void secondStationChanges(Change change)
{
    File<R> theirs;
    QVERIFY(theirs.open());
    theirs.set();
    QVERIFY(theirs.next());
    change(theirs.rec);
    QVERIFY(theirs.put());
}

template <class R, class Read> Long firstRecords(Read read)
{
    File<R> file;
    if (!file.open())
        return -1;
    file.set();
    return file.next() ? read(file.rec) : -1;
}

// What a child form called from the list writes: the child as handed over (already linked to the new
// record), completed by `fill`.
template <class R, class Fill> CallAnswer childFormAdds(const CallRequest& request, Fill fill)
{
    R child = *request.recordAs<R>();
    fill(child);
    File<R> file;
    if (!file.open())
        return {};
    file.rec = child;
    if (!file.add())
        return {};
    return { Response::Completed, child };
}

// How many records each file of the test holds: the new records' files, what points at them and what
// stands below that.
std::map<std::string, std::int64_t> counts()
{
    const FileDecl* files[] = { &Zona_file, &Unidades_file, &Articulo_file, &Contacto_file, &GrupEcon_file,
        &Vendedor_file, &TipoVtas_file, &TipoComp_file, &CabMov_file, &DetMov_file, &CCtaCte_file, &DCtaCte_file,
        &KrdexRes_file, &GrupClie_file, &Equivale_file, &ClieBita_file };
    std::map<std::string, std::int64_t> out;
    for (const FileDecl* decl : files) {
        DynamicFile file(*decl);
        if (file.open())
            out[std::string(decl->label)] = file.records();
    }
    return out;
}

QStringList shown(const std::map<std::string, std::int64_t>& counted)
{
    QStringList out;
    for (const auto& [label, records] : counted)
        if (records)
            out << QString("%1=%2").arg(QString::fromStdString(label)).arg(records);
    return out;
}

QStringList census()
{
    return shown(counts());
}

} // namespace

// One auto-numbered form: how to open it, its code entry, what the second station points at the new
// number (and how to read it back), and, where the form has one, its child list.
struct NumberedForm {
    const char* name;
    std::function<UpdateForm*()> open;
    int codeEntry;
    std::function<void(Long)> pointAt;
    std::function<Long()> pointed;
    const char* pointingFile;
    int addChild = 0;
    std::function<CallAnswer(const CallRequest&)> childForm {};
    const char* childFile = "";
};

class NumberedInsertsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cancellingKeepsWhatAnotherStationPointedAtTheNewRecordAndRemovesOnlyOwnChildren();
    void aRetypedCodeTakesAlongWhatAnotherStationPointedAtTheNumber();

private:
    static void world();
    std::vector<NumberedForm> numberedForms();
};

void NumberedInsertsTest::init()
{
    openBench();
    for (const char* name : { "UpdateZona", "UpdateArticulo", "UpdateCliente", "UpdateProveedor", "UpdateContacto" })
        rights_->masks[name] = 0xFF;
    Gd_Tipo_Contacto = "CLIENTE";
    world();
}

void NumberedInsertsTest::cleanup()
{
    closeBench();
    Gd_Tipo_Contacto = "";
}

// A client in zone 1 with a boleta (its line and its account with a payment), an article with its
// stock balance, and a group the client belongs to.
void NumberedInsertsTest::world()
{
    addRecord<Zona>([](Zona& r) { r = { .ZONCOD = 1, .ZONNOM = "CENTRO" }; });
    addRecord<Contacto>([](Contacto& r) {
        r.CONCOD = 1;
        r.CONTIPO = "CLIENTE";
        r.CONRAZ = "BODEGA UNO";
        r.ZONCOD = 1;
    });
    addRecord<Unidades>([](Unidades& r) { r = { .UNDCOD = 1, .UNDNOM = "UNIDAD" }; });
    addRecord<Articulo>([](Articulo& r) { r = { .ARTCOD = 1, .ARTNOM = "ARROZ", .UNDCOD = 1 }; });
    addRecord<KrdexRes>([](KrdexRes& r) { r = { .ALMCOD = 1, .ARTCOD = 1 }; });
    addRecord<CabMov>([](CabMov& r) {
        r.NROMOV = 1;
        r.DOCCOD = "BV";
        r.CONCOD = 1;
    });
    addRecord<DetMov>([](DetMov& r) { r = { .NROMOV = 1, .ARTCOD = 1, .UNDCOD = 1 }; });
    addRecord<CCtaCte>([](CCtaCte& r) {
        r.NROMOV = 1;
        r.CONCOD = 1;
    });
    addRecord<DCtaCte>([](DCtaCte& r) { r = { .NROMOV = 1, .FECHA = 80000 }; });
    addRecord<GrupEcon>([](GrupEcon& r) { r = { .GRUCOD = 1, .GRUNOM = "GRUPO UNO" }; });
    addRecord<GrupClie>([](GrupClie& r) { r = { .GRUCOD = 1, .CONCOD = 1 }; });
}

std::vector<NumberedForm> NumberedInsertsTest::numberedForms()
{
    using namespace masters;
    auto contactMoved = [](Long code) { secondStationChanges<CabMov>([code](CabMov& r) { r.CONCOD = code; }); };
    auto contactOfHeader = [] { return firstRecords<CabMov>([](const CabMov& r) { return Long(r.CONCOD); }); };
    return {
        { "zone", [this] { return open<UPDATEZONA>(Request::Insert); }, UPDATEZONA::Code,
            [](Long code) { secondStationChanges<Contacto>([code](Contacto& r) { r.ZONCOD = code; }); },
            [] { return firstRecords<Contacto>([](const Contacto& r) { return r.ZONCOD; }); }, "Contacto" },
        { "unit", [this] { return open<UPDATEUNIDADES>(Request::Insert); }, UPDATEUNIDADES::Code,
            [](Long code) { secondStationChanges<Articulo>([code](Articulo& r) { r.UNDCOD = code; }); },
            [] { return firstRecords<Articulo>([](const Articulo& r) { return r.UNDCOD; }); }, "Articulo" },
        { "article", [this] { return open<UPDATEARTICULO>(Request::Insert); }, UPDATEARTICULO::Code,
            [](Long code) { secondStationChanges<DetMov>([code](DetMov& r) { r.ARTCOD = code; }); },
            [] { return firstRecords<DetMov>([](const DetMov& r) { return r.ARTCOD; }); }, "DetMov",
            UPDATEARTICULO::AddUnit,
            [](const CallRequest& request) {
                return childFormAdds<Equivale>(request, [](Equivale& r) {
                    r.UNDCOD = 1;
                    r.EQUIVALENCIA = 12;
                });
            },
            "Equivale" },
        { "client", [this] { return open<UPDATECLIENTE>(Request::Insert); }, UPDATECLIENTE::Code, contactMoved,
            contactOfHeader, "CabMov", UPDATECLIENTE::LogInsert,
            [](const CallRequest& request) {
                return childFormAdds<ClieBita>(request, [](ClieBita& r) {
                    r.FECHA = 80000;
                    r.DESCRIPCION = "LLAMO";
                });
            },
            "ClieBita" },
        { "provider", [this] { return open<UPDATEPROVEEDOR>(Request::Insert); }, UPDATEPROVEEDOR::Code, contactMoved,
            contactOfHeader, "CabMov" },
        { "contact", [this] { return open<UPDATECONTACTO>(Request::Insert); }, UPDATECONTACTO::Code, contactMoved,
            contactOfHeader, "CabMov" },
        { "group", [this] { return open<UPDATEGRUPECON>(Request::Insert); }, UPDATEGRUPECON::Code,
            [](Long code) { secondStationChanges<GrupClie>([code](GrupClie& r) { r.GRUCOD = code; }); },
            [] { return firstRecords<GrupClie>([](const GrupClie& r) { return r.GRUCOD; }); }, "GrupClie",
            UPDATEGRUPECON::AddMember,
            [](const CallRequest& request) {
                return childFormAdds<GrupClie>(request, [](GrupClie& r) { r.CONCOD = 9; });
            },
            "GrupClie" },
        { "salesman", [this] { return open<sales::UPDATEVENDEDOR>(Request::Insert); }, sales::UPDATEVENDEDOR::Code,
            [](Long code) { secondStationChanges<CabMov>([code](CabMov& r) { r.VENCOD = code; }); },
            [] { return firstRecords<CabMov>([](const CabMov& r) { return r.VENCOD; }); }, "CabMov" },
        { "sales condition", [this] { return open<sales::UPDATETIPOVTAS>(Request::Insert); },
            sales::UPDATETIPOVTAS::Code,
            [](Long code) { secondStationChanges<Contacto>([code](Contacto& r) { r.CODVTA = code; }); },
            [] { return firstRecords<Contacto>([](const Contacto& r) { return r.CODVTA; }); }, "Contacto" },
        { "purchase condition", [this] { return open<purchases::UPDATETIPOCOMP>(Request::Insert); },
            purchases::UPDATETIPOCOMP::Code,
            [](Long code) { secondStationChanges<Contacto>([code](Contacto& r) { r.CODCOM = code; }); },
            [] { return firstRecords<Contacto>([](const Contacto& r) { return r.CODCOM; }); }, "Contacto" },
    };
}

// For each form: the second station points one of its records (with what stands below it) at the new
// number and the user adds a child through the form's list; Cancel removes the child only, keeps the
// new record and says why. Without the second station, Cancel leaves nothing of the insert.
void NumberedInsertsTest::cancellingKeepsWhatAnotherStationPointedAtTheNewRecordAndRemovesOnlyOwnChildren()
{
    for (const NumberedForm& f : numberedForms()) {
        for (const bool secondStation : { true, false }) {
            if (!secondStation && !f.addChild)
                continue;
            const QString which = QString("%1, second station %2").arg(f.name).arg(secondStation);
            cleanup();
            init();
            const auto untouched = counts();
            recordCalls();
            answer_ = [&f](std::string_view, const CallRequest& request) -> std::optional<CallAnswer> {
                if (request.request == Request::Insert && f.childForm)
                    return f.childForm(request);
                return CallAnswer {};
            };
            warnings_->shown.clear();

            UpdateForm* form = f.open();
            QVERIFY2(form->hostWindow(), qPrintable(which));
            const Long number = form->control<QLineEdit>(f.codeEntry)->text().trimmed().toInt();
            QVERIFY2(number > 0, qPrintable(which));
            if (secondStation)
                f.pointAt(number);
            if (f.addChild)
                QVERIFY2(form->press(f.addChild), qPrintable(which));
            auto expected = counts();
            if (f.addChild)
                --expected[f.childFile];
            if (!secondStation)
                expected = untouched;

            form->press(form->cancelButton());
            QVERIFY2(form->hasReturned(), qPrintable(which));
            QCOMPARE(form->answer().response, Response::Cancelled);
            QVERIFY2(census() == shown(expected),
                qPrintable(which + ": " + census().join(" ") + " | expected " + shown(expected).join(" ")));
            if (secondStation) {
                QVERIFY2(f.pointed() == number, qPrintable(which));
                QVERIFY2(warned(0, "no se elimina"), qPrintable(which));
                QVERIFY2(warned(0, f.pointingFile), qPrintable(which));
            } else {
                QVERIFY2(warnings_->shown.empty(), qPrintable(which));
            }
        }
    }
}

// Forms whose code the user may type: the number retyped before OK is carried into what the second
// station pointed at the number meanwhile, and no record is left on the number.
void NumberedInsertsTest::aRetypedCodeTakesAlongWhatAnotherStationPointedAtTheNumber()
{
    struct Typed {
        const char* name;
        std::vector<std::pair<int, QString>> entries; // besides the code
    };
    const Typed editable[] = {
        { "zone", { { masters::UPDATEZONA::Name, "NORTE" } } },
        { "salesman", { { sales::UPDATEVENDEDOR::Name, "PEREZ JUAN" }, { sales::UPDATEVENDEDOR::Zone, "1" } } },
        { "sales condition", { { sales::UPDATETIPOVTAS::Description, "CREDITO 30" } } },
        { "purchase condition", { { purchases::UPDATETIPOCOMP::Description, "CREDITO 60" } } },
    };
    for (const NumberedForm& f : numberedForms()) {
        const auto typed = std::find_if(
            std::begin(editable), std::end(editable), [&](const Typed& t) { return std::string(t.name) == f.name; });
        if (typed == std::end(editable))
            continue;
        cleanup();
        init();
        recordCalls();
        UpdateForm* form = f.open();
        QVERIFY2(form->hostWindow(), f.name);
        const Long number = form->control<QLineEdit>(f.codeEntry)->text().trimmed().toInt();
        f.pointAt(number);
        const auto before = census();
        type(form, f.codeEntry, "77");
        for (const auto& [entry, text] : typed->entries)
            type(form, entry, text);
        form->press(form->okButton());
        QVERIFY2(form->hasReturned(), f.name);
        QCOMPARE(form->answer().response, Response::Completed);
        QCOMPARE(f.pointed(), Long { 77 });
        QCOMPARE(census(), before); // written over the number, nothing added or left behind
    }
}

} // namespace vlm::test

VELMOR_QT_TEST_MAIN(tst_numbered_inserts, vlm::test::NumberedInsertsTest)
#include "numbered_inserts_test.moc"
