/*
 * Checks that the file declarations agree with themselves and with the record types built on them.
 * Most tests walk allFiles(), so a newly listed file is held to the same rules: its label finds
 * it, its keys point at its own fields, a memo comes last, and dBase column texts match their
 * fields. Others compare the work copies with the movement files, or a record's visitor with its
 * field definitions. The FileNames tests write the global name variables that declarations point
 * to, and their fixture empties them again after each test.
 */
#include "dictionary/all_files.h"
#include "dictionary/file_names.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/cabmov2.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/detmov2.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/records/mdh_tc.h"
#include "dictionary/records/msiscont.h"

#include <cctype>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using vlm::FieldType;
using vlm::FileDecl;
using vlm::FilePlace;
using vlm::KeyDef;

// Two keys are the same when label, attributes, external text and every part with its direction
// agree. Parts are compared by field number, so the result means something only for records with
// the same field order. The part counts are compared first, which keeps the loop inside both
// lists.
bool sameKey(const KeyDef& a, const KeyDef& b)
{
    if (a.label != b.label || a.attrs != b.attrs || a.partCount != b.partCount || a.external != b.external)
        return false;
    for (int i = 0; i < a.partCount; ++i)
        if (a.parts[i].field != b.parts[i].field || a.parts[i].descending != b.parts[i].descending)
            return false;
    return true;
}

// Addresses are compared, so the lookup must return the declaration itself and not an equal one.
// Only case is ignored: a trailing blank or a shortened label finds nothing.
TEST(AllFiles, FindsAFileByItsLabelInAnyCase)
{
    EXPECT_EQ(vlm::findFile("CabMov"), &vlm::CabMov_file);
    EXPECT_EQ(vlm::findFile("cabmov"), &vlm::CabMov_file);
    EXPECT_EQ(vlm::findFile("CABMOV2"), &vlm::CabMov2_file);
    EXPECT_EQ(vlm::findFile("mdh_tc"), &vlm::MDH_TC_file);
    EXPECT_EQ(vlm::findFile("CabMov "), nullptr);
    EXPECT_EQ(vlm::findFile("CAB"), nullptr) << "a prefix is not a label";
    EXPECT_EQ(vlm::findFile(""), nullptr);

    // This also catches two labels that differ only in case: the lookup returns one declaration,
    // and the check fails for the other.
    for (const FileDecl* decl : vlm::allFiles()) {
        std::string lower(decl->label);
        // The cast to unsigned char is required, since std::tolower is undefined for negative
        // values other than EOF.
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(vlm::findFile(lower), decl) << decl->label;
    }
}

// The key is not unique because several movements may share a date.
TEST(Keys, ReadingKeyFechaDescendenteGivesTheNewestMovementFirst)
{
    const int k = vlm::CabMov_file.keyIndex("keyfecha_descendente");
    // Fatal, because k is used as an index on the next line.
    ASSERT_GE(k, 0);
    const auto parts = vlm::CabMov_file.keys[k].components();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(vlm::CabMov_file.fields[parts[0].field].name, "FECHA");
    EXPECT_TRUE(parts[0].descending);
    EXPECT_FALSE(vlm::CabMov_file.keys[k].unique());

    // CabMov01 is the contrast: an ascending first part shows that the direction comes from each
    // key and is not set for the whole file.
    const int byNumber = vlm::CabMov_file.keyIndex("CabMov01");
    ASSERT_GE(byNumber, 0);
    EXPECT_FALSE(vlm::CabMov_file.keys[byNumber].components()[0].descending);
}

// Every key component must name a field of its own record (never the memo), string components of
// every indexed key compare without regard to case, and a dBase key file is built over its key's column.
TEST(Keys, NameFieldsOfTheirOwnRecordAndCompareTextWithoutCase)
{
    for (const FileDecl* decl : vlm::allFiles()) {
        for (const KeyDef& key : decl->keys) {
            SCOPED_TRACE(std::string(decl->label) + ":" + std::string(key.label));
            ASSERT_GE(key.partCount, 1);
            // An implication: a primary key must be unique, while other keys may be either.
            EXPECT_TRUE(!key.primary() || key.unique());
            for (const auto& part : key.components()) {
                // Both bounds are fatal because the field number indexes `fields` right below.
                ASSERT_GE(part.field, 0);
                ASSERT_LT(part.field, static_cast<int>(decl->fields.size()));
                const auto& field = decl->fields[part.field];
                EXPECT_NE(field.type, FieldType::Memo);
                if (decl->kind == vlm::FileKind::Indexed && field.type == FieldType::String) {
                    EXPECT_TRUE(key.noCase()) << field.name;
                }
            }
            // Only the first part's column is looked for, in brackets, so a longer column name
            // that merely contains it does not pass.
            if (!key.external.empty()) {
                const std::string column = std::string(decl->fields[key.components()[0].field].name);
                EXPECT_NE(key.external.find("[" + column + "]"), std::string_view::npos) << key.external;
            }
        }
    }
}

