#pragma once

#include "dictionary/records/document.h"
#include "shell/support/form/update_form.h"

namespace vlm::masters {

// One document type and series with the next number to issue. The next number can be set freely
// upwards, but never to a number a document of that type and series already carries.
class UPDATEDOCUMENT final : public UpdateForm {
public:
    enum Control { Code = FirstControlName, Name, Series, Number, Sunat };

    UPDATEDOCUMENT();
    static WindowLayout layout();

    File<Document> documents;

protected:
    void windowOpened() override;
    bool checkEntry(int number) override;
    int firstFocus() const override { return Code; }

private:
    std::string openingCode_;
};

} // namespace vlm::masters
