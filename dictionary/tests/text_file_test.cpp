/*
 * Writes records as fixed-width text lines, checks the raw bytes, and reads them back through the
 * same declaration. Two small layouts share the tests: the journal is flagged Oem and the pair is
 * not, so the same letter gets different bytes, Ñ being A5 in one and D1 in the other. The last
 * test skips the writer and hands the reader bytes made by hand, to fix which departures from the
 * layout it accepts.
 */
#include "dbase_test_support.h"
#include "dictionary/dbase/text_record_file.h"

#include <gtest/gtest.h>

namespace {

using namespace vlm; // the layouts below name the field types as the dictionary does

// One field fills the whole line, so each record takes 239 bytes plus CR LF, 241 in the file; the
// offsets in the journal test are multiples of that.
#define VLM_JOURNAL_FIELDS(X) X(TEXTO, String<239>, "")
VLM_RECORD(JournalLine, VLM_JOURNAL_FIELDS)
inline constexpr FileDecl Journal_file { "Journal", "TXT", FileKind::Text, FilePlace::RunTime, Create | Thread | Oem,
    "", nullptr, JournalLine::fieldDefs, {} };

// A record is 3 + 5 = 8 bytes before its line end, the limit the reading cases below are built
// around.
#define VLM_PAIR_FIELDS(X) X(CODE, String<3>, "") X(NAME, String<5>, "")
VLM_RECORD(Pair, VLM_PAIR_FIELDS)
inline constexpr FileDecl PairAnsi_file { "Pair", "PAI", FileKind::Text, FilePlace::RunTime, Create, "", nullptr,
    Pair::fieldDefs, {} };

JournalLine line(const std::string& text)
{
    JournalLine l;
    l.TEXTO = text;
    return l;
}

using TextFiles = vlm::testing::ScratchFolder;

TEST_F(TextFiles, JournalLinesAreFixedWidthOemWithCrLf)
{
    const JournalLine lines[] = { line("02 Ñandú S.A.C."), line(std::string(250, 'x')), line("") };
    ASSERT_TRUE(TextRecordFile<JournalLine>::writeAll(file("Ventas.txt"), Journal_file, lines));
    const std::string bytes = bytesOf(file("Ventas.txt"));
    ASSERT_EQ(bytes.size(), 3u * (239 + 2));
    // The literal is split after A5 because a hex escape takes in every hex digit that follows,
    // and the "a" of "and" is one. The accented letters are one byte each here, which makes the
    // text 15 bytes long.
    EXPECT_EQ(bytes.substr(0, 15),
        "02 \xA5"
        "and\xA3 S.A.C.");
    EXPECT_EQ(bytes.substr(239, 2), "\r\n");
    // The 250 characters given are cut to the field's 239 without failing the write.
    EXPECT_EQ(bytes.substr(241, 239), std::string(239, 'x'));
    EXPECT_EQ(bytes.substr(2 * 241), std::string(239, ' ') + "\r\n");

    auto back = TextRecordFile<JournalLine>::readAll(file("Ventas.txt"), Journal_file);
    ASSERT_TRUE(back) << back.message();
    ASSERT_EQ(back->size(), 3u);
    EXPECT_EQ((*back)[0].TEXTO, "02 Ñandú S.A.C.");
    EXPECT_EQ((*back)[1].TEXTO, std::string(239, 'x'));
    EXPECT_TRUE((*back)[2].TEXTO.blank());
}

TEST_F(TextFiles, FieldsSitSideBySideAtTheirWidths)
{
    Pair p;
    p.CODE = "É1";
    p.NAME = "Ñu";
    const Pair pairs[] = { p };
    ASSERT_TRUE(TextRecordFile<Pair>::writeAll(file("p.txt"), PairAnsi_file, pairs));
    // Each value is padded with blanks to its own width, É1 to 3 bytes and Ñu to 5, with no
    // separator between them.
    EXPECT_EQ(bytesOf(file("p.txt")),
        "\xC9"
        "1 \xD1u   \r\n");
    auto back = TextRecordFile<Pair>::readAll(file("p.txt"), PairAnsi_file);
    ASSERT_TRUE(back) << back.message();
    EXPECT_EQ(back->at(0), p);
}

TEST_F(TextFiles, ALineBreakInAValueDoesNotSplitTheRecord)
{
    const JournalLine lines[] = { line("uno\r\ndos\x1A") };
    ASSERT_TRUE(TextRecordFile<JournalLine>::writeAll(file("j.txt"), Journal_file, lines));
    auto back = TextRecordFile<JournalLine>::readAll(file("j.txt"), Journal_file);
    ASSERT_TRUE(back) << back.message();
    ASSERT_EQ(back->size(), 1u);
    // CR and LF each come back as one blank, hence the two between the words.
    EXPECT_EQ(back->front().TEXTO, "uno  dos");
}

// A journal for the DOS character set with a euro sign in it: the line is still written, "?" in its
// place, and the status names the character so the export can tell the user.
TEST_F(TextFiles, ACharacterTheCodePageLacksIsNamedInTheWritersNote)
{
    const JournalLine lines[] = { line("Caja € 10"), line("Caja € 20 ñ") };
    const DbfStatus written = TextRecordFile<JournalLine>::writeAll(file("j.txt"), Journal_file, lines);
    ASSERT_TRUE(written) << written.message();
    EXPECT_NE(written.note().find("€"), std::string::npos) << written.note();
    // The code page has ñ, so naming it in the note would be a false alarm.
    EXPECT_EQ(written.note().find("ñ"), std::string::npos) << written.note();
    EXPECT_EQ(bytesOf(file("j.txt")).substr(0, 9), "Caja ? 10");

    const JournalLine plain[] = { line("Caja ñ 10") };
    EXPECT_EQ(TextRecordFile<JournalLine>::writeAll(file("k.txt"), Journal_file, plain).note(), "");
}

TEST_F(TextFiles, ReadsWhatOtherEditorsLeaveAndRefusesWhatIsNotThisLayout)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> codes; // empty when refused
    };
    // Lines shorter than the 8 bytes are accepted, as "xyz" shows, while "abcNombre" has 9 and is
    // refused rather than cut.
    const Case cases[] = {
        { "CR LF lines", "abcNombr\r\nxyz\r\n", { "abc", "xyz" } },
        { "LF lines and a last line without end", "abcNombr\nxy", { "abc", "xy" } },
        { "a DOS end-of-file mark", "abc\r\n\x1A", { "abc" } },
        { "an empty file", "", {} },
        { "a line longer than a record", "abcNombre\r\n", {} },
        { "a binary file", std::string(5000, '\0'), {} },
    };
    for (const Case& c : cases) {
        writeBytes(file("in.txt"), c.bytes);
        auto read = TextRecordFile<Pair>::readAll(file("in.txt"), PairAnsi_file);
        // An empty list of codes means refusal only when there were bytes to read; an empty file
        // is a good read of no records.
        const bool refused = c.codes.empty() && !c.bytes.empty();
        if (refused) {
            EXPECT_EQ(read.code(), DbfCode::Damaged) << c.what;
            EXPECT_NE(read.message().find("LA LINEA 1 DEL ARCHIVO in.txt"), std::string::npos) << read.message();
            continue;
        }
        ASSERT_TRUE(read) << c.what << ": " << read.message();
        std::vector<std::string> codes;
        for (const Pair& p : *read)
            codes.push_back(p.CODE.str());
        EXPECT_EQ(codes, c.codes) << c.what;
    }
    // A file that does not exist has its own code, distinct from both an empty file and a damaged
    // one.
    EXPECT_EQ(TextRecordFile<Pair>::readAll(file("none.txt"), PairAnsi_file).code(), DbfCode::Missing);
}

} // namespace
