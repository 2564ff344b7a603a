#include "dictionary/engine/file_use.h"
#include "dictionary/engine/server_connection.h"
#include "dictionary/engine/sqlite_connection.h"
#include "dictionary/engine/table.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/tests/support/refusal_wait.h"
#include "engine_fixture.h"

#include <condition_variable>
#include <fstream>
#include <limits>
#include <mutex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vlm::test {
namespace {

using Files = EngineTest;
namespace fs = std::filesystem;

std::string fileBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

TEST_F(Files, ASecondStationsStaleWriteFailsUntilItReadsAgain)
{
    File<Item> first, second;
    ASSERT_TRUE(first.open());
    ASSERT_TRUE(second.open());
    addAll(first, { item(1, "ARROZ", 1, 10.0) });

    first.rec.CODE = second.rec.CODE = 1;
    ASSERT_TRUE(first.get("ByCode"));
    ASSERT_TRUE(second.get("ByCode"));

    first.rec.AMOUNT = 11.0;
    ASSERT_TRUE(first.put());
    second.rec.AMOUNT = 12.0;
    EXPECT_EQ(second.put().code, ErrorCode::ChangedByOther);

    ASSERT_TRUE(second.get("ByCode"));
    EXPECT_EQ(second.rec.AMOUNT, 11.0); // the other station's version
    second.rec.AMOUNT = 12.0;
    EXPECT_TRUE(second.put());
}

// However small a change, the stored record is the buffer as written, every field, and it stands in
// every key at its new values; a write that changes nothing still writes.
TEST_F(Files, AWriteStoresEveryChangeAndMovesTheRecordInItsKeys)
{
    struct Case {
        const char* what;
        void (*change)(Item&);
    };
    const Case cases[] = {
        { "a name changed in case alone", [](Item& i) { i.NAME = "Ñandú añejo " + std::to_string(i.CODE); } },
        { "an amount off by a rounding", [](Item& i) { i.AMOUNT = 0.1 + 0.2; } },
        { "a day, in two keys", [](Item& i) { i.DAY = -7; } },
        { "the code, the primary key", [](Item& i) { i.CODE += 500; } },
        { "a memo alone", [](Item& i) { i.Notes = "Ñ"; } },
        { "every field", [](Item& i) { i = item(i.CODE + 500, "OTRO", 9, -1.5); } },
        { "nothing", [](Item&) {} },
    };
    File<Item> writer, reader;
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(reader.open());
    Long code = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++code;
        Item before = item(code, "ÑANDÚ AÑEJO " + std::to_string(code), 3, 0.3);
        before.Notes = "nota";
        addAll(writer, { before });
        writer.clear();
        writer.rec.CODE = code;
        ASSERT_TRUE(writer.get("ByCode"));
        c.change(writer.rec);
        const Item written = writer.rec;
        ASSERT_TRUE(writer.put());

        reader.clear();
        reader.rec.CODE = written.CODE;
        ASSERT_TRUE(reader.get("ByCode"));
        EXPECT_EQ(reader.rec, written);
        reader.rec.DAY = written.DAY;
        ASSERT_TRUE(reader.get("ByDayCode"));
        EXPECT_EQ(reader.rec.CODE, written.CODE);
        reader.clear();
        reader.rec.CODE = before.CODE;
        reader.rec.DAY = before.DAY;
        EXPECT_EQ(reader.get("ByDayCode").isOk(), written.CODE == before.CODE && written.DAY == before.DAY);
    }
}

// A station writing one field of a record and another writing another field of it are not merged:
// the later write is refused until it reads again, even when the earlier one changed nothing.
TEST_F(Files, AStaleWriteOfAnotherFieldIsRefusedToo)
{
    for (bool firstChangesNothing : { false, true }) {
        SCOPED_TRACE(firstChangesNothing ? "the first write changes nothing" : "the first write changes the name");
        File<Item> first, second;
        ASSERT_TRUE(first.open());
        ASSERT_TRUE(second.open());
        const Long code = firstChangesNothing ? 2 : 1;
        addAll(first, { item(code, firstChangesNothing ? "AJÍ" : "ARROZ", 1, 10.0) });
        first.rec.CODE = second.rec.CODE = code;
        ASSERT_TRUE(first.get("ByCode"));
        ASSERT_TRUE(second.get("ByCode"));

        if (!firstChangesNothing)
            first.rec.NAME = "ARROZ AÑEJO";
        ASSERT_TRUE(first.put());
        second.rec.AMOUNT = 12.0;
        EXPECT_EQ(second.put().code, ErrorCode::ChangedByOther);

        ASSERT_TRUE(second.get("ByCode"));
        EXPECT_EQ(second.rec, first.rec);
    }
}

