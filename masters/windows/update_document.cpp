/*
 * Edits a document type and series with the next number to issue, and refuses a number that would
 * repeat one already used. `windowOpened` remembers the type code the row had, because the user
 * may retype it before `checkEntry` asks for the lowest number allowed.
 */
#include "masters/windows/update_document.h"

#include "masters/document_types.h"
#include "shell/support/form/entry_refusal.h"

namespace vlm::masters {

UPDATEDOCUMENT::UPDATEDOCUMENT()
    : UpdateForm("UPDATEDOCUMENT", layout(),
        { .insertTitle = "Agregando registro a Documentos",
            .changeTitle = "Cambiando registro a Documentos",
            .keyLabels = { { "KeyDocumento", "Documento" } },
            .readKey = "KeyDocumento" })
{
    setRights("UpdateDocument", "Access|OK|Cancelar|Ayuda");
    formOver(documents);
}

WindowLayout UPDATEDOCUMENT::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar el archivo Documentos",
        .controls = withGuardedFormButtons({ sheet({ tab("General",
            { prompt("CODIGO :"), entry("DOC:DOCCOD", "@s2").named(Code).withTip("Codigo"), prompt("NOMBRE :"),
                entry("DOC:DOCNOM", "@s40").named(Name).withTip("Nombre"), prompt("ABREVIATURA :"),
                entry("DOC:DOCABR", "@s10").withTip("Tiene hasta 10 caracteres"), prompt("SERIE :"),
                entry("DOC:SERIE", "@n03").named(Series).withTip("Serie"), prompt("NUMERO :"),
                entry("DOC:NUMERO", "@n07").named(Number).withTip("Numero"), prompt("COD. SUNAT :"),
                entry("DOC:CODSUN", "@s2").named(Sunat).withTip("Código según la SUNAT") }) }) }) };
}

// A change of the type code carries the row's documents to the new code, so their numbers count
// against the new code as well.
void UPDATEDOCUMENT::windowOpened()
{
    // Taken at opening, since `DOCCOD` in the buffer later holds whatever was typed.
    openingCode_ = originalRequest() == Request::Change ? documents.rec.DOCCOD.str() : std::string();
}

bool UPDATEDOCUMENT::checkEntry(int number)
{
    if (number != Number)
        return true;
    // `Number` stands after the code and series in the layout, so the check works with the values
    // just entered for them.
    const NextNumberFloor floor = lowestNextNumber(documents.rec.DOCCOD.view(), documents.rec.SERIE, openingCode_);
    const std::string which
        = "Documento " + documents.rec.DOCCOD.str() + " serie " + std::to_string(documents.rec.SERIE);
    // A failed read refuses the number: without the issued documents there is no way to tell
    // whether it is taken.
    if (!floor.status) {
        warnOfRefusedEntry("Numero del documento",
            "No se pudo leer los documentos emitidos (" + floor.status.message + "). " + which
                + ": el numero no se guarda hasta poder comprobarlo.");
        return false;
    }
    // The limit itself is allowed: with a lowest of 121, 121 passes and 120 is refused.
    if (documents.rec.NUMERO >= floor.lowest)
        return true;
    // A highest number of zero means none was issued, so the message gives the starting number
    // instead.
    const std::string reason = floor.highestIssued > 0
        ? " ya emitio hasta el numero " + std::to_string(floor.highestIssued) + "."
        : ": los documentos se numeran desde 1.";
    warnOfRefusedEntry("Numero del documento",
        which + reason + " El siguiente numero no puede ser menor que " + std::to_string(floor.lowest)
            + ": se repetirian numeros legales.");
    if (QWidget* entry = control(Number))
        entry->setFocus();
    return false;
}

} // namespace vlm::masters
