#pragma once

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/host_path.h"
#include "shell/support/form/form_store.h"

#include <optional>
#include <string>

namespace vlm {

// The outcome of a dBase step in the engine's terms, so that the warnings read the same.
inline Status statusOf(const DbfStatus& status)
{
    if (status)
        return Status::ok();
    const int code = static_cast<int>(status.code());
    return Status::error(code < 100 ? static_cast<ErrorCode>(code) : ErrorCode::FileSystemError, status.message());
}

// A form's dBase table of an outside system (the exchange rates of the accounting program). Its writes
// are single steps without a transaction, as that program expects; a record the other program changed
// since this window read it is not overwritten: the form is told, as with a data file, and shows it.
template <class R> class DbaseFormStore final : public FormStore {
public:
    DbaseFormStore(R& record, const FileDecl& decl)
        : rec_(record)
        , decl_(decl)
    {
    }

    const FileDecl& decl() const override { return decl_; }
    Status open() override
    {
        auto opened = DbfFile<R>::open(hostPath(decl_.name()), decl_);
        if (!opened)
            return statusOf(opened.status());
        table_.emplace(std::move(opened).value());
        return Status::ok();
    }

    FieldValue field(int index) const override { return recordOps<R>().get(&rec_, index); }
    void setField(int index, const FieldValue& value) override { recordOps<R>().set(&rec_, index, value); }
    void clearRecord() override { rec_ = R {}; }

    // A dBase key may repeat: of the records with the handed key, the one equal to the handed record.
    Status reread(int key) override
    {
        std::vector<std::uint32_t> candidates;
        if (key >= 0) {
            auto found = table_->find(key, rec_);
            if (!found)
                return statusOf(found.status());
            candidates = std::move(*found);
        } else {
            R stored {};
            for (auto found = table_->next(0, stored); found; found = table_->next(*found, stored))
                candidates.push_back(*found);
        }
        for (const std::uint32_t recno : candidates) {
            R stored {};
            if (table_->read(recno, stored) && stored == rec_)
                return readAt(recno);
        }
        return Status::error(ErrorCode::KeyNotFound, "No existe el registro en " + decl_.name());
    }
    Status readLast(int key) override
    {
        auto order = table_->inKeyOrder(key);
        if (!order)
            return statusOf(order.status());
        if (order->empty())
            return Status::error(ErrorCode::NoMoreRecords, "No hay registros en " + decl_.name());
        return readAt(order->back());
    }
    Status add() override
    {
        auto added = table_->append(rec_);
        if (!added)
            return statusOf(added.status());
        recno_ = *added;
        stored_ = rec_;
        return Status::ok();
    }
    int repeatedKey(bool ownRecordStored) override
    {
        for (std::size_t k = 0; k < decl_.keys.size(); ++k) {
            if (!decl_.keys[k].unique())
                continue;
            auto found = table_->find(static_cast<int>(k), rec_);
            if (!found)
                continue;
            for (const std::uint32_t recno : *found)
                if (!ownRecordStored || recno != recno_)
                    return static_cast<int>(k);
        }
        return -1;
    }
    std::int64_t where() const override { return recno_; }
    Status readAt(std::int64_t record) override
    {
        const auto recno = static_cast<std::uint32_t>(record);
        if (Status s = statusOf(table_->read(recno, rec_)); !s)
            return s;
        recno_ = recno;
        stored_ = rec_;
        return Status::ok();
    }

    // The outside tables are parents of no relation: there is nothing to snapshot or carry.
    void snapshot() override { }
    IntegrityResult update() override
    {
        const std::string label(decl_.label);
        if (!storedAt(recno_))
            if (const std::optional<std::uint32_t> moved = findStored())
                recno_ = *moved; // packed by the other program, not changed: written where it now stands
        R now {};
        if (Status s = statusOf(table_->read(recno_, now)); !s)
            return { IntegrityOutcome::Failed, 15, label, s };
        if (!(now == stored_)) {
            rec_ = now;
            stored_ = now;
            return { IntegrityOutcome::ChangedByOther, 38, label,
                Status::error(
                    ErrorCode::ChangedByOther, "El registro fue cambiado por otra estación: " + decl_.name()) };
        }
        if (Status s = rewrite(); !s)
            return { IntegrityOutcome::Failed, 15, label, s };
        return {};
    }
    // The other program may have rewritten its table since this window read the record, moving records
    // to other numbers: the record as read is deleted wherever it now stands, and none when it is gone.
    IntegrityResult erase() override
    {
        const std::string label(decl_.label);
        if (!storedAt(recno_)) {
            const std::optional<std::uint32_t> moved = findStored();
            if (!moved)
                return { IntegrityOutcome::Failed, 35, label,
                    Status::error(ErrorCode::KeyNotFound, "No existe el registro en " + decl_.name()) };
            recno_ = *moved;
        }
        if (Status s = statusOf(table_->remove(recno_)); !s)
            return { IntegrityOutcome::Failed, 17, label, s };
        return {};
    }

    void numbered() override { numbered_ = true; }
    IntegrityResult writeNumbered() override
    {
        if (Status s = rewrite(); !s)
            return { IntegrityOutcome::Failed, 14, {}, s };
        numbered_ = false;
        return {};
    }
    IntegrityResult discardNumbered() override
    {
        if (!numbered_)
            return {};
        IntegrityResult result = erase();
        if (result.done())
            numbered_ = false;
        return result;
    }

private:
    Status rewrite()
    {
        if (Status s = statusOf(table_->update(recno_, rec_)); !s)
            return s;
        stored_ = rec_;
        return Status::ok();
    }
    bool storedAt(std::uint32_t recno)
    {
        R now {};
        return table_->read(recno, now) && now == stored_;
    }
    std::optional<std::uint32_t> findStored()
    {
        R now {};
        for (auto found = table_->next(0, now); found; found = table_->next(*found, now))
            if (now == stored_)
                return *found;
        return std::nullopt;
    }

    R& rec_;
    const FileDecl& decl_;
    std::optional<DbfFile<R>> table_;
    std::uint32_t recno_ = 0;
    R stored_ {}; // the record as this window last read or wrote it
    bool numbered_ = false;
};

} // namespace vlm