TEST_F(Files, ATransactionOverThreeFilesRollsBackAllThree)
{
    File<Item> items;
    File<Balance> balances;
    File<Item> more; // a second handle of the same file counts as a file of the action too
    ASSERT_TRUE(items.open());
    ASSERT_TRUE(balances.open());
    ASSERT_TRUE(more.open());
    addAll(items, { item(1, "ARROZ", 1) });
    {
        Transaction tx({ &items, &balances, &more });
        ASSERT_TRUE(tx.started()) << tx.status().message;
        items.rec = item(2, "FIDEOS", 1);
        ASSERT_TRUE(items.add());
        balances.rec = { 1, 1, 5.0 };
        ASSERT_TRUE(balances.add());
        more.rec = item(3, "ARROZ", 1);
        EXPECT_EQ(more.add().code, ErrorCode::DuplicateKey); // the action fails: nothing of it stays
    }
    EXPECT_EQ(items.records(), 1);
    EXPECT_EQ(balances.records(), 0);

    Transaction tx({ &items, &balances });
    items.rec = item(2, "FIDEOS", 1);
    ASSERT_TRUE(items.add());
    ASSERT_TRUE(tx.commit());
    EXPECT_EQ(items.records(), 2);
}

TEST_F(Files, ATransactionThatCannotStartWithinTheWaitFails)
{
    File<Item> mine;
    ASSERT_TRUE(mine.open());

    std::mutex m;
    std::condition_variable cv;
    bool holding = false, release = false;
    std::thread otherStation([&] {
        File<Item> theirs;
        ASSERT_TRUE(theirs.open());
        Transaction tx({ &theirs });
        ASSERT_TRUE(tx.started());
        std::unique_lock lock(m);
        holding = true;
        cv.notify_all();
        cv.wait(lock, [&] { return release; });
    });
    {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return holding; });
    }
    {
        RefusalWait refused;
        Transaction tx({ &mine });
        EXPECT_FALSE(tx.started());
        EXPECT_EQ(tx.status().code, ErrorCode::FileLocked);
    }
    {
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    otherStation.join();

    Transaction again({ &mine });
    EXPECT_TRUE(again.started());
}

TEST_F(Files, TheWaitForOtherStationsIsTwoSeconds)
{
    EngineSettings fresh;
    EXPECT_EQ(fresh.lockWait, std::chrono::milliseconds(2000));
}

TEST_F(Files, ExclusiveUseIsRefusedWhileAnotherHandleHasTheFile)
{
    File<Item> shared, second, exclusive;
    ASSERT_TRUE(shared.open());
    ASSERT_TRUE(second.open());
    EXPECT_EQ(exclusive.open(OpenMode::Exclusive).code, ErrorCode::AccessDenied);
    EXPECT_EQ(shared.empty().code, ErrorCode::AccessDenied); // emptying needs the file to itself

    // Each handle sharing the file keeps it from exclusive use until the last of them lets go.
    second.close();
    EXPECT_EQ(exclusive.open(OpenMode::Exclusive).code, ErrorCode::AccessDenied);
    ASSERT_TRUE(second.open());
    shared.close();
    EXPECT_EQ(exclusive.open(OpenMode::Exclusive).code, ErrorCode::AccessDenied);
    second.close();
    ASSERT_TRUE(exclusive.open(OpenMode::Exclusive));
    File<Item> latecomer;
    EXPECT_EQ(latecomer.open().code, ErrorCode::AccessDenied);
    addAll(exclusive, { item(1, "A", 1) });
    EXPECT_TRUE(exclusive.empty());
    EXPECT_EQ(exclusive.records(), 0);
}

