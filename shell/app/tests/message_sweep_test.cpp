// Every text the program adds to a message, from each cause that makes it: a refused stock line, a
// refused or failed export, a file that cannot be made or read, a store another station holds, a lost
// or unreachable server, an outside table or the help file missing, a start or a copy of the firm
// refused. Each must read as the clerk's Spanish: no path of this machine, no English word, no name
// from inside the program, no number of the engine's, one cause rather than a chain of them. The
// standard warnings' own English frames are not among them: only what fills them is.

#include "concession/attendance/personnel_import.h"
#include "dictionary/configuration.h"
#include "dictionary/dbase/dbf_file.h"
#include "dictionary/dbase/user_wording.h"
#include "dictionary/engine/connection.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/engine/server_admin.h"
#include "dictionary/engine/server_error.h"
#include "dictionary/engine/store_file.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/firm_copy.h"
#include "dictionary/globals.h"
#include "dictionary/records/almstock.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/config.h"
#include "dictionary/records/dolar.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/precios.h"
#include "dictionary/records/torval.h"
#include "dictionary/records/unidades.h"
#include "dictionary/settings.h"
#include "dictionary/tests/other_station.h"
#include "shell/app/desktop_platform.h"
#include "shell/app/help_file.h"
#include "shell/app/installation.h"
#include "shell/app/start_up.h"
#include "shell/support/outside_table.h"
#include "shell/support/siscont_table.h"
#include "shell/support/standard_warning.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/support_test_kit.h"
#include "warehouse/documents/stock_check.h"
#include "warehouse/documents/tests/support/stock_test_store.h"
#include "warehouse/queries/stock_balances.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sqlite3.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace vlm::test {
namespace {

template <class R, class Fill> void addSweepRecord(Fill fill)
{
    File<R> file;
    ASSERT_TRUE(file.open());
    file.clear();
    fill(file.rec);
    ASSERT_TRUE(file.add());
}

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
    EXPECT_FALSE(mine.duplicate(key));
    OtherStation other(OtherStation::Kind::OwnThread, [&] {
        File<R> theirs;
        if (!theirs.open())
            return false;
        theirs.clear();
        fill(theirs.rec);
        return theirs.add().isOk();
    });
    EXPECT_TRUE(other.act());
    return mine.add().message;
}

// A work folder's store, kept on this station whichever store holds the shared files.
inline constexpr FileDecl Roto_file { "Roto", "ROT", FileKind::Indexed, FilePlace::LocalWork, Create,
    ".\\ROTO\\Roto.tps", nullptr, Linea::fieldDefs, Linea_keys };
constexpr const FileDecl* RotoFiles[] = { &Roto_file };
inline constexpr FileDecl Tomado_file { "Tomado", "TOM", FileKind::Indexed, FilePlace::LocalWork, Create,
    ".\\TOMADO\\Tomado.tps", nullptr, Linea::fieldDefs, Linea_keys };
inline constexpr FileDecl Ocupado_file { "Ocupado", "OCU", FileKind::Indexed, FilePlace::LocalWork, Create,
    ".\\OCUPADO\\Ocupado.tps", nullptr, Linea::fieldDefs, Linea_keys };

std::string storeFound()
{
    const StoreInspection found = inspectStore(RotoFiles);
    return storeNameOf(Roto_file) + ": " + found.detail;
}

inline constexpr FileDecl Retenido_file { "Retenido", "RET", FileKind::Indexed, FilePlace::LocalWork, Create,
    ".\\RETENIDO\\Retenido.tps", nullptr, Linea::fieldDefs, Linea_keys };

