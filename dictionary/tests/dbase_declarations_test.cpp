#include "dbase_test_support.h"
#include "dictionary/all_files.h"
#include "dictionary/dbase/dbf_record_file.h"

#include <gtest/gtest.h>

namespace {

using DbaseDeclarations = vlm::testing::ScratchFolder;

// Every dBase file the dictionary declares can be made and opened by the driver with the columns its
// declaration gives, and every text file's record is text only.
TEST_F(DbaseDeclarations, EveryDeclaredDbaseAndTextFileFitsItsDriver)
{
    int dbaseFiles = 0;
    for (const vlm::FileDecl* decl : vlm::allFiles()) {
        SCOPED_TRACE(std::string(decl->label));
        if (decl->kind == vlm::FileKind::Text) {
            for (const vlm::FieldDef& field : decl->fields)
                EXPECT_EQ(field.type, vlm::FieldType::String);
            continue;
        }
        if (decl->kind != vlm::FileKind::DBase)
            continue;
        ++dbaseFiles;
        const auto path = file(std::string(decl->label) + ".DBF");
        auto created = vlm::DbfRecordFile::create(path, *decl);
        ASSERT_TRUE(created) << created.message();
        EXPECT_EQ(created->layout().keyFiles().size(),
            decl->keys.size() - std::count_if(decl->keys.begin(), decl->keys.end(), [](const vlm::KeyDef& k) {
                return k.external.empty();
            }));
        auto reopened = vlm::DbfRecordFile::open(path, *decl, vlm::DbfAccess::ReadOnly);
        EXPECT_TRUE(reopened) << reopened.message();
    }
    EXPECT_EQ(dbaseFiles, 17); // Saldos, the twelve exports, RV435MM and the three outside tables
}

} // namespace