// A station holds a record another station then deletes, and a third record is added: the newcomer
// must not stand where the deleted one stood, or the first station's write or re-read would take it
// for the record it read.
TEST_F(Files, ADeletedRecordsPositionIsNeverGivenToANewcomer)
{
    File<Item> first, second;
    ASSERT_TRUE(first.open());
    ASSERT_TRUE(second.open());
    addAll(first, { item(100, "ARROZ", 1, 10.0), item(200, "AZUCAR", 1, 20.0) });

    first.rec.CODE = second.rec.CODE = 200;
    ASSERT_TRUE(first.get("ByCode"));
    const Position read = first.position();
    ASSERT_TRUE(second.get("ByCode"));
    ASSERT_TRUE(second.remove());
    second.rec = item(777, "SAL", 1, 5.0);
    ASSERT_TRUE(second.add());
    EXPECT_NE(second.currentRecord(), read.record);

    first.rec.AMOUNT = 99.0;
    EXPECT_FALSE(first.put());
    EXPECT_FALSE(first.get(read));
    second.rec.CODE = 777;
    ASSERT_TRUE(second.get("ByCode"));
    EXPECT_EQ(second.rec.NAME, "SAL");
    EXPECT_EQ(second.rec.AMOUNT, 5.0);
}

// A store made before positions were kept unique is brought up to date when its file is opened,
// with the same records at the same positions and its keys in place.
TEST_F(Files, AnOlderTableIsRebuiltToKeepPositionsUnique)
{
    if (onServer())
        GTEST_SKIP() << "tables on a server were always made with positions kept unique";
    std::vector<std::int64_t> positions;
    {
        File<Item> f;
        ASSERT_TRUE(f.open());
        addAll(f, { item(3, "C", 1), item(1, "A", 1), item(2, "B", 1) });
        // The table as older builds made it: the same columns and keys, positions free to come back.
        SQLite::Database& db = static_cast<SqliteConnection*>(f.connection())->db();
        std::string table = db.execAndGet("SELECT sql FROM sqlite_master WHERE name = 'Item'").getString();
        table.erase(table.find(" AUTOINCREMENT"), std::string(" AUTOINCREMENT").size());
        std::vector<std::string> keys;
        SQLite::Statement indexes(db, "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Item'");
        while (indexes.executeStep())
            keys.push_back(indexes.getColumn(0).getString());
        db.exec("ALTER TABLE \"Item\" RENAME TO \"Item$nuevo\"");
        db.exec(table);
        db.exec("INSERT INTO \"Item\" SELECT * FROM \"Item$nuevo\"");
        db.exec("DROP TABLE \"Item$nuevo\"");
        for (const std::string& key : keys)
            db.exec(key);
        ASSERT_EQ(db.execAndGet("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%AUTOINCREMENT%'").getInt(), 0);
    }
    File<Item> f;
    const Status opened = f.open();
    ASSERT_TRUE(opened) << opened.message;
    f.set("ByCode");
    std::vector<int> codes;
    while (f.next()) {
        codes.push_back(f.rec.CODE);
        positions.push_back(f.currentRecord());
    }
    EXPECT_EQ(codes, (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(positions, (std::vector<std::int64_t> { 2, 3, 1 }));
    // The last record deleted leaves its position unused.
    f.rec.CODE = 2;
    ASSERT_TRUE(f.get("ByCode"));
    ASSERT_TRUE(f.remove());
    f.rec = item(4, "D", 1);
    ASSERT_TRUE(f.add());
    EXPECT_EQ(f.currentRecord(), 4);
}

TEST_F(Files, ATableWhoseColumnsDifferFromItsDeclarationIsRefused)
{
    {
        File<Item> f;
        ASSERT_TRUE(f.open());
        addAll(f, { item(1, "A", 1) });
    }
    File<OtherItem> other;
    const Status s = other.open();
    EXPECT_EQ(s.code, ErrorCode::LayoutMismatch) << s.message;
}

TEST_F(Files, MissingFilesAreCreatedOnlyWhenTheDeclarationAllows)
{
    File<Item> created;
    ASSERT_TRUE(created.open());
    EXPECT_EQ(fs::exists(folder() / "velmor.db"), !onServer()); // a server keeps the folder's files itself

    File<Balance> outside(Outside_file);
    EXPECT_EQ(outside.open().code, ErrorCode::FileMissing);
    File<Balance> notMade;
    EXPECT_EQ(notMade.open(OpenMode::Shared, false).code, ErrorCode::FileMissing);
    if (onServer())
        return;
    File<Item> notAllowed;
    created.close();
    fs::remove_all(folder());
    fs::create_directories(folder());
    EXPECT_EQ(notAllowed.open(OpenMode::Shared, false).code, ErrorCode::FileMissing);
    EXPECT_FALSE(fs::exists(folder() / "velmor.db"));
}

// Stations starting together all open files nobody has made yet: each is made once and every open
// succeeds.
TEST_F(Files, ProcessesOpeningMissingFilesAtOnceAllOpenThem)
{
    static String<100> name;
    static const FileDecl Fresh_file { "Fresh", "FRE", FileKind::Indexed, FilePlace::SharedData, Create | Thread, "",
        &name, Item::fieldDefs, Item_keys };
    constexpr int Processes = 4;
    constexpr int Opens = 10;
    const auto nameOf = [](int i) { return "Fresh" + std::to_string(i) + ".tps"; };

    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < Processes; ++p) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(start[1]);
            // What is tried here is creation racing creation, not the wait: a loaded machine (or a
            // sanitized build) can keep another writer past the usual two seconds.
            engineSettings().lockWait = std::chrono::seconds(60);
            char go;
            (void)!read(start[0], &go, 1); // all start when the pipe closes
            std::ofstream out(folder() / ("failures-" + std::to_string(p)));
            int failures = 0;
            for (int i = 0; i < Opens; ++i) {
                name = nameOf(i);
                File<Item> f(Fresh_file);
                if (const Status s = f.open(); !s) {
                    ++failures;
                    out << s.number() << " " << s.message << '\n';
                }
            }
            out.flush();
            _exit(failures);
        }
        children.push_back(pid);
    }
    close(start[0]);
    close(start[1]);
    for (std::size_t p = 0; p < children.size(); ++p) {
        int status = 0;
        waitpid(children[p], &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << fileBytes(folder() / ("failures-" + std::to_string(p)));
    }
    for (int i = 0; i < Opens; ++i) {
        name = nameOf(i);
        File<Item> f(Fresh_file);
        EXPECT_TRUE(f.open(OpenMode::Shared, false)) << name.str();
        EXPECT_EQ(f.records(), 0);
    }
}