// A setting (or any variable of the environment) in force while it lives; the one before it after.
class SweepSetting {
public:
    SweepSetting(std::string name, const std::string& value)
        : name_(std::move(name))
    {
        if (const char* before = std::getenv(name_.c_str()))
            before_ = before;
        ::setenv(name_.c_str(), value.c_str(), 1);
        reloadSettings();
    }
    ~SweepSetting()
    {
        if (before_)
            ::setenv(name_.c_str(), before_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
        reloadSettings();
    }
    SweepSetting(const SweepSetting&) = delete;
    SweepSetting& operator=(const SweepSetting&) = delete;

private:
    std::string name_;
    std::optional<std::string> before_;
};

// What the program put into a standard warning's English frame, its texts joined by " | ".
std::string filledIn(const ShownWarning& shown)
{
    const WarningRow* row = findWarning(shown.id);
    std::string wording(shown.caption == row->caption ? row->text : row->otherText);
    constexpr std::string_view ending = "  Press OK to end this application.";
    if (const auto at = wording.find(ending); at != std::string::npos && shown.text.find(ending) == std::string::npos)
        wording.erase(at, ending.size());
    std::string pattern;
    for (std::size_t i = 0; i < wording.size(); ++i) {
        if (wording[i] == '{' && i + 2 < wording.size() && wording[i + 2] == '}') {
            pattern += "(.*)";
            i += 2;
            continue;
        }
        if (std::string_view("\\^$.|?*+()[]{}").find(wording[i]) != std::string_view::npos)
            pattern += '\\';
        pattern += wording[i];
    }
    std::smatch parts;
    if (!std::regex_match(shown.text, parts, std::regex(pattern)))
        return "not the warning's own wording: " + shown.text;
    std::string texts;
    for (std::size_t i = 1; i < parts.size(); ++i)
        texts += (i > 1 ? " | " : "") + parts[i].str();
    return texts;
}

// The one standard warning `act` shows, as filledIn() gives it.
std::string warningOf(const std::function<void()>& act)
{
    WarningRecorder warnings;
    EndRecorder ends;
    act();
    EXPECT_EQ(warnings.shown.size(), 1u);
    EXPECT_TRUE(ends.ends.empty());
    return warnings.shown.empty() ? std::string() : filledIn(warnings.shown.back());
}

// What the one who runs the program reads when it will not start in the installation folder.
std::string startRefusal()
{
    const Status opened = openInstallation();
    EXPECT_FALSE(opened.isOk());
    return opened.message;
}

// A server that asks every station for its password and takes none: what a station meets whose
// password file is missing or holds another password. It listens on a socket in `folder`, as a server
// of this machine does.
class PasswordAskingServer {
public:
    explicit PasswordAskingServer(std::filesystem::path folder)
        : folder_(std::move(folder))
    {
        std::filesystem::create_directories(folder_);
        listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = addressOf(folder_);
        EXPECT_EQ(::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(listener_, 4), 0);
        serving_ = std::thread([this] { serve(); });
    }
    ~PasswordAskingServer()
    {
        stopping_ = true;
        // A station that keeps its refused connection open leaves the server waiting for its password.
        if (const int station = talking_.load(); station >= 0)
            ::shutdown(station, SHUT_RDWR);
        const int waking = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = addressOf(folder_);
        ::connect(waking, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        serving_.join();
        ::close(waking);
        ::close(listener_);
        std::filesystem::remove(folder_ / ".s.PGSQL.5432");
    }
    PasswordAskingServer(const PasswordAskingServer&) = delete;
    PasswordAskingServer& operator=(const PasswordAskingServer&) = delete;

    std::string setting() const { return "host=" + folder_.string() + " port=5432 dbname=velmor user=cajera"; }

private:
    static sockaddr_un addressOf(const std::filesystem::path& folder)
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const std::string path = (folder / ".s.PGSQL.5432").string();
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        return address;
    }
    // Reads one message whole: the first a station sends has no type byte.
    static bool readMessage(int station, bool typed)
    {
        char head[5];
        const std::size_t headSize = typed ? 5 : 4;
        if (::recv(station, head, headSize, MSG_WAITALL) != static_cast<ssize_t>(headSize))
            return false;
        const unsigned char* length = reinterpret_cast<const unsigned char*>(head + (typed ? 1 : 0));
        std::size_t rest = ((std::size_t(length[0]) << 24) | (length[1] << 16) | (length[2] << 8) | length[3]) - 4;
        std::string body(rest, '\0');
        return rest == 0 || ::recv(station, body.data(), rest, MSG_WAITALL) == static_cast<ssize_t>(rest);
    }
    static void sendAll(int station, const std::string& bytes)
    {
        ::send(station, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    void serve()
    {
        for (;;) {
            const int station = ::accept(listener_, nullptr, nullptr);
            if (station < 0 || stopping_) {
                if (station >= 0)
                    ::close(station);
                return;
            }
            talking_ = station;
            if (readMessage(station, false)) {
                sendAll(station, std::string("R\0\0\0\x08\0\0\0\x03", 9)); // a password, in clear
                if (readMessage(station, true)) {
                    const std::string fields = std::string("SFATAL") + '\0' + "C28P01" + '\0'
                        + "Mpassword authentication failed for user \"cajera\"" + '\0' + '\0';
                    const std::size_t size = fields.size() + 4;
                    std::string refusal = "E";
                    for (const int shift : { 24, 16, 8, 0 })
                        refusal += static_cast<char>((size >> shift) & 0xFF);
                    sendAll(station, refusal + fields);
                }
            }
            talking_ = -1;
            ::close(station);
        }
    }

    std::filesystem::path folder_;
    int listener_ = -1;
    std::atomic<bool> stopping_ = false;
    std::atomic<int> talking_ = -1;
    std::thread serving_;
};

// A desktop with no viewer to open anything.
class NoViewer final : public DesktopPlatform {
public:
    void setHelpFile(const std::filesystem::path&) override { }
    bool openFile(const std::filesystem::path& file) override
    {
        if (!std::filesystem::exists(file))
            ADD_FAILURE() << "opened a file that is not there";
        return false;
    }
    bool dragFullWindows() override { return false; }
    void setDragFullWindows(bool) override { }
};

// Words of the machine's English that a message of this system never holds.
const std::set<std::string> EnglishWords = { "the", "does", "not", "fit", "record", "column", "cannot", "create",
    "open", "read", "write", "file", "error", "denied", "permission", "number", "server", "closed", "connection",
    "table", "key", "line", "holds", "characters", "more", "than", "of", "is", "out", "range", "damaged", "truncated",
    "header", "unexpectedly", "such", "directory", "or", "and", "to", "at" };

std::vector<std::string> wordsOf(const std::string& text)
{
    static const std::regex word(R"([A-Za-z_]+(?:::[A-Za-z_]+)*)");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    return out;
}

// A name from inside the program: a procedure's ("CHECKOPEN", "checkOutflow"), a scope ("vlm::") or a
// joined one ("SALDO_ACTUAL").
bool internalName(const std::string& word)
{
    static const std::regex camel(R"([a-z][A-Z])");
    static const std::set<std::string> procedures = { "CHECKOPEN", "STANDARDWARNING", "RISAVEERROR", "SETUPREALSTOPS",
        "NEXTREALSTOP", "SETUPSTRINGSTOPS", "NEXTSTRINGSTOP" };
    return std::regex_search(word, camel) || word.find("::") != std::string::npos || word.find('_') != std::string::npos
        || procedures.count(word) > 0;
}

// What a message must be to be the clerk's: it names what `names` says, and holds no path of this
// machine (`machine`), no English word, no name from inside the program, no engine number, one cause.
void expectTheClerksSpanish(const std::string& told, const char* names, const std::string& machine)
{
    EXPECT_NE(told.find(names), std::string::npos) << told;
    EXPECT_EQ(told.find(machine), std::string::npos) << "a path of this machine: " << told;
    // A date and a server's host, port and database hold slashes and are no paths.
    static const std::regex dayFirst(R"(\b\d{2}/\d{2}/\d{4}\b)");
    static const std::regex serverName(R"(\b[\w.-]+:\d+/\w+)");
    const std::string withoutDates = std::regex_replace(std::regex_replace(told, dayFirst, ""), serverName, "");
    EXPECT_EQ(withoutDates.find('/'), std::string::npos) << "a path of this machine: " << told;
    // The engine's numbers for a failure are support's.
    static const std::regex engineNumber(R"(\(\d+\)|ERROR DEL SISTEMA \d)");
    EXPECT_FALSE(std::regex_search(told, engineNumber)) << "an internal number: " << told;
    // One cause, said once: not one failure told inside another.
    static const std::regex failure(R"(\bno se (puede|pueden|pudo|pudieron)\b)", std::regex::icase);
    EXPECT_LE(std::distance(std::sregex_iterator(told.begin(), told.end(), failure), std::sregex_iterator()), 1)
        << "a chain of causes: " << told;
    // The firm's names of its files are names, not words; so are the settings it writes in velmor.ini.
    static const std::regex firmFile(R"((\.\\|[A-Z]:\\)[^\s:]*)");
    static const std::regex settingName(
        R"(\b(help_file|personnel_file|siscont_tables)\b|valor («)?server(»)?|«server»)");
    // So are the server's name and the database the setting names.
    static const std::regex databaseName(R"(base de datos «[^»]*»)");
    const std::string named = std::regex_replace(std::regex_replace(told, serverName, ""), databaseName, "");
    for (const std::string& word :
        wordsOf(std::regex_replace(std::regex_replace(named, firmFile, ""), settingName, ""))) {
        std::string lower = word;
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(EnglishWords.count(lower), 0u) << "English \"" << word << "\": " << told;
        EXPECT_FALSE(internalName(word)) << "inside name \"" << word << "\": " << told;
    }
}

// A folder the station's account cannot write into while it lives: a disk mounted read-only over it
// where this process may mount one (as root, whom no folder's rights stop), a folder without the write
// right otherwise.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder)
        : folder_(std::move(folder))
    {
        std::filesystem::create_directories(folder_);
        if (::geteuid() == 0) {
            mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_RDONLY, "size=64k") == 0;
            return;
        }
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        withoutRight_ = true;
    }
    ~ReadOnlyFolder()
    {
        if (mounted_)
            ::umount(folder_.c_str());
        if (withoutRight_)
            std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool mounted() const { return mounted_; }
    bool readOnly() const { return mounted_ || withoutRight_; }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    bool withoutRight_ = false;
};

class MessageSweep : public ::testing::Test {
protected:
    void SetUp() override
    {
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

    std::filesystem::path installed(const std::string& name) const { return store_->folder() / name; }

    // What the start says of the installation's velmor.ini holding `bytes`; the file is gone after.
    std::string startRefusalWithSettings(const std::string& bytes) const
    {
        putBytes(installed("velmor.ini"), bytes);
        reloadSettings();
        const std::string told = startRefusal();
        std::filesystem::remove(installed("velmor.ini"));
        reloadSettings();
        return told;
    }

    std::unique_ptr<StockTestStore> store_;
};

TEST_F(MessageSweep, EveryAddedTextIsTheClerksSpanish)
{
    struct Cause {
        const char* what;
        std::function<std::string()> text;
        const char* names; // what the text must name for the clerk to find it
        bool onTheServerOnly = false; // a cause only a server store meets
    };
    const Cause causes[] = {
        { "a stock-out over the stock", [] { return outflow(7, 6); }, "EL STOCK NO ALCANZA" },
        { "a stock-out of nothing", [] { return outflow(7, 0); }, "LA CANTIDAD NO PUEDE SER CERO" },
        { "an article the warehouse has never held", [] { return outflow(8, 1); }, "NO EXISTE EN EL ALMACEN" },
        { "a balance wider than the export's column",
            [] {
                balance(2, 7, 123456789012.5);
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
                ALMSTOCK wide;
                wide.SALDO = 1e15;
                const ALMSTOCK rows[] = { {}, wide };
                return DbfFile<ALMSTOCK>::writeAll(hostPath(".\\EXCEL\\ANCHO.DBF"), ALMSTOCK_file, rows).message();
            },
            "EL REGISTRO 2 DEL ARCHIVO .\\EXCEL\\ANCHO.DBF: COLUMNA SALDO" },
        { "a writer's temporary file the system refuses",
            [] {
                return fileSystemFailure(hostPath(".\\PROFIT\\RV43512.DBF.6978-0.tmp"), "CREAR EL ARCHIVO", EACCES)
                    .message;
            },
            "NO SE PUDO CREAR EL ARCHIVO .\\PROFIT\\RV43512.DBF: NO HAY PERMISO" },
        { "a writer's file the system refuses for a reason the clerk cannot mend",
            [] { return fileSystemFailure(hostPath(".\\EXCEL\\VENTAS.DBF"), "CREAR EL ARCHIVO", ELOOP).message; },
            "NO SE PUDO CREAR EL ARCHIVO .\\EXCEL\\VENTAS.DBF: FALLO DEL SISTEMA" },
        { "an outside table missing on its drive",
            [] { return fileFailure(DbfCode::Missing, hostPath("F:\\CONTA04\\MDH_TC.DBF"), "gone").message; },
            "NO EXISTE EL ARCHIVO F:\\CONTA04\\MDH_TC.DBF" },
        { "a file outside the installation",
            [] { return fileFailure(DbfCode::Damaged, "/srv/otro/X.DBF", "").message; }, "EL ARCHIVO X.DBF" },
        { "a data store another station holds",
            [this] {
                const SQLite::Exception busy("database is locked", SQLITE_BUSY);
                return statusFrom(busy, installed("DATOS/velmor.db").string()).message;
            },
            "Archivo en uso por otra estación (.\\DATOS\\velmor.db)" },
        { "a lost server connection", [] { return lostConnectionText("servidor:5432/velmor"); },
            "la acción no se guardó" },
        { "a price another station added between the check and the save",
            [] {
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
                return repeatedByAnotherStation<Dolar>("KeyFecha", [](Dolar& d) {
                    d.FECHA = toStdDate(2026, 12, 31);
                    d.VENTA = 3.395;
                });
            },
            "un registro con FECHA 31/12/2026" },
        { "a unique key the store refuses outside a record's save",
            [] {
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
                const ServerError refused(
                    "servidor:5432/velmor", "ERROR:  value too long for type character(3)", "22001", "", false);
                return refused.status(".\\DATOS\\Precios.tps").message;
            },
            "El servidor servidor:5432/velmor no pudo hacer la acción" },
        { "a work file another window holds for itself",
            [] {
                File<Linea> theirs(Ocupado_file);
                EXPECT_TRUE(theirs.open(OpenMode::Exclusive));
                return File<Linea>(Ocupado_file).open().message;
            },
            "El archivo .\\OCUPADO\\Ocupado.tps está en uso" },
        { "a work store another station holds while it writes",
            [this] {
                const FileDecl* tomado[] = { &Tomado_file };
                EXPECT_TRUE(createStore(tomado));
                SQLite::Database theirs(installed("TOMADO/velmor.db").string(), SQLite::OPEN_READWRITE);
                theirs.exec("PRAGMA locking_mode=EXCLUSIVE"); // held from its first write on
                theirs.exec("CREATE TABLE escribiendo (a)"); // in the store's log, not yet in the store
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
                std::filesystem::create_directories(installed("ROTO"));
                return File<Linea>(Roto_file).open(OpenMode::Shared, false).message;
            },
            "No existe el archivo .\\ROTO\\velmor.db" },
        { "a work store cut short",
            [this] {
                std::string pages = std::string("SQLite format 3\0", 16) + "\x10" + std::string(4983, '\0');
                putBytes(installed("ROTO/velmor.db"), pages); // pages of 4096 bytes, one and a bit
                return storeFound();
            },
            ".\\ROTO\\velmor.db: está cortado: tiene 5000 bytes" },
        { "a work store made over one there", [] { return createStore(RotoFiles).message; },
            "Ya existe el archivo .\\ROTO\\velmor.db" },
        { "a work store whose folder is taken by a file",
            [this] {
                std::filesystem::remove_all(installed("ROTO"));
                putBytes(installed("ROTO"), "x");
                return createStore(RotoFiles).message;
            },
            "No se puede crear la carpeta .\\ROTO\\velmor.nuevo: UN ARCHIVO OCUPA EL LUGAR DE UNA CARPETA" },
        { "a personnel file missing on its drive",
            [] {
                const SweepSetting file("VELMOR_PERSONNEL_FILE", "C:\\CORVAN~1\\MENDALO\\TORVAL\\TORVAL.DBF");
                return warningOf([] {
                    EXPECT_FALSE(openOutsideTable<TORVAL>(concession::personnelFileName(),
                        concession::PersonnelFileSetting, TORVAL_file, DbfAccess::ReadOnly));
                });
            },
            "NO EXISTE; REVISE EL VALOR personnel_file DE velmor.ini | C:\\CORVAN~1\\MENDALO\\TORVAL\\TORVAL.DBF" },
        { "the accounting program's rates missing from its folder",
            [] {
                const SweepSetting folder("VELMOR_SISCONT_TABLES", "F:\\MENDALO\\CONTA04");
                return warningOf([] { EXPECT_FALSE(openSisContTable<MDH_TC>()); });
            },
            "NO EXISTE; REVISE EL VALOR siscont_tables DE velmor.ini | F:\\MENDALO\\CONTA04\\MDH_TC.DBF" },
        { "a folder where the accounting program's rates should be",
            [] {
                const SweepSetting folder("VELMOR_SISCONT_TABLES", "F:\\MENDALO\\CONTA04");
                std::filesystem::create_directories(hostPath("F:\\MENDALO\\CONTA04\\MDH_TC.DBF"));
                return warningOf([] { EXPECT_FALSE(openSisContTable<MDH_TC>()); });
            },
            "F:\\MENDALO\\CONTA04\\MDH_TC.DBF | ES UNA CARPETA; REVISE EL VALOR siscont_tables DE velmor.ini" },
        { "F1 with no help file",
            [] {
                const SweepSetting file("VELMOR_HELP_FILE", "C:\\CORVAN~1\\VEZUDU\\AYUDAS\\AYUDA.HLP");
                QuestionRecorder questions;
                NoViewer desktop;
                HelpFile::open(desktop);
                EXPECT_EQ(questions.told.size(), 1u);
                return questions.told.empty() ? std::string() : questions.told.back().text;
            },
            "No se encuentra el archivo de ayuda C:\\CORVAN~1\\VEZUDU\\AYUDAS\\AYUDA.HLP.|Indique dónde está con el "
            "ajuste help_file de velmor.ini." },
        { "F1 with the help file there and no program to open it",
            [] {
                const SweepSetting file("VELMOR_HELP_FILE", "C:\\CORVAN~1\\VEZUDU\\AYUDAS\\AYUDA.HLP");
                putBytes(hostPath("C:\\CORVAN~1\\VEZUDU\\AYUDAS\\AYUDA.HLP"), "ayuda");
                QuestionRecorder questions;
                NoViewer desktop;
                HelpFile::open(desktop);
                std::filesystem::remove(hostPath("C:\\CORVAN~1\\VEZUDU\\AYUDAS\\AYUDA.HLP"));
                EXPECT_EQ(questions.told.size(), 1u);
                return questions.told.empty() ? std::string() : questions.told.back().text;
            },
            "Esta estación no tiene un programa que abra el archivo de ayuda C:\\CORVAN~1\\VEZUDU\\AYUDAS\\AYUDA.HLP."
            "|Instale uno para ese tipo de archivo, o indique otro archivo con el ajuste help_file de velmor.ini." },
        { "a store another station holds when a record is to be saved",
            [this] {
                File<Linea> mine(Retenido_file);
                EXPECT_TRUE(mine.open());
                SQLite::Database theirs(installed("RETENIDO/velmor.db").string(), SQLite::OPEN_READWRITE);
                theirs.exec("BEGIN EXCLUSIVE");
                const auto wait = std::exchange(engineSettings().lockWait, std::chrono::milliseconds(0));
                Transaction tx({ &mine });
                engineSettings().lockWait = wait;
                EXPECT_FALSE(tx.started());
                return warningOf([&] { STANDARDWARNING(14, {}, {}, tx.status()); });
            },
            "Los archivos están en uso por otra estación: espere a que la otra estación termine y vuelva a aceptar" },
        { "a server that is down when the program starts",
            [this] {
                const SweepSetting server("VELMOR_SERVER", "host=" + installed("apagado").string() + " dbname=velmor");
                return startRefusal();
            },
            "No se puede conectar con el servidor localhost:5432/velmor: revise que esté encendido" },
        { "a password written in the server setting",
            [this] {
                const SweepSetting server(
                    "VELMOR_SERVER", "host=" + installed("apagado").string() + " dbname=velmor password=ñandú-7");
                const std::string told = startRefusal();
                EXPECT_EQ(told.find("ñandú-7"), std::string::npos) << "the password shown: " << told;
                return told;
            },
            "no puede llevar la contraseña: quítela de allí y póngala en el archivo de contraseñas de libpq" },
        { "a server asking for a password the station has no file for",
            [this] {
                const PasswordAskingServer asking(installed("pide"));
                const SweepSetting server("VELMOR_SERVER", asking.setting());
                const SweepSetting noFile("PGPASSFILE", installed("sin-claves").string());
                return startRefusal();
            },
            "El servidor localhost:5432/velmor pide una contraseña y esta estación no la tiene: póngala en el archivo "
            "de contraseñas" },
        { "a server refusing the station's password",
            [this] {
                const PasswordAskingServer asking(installed("pide"));
                putBytes(installed("claves"), "*:*:*:*:otra-clave\n");
                std::filesystem::permissions(installed("claves"), std::filesystem::perms::owner_read);
                const SweepSetting server("VELMOR_SERVER", asking.setting());
                const SweepSetting passwords("PGPASSFILE", installed("claves").string());
                return startRefusal();
            },
            "El servidor localhost:5432/velmor no aceptó la contraseña de esta estación" },
        { "a settings line the program cannot read",
            [this] { return startRefusalWithSettings("# estación 2\nsever = host=servidor dbname=velmor\n"); },
            "línea 2 («sever») no es un valor que Velmor conozca" },
        { "a settings file read more than one way",
            [this] {
                return startRefusalWithSettings("server = host=servidor dbname=velmor # la firma\n"
                                                "siscont_tables = F:\\A\nSISCONT_TABLES = F:\\B\n"
                                                "# nota\rhelp_file = C:\\AYUDA.HLP\n");
            },
            "línea 1 («server») no es una conexión que Velmor entienda" },
        { "a settings file saved as UTF-16",
            [this] { return startRefusalWithSettings(std::string("\xFF\xFEs\0e\0r\0v\0e\0r\0", 14)); },
            "está guardado como texto UTF-16: guárdelo como texto UTF-8" },
        { "a clerk without the program's access at sign-on", [] { return programRefusalText("cajero"); },
            "El usuario cajero no tiene permiso para abrir Velmor. Pida al supervisor que, en Seguridad › Consultar "
            "Usuarios › Derechos, le marque en «Main» el derecho «Access»" },
        { "a save after the server was restarted between two of the clerk's actions",
            [this] {
                File<Linea> lines;
                EXPECT_TRUE(lines.open());
                EXPECT_TRUE(endSessions(std::getenv("VELMOR_TEST_SERVER"), store_->database()));
                lines.clear();
                lines.rec.LINCOD = "CAÑ";
                lines.rec.LINNOM = "CAÑA DE AZÚCAR";
                const Status saved = lines.add();
                EXPECT_TRUE(saved) << "the next action after the server is back must work";
                return saved.message;
            },
            "", true },
        { "a server naming a database it does not have",
            [] {
                const SweepSetting server(
                    "VELMOR_SERVER", onDatabase(std::getenv("VELMOR_TEST_SERVER"), "velmor_no_existe"));
                return startRefusal();
            },
            "no tiene la base de datos «velmor_no_existe»: revise el nombre (dbname) en el valor server", true },
        { "a station whose own firm was never copied to the server",
            [] {
                File<Config> cfg;
                cfg.useStore(StoreKind::Local);
                EXPECT_TRUE(cfg.open());
                cfg.clear();
                cfg.rec.CFGCIA = "COMERCIAL ÑAÑA SAC";
                cfg.rec.CFGRUTA = Gd_CFG_Ruta;
                EXPECT_TRUE(cfg.add());
                const std::string told = startRefusal();
                // Nor does the preparation make an empty firm on the server beside it.
                InstallationSteps done;
                const Status prepared = prepareInstallation(done);
                EXPECT_EQ(prepared.message, told);
                bool onServer = true;
                EXPECT_TRUE(findConfiguration(onServer));
                EXPECT_FALSE(onServer);
                EXPECT_TRUE(cfg.remove());
                return told;
            },
            "no tiene ninguna firma: lleve allí la de esta carpeta con «velmor --copiar-al-servidor» en ella.", true },
        { "a station whose own firm is beside another on the server",
            [] {
                std::vector<std::unique_ptr<File<Config>>> firms;
                for (const StoreKind store : { StoreKind::Local, StoreKind::Server }) {
                    firms.push_back(std::make_unique<File<Config>>());
                    File<Config>& cfg = *firms.back();
                    cfg.useStore(store);
                    EXPECT_TRUE(cfg.open());
                    cfg.clear();
                    cfg.rec.CFGCIA = store == StoreKind::Local ? "COMERCIAL ÑAÑA SAC" : "";
                    cfg.rec.CFGRUTA = Gd_CFG_Ruta;
                    EXPECT_TRUE(cfg.add());
                }
                const std::string told = startRefusal();
                InstallationSteps done;
                EXPECT_EQ(prepareInstallation(done).message, told);
                for (const auto& cfg : firms)
                    EXPECT_TRUE(cfg->remove());
                return told;
            },
            "tiene también una firma (sin nombre de empresa), y Velmor no deja la firma de esta carpeta por la del "
            "servidor sin que usted lo decida",
            true },
        { "a copy to a server that holds a firm already",
            [] {
                // The firm on this station, and the one a first start made on the server.
                for (const StoreKind store : { StoreKind::Local, StoreKind::Server }) {
                    File<Config> cfg;
                    cfg.useStore(store);
                    EXPECT_TRUE(cfg.open());
                    cfg.clear();
                    cfg.rec.CFGRUTA = Gd_CFG_Ruta;
                    EXPECT_TRUE(cfg.add());
                }
                std::ostringstream report;
                return copyFirmData(StoreKind::Local, StoreKind::Server, report).message;
            },
            "ya tiene registros en el destino: no se copia nada para no sobrescribirlos.\nSi lo que hay en el servidor "
            "no es la firma que quiere conservar, bórrelo (DROP SCHEMA … CASCADE de los esquemas",
            true },
        { "a second station's first preparation, the firm on the server",
            [] {
                InstallationSteps done;
                done.company = "COMERCIAL ÑAÑA SAC";
                done.dataFolder = ".\\datos\\";
                done.foldersMade = { ".\\TEMPORAL\\", ".\\EXCEL\\", ".\\datos\\" };
                done.server = "servidor:5432/velmor";
                return installationReport(done);
            },
            "La firma ya estaba en el servidor servidor:5432/velmor: esta estación la usa; su configuración (empresa "
            "«COMERCIAL ÑAÑA SAC», datos en .\\datos\\) se conserva como estaba. Se crearon las carpetas "
            ".\\TEMPORAL\\, "
            ".\\EXCEL\\ y .\\datos\\ en esta estación." },
    };
    const std::string machine = store_->folder().string();
    const bool onServer = !setting("server").empty();
    for (const Cause& c : causes) {
        SCOPED_TRACE(c.what);
        if (c.onTheServerOnly && !onServer)
            continue;
        expectTheClerksSpanish(c.text(), c.names, machine);
    }
}

// An installation folder on a disk mounted read-only: the start and the preparation say so, not that the
// folder has no configuration nor that the users file must be restored from a backup.
TEST_F(MessageSweep, AnInstallationFolderThatTakesNoWritingIsToldAsSuch)
{
    const ReadOnlyFolder disk(installed("SOLO-LECTURA"));
    if (!disk.readOnly())
        GTEST_SKIP() << "no read-only folder can be made here";
    const PathSettings before = pathSettings();
    pathSettings().currentFolder = installed("SOLO-LECTURA");
    const std::string started = startRefusal();
    InstallationSteps done;
    const Status prepared = prepareInstallation(done);
    pathSettings() = before;
    expectTheClerksSpanish(started,
        disk.mounted() ? "La carpeta de instalación está en un disco de solo lectura: Velmor escribe en ella"
                       : "La cuenta que ejecuta Velmor no puede escribir en la carpeta de instalación",
        store_->folder().string());
    EXPECT_EQ(prepared.message, started);
}

} // namespace
} // namespace vlm::test
