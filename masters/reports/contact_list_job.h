#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/zona.h"
#include "shell/support/report/key_order_view.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"

#include <optional>
#include <string>
#include <string_view>

namespace vlm::masters {

// What every printed list of contacts does alike: the contacts by company name, four lines each, with
// the zone read for every contact, under the list's title. A concrete list says which contacts it
// selects.
class ContactListJob : public ReportJob {
public:
    std::string title() const override { return title_; }
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "Contacto"; }
    // The selection is not counted ahead: the progress is measured against an estimate of 500 contacts.
    long recordsToProcess() override { return 500; }
    Status openView() override;
    Status nextRecord() override { return view_.next(); }
    bool beforeDetail() override;

    // Sees the printed fields, the kind and the state only: the list reads no other.
    virtual bool selects(const Contacto& contact) const = 0;

    static ReportLayout makeLayout(std::string_view title);

protected:
    // `kind` is the kind of contact listed, as the list's local `Ld_Tipo` holds it.
    ContactListJob(std::string_view title, std::string_view kind);

    const String<10>& listedKind() const { return Ld_Tipo; }
    // The rule of every printed contact list: the listed kind letter for letter (trailing blanks aside),
    // and any state but the one left out, so that a blank or unusual state is on both lists of a kind.
    bool listsKindLeavingOut(const Contacto& contact, std::string_view leftOutState) const;

private:
    std::string title_;
    String<10> Ld_Tipo;
    File<Contacto> CON;
    File<Zona> ZON;
    std::optional<FileUse> conUse_;
    std::optional<FileUse> zonUse_;
    KeyOrderView<Contacto> view_;
    ReportLayout layout_;
    ReportBindings bindings_;
};

} // namespace vlm::masters