TEST_F(Files, DataFolderNamesLandWhereTheyRead)
{
    pathSettings().drives['F'] = folder() / "f-drive";
    // The firm's name of the folder is the same on every station, whatever its drive letters stand for.
    struct Case {
        const char* name;
        fs::path folder;
        const char* table;
        const char* firmFolder;
    };
    const Case cases[] = {
        { "Document.tps", folder(), "Document", ".\\" }, // blank data folder
        { "F:\\DATOS\\Document.tps", folder() / "f-drive" / "DATOS", "Document", "F:\\DATOS" },
        { "F:\\DATOSDocument.tps", folder() / "f-drive", "DATOSDocument", "F:\\" }, // folder without its "\"
        { ".\\TEMPORAL\\Kardex.tps", folder() / "TEMPORAL", "Kardex", ".\\TEMPORAL" },
        { "CONFIG", folder(), "CONFIG", ".\\" },
        { "f:\\datos\\CabMov.tps   ", folder() / "f-drive" / "datos", "CabMov", "F:\\DATOS" },
        { "f:/datos/sub/CabMov.tps", folder() / "f-drive" / "datos" / "sub", "CabMov", "F:\\DATOS\\SUB" },
    };
    for (const auto& c : cases) {
        const DataLocation where = dataLocation(c.name);
        EXPECT_EQ(where.folder, c.folder) << c.name;
        EXPECT_EQ(where.table, c.table) << c.name;
        EXPECT_EQ(where.firmFolder, c.firmFolder) << c.name;
    }
}

TEST_F(Files, FolderNamesFoldTheirSpanishLettersAndAreCutBetweenCharacters)
{
    // "peña" and "PEÑA" are one folder to the firm, as they are one key to the files.
    EXPECT_EQ(dataLocation("F:\\peña\\CabMov.tps").firmFolder, "F:\\PEÑA");
    EXPECT_EQ(dataLocation("F:\\PEÑA\\CabMov.tps").firmFolder, "F:\\PEÑA");
    EXPECT_EQ(dataLocation(".\\año ácido\\x.tps").firmFolder, ".\\AÑO ÁCIDO");

    // A name too long for the server is cut before the character that would cross the cut, and keeps a
    // digest of the whole name.
    for (std::size_t before = 44; before <= 47; ++before) {
        const std::string folder = "F:\\" + std::string(before - 3, 'A') + "ÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑ";
        const std::string schema = schemaOf(folder);
        SCOPED_TRACE(before);
        ASSERT_LE(schema.size(), 63u);
        const std::string kept = schema.substr(0, schema.find('~'));
        EXPECT_TRUE(folder.starts_with(kept));
        EXPECT_NE((static_cast<unsigned char>(folder[kept.size()]) & 0xC0), 0x80) << "cut inside a letter";
        EXPECT_NE(schemaOf(folder + "B"), schema);
    }
}

