#pragma once

#include "dictionary/engine/file_handle.h"
#include "dictionary/integrity.h"
#include "shell/support/form/form_store.h"
#include "shell/support/form/placeholder_children.h"

#include <vector>

namespace vlm {

// A form's data file: reads and adds through the window's own handle, changes and deletions through
// the integrity service with the window's own snapshot (D1).
class IndexedFormStore : public FormStore {
public:
    explicit IndexedFormStore(FileHandle& file)
        : file_(file)
    {
    }

    const FileDecl& decl() const override { return file_.decl(); }
    FieldValue field(int index) const override { return file_.field(index); }
    void setField(int index, const FieldValue& value) override { file_.setField(index, value); }
    void clearRecord() override { file_.clearRecord(); }

    Status reread(int key) override;
    Status readLast(int key) override;
    Status add() override { return file_.add(); }
    int repeatedKey(bool ownRecordStored) override;
    std::int64_t where() const override { return file_.currentRecord(); }
    Status readAt(std::int64_t record) override { return file_.get(Position { -1, record, {} }); }

    void snapshot() override { snapshot_ = RISNAP(file_); }
    IntegrityResult update() override;
    IntegrityResult erase() override { return RIDELETE(file_); }

    void numbered() override;
    IntegrityResult writeNumbered() override;
    void addedUnder(const FileDecl& file, std::int64_t record) override { children_.own(file, record); }
    IntegrityResult discardNumbered() override;

private:
    bool sameKey(int key, const std::vector<FieldValue>& handed) const;

    FileHandle& file_;
    LinkSnapshot snapshot_;
    std::int64_t numbered_ = 0;
    LinkSnapshot numberedCodes_; // the codes the record was numbered with
    PlaceholderChildren children_;
};

} // namespace vlm
