/*
 * Edits one worker's record in a form of a single tab. primeFields gives a new record its starting
 * values, the user changes them through the entries bound to the TRB fields, and checkRecord
 * applies the leaving rule before the record is saved. The constructor names the key the code is
 * drawn from and the entries that remember the last worker saved.
 */
#include "concession/attendance/windows/update_trabajad.h"

#include "concession/attendance/worker_code_picture.h"
#include "concession/attendance/worker_rules.h"
#include "shell/support/process/question_presenter.h"

namespace vlm::concession {

namespace {

std::vector<QString> workerTypeItems()
{
    // The list keeps the order of WorkerTypes, so the combo offers the types in that order. The
    // length is passed along because a string_view need not end in a null character.
    std::vector<QString> items;
    for (std::string_view type : WorkerTypes)
        items.push_back(QString::fromUtf8(type.data(), static_cast<qsizetype>(type.size())));
    return items;
}

} // namespace

// layout() runs to build the base class's argument, before this form's own members exist; it is
// static and must not depend on them. KeyTraCod is both the key the new code comes from and the
// one labelled Codigo.
UPDATETRABAJAD::UPDATETRABAJAD()
    : UpdateForm("UPDATETRABAJAD", layout(),
        { .insertTitle = "Agregando un Trabajador",
            .changeTitle = "Cambiando un Trabajador",
            .autoKey = "KeyTraCod",
            .keyLabels = { { "KeyTraCod", "Codigo" } } })
{
    formOver(workers);
    // The code is drawn, never typed: every other entry takes its value back from the last worker saved.
    keepHistoryOn({ Entry, EmployerCode, Names, Type, Category, Company, Site, Area, Occupation, Active, Leaving });
}

void UPDATETRABAJAD::primeFields()
{
    // Starting values go straight into the record the form is over. The day is passed in, so the
    // rule takes the same today() as the rest of the program.
    primeNewWorker(workers.rec, today());
}

// OK is the only way this form completes, so the rule holds for every save of a worker.
bool UPDATETRABAJAD::checkRecord()
{
    // The rule works on the record itself and may change it: an active worker, for one, is stored
    // without a leaving date. display() then shows the entries as they will be saved, or a date
    // already dropped would still stand on the screen.
    if (applyLeavingRule(workers.rec) == LeavingRule::Stored) {
        bindings().display();
        return true;
    }
    // Any result but Stored refuses the save. The user is told why and put on the leaving date,
    // the entry that has to be filled, and the form stays with what was typed.
    questionPresenter().tell({ std::string(LeavingDateCaption), std::string(LeavingDateMessage), NoticeIcon::Stop });
    focusControl(Leaving);
    return false;
}

// The names given here are the ones keepHistoryOn() and focusControl() go by. The code is
// read-only because it is drawn from the key, and the type is picked from the list
// workerTypeItems() builds.
WindowLayout UPDATETRABAJAD::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar un Trabajador",
        .controls = withFormButtons(
            {
                sheet(
                    { tab("General",
                        {
                            prompt("&Codigo:"),
                            entry("TRB:TRACOD", WorkerCodePicture).named(Code).asReadOnly(),
                            prompt("Ingreso:"),
                            entry("TRB:INGRESO", "@d06b").named(Entry).withTip("Fecha de Ingreso"),
                            prompt("Cod.Emp:"),
                            entry("TRB:CODEMP", "@s10").named(EmployerCode).withTip("Codigo usado en la Empresa"),
                            prompt("&Nombres:"),
                            entry("TRB:NOMBRES", "@s50").named(Names).withTip("Apellido(s) y Nombre(s) del Trabajador"),
                            prompt("&Tipo:"),
                            combo("TRB:TIPO", workerTypeItems()).named(Type).withTip("Tipo de Trabajador"),
                            prompt("Categoria:"),
                            entry("TRB:CATEGORIA", "@s20").named(Category).withTip("Categoria del Trabajador"),
                            prompt("&Empresa:"),
                            entry("TRB:EMPRESA", "@s20")
                                .named(Company)
                                .withTip("Empresa en la que labora el Trabajador"),
                            prompt("Obra:"),
                            entry("TRB:OBRA", "@s40").named(Site).withTip("Obra en la que esta asignado el Trabajador"),
                            prompt("Area:"),
                            entry("TRB:AREA", "@s40").named(Area).withTip("Area en la que labora el Trabajador"),
                            prompt("Ocupacion:"),
                            entry("TRB:OCUPACION", "@s40")
                                .named(Occupation)
                                .withTip("Ocupacion en la que se desempeña el Trabajador"),
                            prompt("Activo:"),
                            combo("TRB:ACTIVO", { "SI", "NO" })
                                .named(Active)
                                .withTip("Esta en actividad el Trabajador"),
                            prompt("Baja:"),
                            entry("TRB:BAJA", "@d06b").named(Leaving).withTip("Fecha de Baja"),
                        }) })
                    .named(Sheet),
            },
            "OK") };
}

} // namespace vlm::concession