// A server setting that holds a password, written right or wrong: whatever the message says names the
// server by host, port and database at most.
TEST_F(Files, AServerSettingsPasswordNeverShowsInAMessage)
{
    const char* const settings[] = {
        "host=localhost password=s3cr3t dbname", // no "=" after a name
        "host=localhost pasword=s3cr3t dbname=velmor", // a name libpq does not know
        "host=localhost password='s3cr3t dbname=velmor", // a quote left open
        "postgresql://almacen:s3cr3t@[::1/velmor", // an address left open
        "postgresql://almacen:s3cr3t@localhost:5432/velmor?sslmode", // a parameter without value
        "host=localhost password=s3cr3t dbname=velmor", // well written, but with the password
        "postgresql://almacen:s3cr3t@localhost:5432/velmor",
    };
    const char* saved = std::getenv("VELMOR_SERVER");
    const std::string restore = saved ? saved : "";
    for (const char* server : settings) {
        ::setenv("VELMOR_SERVER", server, 1);
        File<Item> f;
        const Status opened = f.open();
        EXPECT_FALSE(opened) << server;
        EXPECT_EQ(opened.message.find("s3cr3t"), std::string::npos) << opened.message;
        EXPECT_FALSE(opened.message.empty()) << server;
    }
    if (restore.empty())
        ::unsetenv("VELMOR_SERVER");
    else
        ::setenv("VELMOR_SERVER", restore.c_str(), 1);
}

TEST_F(Files, ForeignOrDamagedStoresAreReportedAndLeftUntouched)
{
    if (onServer())
        GTEST_SKIP() << "a server keeps no store file in the folder";
    struct Case {
        const char* what;
        std::string bytes;
        ErrorCode code;
    };
    std::string damaged;
    {
        File<Item> f;
        ASSERT_TRUE(f.open());
        for (Long code = 1; code <= 300; ++code)
            addAll(f, { item(code, "NOMBRE " + std::to_string(code), code) });
    }
    damaged = fileBytes(folder() / "velmor.db");
    for (std::size_t i = 4096; i < damaged.size(); i += 7)
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    const Case cases[] = {
        { "a text file", std::string("Esto no es una base de datos\n", 29) + std::string(4000, 'x'),
            ErrorCode::LayoutMismatch },
        { "a store with its pages scrambled", damaged, ErrorCode::KeysDamaged },
    };
    for (const auto& c : cases) {
        fs::remove_all(folder());
        fs::create_directories(folder());
        {
            std::ofstream out(folder() / "velmor.db", std::ios::binary);
            out << c.bytes;
        }
        File<Item> f;
        Status s = f.open();
        if (s) { // a scrambled store may open and fail on reading
            f.set("ByName");
            while ((s = f.next())) { }
        }
        EXPECT_EQ(s.code, c.code) << c.what << ": " << s.message;
        f.close();
        EXPECT_EQ(fileBytes(folder() / "velmor.db"), c.bytes) << c.what;
    }
}

TEST_F(Files, NoInfiniteOrNaNAmountIsEverStored)
{
    File<Item> f;
    ASSERT_TRUE(f.open());
    f.rec = item(1, "A", 1, std::numeric_limits<double>::infinity());
    const Status s = f.add();
    EXPECT_FALSE(s);
    EXPECT_NE(s.message.find("ITM:AMOUNT"), std::string::npos);
    EXPECT_EQ(f.records(), 0);
}

