#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/contacto.h"
#include "shell/support/browse/browse_procedure.h"

#include <string>

namespace vlm::masters {

// The list of the contacts of one kind, active and inactive alike, with the full form of that kind and
// the two printed lists of its active and its inactive contacts.
class ContactKindBrowse : public BrowseProcedure {
public:
    enum Control { List = FirstControlName, Insert, Change, Delete, PrintActive, PrintInactive, Select, Sheet, Close };

    struct Kind {
        std::string procedure;
        QString title;
        std::string rightName;
        std::string contactKind; // as the list compares it: without regard to case or trailing blanks
        std::string form;
        std::string activeList;
        std::string inactiveList;
    };

    explicit ContactKindBrowse(Kind kind);

    File<Contacto> contacts;

private:
    static WindowLayout layout(const QString& title);
    void print(const std::string& report);

    Kind kind_;
};

} // namespace vlm::masters
