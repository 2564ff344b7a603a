#pragma once

#include "dictionary/engine/file.h"
#include "shell/support/window_layout.h"

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QTableView;

namespace vlm {

// The list of a form's child records (the units of an article): limited to the children of the form's
// record, with buttons that call the child's update form.
struct ChildListSpec {
    int list = 0; // the list control; its columns name the child's fields
    std::string parentUse {}; // the form's field the list follows ("ART:ARTCOD")
    std::string childForm {}; // the child's update form, called by name
    int insertButton = 0; // 0 for a button the form does not have
    int changeButton = 0;
    int deleteButton = 0;
};

class FormChildList {
public:
    // `key` is the child's key whose leading field links it to the form's record.
    template <class C> static FormChildList over(ChildListSpec spec, File<C>& child, int key)
    {
        FormChildList list(std::move(spec), child, key);
        list.current_ = [&child] { return std::any(child.rec); };
        list.isCurrent_ = [&child](const std::any& record) {
            const C* given = std::any_cast<C>(&record);
            return given && *given == child.rec;
        };
        return list;
    }

    const ChildListSpec& spec() const { return spec_; }

    // Shows the children of `code`, keeping the highlighted child highlighted while it is still listed
    // (a child added before it moves its row), else the row it stood on.
    void fill(QTableView* view, const std::vector<ListColumn>& columns, const FieldValue& code);
    int rows() const { return static_cast<int>(records_.size()); }
    // The highlighted child; empty when the list has none.
    std::any highlighted(const QTableView* view) const;
    // A new child that already points at `code`.
    std::any fresh(const FieldValue& code) const;
    // Where the child `record`, as its form answered it, is stored among the children of `code`.
    std::optional<std::int64_t> placeOf(const std::any& record, const FieldValue& code) const;
    const FileDecl& childDecl() const { return child_->decl(); }

private:
    FormChildList(ChildListSpec spec, FileHandle& child, int key);

    ChildListSpec spec_;
    FileHandle* child_;
    int key_;
    int linkField_;
    std::function<std::any()> current_;
    std::function<bool(const std::any&)> isCurrent_;
    std::vector<std::any> records_;
    std::vector<std::int64_t> positions_; // each listed child's place in its file
};

} // namespace vlm