// Text is stored as UTF-8: a NUL byte (which cuts the text short in every file it is exported to) or
// bytes that are not UTF-8 are refused, naming the field, and nothing is stored.
TEST_F(Files, TextThatIsNotCleanUtf8IsRefusedNamingTheField)
{
    struct Case {
        const char* name;
        std::string text;
        bool inNotes;
        const char* refusal; // nullptr: stored
    };
    const Case cases[] = {
        { "Spanish letters and the euro sign", "ÑANDÚ € ÁÉÍÓÚ", false, nullptr },
        { "a NUL byte", std::string("AB\0C", 4), false, "ITM:NAME" },
        { "a NUL byte in a memo", std::string("nota\0", 5), true, "ITM:Notes" },
        { "a cut sequence", "CAF\xC3", false, "ITM:NAME" },
        { "a Latin-1 byte", "CAF\xC9", true, "ITM:Notes" },
        { "an overlong form", "\xC0\xAF", false, "ITM:NAME" },
        { "a surrogate", "\xED\xA0\x80", false, "ITM:NAME" },
        { "past U+10FFFF", "\xF4\x90\x80\x80", false, "ITM:NAME" },
    };
    File<Item> f;
    ASSERT_TRUE(f.open());
    addAll(f, { item(1, "ARROZ", 1) });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool adding : { true, false }) {
            f.rec.CODE = 1;
            ASSERT_TRUE(f.get("ByCode"));
            if (adding)
                f.rec = item(2, "", 1);
            if (c.inNotes)
                f.rec.Notes = c.text;
            else
                f.rec.NAME = c.text;
            const Status s = adding ? f.add() : f.put();
            EXPECT_EQ(s.isOk(), c.refusal == nullptr) << (adding ? "add " : "put ") << s.message;
            if (c.refusal) {
                EXPECT_NE(s.message.find(c.refusal), std::string::npos) << s.message;
            } else if (adding) {
                ASSERT_TRUE(f.remove());
            }
        }
        f.rec.CODE = 1;
        ASSERT_TRUE(f.get("ByCode"));
        EXPECT_EQ(f.rec.NAME, c.refusal || c.inNotes ? "ARROZ" : c.text);
        f.rec = item(1, "ARROZ", 1);
        ASSERT_TRUE(f.put());
    }
    EXPECT_EQ(f.records(), 1);
}

TEST_F(Files, OpenCountersFollowTheProceduresHoldingAFile)
{
    EXPECT_EQ(useCount(Item_file), 0);
    {
        FileUse browse(Item_file);
        EXPECT_TRUE(browse.first());
        {
            FileUse form(Item_file);
            EXPECT_FALSE(form.first());
            EXPECT_EQ(useCount(Item_file), 2);
        }
        std::thread([] {
            FileUse report(Item_file);
            EXPECT_EQ(useCount(Item_file), 2);
        }).join();
        EXPECT_EQ(useCount(Item_file), 1);
    }
    EXPECT_EQ(useCount(Item_file), 0);
}

TEST_F(Files, KeysThatGoMissingAreReportedAndRebuilt)
{
    {
        File<Item> f;
        ASSERT_TRUE(f.open());
        addAll(f, { item(1, "A", 1) });
        ASSERT_TRUE(
            f.connection()->exec("DROP INDEX " + quoteIdentifier(f.connection()->dialect().identifier("Item$ByName"))));
    }
    File<Item> f;
    EXPECT_EQ(f.open().code, ErrorCode::KeysDamaged);
    ASSERT_TRUE(rebuildKeys(Item_file));
    ASSERT_TRUE(f.open());
    f.rec.NAME = "a";
    EXPECT_TRUE(f.get("ByName"));
}

// A file made inside a transaction that is then rolled back is gone, however many times it was opened
// inside it: opening it later must not take it for checked, even once the store's layout has moved on
// by just as many changes (another file of the same keys made).
TEST_F(Files, AFileMadeInARolledBackTransactionIsMissingAfterwards)
{
    static const FileDecl Twin_file { "Twin", "TWN", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
        "Twin.tps", nullptr, Item::fieldDefs, Item_keys };
    File<Balance> keeper; // keeps the store's connection between the opens below
    ASSERT_TRUE(keeper.open());
    Connection& store = *keeper.connection();
    ASSERT_TRUE(store.begin());
    for (int open = 0; open < 2; ++open) {
        File<Item> f;
        ASSERT_TRUE(f.open());
        if (open == 0)
            addAll(f, { item(1, "A", 1) });
    }
    store.rollback();
    File<Item> twin(Twin_file);
    ASSERT_TRUE(twin.open());
    File<Item> f;
    EXPECT_EQ(f.open(OpenMode::Shared, false).code, ErrorCode::FileMissing);
    ASSERT_TRUE(f.open());
    EXPECT_EQ(f.records(), 0);
    addAll(f, { item(2, "B", 1) });
}

