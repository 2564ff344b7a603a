#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "shell/support/browse/browse_procedure.h"

#include <any>
#include <functional>
#include <string>

namespace vlm::masters {

// The right list of a name-and-code list, and the right that guards each of its buttons (empty: none).
struct NameCodeRights {
    std::string rightList = "Access|Agregar|Cambiar|Eliminar";
    std::string insert = "Agregar";
    std::string change = "Cambiar";
    std::string remove = "Eliminar";
    std::string select {};
    std::string close {};
    std::string help {};
};

// How one such window is drawn: which of the two tabs comes first (the list opens on it), the
// caption of the button that closes it, and whether it has update buttons at all (a pick list that
// only picks has none).
struct NameCodeLook {
    bool codeFirst = false;
    QString close = QStringLiteral("Cerrar");
    bool updateButtons = true;
    // Called to select, the list opens at the record the caller handed in (its current code).
    bool opensAtHanded = false;
};

// A small master file kept from one list with two tabs, by name and by code: its update form behind
// Agregar, Cambiar and Eliminar (by default each under the right of that name), and Seleccionar when
// the window is called as a pick list. The concrete window gives its title, its list control and the
// keys of its file, and its own right list where it guards other buttons or none; a blank right name
// asks for no rights at all.
class NameCodeBrowse : public BrowseProcedure {
public:
    enum Control { List = FirstControlName, Insert, Change, Delete, Select, Sheet, Close, Help };

    // What sets one such list apart from another.
    struct NameCodeList {
        std::string byName; // the key labels of the two orders
        std::string byCode;
        bool codeScrollStops = false; // whether the thumb of the code tab stops at key values
        std::string form {}; // the update form, by procedure name; none for a list that only picks
        std::function<bool()> filter {}; // in both orders, a record is listed only when it holds
    };

protected:
    NameCodeBrowse(std::string procedure, std::string rightName, QString title, ControlDecl listControl,
        const NameCodeRights& rights = {}, const NameCodeLook& look = {});

    // Declares the list over `file`, from the concrete window's constructor once its file is built.
    template <class R> void listOver(File<R>& file, const NameCodeList& spec)
    {
        useFile(file);
        addList(listDecl(BrowseFile::of(file), spec, codeFirst_, updateButtons_));
        setCloseButton(Close);
    }

    void refreshWindow() override;
    // The record the list opens at when called to select: the one handed in, unless the caller hands
    // a record of another file that names it.
    virtual std::any handedRecord() const { return request().record; }

private:
    static WindowLayout layout(
        QString title, ControlDecl listControl, const NameCodeRights& rights, const NameCodeLook& look);
    static BrowseListDecl listDecl(BrowseFile file, const NameCodeList& spec, bool codeFirst, bool updateButtons);

    bool codeFirst_;
    bool updateButtons_;
    bool opensAtHanded_;
    bool opened_ = false;
};

} // namespace vlm::masters
