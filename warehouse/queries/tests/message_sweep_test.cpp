// Every text the program adds to a message box, from each cause that makes it: a refused stock line,
// a refused or failed export, a file that cannot be made or read, a lost server connection. Each must
// read as the clerk's Spanish: no path of this machine, no English word, no name from inside the
// program. The standard warnings' own English texts are not among them; they stay as they were.

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/dbase/user_wording.h"
#include "dictionary/engine/connection.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/engine/server_error.h"
#include "dictionary/engine/store_file.h"
#include "dictionary/records/almstock.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/dolar.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/precios.h"
#include "dictionary/records/unidades.h"
#include "dictionary/tests/other_station.h"
#include "warehouse/documents/stock_check.h"
#include "warehouse/documents/tests/support/stock_test_store.h"
#include "warehouse/queries/stock_balances.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <cerrno>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <set>
#include <sqlite3.h>

namespace vlm::test {
namespace {

// A failed ASSERT_TRUE returns from this helper alone, so the test is marked failed but its caller
// carries on. The record is cleared before fill runs, so a caller sets just the fields its case
// depends on.
template <class R, class Fill> void addSweepRecord(Fill fill)
{
    File<R> file;
    ASSERT_TRUE(file.open());
    file.clear();
    fill(file.rec);
    ASSERT_TRUE(file.add());
}

// Makes the parent folders first, since an ofstream opens no file in a folder that is not there
// and nothing here checks the stream. Binary mode keeps the bytes exact, which the store cut to
// 5000 bytes depends on. The stream is a temporary, so the file is closed when the statement ends.
void putBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A record this station checked and then saves after another station added one with the same key:
// the window did not see the repeat, so the store's refusal is what the clerk reads.
template <class R> std::string repeatedByAnotherStation(const char* key, const std::function<void(R&)>& fill)
{
    File<R> mine;
    EXPECT_TRUE(mine.open());
    mine.clear();
    fill(mine.rec);
    // The key has to be free at this point. Otherwise the text returned below would not come from
    // a repeat that slipped in between the check and the save.
    EXPECT_FALSE(mine.duplicate(key));
    // The same fill gives both stations the same key. The order makes the case: check here, add
    // there, add here.
    OtherStation other(OtherStation::Kind::OwnThread, [&] {
        File<R> theirs;
        if (!theirs.open())
            return false;
        theirs.clear();
        fill(theirs.rec);
        return theirs.add().isOk();
    });
    EXPECT_TRUE(other.act());
    // This add is expected to be refused. Were it to succeed, its message would lack the key's
    // fields and values that the sweep looks for.
    return mine.add().message;
}

// A work folder's store, kept on this station whichever store holds the shared files.
inline constexpr FileDecl Roto_file { "Roto", "ROT", FileKind::Indexed, FilePlace::LocalWork, Create,
    ".\\ROTO\\Roto.tps", nullptr, Linea::fieldDefs, Linea_keys };
// The inspecting and creating calls take a list of declarations, so even a single file goes in an
// array. The ROTO causes share this one because they work on the same folder in turn.
constexpr const FileDecl* RotoFiles[] = { &Roto_file };
// Has a folder of its own, so locking its store leaves the ROTO causes undisturbed, as those
// depend on what stands in ROTO at each step.
inline constexpr FileDecl Tomado_file { "Tomado", "TOM", FileKind::Indexed, FilePlace::LocalWork, Create,
    ".\\TOMADO\\Tomado.tps", nullptr, Linea::fieldDefs, Linea_keys };
inline constexpr FileDecl Ocupado_file { "Ocupado", "OCU", FileKind::Indexed, FilePlace::LocalWork, Create,
    ".\\OCUPADO\\Ocupado.tps", nullptr, Linea::fieldDefs, Linea_keys };

// Puts the store's name before the detail the inspection found, so the text can be checked for
// both the file and what is wrong with it.
std::string storeFound()
{
    const StoreInspection found = inspectStore(RotoFiles);
    return storeNameOf(Roto_file) + ": " + found.detail;
}

// Words of the machine's English that a message of this system never holds.
const std::set<std::string> EnglishWords = { "the", "does", "not", "fit", "record", "column", "cannot", "create",
    "open", "read", "write", "file", "error", "denied", "permission", "number", "server", "closed", "connection",
    "table", "key", "line", "holds", "characters", "more", "than", "of", "is", "out", "range", "damaged", "truncated",
    "header", "unexpectedly", "such", "directory", "or", "and", "to", "at" };

// Takes runs of ASCII letters and underscores, keeping parts joined by "::" as one word so that
// internalName can see the scope. Accented letters and digits break a word: "DAÑADO" gives "DA"
// and "ADO", and "estación" gives "estaci" and "n". A Spanish text therefore fails if such a piece
// happens to equal an entry of EnglishWords.
std::vector<std::string> wordsOf(const std::string& text)
{
    static const std::regex word(R"([A-Za-z_]+(?:::[A-Za-z_]+)*)");
    std::vector<std::string> out;
    // A default-built iterator marks the end of the matches. The matches point into text, so each
    // word is copied out before the caller's string can go away.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    return out;
}

// A name from inside the program: a procedure's ("CHECKOPEN", "checkOutflow"), a scope ("vlm::") or a
// joined one ("SALDO_ACTUAL").
bool internalName(const std::string& word)
{
    // Finds a small letter followed by a capital, as the "kO" of "checkOutflow". Names wholly in
    // capitals escape it.
    static const std::regex camel(R"([a-z][A-Z])");
    // The messages are often in capitals themselves, so a capital procedure name looks like any
    // other word and has to be listed here to be caught.
    static const std::set<std::string> procedures = { "CHECKOPEN", "STANDARDWARNING", "RISAVEERROR", "SETUPREALSTOPS",
        "NEXTREALSTOP", "SETUPSTRINGSTOPS", "NEXTSTRINGSTOP" };
    return std::regex_search(word, camel) || word.find("::") != std::string::npos || word.find('_') != std::string::npos
        || procedures.count(word) > 0;
}

// Gives the causes one small stock to fail against: article 7 of line ABA, counted in unit 1, with
// a balance of 5 in the costing warehouse. Article 8 is left out on purpose, for the cause about
// an article the warehouse has never held.
class MessageSweep : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store comes first because the records below are added to it and installed() asks it
        // for its folder.
        store_ = std::make_unique<StockTestStore>();
        store_->addWarehouses();
        addSweepRecord<Linea>([](Linea& l) {
            l.LINCOD = "ABA";
            l.LINNOM = "ABARROTES Y CONSERVAS";
        });
        addSweepRecord<Unidades>([](Unidades& u) {
            u.UNDCOD = 1;
            u.UNDABR = "UND";
        });
        addSweepRecord<Articulo>([](Articulo& a) {
            a.ARTCOD = 7;
            a.ARTNOM = "AZÚCAR RUBIA DE CAÑA AÑEJA";
            a.UNDCOD = 1;
        });
        // The 5 here decides the stock-out cause: taking 6 is one more than there is.
        balance(warehouses::Costing, 7, 5);
    }
    void TearDown() override { store_.reset(); }

