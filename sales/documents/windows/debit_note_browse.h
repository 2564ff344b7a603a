#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/transac.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::sales {

// The sales debit notes from a date on, newest first, the annulled ones with their legal identity in
// red. Its buttons call the note's form and its print, which makes the note its client's receivable,
// and annul a note, taking that receivable away while nothing is paid on it.
class BROWSEND final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control {
        FromDate = FirstControlName,
        Sheet,
        Notes,
        AddNote,
        ChangeNote,
        DeleteNote,
        Print,
        Annul,
        Close,
        Help
    };

    BROWSEND();
    static WindowLayout layout();

    File<CabMov> cab;
    File<Contacto> con;
    File<Moneda> mon;
    File<TipoVtas> tvt;
    File<Transac> tra;

    Long LD_FECHA = 0;

protected:
    void setUp() override;

private:
    bool listed() const;
    void print();
    void annul();
};

} // namespace vlm::sales