// The station's work store stays open between runs; one deleted meanwhile is made again, and never read
// through the connection to the old one.
TEST_F(Files, AWorkStoreDeletedBetweenRunsIsMadeAgainAndNeverReadStale)
{
    static const FileDecl Scratch_file { "Scratch", "SCR", FileKind::Indexed, FilePlace::LocalWork, Create | Thread,
        ".\\TEMPORAL\\Scratch.tps", nullptr, Item::fieldDefs, Item_keys };
    const auto rows = [] {
        File<Item> f(Scratch_file);
        EXPECT_TRUE(f.open());
        return readAll(f, "ByCode", &Item::CODE);
    };
    const auto add = [](Long code) {
        File<Item> f(Scratch_file);
        ASSERT_TRUE(f.open());
        addAll(f, { item(code, "A", 1) });
    };
    add(1);
    EXPECT_EQ(rows(), (std::vector<Long> { 1 }));
    fs::remove_all(folder() / "TEMPORAL");
    EXPECT_EQ(rows(), std::vector<Long> {});
    add(2);
    EXPECT_EQ(rows(), (std::vector<Long> { 2 }));
    EXPECT_TRUE(fs::exists(folder() / "TEMPORAL" / "velmor.db"));
}

// A child forked while its parent holds the store open never works through the parent's connection (its
// statements, locks and transaction are the parent's): it reaches the store anew, and the parent's
// connection goes on serving the parent once the child has written and ended.
TEST_F(Files, AChildForkedWhileItsParentHoldsTheStoreReachesItAnew)
{
    File<Item> held;
    ASSERT_TRUE(held.open());
    addAll(held, { item(1, "Ñandú del padre", 1) });
    const Connection* parents = held.connection();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        File<Item> f;
        const bool ownConnection = f.open().isOk() && f.connection() != parents;
        f.rec = item(2, "Ñandú del hijo", 2);
        _exit(ownConnection && f.add().isOk() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child took its parent's connection";
    addAll(held, { item(3, "Ñandú del padre otra vez", -3) });
    File<Item> again;
    ASSERT_TRUE(again.open());
    EXPECT_EQ(again.connection(), parents);
    EXPECT_EQ(readAll(again, "ByCode", &Item::CODE), (std::vector<Long> { 1, 2, 3 }));
}

// Handles of one connection running the same reads each step their own: one's place never moves the
// other's, and a handle closed in the middle of a scan leaves nothing behind for the next one to open,
// nor anything that stops the file's keys being rebuilt or the file being dropped and made anew.
TEST_F(Files, HandlesRunningTheSameReadsKeepTheirOwnPlaces)
{
    File<Balance> keeper; // keeps the store's connection between the handles below
    ASSERT_TRUE(keeper.open());
    Connection& store = *keeper.connection();
    constexpr Long Count = 300; // more than one batch of a server's scan
    std::vector<Long> codes;
    {
        File<Item> f;
        ASSERT_TRUE(f.open());
        ASSERT_TRUE(store.begin());
        for (Long code = 1; code <= Count; ++code) {
            addAll(f, { item(code, "Ñandú " + std::to_string(code), code % 7, -1.5) });
            codes.push_back(code);
        }
        ASSERT_TRUE(store.commit());
        EXPECT_EQ(readAll(f, "ByCode", &Item::CODE), codes); // its reads left for the handles below
    }
    File<Item> first;
    File<Item> second;
    ASSERT_TRUE(first.open());
    ASSERT_TRUE(second.open());
    first.set("ByCode");
    second.set("ByCode");
    std::vector<Long> readFirst, readSecond;
    while (first.next()) {
        readFirst.push_back(first.rec.CODE);
        if (readFirst.size() % 2 == 0 && second.next())
            readSecond.push_back(second.rec.CODE);
    }
    while (second.next())
        readSecond.push_back(second.rec.CODE);
    EXPECT_EQ(readFirst, codes);
    EXPECT_EQ(readSecond, codes);

    second.rec.NAME = "Ñandú 150";
    ASSERT_TRUE(second.get("ByName"));
    second.set("ByCode");
    ASSERT_TRUE(second.next());
    second.close(); // in the middle of a scan, a name bound
    File<Item> third;
    ASSERT_TRUE(third.open());
    EXPECT_EQ(readAll(third, "ByCode", &Item::CODE), codes);
    third.rec.NAME = "Ñandú 7";
    ASSERT_TRUE(third.get("ByName"));
    EXPECT_EQ(third.rec.CODE, 7);
    third.set("ByCode");
    ASSERT_TRUE(third.next());
    third.close();
    first.close();

    ASSERT_TRUE(rebuildKeys(Item_file));
    ASSERT_TRUE(removeFile(Item_file));
    File<Item> anew;
    ASSERT_TRUE(anew.open());
    EXPECT_EQ(readAll(anew, "ByCode", &Item::CODE), std::vector<Long> {});
    addAll(anew, { item(2, "B", 1) });
    EXPECT_EQ(readAll(anew, "ByCode", &Item::CODE), (std::vector<Long> { 2 }));
}

// A folder's store is reached through one connection of the thread however the folder is spelled:
// two would wait on each other's writes.
TEST_F(Files, AFoldersStoreIsOneConnectionWhateverTheFoldersSpelling)
{
    Status status;
    const auto reached = [&](const fs::path& spelled) {
        return connectionFor(DataLocation { spelled, "", "" }, StoreKind::Local, true, status);
    };
    const auto plain = reached(folder());
    ASSERT_TRUE(plain) << status.message;
    for (const fs::path& spelled : { folder() / "", fs::path(folder().string() + "//") })
        EXPECT_EQ(reached(spelled), plain) << spelled;
}

// A connection keeps the statements its handles ran, by their SQL, for the next handle running it. A
// file dropped and made anew with other field types under the same names is read by the same SQL
// with other columns: no statement made for the old layout serves it, whether the old layout's handle
// was closed first or is still open, and the old handle closed afterwards leaves the new one's alone.
TEST_F(Files, AFileMadeAnewWithOtherTypesIsReadAndWrittenAsItsNewLayout)
{
    int n = 0;
    for (bool oldHandleOpen : { false, true }) {
        SCOPED_TRACE(oldHandleOpen ? "the old layout's handle still open" : "the old layout's handle closed");
        freshStore(++n);
        File<Balance> keeper; // keeps the store's connection, and its statements, between the handles below
        ASSERT_TRUE(keeper.open());
        auto old = std::make_unique<File<Item>>();
        ASSERT_TRUE(old->open());
        addAll(*old, { item(7, "ÑANDÚ", 3, -2.5) });
        old->set();
        ASSERT_TRUE(old->next());
        const std::int64_t oldPosition = old->currentRecord();
        ASSERT_TRUE(old->get(Position { -1, oldPosition, {} }));
        EXPECT_EQ(old->rec.AMOUNT, -2.5);
        EXPECT_EQ(old->records(), 1);
        if (!oldHandleOpen)
            old.reset();
        ASSERT_TRUE(removeFile(Item_file));

        const auto readsTheNewLayout = [] {
            File<RetypedItem> anew;
            ASSERT_TRUE(anew.open());
            if (anew.records() == 0) {
                anew.rec.CODE = "ÁRBOL-7";
                anew.rec.NAME = 1.25;
                anew.rec.DAY = "LUNES";
                anew.rec.AMOUNT = -3;
                ASSERT_TRUE(anew.add());
            }
            anew.set();
            const Status read = anew.next();
            ASSERT_TRUE(read) << read.message;
            EXPECT_EQ(anew.rec.CODE, "ÁRBOL-7");
            EXPECT_EQ(anew.rec.NAME, 1.25);
            EXPECT_EQ(anew.rec.DAY, "LUNES");
            EXPECT_EQ(anew.rec.AMOUNT, -3);
            const Status byPosition = anew.get(Position { -1, anew.currentRecord(), {} });
            ASSERT_TRUE(byPosition) << byPosition.message;
            EXPECT_EQ(anew.rec.CODE, "ÁRBOL-7");
            EXPECT_EQ(anew.records(), 1);
        };
        readsTheNewLayout();
        old.reset();
        readsTheNewLayout();
    }
}

} // namespace
} // namespace vlm::test