// CabMov2 must match CabMov field by field in name, type and width, and in all of its keys.
// DetMov2 keeps the key labels and their order, and DetMov07 alone may differ in content.
TEST(Keys, WorkCopiesOfTheMovementsKeepTheKeysOfTheMovementsButDetMov07)
{
    // The sizes are checked first and fatally, because the loops index both lists by the same
    // position.
    ASSERT_EQ(std::size(vlm::CabMov2::fieldDefs), std::size(vlm::CabMov::fieldDefs));
    for (std::size_t i = 0; i < std::size(vlm::CabMov::fieldDefs); ++i) {
        EXPECT_EQ(vlm::CabMov2::fieldDefs[i].name, vlm::CabMov::fieldDefs[i].name);
        EXPECT_EQ(vlm::CabMov2::fieldDefs[i].type, vlm::CabMov::fieldDefs[i].type);
        EXPECT_EQ(vlm::CabMov2::fieldDefs[i].width, vlm::CabMov::fieldDefs[i].width);
    }
    ASSERT_EQ(vlm::CabMov2_file.keys.size(), vlm::CabMov_file.keys.size());
    for (std::size_t i = 0; i < vlm::CabMov_file.keys.size(); ++i)
        EXPECT_TRUE(sameKey(vlm::CabMov2_file.keys[i], vlm::CabMov_file.keys[i])) << vlm::CabMov_file.keys[i].label;

    ASSERT_EQ(vlm::DetMov2_file.keys.size(), vlm::DetMov_file.keys.size());
    for (std::size_t i = 0; i < vlm::DetMov_file.keys.size(); ++i) {
        const KeyDef& original = vlm::DetMov_file.keys[i];
        const KeyDef& copy = vlm::DetMov2_file.keys[i];
        EXPECT_EQ(copy.label, original.label);
        // Two truth values are compared, so this works in both directions: the other keys must be
        // equal, and DetMov07 must differ. Bringing DetMov07 back in line with the movements would
        // fail here too.
        EXPECT_EQ(sameKey(copy, original), original.label != "DetMov07") << original.label;
    }
    // In the work copy this key orders lines by ARTCOD, then UNDCOD, and allows duplicates, so the
    // same article and unit can appear on several lines.
    const KeyDef& byArticle = vlm::DetMov2_file.keys[vlm::DetMov2_file.keyIndex("DetMov07")];
    ASSERT_EQ(byArticle.partCount, 2);
    EXPECT_EQ(byArticle.parts[0].field, static_cast<int>(vlm::DetMov2::F::ARTCOD));
    EXPECT_EQ(byArticle.parts[1].field, static_cast<int>(vlm::DetMov2::F::UNDCOD));
    EXPECT_TRUE(byArticle.attrs & vlm::Dup);
}

// Requiring each memo to be the last field also limits a record to one, since two fields cannot
// both be last.
TEST(Fields, AMemoComesLastAndAtMostOnce)
{
    for (const FileDecl* decl : vlm::allFiles()) {
        for (std::size_t i = 0; i < decl->fields.size(); ++i) {
            if (decl->fields[i].type == FieldType::Memo) {
                EXPECT_EQ(i, decl->fields.size() - 1) << decl->label;
                EXPECT_EQ(decl->fields[i].width, 0) << decl->label;
            }
        }
    }
}

// A dBase column specification is the field's own name and a numeric column wide enough for its
// decimals; only REAL fields of dBase files carry one.
TEST(Fields, DBaseColumnSpecificationsNameTheirOwnNumericField)
{
    // For example `X=N(12,2)` gives the name X, 12 places and 2 decimals; the separator may be a
    // point or a comma.
    const std::regex spec(R"(([A-Z0-9_]+)=N\((\d+)[.,](\d+)\))");
    int specs = 0;
    for (const FileDecl* decl : vlm::allFiles()) {
        for (const auto& field : decl->fields) {
            if (field.external.empty())
                continue;
            // Counted so that the test cannot pass by finding no specification at all; the count
            // is checked at the end.
            ++specs;
            SCOPED_TRACE(std::string(decl->label) + ":" + std::string(field.name));
            EXPECT_EQ(decl->kind, vlm::FileKind::DBase);
            EXPECT_EQ(field.type, FieldType::Real);
            // The match runs over string_view iterators, so the groups point into the
            // declaration's own text and no copy has to be kept alive.
            std::match_results<std::string_view::const_iterator> m;
            ASSERT_TRUE(std::regex_match(field.external.begin(), field.external.end(), m, spec)) << field.external;
            EXPECT_EQ(m[1].str(), field.name);
            // The decimals must be fewer than the places, as in 2 against 12.
            EXPECT_LT(std::stoi(m[3].str()), std::stoi(m[2].str()));
        }
    }
    EXPECT_GT(specs, 0);
}

