#pragma once

#include <QString>

#include "dictionary/engine/file.h"
#include "shell/support/call_protocol.h"

#include <functional>
#include <optional>
#include <string>

namespace vlm {

// An entry of a form whose value is a code of another file (the lookup file).
struct LookupSpec {
    int entry = 0; // the checked entry
    QString label {}; // the entry's name in warning 11 ("Transaccion")
    std::string pickList {}; // the pick list called when the code is not found; empty when there is none
    bool mustExist = true; // a code the lookup file does not hold is refused (warning 11)
    bool required = false; // looked up even when 0 or blank; otherwise 0 or blank passes unchecked
    int button = 0; // the "..." beside the entry that opens the pick list; 0 when there is none
};

// A lookup as the form works it, whatever the lookup file's record.
class FormLookup {
public:
    // `key` is the lookup file's key whose leading field holds the code.
    template <class R> static FormLookup over(LookupSpec spec, File<R>& file, int key)
    {
        FormLookup lookup(std::move(spec), file, key);
        lookup.request_ = [&file] { return CallRequest { Request::Select, file.rec }; };
        lookup.take_ = [&file](const CallAnswer& answer) {
            const R* picked = answer.recordAs<R>();
            if (picked)
                file.rec = *picked;
            return picked != nullptr;
        };
        return lookup;
    }

    // The pick list is handed the form's own record (a line, whose article chooses the units offered)
    // and answers a record of another kind, whose `code` gives the entry's value.
    template <class R, class Form, class Picked>
    static FormLookup handing(
        LookupSpec spec, File<R>& file, int key, File<Form>& form, FieldValue (*code)(const Picked&))
    {
        FormLookup lookup(std::move(spec), file, key);
        lookup.request_ = [&form] { return CallRequest { Request::Select, form.rec }; };
        lookup.take_ = [&file, code, field = lookup.codeField_](const CallAnswer& answer) {
            const Picked* picked = answer.recordAs<Picked>();
            if (picked)
                file.setField(field, code(*picked));
            return picked != nullptr;
        };
        return lookup;
    }

    const LookupSpec& spec() const { return spec_; }
    const FileDecl& file() const { return file_->decl(); }

    // Reads the lookup record of `code`. When it fails the lookup buffer is cleared, and the status
    // tells a code the file does not hold (KeyNotFound) from a file that could not be read: a store
    // out of reach is no missing code, and must not send the user to pick another one.
    Status read(const FieldValue& code) const;
    // What the pick list is asked: select, starting at `code`.
    CallRequest pickRequest(const FieldValue& code) const;
    // The picked record into the lookup buffer, and its code; nothing when the answer holds no record
    // of the lookup file.
    std::optional<FieldValue> take(const CallAnswer& answer) const;

private:
    FormLookup(LookupSpec spec, FileHandle& file, int key);

    LookupSpec spec_;
    FileHandle* file_;
    int key_;
    int codeField_;
    std::function<CallRequest()> request_;
    std::function<bool(const CallAnswer&)> take_;
};

} // namespace vlm