    static void balance(Long warehouse, Long article, Real stock)
    {
        addSweepRecord<KrdexRes>([&](KrdexRes& k) {
            k.ALMCOD = warehouse;
            k.LINCOD = "ABA";
            k.ARTCOD = article;
            k.SALACT = stock;
        });
    }

    // Opens the three files the stock check reads, builds a line in memory without saving it, and
    // returns the text of the check. With an equivalence of 1 the quantity is compared with the
    // balance as it stands.
    static std::string outflow(Long article, Real quantity)
    {
        File<KrdexRes> kre;
        File<Articulo> art;
        File<Unidades> uni;
        EXPECT_TRUE(kre.open() && art.open() && uni.open());
        DetMov line;
        line.ARTCOD = article;
        line.CANTID = quantity;
        line.EQUIVALENCIA = 1;
        return warehouse::checkOutflow({ kre, art, uni }, warehouses::Costing, line, std::nullopt).message;
    }

    // Gives the real path on this machine, for laying out files by hand. The causes pass the
    // program the ".\\" spelling through hostPath, or check that a path from here comes back in
    // that spelling.
    std::filesystem::path installed(const std::string& name) const { return store_->folder() / name; }

    std::unique_ptr<StockTestStore> store_;
};

// Runs the causes in table order over a single store, then puts each text through the same checks:
// it names what the clerk needs, shows no path of this machine, and holds no English word or
// inside name.
TEST_F(MessageSweep, EveryAddedTextIsTheClerksSpanish)
{
    // The text is a function, not a string, so a cause prepares its files just before its message
    // is made and after the earlier causes have run.
    struct Cause {
        const char* what;
        std::function<std::string()> text;
        const char* names; // what the text must name for the clerk to find it
    };
    // The order matters for the ROTO causes: the folder is missing, then empty, then holds a cut
    // store, then refuses a new store over that one, and at last gives way to a plain file. Moving
    // one of them changes what the next one finds.
    const Cause causes[] = {
        { "a stock-out over the stock", [] { return outflow(7, 6); }, "EL STOCK NO ALCANZA" },
        { "a stock-out of nothing", [] { return outflow(7, 0); }, "LA CANTIDAD NO PUEDE SER CERO" },
        { "an article the warehouse has never held", [] { return outflow(8, 1); }, "NO EXISTE EN EL ALMACEN" },
        { "a balance wider than the export's column",
            [] {
                // Warehouse 2 is used so that the costing balance of 5 stays as SetUp left it.
                balance(2, 7, 123456789012.5);
                // The text is kept before the clean-up below, which takes the wide balance out
                // again so it cannot spoil an export added later in the table.
                const std::string told = warehouse::exportStock(hostPath(".\\EXCEL\\ALMSTOCK.DBF"));
                File<KrdexRes> kre;
                EXPECT_TRUE(kre.open());
                kre.rec.ALMCOD = 2;
                kre.rec.ARTCOD = 7;
                EXPECT_TRUE(kre.get("KrdexR01") && kre.remove());
                return told;
            },
            "ALMACEN 02, ARTICULO 0007 AZÚCAR RUBIA DE CAÑA AÑEJA: COLUMNA SALDO: EL NUMERO 123456789012.5" },
        { "an export whose folder is taken by a file",
            [this] {
                // A plain file called BLOQUEO stands where the export needs a folder of that name.
                putBytes(installed("BLOQUEO"), "x");
                return warehouse::exportStock(hostPath(".\\BLOQUEO\\ALMSTOCK.DBF"));
            },
            "NO SE PUDO CREAR LA CARPETA .\\BLOQUEO" },
        { "a damaged table read",
            [this] {
                putBytes(installed("EXCEL/DANADO.DBF"), "no es una tabla");
                return DbfFile<ALMSTOCK>::readAll(hostPath(".\\EXCEL\\DANADO.DBF"), ALMSTOCK_file).message();
            },
            "EL ARCHIVO .\\EXCEL\\DANADO.DBF ESTA DAÑADO" },
        { "a value a table refuses with no name for its record",
            [] {
                // The first row is a default one and fits, the second does not. The text counts
                // rows from one, so it has to say REGISTRO 2.
                ALMSTOCK wide;
                wide.SALDO = 1e15;
                const ALMSTOCK rows[] = { {}, wide };
                return DbfFile<ALMSTOCK>::writeAll(hostPath(".\\EXCEL\\ANCHO.DBF"), ALMSTOCK_file, rows).message();
            },
            "EL REGISTRO 2 DEL ARCHIVO .\\EXCEL\\ANCHO.DBF: COLUMNA SALDO" },
        { "a writer's temporary file the system refuses",
            [] {
                // The failure is built by hand with EACCES, so no real permission has to be taken
                // away. The clerk must read RV43512.DBF, the file being written, without the
                // temporary ending ".6978-0.tmp".
                return fileSystemFailure(hostPath(".\\PROFIT\\RV43512.DBF.6978-0.tmp"), "CREAR EL ARCHIVO", EACCES)
                    .message;
            },
            "NO SE PUDO CREAR EL ARCHIVO .\\PROFIT\\RV43512.DBF: NO HAY PERMISO" },
        { "an outside table missing on its drive",
            [] { return fileFailure(DbfCode::Missing, hostPath("F:\\CONTA04\\MDH_TC.DBF"), "gone").message; },
            "NO EXISTE EL ARCHIVO F:\\CONTA04\\MDH_TC.DBF" },
        { "a file outside the installation",
            [] { return fileFailure(DbfCode::Damaged, "/srv/otro/X.DBF", "").message; }, "EL ARCHIVO X.DBF" },
        { "a data store another station holds",
            [this] {
                // No lock is needed: the exception is made with SQLite's busy code and turned into
                // a status. Its English "database is locked" must not come through, and the full
                // path must come back as .\DATOS\velmor.db.
                const SQLite::Exception busy("database is locked", SQLITE_BUSY);
                return statusFrom(busy, installed("DATOS/velmor.db").string()).message;
            },
            "Archivo en uso por otra estación (.\\DATOS\\velmor.db)" },
        { "a lost server connection", [] { return lostConnectionText("servidor:5432/velmor"); },
            "la acción no se guardó" },
        { "a price another station added between the check and the save",
            [] {
                // The text must list the three key fields with their values, the letters quoted
                // and the numbers bare. The article's name is filled in but is no part of what is
                // looked for.
                return repeatedByAnotherStation<Precios>("KeyControl", [](Precios& p) {
                    p.LINCOD = "ABA";
                    p.ARTCOD = 7;
                    p.UNDCOD = 1;
                    p.ARTNOM = "AZÚCAR RUBIA DE CAÑA AÑEJA";
                });
            },
            "un registro con LINCOD «ABA», ARTCOD 7 y UNDCOD 1" },
        { "a day's rate another station entered between the check and the save",
            [] {
                // The date must be shown day first, 31/12/2026, which is why the slash check below
                // takes dates out before it looks.
                return repeatedByAnotherStation<Dolar>("KeyFecha", [](Dolar& d) {
                    d.FECHA = toStdDate(2026, 12, 31);
                    d.VENTA = 3.395;
                });
            },
            "un registro con FECHA 31/12/2026" },
        { "a unique key the store refuses outside a record's save",
            [] {
                // With no record being saved there are no field values to quote, so the general
                // wording and the file's name are expected.
                const SQLite::Exception repeated("UNIQUE constraint failed: Precios.LINCOD", SQLITE_CONSTRAINT_UNIQUE);
                return statusFrom(repeated, ".\\DATOS\\Precios.tps").message;
            },
            "Ya existe un registro con la misma clave (.\\DATOS\\Precios.tps)" },
        { "a disk that fails under the store",
            [this] {
                const SQLite::Exception failed("disk I/O error", SQLITE_IOERR);
                return statusFrom(failed, installed("DATOS/velmor.db").string()).message;
            },
            "Falla del disco al leer o escribir (.\\DATOS\\velmor.db)" },
        { "a server refusing a statement for its own reasons",
            [] {
                // The server's own sentence is in English, so the clerk is told which server
                // refused and not the reason it gave.
                const ServerError refused(
                    "servidor:5432/velmor", "ERROR:  value too long for type character(3)", "22001", "", false);
                return refused.status(".\\DATOS\\Precios.tps").message;
            },
            "El servidor servidor:5432/velmor no pudo hacer la acción" },
        { "a work file another window holds for itself",
            [] {
                // This handle lives until the lambda returns, so the file is still held
                // exclusively when the second open is tried.
                File<Linea> theirs(Ocupado_file);
                EXPECT_TRUE(theirs.open(OpenMode::Exclusive));
                return File<Linea>(Ocupado_file).open().message;
            },
            "El archivo .\\OCUPADO\\Ocupado.tps está en uso" },
        { "a work store another station holds while it writes",
            [this] {
                const FileDecl* tomado[] = { &Tomado_file };
                // The store has to exist before the next line, as SQLite's OPEN_READWRITE does not
                // create a missing database and SQLiteCpp throws when the open fails.
                EXPECT_TRUE(createStore(tomado));
                SQLite::Database theirs(installed("TOMADO/velmor.db").string(), SQLite::OPEN_READWRITE);
                theirs.exec("PRAGMA locking_mode=EXCLUSIVE"); // held from its first write on
                theirs.exec("CREATE TABLE escribiendo (a)"); // in the store's log, not yet in the store
                // The transaction stays open during the inspection. Closing the connection at the
                // end of the lambda rolls it back and lets go of the store.
                theirs.exec("BEGIN EXCLUSIVE");
                const StoreInspection found = inspectStore(tomado);
                EXPECT_EQ(found.state, StoreState::Unreachable) << "a store in use is no damaged store";
                return storeNameOf(Tomado_file) + ": " + found.detail;
            },
            "Archivo en uso por otra estación (.\\TOMADO\\velmor.db)" },
        { "a work file whose folder is gone",
            [] { return File<Linea>(Roto_file).open(OpenMode::Shared, false).message; },
            "No existe la carpeta .\\ROTO" },
        { "a work file whose store is gone",
            [this] {
                // Only the folder is made, so the open gets one step further than in the cause
                // before and misses the store itself.
                std::filesystem::create_directories(installed("ROTO"));
                return File<Linea>(Roto_file).open(OpenMode::Shared, false).message;
            },
            "No existe el archivo .\\ROTO\\velmor.db" },
        { "a work store cut short",
            [this] {
                // The length of 16 keeps the zero that ends the format string. Then 16 + 1 + 4983
                // bytes make 5000, the number the message must give, and 5000 is no whole number
                // of 4096-byte pages.
                std::string pages = std::string("SQLite format 3\0", 16) + "\x10" + std::string(4983, '\0');
                putBytes(installed("ROTO/velmor.db"), pages); // pages of 4096 bytes, one and a bit
                return storeFound();
            },
            ".\\ROTO\\velmor.db: está cortado: tiene 5000 bytes" },
        { "a work store made over one there", [] { return createStore(RotoFiles).message; },
            "Ya existe el archivo .\\ROTO\\velmor.db" },
        { "a work store whose folder is taken by a file",
            [this] {
                // The cut store must go along with its folder, since a file cannot take the name
                // ROTO while the folder is there.
                std::filesystem::remove_all(installed("ROTO"));
                putBytes(installed("ROTO"), "x");
                return createStore(RotoFiles).message;
            },
            "No se puede crear la carpeta .\\ROTO\\velmor.nuevo: UN ARCHIVO OCUPA EL LUGAR DE UNA CARPETA" },
    };
    const std::string machine = store_->folder().string();
    for (const Cause& c : causes) {
        SCOPED_TRACE(c.what);
        const std::string told = c.text();
        EXPECT_NE(told.find(c.names), std::string::npos) << told;
        EXPECT_EQ(told.find(machine), std::string::npos) << "a path of this machine: " << told;
        // Matches dates such as 31/12/2026, whose slashes would otherwise be taken for a path.
        static const std::regex dayFirst(R"(\b\d{2}/\d{2}/\d{4}\b)");
        const std::string withoutDates = std::regex_replace(told, dayFirst, "");
        // Once the dates are out, a slash is accepted only in a text that names the server's
        // address, which has one of its own.
        EXPECT_EQ(withoutDates.find('/') == std::string::npos
                || withoutDates.find("servidor:5432/velmor") != std::string::npos,
            true)
            << "a path of this machine: " << told;
        // The firm's names of its files are names, not words.
        static const std::regex firmFile(R"((\.\\|[A-Z]:\\)[^\s:]*)");
        // Takes out names such as .\EXCEL\ANCHO.DBF before the words are judged. The pattern stops
        // at a blank or a colon, so in ".\ROTO\velmor.db: está cortado" the words after the colon
        // are still checked.
        for (const std::string& word : wordsOf(std::regex_replace(told, firmFile, ""))) {
            // The small-letter copy is for the word list alone. The inside-name check needs the
            // word as written, because "checkOutflow" in small letters would no longer show its
            // capital.
            std::string lower = word;
            for (char& ch : lower)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_EQ(EnglishWords.count(lower), 0u) << "English \"" << word << "\": " << told;
            EXPECT_FALSE(internalName(word)) << "inside name \"" << word << "\": " << told;
        }
    }
}

} // namespace
} // namespace vlm::test
