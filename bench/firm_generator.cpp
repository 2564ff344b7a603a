#include "bench/firm_generator.h"

#include "bench/firm_concession.h"
#include "bench/firm_random.h"
#include "bench/movement_maker.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/file_names.h"
#include "dictionary/records/almacen.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/estado.h"
#include "dictionary/records/krdexmes.h"
#include "dictionary/records/krdexres.h"
#include "warehouse/documents/line_dates.h"

#include <chrono>
#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace vlm::bench {

namespace {

constexpr std::uint64_t CatalogSeed = 0x5645'4C4D'4F52'0001ull;
constexpr std::uint64_t MovementSeed = 0x5645'4C4D'4F52'0002ull;
constexpr std::uint64_t LaterMovementSeed = 0x5645'4C4D'4F52'0003ull;
constexpr std::uint64_t BalanceSeed = 0x5645'4C4D'4F52'0004ull;
constexpr std::uint64_t ConcessionSeed = 0x5645'4C4D'4F52'0005ull;
// The share of the firm's articles that a warehouse holds a balance of.
constexpr double StockedShare = 0.6;
// Movements per transaction while generating: big enough that the commits cost little.
constexpr int HeadersPerTransaction = 5000;

void check(const Status& status, const char* what)
{
    if (!status)
        throw std::runtime_error(std::string(what) + ": " + status.message);
}

template <class Record> void openFile(File<Record>& file)
{
    check(file.open(), "opening a file of the firm");
}

} // namespace

void useFirmFolder(const std::filesystem::path& folder)
{
    // The files name their folder below the installation folder, so that on a server each cached firm
    // is a schema of its own, as each is a folder of its own here.
    pathSettings().currentFolder = folder.parent_path();
    const std::string in = ".\\" + folder.filename().string() + "\\";
    Gd_File_Red_Articulo = in + "Articulo.tps";
    Gd_File_Red_Contacto = in + "Contacto.tps";
    Gd_File_Red_CabMov = in + "CabMov.tps";
    Gd_File_Red_DetMov = in + "DetMov.tps";
    Gd_File_Red_Almacen = in + "Almacen.tps";
    Gd_File_Red_KrdexRes = in + "KrdexRes.tps";
    Gd_File_Red_KrdexMes = in + "KrdexMes.tps"; // the balances kept at month ends, which a line change replays from
    Gd_File_Red_Estado = in + "Estado.tps"; // the store's marks, the lines' dates put right among them
    Gd_File_Red_Equivale = in + "Equivale.tps"; // the last sales a boleta writes beside its stock
    Gd_File_Red_Catalogo = in + "Catalogo.tps"; // the supplier catalogue its rebuild fills
    Gd_File_Red_Unidades = in + "Unidades.tps"; // the units the lines list shows beside each line
    Gd_File_Red_Linea = in + "Linea.tps"; // the lines the stock report prints beside each balance
    // The catering concession's recipes, menus and the prices its kitchen orders are valued at.
    Gd_File_Red_Concesio = in + "Concesio.tps";
    Gd_File_Red_Componen = in + "Componen.tps";
    Gd_File_Red_Preparac = in + "Preparac.tps";
    Gd_File_Red_Ingredie = in + "Ingredie.tps";
    Gd_File_Red_Menu = in + "Menu.tps";
    Gd_File_Red_Plato = in + "Plato.tps";
    Gd_File_Red_Precios = in + "Precios.tps";
    Gd_File_Red_Moneda = in + "Moneda.tps"; // the currencies the article query's prices pane shows
    Gd_File_Red_NroLegal = in + "NroLegal.tps"; // the legal numbers a header editor's save keeps
}

FirmGenerator::FirmGenerator(const FirmShape& shape)
    : shape_(shape)
    , catalog_(shape, CatalogSeed)
{
}

StdDate FirmGenerator::dayOf(Long nromov) const
{
    const std::int64_t days = shape_.lastDay - shape_.firstDay + 1;
    return shape_.firstDay + static_cast<StdDate>((static_cast<std::int64_t>(nromov) - 1) * days / shape_.headers);
}

FirmSummary FirmGenerator::generate(const std::filesystem::path& folder, std::ostream& progress)
{
    useFirmFolder(folder);
    FirmSummary summary;
    progress << "  articles, contacts and warehouses\n" << std::flush;
    addCatalog();
    progress << "  stock balances\n" << std::flush;
    addBalances();
    progress << "  the catering concession's recipes, prices and menus\n" << std::flush;
    addConcession(shape_, catalog_, ConcessionSeed);
    summary.articles = static_cast<std::int64_t>(catalog_.articles().size());
    summary.contacts = static_cast<std::int64_t>(catalog_.contacts().size());
    // A store this version makes: dated from its first day, as every line it writes carries its header's
    // date.
    check(warehouse::markNewStoreDated(), "marking the new store dated");
    addMovements(progress, summary);
    return summary;
}

