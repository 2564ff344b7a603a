/*
 * Stores the masters, number counters and documents that the printing of sales documents works
 * from, and checks the legal numbers that printing gave out. The counter row of a series ties
 * these together: new headers peek their number from it, and the check measures the printed
 * headers against it. Masters and counters are written through handles opened for the purpose,
 * while documents go through the caller's stock files. A failure to store shows up as a failed
 * test assertion.
 */
#include "sales/tests/support/sale_print_data.h"

#include "dictionary/engine/transaction.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/document.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/unidades.h"
#include "dictionary/records/zona.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace vlm::test {

void addPrintedClient()
{
    storeRecord<Zona>([](Zona& r) {
        r.ZONCOD = 3;
        r.ZONNOM = "NORTE";
    });
    // The client points to the zone above by its code, so the two values of ZONCOD must stay
    // equal.
    storeRecord<Contacto>([](Contacto& r) {
        r.CONCOD = 5;
        r.CONTIPO = "CLIENTE";
        r.CONRAZ = "COMERCIAL LOS ANDES S.A.";
        r.CONDIR = "AV. LOS PINOS 123";
        r.CONRUC = "20123456789";
        r.ZONCOD = 3;
    });
}

void addNumbering(std::string_view doccod, Long serie, Long next)
{
    File<Document> doc;
    // A failed ASSERT marks the test as failed but leaves only this function; the caller carries
    // on.
    ASSERT_TRUE(doc.open());
    doc.clear();
    doc.rec.DOCCOD = doccod;
    doc.rec.SERIE = serie;
    doc.rec.NUMERO = next;
    ASSERT_TRUE(doc.add());
}

void setCounter(std::string_view doccod, Long serie, Long next)
{
    File<Document> doc;
    ASSERT_TRUE(doc.open());
    doc.rec.DOCCOD = doccod;
    doc.rec.SERIE = serie;
    // Reads the whole row by its key first, so that the put changes nothing but the counter. The
    // new number has to be set after this, as the read fills the buffer.
    ASSERT_TRUE(doc.get("KeyDocumento"));
    doc.rec.NUMERO = next;
    ASSERT_TRUE(doc.put());
}

Long counterOf(std::string_view doccod, Long serie)
{
    File<Document> doc;
    EXPECT_TRUE(doc.open());
    doc.rec.DOCCOD = doccod;
    doc.rec.SERIE = serie;
    // ASSERT cannot be used in a function that returns a value, so a missing row fails the test
    // and the buffer's number is still returned.
    EXPECT_TRUE(doc.get("KeyDocumento"));
    return doc.rec.NUMERO;
}

CabMov factura(Long nromov, StdDate day, Long serie, Long numero)
{
    CabMov h = header(
        nromov, day, "SALIDA", codes::Venta, sale::Warehouse, "FA", numero ? numero : peekedNumber("FA", serie));
    h.SERIE = serie;
    return h;
}

void addFacturaLine(
    warehouse::StockFiles& files, const CabMov& header, Long article, Real quantity, Real price, const char* exonerado)
{
    files.det.rec = line(header, article, quantity, price, 1, exonerado);
    const Status s = files.det.add();
    ASSERT_TRUE(s.isOk()) << s.message;
}

void addPrintMasters()
{
    addPrintedClient();
    storeRecord<TipoVtas>([](TipoVtas& r) {
        r.CODVTA = 2;
        r.DESVTA = "CREDITO 30 DIAS";
        r.MAXDIA = 30;
    });
    storeRecord<Unidades>([](Unidades& r) {
        r.UNDCOD = 1;
        r.UNDABR = "UND";
    });
    for (Long article : sale::Articles)
        storeRecord<Articulo>([article](Articulo& r) {
            r.ARTCOD = article;
            r.ARTNOM = "ARTICULO " + std::to_string(article);
            r.UBICACION = "E-" + std::to_string(article);
        });
}

void addPrintableDocuments(
    warehouse::StockFiles& files, Long firstNromov, int count, const std::vector<std::pair<const char*, Long>>& kinds)
{
    Transaction tx({ &files.cab, &files.det });
    ASSERT_TRUE(tx.started());
    for (int i = 0; i < count; ++i) {
        // With two kinds, documents 0, 2 and 4 take the first and 1, 3 and 5 the second. `kinds`
        // must not be empty when `count` is above zero, or the remainder is undefined.
        const auto& [doccod, serie] = kinds[static_cast<std::size_t>(i) % kinds.size()];
        CabMov h = header(firstNromov + i, toStdDate(2024, 3, 1), "SALIDA", codes::Venta, sale::Warehouse, doccod,
            peekedNumber(doccod, serie));
        h.SERIE = serie;
        addHeader(files, h);
        files.det.rec = line(h, sale::Articles[0], 1, 10);
        ASSERT_TRUE(files.det.add());
    }
    ASSERT_TRUE(tx.commit());
}

std::vector<std::string> legalNumberProblems(std::string_view doccod, Long serie, Long first)
{
    File<CabMov> cab;
    if (Status s = cab.open(); !s)
        return { "cannot open: " + s.message };
    std::vector<Long> numbers;
    cab.set("CabMov01");
    while (cab.next()) {
        const CabMov& h = cab.rec;
        // Unprinted documents carry only a provisional number and are left out; a printed one
        // counts even if it was annulled later.
        if (h.DOCCOD == doccod && h.SERIE == serie && h.IMPRESO == "SI")
            numbers.push_back(h.NUMERO);
    }
    // Headers come in the order of the movement key, so sorting is what lets position i be held
    // against `first` + i.
    std::sort(numbers.begin(), numbers.end());
    const Long next = counterOf(doccod, serie);
    std::vector<std::string> problems;
    const std::string which = std::string(doccod) + " " + std::to_string(serie) + ": ";
    // The count alone is not enough: from 1 with the counter at 4, three numbers were taken, and
    // printed numbers 1, 2, 2 match that count. The loop below then finds 2 where 3 is expected.
    if (static_cast<Long>(numbers.size()) != next - first)
        problems.push_back(which + std::to_string(numbers.size()) + " printed documents, "
            + std::to_string(next - first) + " numbers taken");
    // Stops at five problems, since one gap shifts what follows: 1, 3, 4 gives 3 where 2 is
    // expected and then 4 where 3 is.
    for (std::size_t i = 0; i < numbers.size() && problems.size() < 5; ++i)
        if (numbers[i] != first + static_cast<Long>(i))
            problems.push_back(which + "number " + std::to_string(first + static_cast<Long>(i)) + " expected, "
                + std::to_string(numbers[i]) + " found");
    return problems;
}

} // namespace vlm::test
