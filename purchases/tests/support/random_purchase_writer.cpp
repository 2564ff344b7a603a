/*
 * Feeds a test store with random purchase work and reports each action as a StockStep that a model
 * can replay. addPurchaseMasters() files the lines and articles that the random lines refer to, so
 * it has to run before step(). step() reads the current stock-in documents, draws one kind of
 * action, runs it and records its outcome and refusal. All draws come from one seeded generator,
 * so adding or moving a draw changes every step after it.
 */
#include "purchases/tests/support/random_purchase_writer.h"

#include "dictionary/movement_number.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <array>

namespace vlm::test {

namespace {

// The index wraps at the array's size and must not be negative.
template <class T, std::size_t N> const T& oneOf(const std::array<T, N>& values, int index)
{
    return values[static_cast<std::size_t>(index) % N];
}

} // namespace

void addPurchaseMasters(purchases::PurchaseFiles& files)
{
    // A single article on file is enough to skip everything, the lines included.
    if (files.art.records() > 0)
        return;
    for (const PurchaseLineMaster& l : PurchaseLines) {
        files.lin.clear();
        files.lin.rec.LINCOD = l.code;
        files.lin.rec.LINCOD2 = l.second;
        files.lin.rec.LINNOM = std::string("LINEA ") + l.code;
        files.lin.rec.PORUTI = l.margin;
        EXPECT_TRUE(files.lin.add());
    }
    for (const PurchaseMaster& a : PurchaseArticles) {
        files.art.clear();
        files.art.rec.ARTCOD = a.article;
        files.art.rec.ARTNOM = a.name;
        // The same remainder rule as in randomLine(): article 3 falls on "L0", and articles 1 and
        // 4 share "L1".
        files.art.rec.LINCOD = "L" + std::to_string(a.article % 3);
        files.art.rec.EXONERADO = a.exonerado;
        EXPECT_TRUE(files.art.add());
    }
}

RandomPurchaseWriter::RandomPurchaseWriter(std::uint64_t seed, StdDate firstDay, int days)
    : random_(seed)
    , firstDay_(firstDay)
    , days_(days)
{
}

CabMov RandomPurchaseWriter::randomPurchase(Long nromov)
{
    // Repeated entries are weights: three draws in five are purchases.
    static const std::array<Long, 5> transactions { codes::Compra, codes::Compra, codes::Compra, codes::Inventario,
        codes::Otra };
    static const std::array<const char*, 3> documents { "FA", "FA", "BV" };
    CabMov h = header(nromov, firstDay_ + below(days_), "INGRESO", oneOf(transactions, below(5)), 1 + below(3),
        oneOf(documents, below(3)), 1 + below(4));
    // About three in ten supplier codes carry a half, such as 2.5, to exercise the places that
    // need a whole code.
    h.CONCOD = 1 + below(3) + (chance(30) ? 0.5 : 0);
    if (chance(30))
        h.MONCOD = "ME";
    // A fifth of the documents have no rate; the rest split evenly between 3.45 and 2.95. The rate
    // is drawn whatever the currency, so dollar documents with a rate of 0 occur too.
    h.DOLVEN = chance(20) ? 0 : chance(50) ? 3.45 : 2.95;
    h.INCLUYE = chance(70) ? "SI" : "NO";
    h.P_DSCTO = chance(20) ? 10 : 0;
    return h;
}

// The article must be 1 to 4, because it indexes PurchaseArticles directly.
DetMov RandomPurchaseWriter::randomLine(Long nromov, Long article)
{
    // A factor of 1 comes up half the time, and 0 is included as an edge case.
    static const std::array<Real, 6> factors { 1, 1, 1, 12, 0.5, 0 };
    static const std::array<Real, 7> quantities { 1, 2, 3, 10, 0.25, 1.75, 5 };
    static const std::array<Real, 6> prices { 0, 1.5, 9, 11.8, 10.25, 118 };
    DetMov d;
    d.NROMOV = nromov;
    d.ARTCOD = article;
    d.LINCOD = "L" + std::to_string(article % 3);
    d.EXONERADO = PurchaseArticles[article - 1].exonerado;
    d.CANTID = oneOf(quantities, below(7));
    d.UNDCOD = 1 + below(2);
    d.PRECIO = oneOf(prices, below(6));
    d.EQUIVALENCIA = oneOf(factors, below(6));
    return d;
}

StockStep RandomPurchaseWriter::step(purchases::PurchaseFiles& files, File<CCtaCte>& ccc)
{
    warehouse::StockFiles& stock = files.stock;
    StockStep s;
    // The store is walked afresh on each step, so stock-ins entered by other means can be picked
    // as well.
    const auto purchases = [&] {
        std::vector<CabMov> found;
        stock.walk.set("CabMov01");
        while (stock.walk.next())
            if (stock.walk.rec.TIPMOV == "INGRESO")
                found.push_back(stock.walk.rec);
        return found;
    }();
    const int pick = below(100);
    const auto finish = [&](const warehouse::ActionResult& r) {
        s.done = r.done();
        s.refusal = r.refusal;
    };
    // Out of 100 picks, 15 enter a document, 40 add a line, 15 change one, 10 delete one and 20
    // change a header. An empty store forces a new document, and a document without lines forces
    // an added line.
    if (purchases.empty() || pick < 15) {
        s.kind = StockStep::NewHeader;
        const MovementNumber n = nextMovementNumber(stock.cab, ccc);
        s.nromov = n.number;
        s.header = randomPurchase(n.number);
        stock.cab.rec = s.header;
        // Without a movement number the header is not added and the step counts as not done.
        s.done = n.status && stock.cab.add();
        return s;
    }
    const CabMov picked = purchases[static_cast<std::size_t>(below(static_cast<int>(purchases.size())))];
    s.nromov = picked.NROMOV;
    const auto lines = warehouse::linesOf(stock.det, picked.NROMOV);
    if (pick < 55 || lines.empty()) {
        s.kind = StockStep::AddLine;
        s.line = randomLine(picked.NROMOV, 1 + below(4));
        const auto r = purchases::addPurchaseLine(files, s.line);
        // The line is taken back from the action with its record, since the model must see what
        // was stored and later steps find the line by that record.
        s.line = r.action.line;
        s.lineRecord = r.action.lineRecord;
        finish(r.action);
    } else if (pick < 80) {
        s.kind = pick < 70 ? StockStep::ChangeLine : StockStep::DeleteLine;
        s.lineRecord = lines[static_cast<std::size_t>(below(static_cast<int>(lines.size())))].record;
        File<DetMov> target;
        target.open();
        warehouse::reread(target, s.lineRecord);
        if (s.kind == StockStep::DeleteLine) {
            finish(purchases::deletePurchaseLine(files, target));
        } else {
            // Six times in ten the article is kept on purpose; otherwise any of the four is drawn,
            // possibly the same one.
            s.line = randomLine(picked.NROMOV, chance(60) ? target.rec.ARTCOD : 1 + below(4));
            target.rec = s.line;
            const auto r = purchases::changePurchaseLine(files, target);
            s.line = target.rec;
            finish(r.action);
        }
    } else {
        s.kind = StockStep::ChangeHeader;
        File<CabMov> target;
        target.open();
        target.rec.NROMOV = picked.NROMOV;
        target.get("CabMov01");
        // Taken before any field is altered, so that the action receives the header's earlier
        // state along with the new one.
        const LinkSnapshot snapshot = RISNAP(target);
        // A whole purchase is drawn but only one group of fields is copied from it, so each step
        // tests one kind of header change. The drawn value may equal the old one.
        const CabMov fresh = randomPurchase(picked.NROMOV);
        switch (below(6)) {
        case 0:
            target.rec.FECHA = fresh.FECHA;
            break;
        case 1:
            target.rec.ALMCOD = fresh.ALMCOD;
            break;
        case 2:
            target.rec.DOCCOD = fresh.DOCCOD;
            break;
        case 3:
            target.rec.MONCOD = fresh.MONCOD;
            target.rec.DOLVEN = fresh.DOLVEN;
            break;
        case 4:
            target.rec.INCLUYE = fresh.INCLUYE;
            target.rec.P_DSCTO = fresh.P_DSCTO;
            break;
        default:
            target.rec.CONCOD = fresh.CONCOD;
        }
        s.header = target.rec;
        finish(purchases::changePurchaseHeader(files, target, snapshot));
    }
    return s;
}

} // namespace vlm::test