void FirmGenerator::addCatalog()
{
    File<Articulo> art;
    File<Contacto> con;
    File<Almacen> alm;
    openFile(art);
    openFile(con);
    openFile(alm);
    Transaction tx({ &art, &con, &alm });
    check(tx.status(), "starting the catalog");
    for (Long code = 1; code <= shape_.warehouses; ++code) {
        alm.clear();
        alm.rec.ALMCOD = code;
        alm.rec.ALMNOM = "ALMACEN " + std::to_string(code);
        alm.rec.ALMCOSTEA = code <= shape_.costingWarehouses ? "SI" : "NO";
        check(alm.add(), "adding a warehouse");
    }
    for (std::size_t i = 0; i < catalog_.articles().size(); ++i) {
        art.rec = catalog_.articleRecord(i, shape_.firstDay);
        check(art.add(), "adding an article");
    }
    for (std::size_t i = 0; i < catalog_.contacts().size(); ++i) {
        con.rec = catalog_.contactRecord(i, shape_.firstDay);
        check(con.add(), "adding a contact");
    }
    check(tx.commit(), "committing the catalog");
}

// Each warehouse holds a balance of most articles, some of them below zero, entered warehouse by
// warehouse as a stock rebuild writes them.
void FirmGenerator::addBalances()
{
    File<KrdexRes> kre;
    openFile(kre);
    FirmRandom random(BalanceSeed);
    Transaction tx({ &kre });
    check(tx.status(), "starting the balances");
    for (int warehouse = 1; warehouse <= shape_.warehouses; ++warehouse)
        for (std::size_t i = 0; i < catalog_.articles().size(); ++i) {
            if (!random.chance(StockedShare))
                continue;
            const Articulo article = catalog_.articleRecord(i, shape_.firstDay);
            kre.clear();
            kre.rec.ALMCOD = warehouse;
            kre.rec.LINCOD = article.LINCOD;
            kre.rec.ARTCOD = article.ARTCOD;
            kre.rec.SALACT = static_cast<double>(random.between(-5, 500));
            check(kre.add(), "adding a balance");
        }
    check(tx.commit(), "committing the balances");
}

void FirmGenerator::addMovements(std::ostream& progress, FirmSummary& summary)
{
    File<CabMov> cab;
    File<DetMov> det;
    // Ten years of history loaded as a copy between stores loads a firm: past the month ends' guard,
    // which would look up each line's header and balance. The rebuild that follows makes every balance
    // and month end from these movements, and the maker dates each line with its header.
    cab.useStore(storeFor(cab.decl()));
    det.useStore(storeFor(det.decl()));
    openFile(cab);
    openFile(det);
    MovementMaker maker(catalog_, shape_, MovementSeed);
    const auto start = std::chrono::steady_clock::now();
    for (Long first = 1; first <= shape_.headers; first += HeadersPerTransaction) {
        const Long last = std::min<Long>(shape_.headers, first + HeadersPerTransaction - 1);
        Transaction tx({ &cab, &det });
        check(tx.status(), "starting a batch of movements");
        for (Long nromov = first; nromov <= last; ++nromov) {
            Movement m = maker.make(nromov, dayOf(nromov));
            cab.rec = std::move(m.header);
            check(cab.add(), "adding a movement header");
            for (auto& line : m.lines) {
                det.rec = std::move(line);
                check(det.add(), "adding a movement line");
                ++summary.lines;
            }
        }
        check(tx.commit(), "committing a batch of movements");
        summary.headers = last;
        // How far, how long so far and, at the pace so far, how long until the last movement.
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double left = elapsed * static_cast<double>(shape_.headers - last) / static_cast<double>(last);
        char line[120];
        std::snprintf(line, sizeof line, "\r  movements %d / %d (%3.0f%%), %.0f s, about %.0f s to go  ", last,
            shape_.headers, 100.0 * last / shape_.headers, elapsed, left);
        progress << line << std::flush;
    }
    progress << "\n";
}

std::vector<DetMov> FirmGenerator::linesAfterTheLast(std::size_t count) const
{
    MovementMaker maker(catalog_, shape_, LaterMovementSeed);
    std::vector<DetMov> lines;
    for (Long nromov = shape_.headers + 1; lines.size() < count; ++nromov) {
        // The days after the ten years, about as busy as the last ones.
        const StdDate day
            = shape_.lastDay + 1 + static_cast<StdDate>((nromov - shape_.headers) * 3650 / shape_.headers);
        Movement m = maker.make(nromov, day);
        for (auto& line : m.lines)
            if (lines.size() < count)
                lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace vlm::bench
