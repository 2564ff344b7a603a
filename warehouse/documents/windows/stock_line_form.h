#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/almacen.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/equivale.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/records/unidades.h"
#include "shell/support/form/update_form.h"
#include "warehouse/documents/windows/stock_document_kind.h"

#include <memory>
#include <optional>

namespace vlm::warehouse {

// A line of a stock-in or stock-out document. Each line stored, changed or deleted is one action that
// moves the header's totals and the stock at once; an insert stays open for the next line. A stock-out
// line must find its quantity in the warehouse, and a remission guide holds at most 15 lines.
class StockLineForm : public UpdateForm {
    Q_OBJECT
public:
    enum Control { Sheet = FirstControlName, Article, ArticlePick, Quantity, Unit, UnitPick, Cost, Total, Number };

    explicit StockLineForm(const StockDocumentKind& kind);
    // What the line's price is called and how it and the names show: a stock document's cost, a sales
    // document's price.
    struct PriceShown {
        const char* prompt = "COSTO :";
        const char* tip = "Costo";
        const char* picture = linePricePicture(3);
        const char* articleName = "@s50";
        const char* unitName = "@s30";
    };
    static WindowLayout layout();
    // With `beforeNumber` placed after the total.
    static WindowLayout layout(const PriceShown& price, std::vector<ControlDecl> beforeNumber = {});

    File<Almacen> alm;
    File<Articulo> art;
    File<CabMov> cab;
    File<DetMov> det;
    File<Equivale> equ;
    File<KrdexRes> kre;
    File<Unidades> uni;

protected:
    // A line form of another kind of document: its own name, layout and rights, written by its own
    // store; the lookups of article and unit are the same.
    using LineStoreMaker = std::unique_ptr<FormStore> (*)(File<DetMov>& line);
    StockLineForm(std::string name, WindowLayout layout, LineStoreMaker makeStore);
    // A line form of another kind of document that moves stock in `kind`'s direction, its articles
    // picked from `articlePickList`.
    StockLineForm(const StockDocumentKind& kind, std::string name, WindowLayout layout, LineStoreMaker makeStore,
        const char* articlePickList = "BROWSEARTICULO");

    // Keeps the line's amounts in step with what was entered.
    virtual void setLineValues();

    bool admitsRequest() override;
    bool prepareRecords() override;
    void primeFields() override;
    bool checkEntry(int control) override;
    bool roomForAnotherLine() override;

    // Once the unit is entered: its factor and what the document's kind checks and primes with it;
    // false keeps the focus (the check says why).
    virtual bool takeUnit();
    void value();

    std::optional<DetMov> stored_; // the line as it stood when a change began

private:
    bool guideFull(Long nromov);
    bool stockAvailable();

    const StockDocumentKind& kind_;
};

class UPDATEDETALLE_INGRESOS final : public StockLineForm {
    Q_OBJECT
public:
    UPDATEDETALLE_INGRESOS()
        : StockLineForm(Inflows)
    {
    }
};

class UPDATEDETALLE_SALIDAS final : public StockLineForm {
    Q_OBJECT
public:
    UPDATEDETALLE_SALIDAS()
        : StockLineForm(Outflows)
    {
    }
};

} // namespace vlm::warehouse
