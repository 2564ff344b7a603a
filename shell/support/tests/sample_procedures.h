/*
 * Gives tests a list window and an edit form over notes whose effects can be counted or read back.
 * In the list, keys and menu items are routed to buttons, so a counter on the button catches the
 * press whichever way it came; Change also calls another procedure with the current note. The form
 * takes a copy of a note handed to it, lets it be edited there and answers with it on OK. Neither
 * class writes a note to the file in its own code.
 */
#pragma once

#include <QAction>
#include <QPushButton>

#include "shell/support/procedure.h"
#include "shell/support/tests/support_test_kit.h"

// Small procedures of each shape the frame serves, made for the tests only.
namespace vlm::test {

// A list of notes with update buttons guarded by "Agregar", "Cambiar" and "Eliminar"; Insert and Delete
// pressed on the list press the buttons, as do the items of its menu.
class SampleBrowse final : public Procedure {
public:
    enum Control { List = 1, Insert, Change, Delete, Close };

    SampleBrowse()
        : Procedure("BROWSENOTE", layout())
    {
        // The names after Access are the ones the layout passes to guardedBy; the spellings must
        // agree for a right to govern its button.
        setRights("BrowseNote", "Access|Agregar|Cambiar|Eliminar");
        useFile(notes);
        routeKey(Insert, QKeySequence(Qt::Key_Insert), List);
        routeKey(Delete, QKeySequence(Qt::Key_Delete), List);
        insertItem = menuRoute("&Agregar", Insert);
        deleteItem = menuRoute("&Eliminar", Delete);
        connect(control<QPushButton>(Insert), &QPushButton::clicked, this, [this] { ++inserts; });
        connect(control<QPushButton>(Change), &QPushButton::clicked, this, [this] {
            ++changes;
            // Change is set as this procedure's own request and also sent in the call, together
            // with the note now in notes.rec, which is what the called form starts from.
            setLocalRequest(Request::Change);
            call("UPDATENOTE", { Request::Change, notes.rec });
        });
        connect(control<QPushButton>(Delete), &QPushButton::clicked, this, [this] { ++deletes; });
        connect(control<QPushButton>(Close), &QPushButton::clicked, this, [this] { procedureReturn(); });
    }

    // Static, since it runs to make an argument for the Procedure constructor, before the members
    // of this class exist.
    static WindowLayout layout()
    {
        return { .kind = WindowKind::Child,
            .title = "Notas",
            .controls = {
                list("NOT:CODE", { { "Código", "NOT:CODE", "@n6", 6 }, { "Nombre", "NOT:NAME", "@s20", 20 } }),
                button("&Agregar").guardedBy("Agregar"),
                button("&Cambiar").guardedBy("Cambiar"),
                button("&Eliminar").guardedBy("Eliminar"),
                button("Cerrar"),
            } };
    }

    using Procedure::setControlEnabled;

    File<Note> notes;
    QAction* insertItem = nullptr;
    QAction* deleteItem = nullptr;
    int inserts = 0;
    int changes = 0;
    int deletes = 0;
    int refreshes = 0;

protected:
    void refreshWindow() override
    {
        ++refreshes;
        Procedure::refreshWindow();
    }
};

// A form over one note, without rights of its own. OK answers completed with the note as edited.
class SampleForm final : public Procedure {
public:
    enum Control {
        CodePrompt = 1,
        Code,
        NamePrompt,
        Name,
        AmountPrompt,
        Amount,
        DayPrompt,
        Day,
        DayCalendar,
        Ok,
        Cancel
    };

    explicit SampleForm(std::string name = "UPDATEBANCO")
        : Procedure(std::move(name), layout())
    {
        useFile(notes);
        connect(control<QPushButton>(Ok), &QPushButton::clicked, this, [this] {
            // The answer has to be set before the procedure returns. Cancel returns without this
            // step, so its caller gets no completed record.
            complete(notes.rec);
            procedureReturn();
        });
        connect(control<QPushButton>(Cancel), &QPushButton::clicked, this, [this] { procedureReturn(); });
    }

    static WindowLayout layout()
    {
        return { .kind = WindowKind::Child,
            .title = "Actualizar Nota",
            .controls = {
                prompt("&Código:"),
                entry("NOT:CODE", "@n6"),
                prompt("&Nombre:"),
                entry("NOT:NAME", "@s20").withTip("Nombre de la nota"),
                prompt("&Importe:"),
                entry("NOT:AMOUNT", "@n-12.2"),
                prompt("&Fecha:"),
                entry("NOT:DAY", "@d6"),
                calendarButton("NOT:DAY"),
                button("&Aceptar").asDefault(),
                button("Cancelar").asCancel(),
            } };
    }

    File<Note> notes;

protected:
    bool prepareRecords() override
    {
        // When the request carries no Note the pointer is null, the buffer stays as it is and the
        // method still succeeds. A note that was handed over is copied, so editing works on
        // notes.rec and not on the request's record.
        if (const Note* handed = request().recordAs<Note>())
            notes.rec = *handed;
        return true;
    }
    bool keepsOpeningSizeAsMinimum() const override { return true; }
};

} // namespace vlm::test
