#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QString>

#include "dictionary/records/articulo.h"
#include "dictionary/records/equivale.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/unidades.h"
#include "shell/support/form/update_form.h"

#include <optional>

namespace vlm::masters {

// The form of one article: its line and stock unit must exist, the stock unit is required, the date
// of the last change is stamped by the form, and the units the article is handled in are kept in a
// list inside it. Completing it makes sure the stock unit is one of those units, with the factor 1.0.
class UPDATEARTICULO final : public UpdateForm {
    Q_OBJECT
public:
    enum Control {
        Sheet = FirstControlName,
        Code,
        SupplierCode,
        LinePick,
        Line,
        LineName,
        Exempt,
        Name,
        UnitPick,
        Unit,
        UnitName,
        Minimum,
        Reorder,
        Maximum,
        Location,
        Changed,
        Units,
        AddUnit,
        ChangeUnit,
        DeleteUnit
    };

    static inline const QString MissingUnitCaption = QStringLiteral("STOCK DE INVENTARIOS");
    static inline const QString MissingUnitText
        = QStringLiteral(" FALTA INGRESAR UNIDAD DE MEDIDA PARA LOS INVENTARIOS || ");

    UPDATEARTICULO();

    File<Articulo> articles;
    File<Linea> lines;
    File<Unidades> units;
    File<Equivale> equivalences;

protected:
    bool prepareRecords() override;
    void primeFields() override;
    bool checkEntry(int number) override;
    bool closingWindow() override;

private:
    static WindowLayout layout();
    bool stockUnitGiven();
    void stampChangeDate();

    bool okPass_ = false;
    // The record as stored when a change opened; the date shown as today is written only with a change.
    std::optional<Articulo> opened_;
};

} // namespace vlm::masters