// The old layout kept the total issued as a whole number, so 2.5 units issued onto 10 stored 12.
TEST(Fields, StockTotalsKeepTheirFractions)
{
    const int totsal = vlm::KrdexRes_file.fieldIndex("totsal");
    ASSERT_GE(totsal, 0);
    EXPECT_EQ(vlm::KrdexRes_file.fields[totsal].type, FieldType::Real);

    // The declared type alone does not prove what the member holds, so the sum is also done on a
    // record.
    vlm::KrdexRes balance;
    balance.TOTSAL = 10;
    balance.TOTSAL += 2.5;
    EXPECT_DOUBLE_EQ(balance.TOTSAL, 12.5);
}

// The visitor hands over each member with its index, and the type and width derived from the
// member's C++ type must match the definition at that index. A member declared in another order
// than fieldDefs fails here whenever type or width differ.
template <class Record> void expectVisitMatchesFieldDefs()
{
    Record record;
    std::vector<int> seen;
    record.forEachField([&](int index, auto& member) {
        seen.push_back(index);
        using T = std::remove_cvref_t<decltype(member)>;
        EXPECT_EQ(vlm::FieldTraits<T>::type, Record::fieldDefs[index].type) << Record::fieldDefs[index].name;
        EXPECT_EQ(vlm::FieldTraits<T>::width, Record::fieldDefs[index].width) << Record::fieldDefs[index].name;
    });
    // Equal counts together with seen[i] == i show that no field was skipped, repeated or visited
    // out of order.
    ASSERT_EQ(seen.size(), std::size(Record::fieldDefs));
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], static_cast<int>(i));
}

TEST(Fields, TheVisitorReachesEveryMemberInRecordOrder)
{
    expectVisitMatchesFieldDefs<vlm::CabMov>(); // memo
    expectVisitMatchesFieldDefs<vlm::CabMov2>(); // the shared field list under another name
    expectVisitMatchesFieldDefs<vlm::Contacto>(); // BYTE check boxes, memo
    expectVisitMatchesFieldDefs<vlm::MDH_TC>(); // dBase DATE
}

// Names are read when a file is opened, so every file named by a variable must follow its own variable.
class FileNames : public ::testing::Test {
protected:
    // The variables are globals that outlive a test. gtest calls this after a failed assertion
    // too, so names set by one test do not reach the next.
    void TearDown() override
    {
        for (const FileDecl* decl : vlm::allFiles())
            if (decl->nameVariable)
                variable(*decl) = "";
    }
    // The declarations only read the variables; the globals themselves are writable.
    static vlm::String<100>& variable(const FileDecl& decl)
    {
        return const_cast<vlm::String<100>&>(*decl.nameVariable);
    }
};

// Names are set in one pass and read in a second one. Checking each right after setting it would
// miss a shared variable, because the later file overwrites the earlier one's name only
// afterwards.
TEST_F(FileNames, EveryFileNamedByAVariableFollowsItsOwnVariable)
{
    std::set<const vlm::String<100>*> variables;
    std::size_t named = 0;
    for (const FileDecl* decl : vlm::allFiles()) {
        const bool byVariable = decl->place == FilePlace::SharedData || decl->place == FilePlace::RunTime;
        ASSERT_EQ(decl->nameVariable != nullptr, byVariable) << decl->label;
        if (byVariable) {
            ++named;
            EXPECT_TRUE(decl->literalName.empty()) << decl->label;
            // The set holds addresses, so it ends up smaller than `named` as soon as two
            // declarations point at the same variable.
            variables.insert(decl->nameVariable);
            variable(*decl) = std::string("F:\\DATOS\\") + std::string(decl->label) + ".tps";
        } else {
            EXPECT_FALSE(decl->literalName.empty()) << decl->label;
            EXPECT_EQ(decl->name(), decl->literalName);
        }
    }
    EXPECT_EQ(variables.size(), named) << "two files share a name variable";
    for (const FileDecl* decl : vlm::allFiles()) {
        if (decl->nameVariable) {
            EXPECT_EQ(decl->name(), std::string("F:\\DATOS\\") + std::string(decl->label) + ".tps");
        }
    }

    // The loops reach each variable through its declaration and would pass even if two files had
    // swapped theirs. Going through the named globals ties a file to the right one.
    EXPECT_EQ(vlm::Gd_File_Red_CabMov.str(), "F:\\DATOS\\CabMov.tps");
    // Changing the variable after the first read shows that name() looks it up on each call and
    // keeps no earlier result.
    vlm::Gd_File_Red_CCtaCte = "G:\\OTRA\\CCtaCte.tps";
    EXPECT_EQ(vlm::findFile("CCtaCte")->name(), "G:\\OTRA\\CCtaCte.tps");
    vlm::Gd_File_PC_MSISCONT = ".\\SisCont\\Ventas.txt";
    EXPECT_EQ(vlm::MSISCONT_file.name(), ".\\SisCont\\Ventas.txt");
}

} // namespace
