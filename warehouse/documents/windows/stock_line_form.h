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

#include <functional>
#include <memory>
#include <optional>

namespace vlm::warehouse {

// What a line form of another kind of document on the stock-line pattern has of its own.
struct LineFormShape {
    WindowLayout layout;
    std::string rights; // the name its rights are asked under
    const char* articlePickList = "BROWSEARTICULO";
    // The store that writes its lines through the document's actions.
    std::function<std::unique_ptr<FormStore>(File<DetMov>&)> store;
};

// A line of a stock-in or stock-out document. Each line stored, changed or deleted is one action that
// moves the header's totals and the stock at once; an insert stays open for the next line. A stock-out
// line must find its quantity in the warehouse, and a remission guide holds at most 15 lines.
class StockLineForm : public UpdateForm {
    Q_OBJECT
public:
    enum Control { Sheet = FirstControlName, Article, ArticlePick, Quantity, Unit, UnitPick, Cost, Total, Number };

    explicit StockLineForm(const StockDocumentKind& kind);
    // The line form's controls, with `beforeNumber` placed after the total.
    static WindowLayout layout(std::vector<ControlDecl> beforeNumber = {});

    File<Almacen> alm;
    File<Articulo> art;
    File<CabMov> cab;
    File<DetMov> det;
    File<Equivale> equ;
    File<KrdexRes> kre;
    File<Unidades> uni;

protected:
    StockLineForm(const StockDocumentKind& kind, LineFormShape shape);

    // Keeps the line's amounts in step with what was entered.
    virtual void setLineValues();
    void value();

    bool admitsRequest() override;
    bool prepareRecords() override;
    void primeFields() override;
    bool checkEntry(int control) override;
    bool roomForAnotherLine() override;

private:
    bool guideFull(Long nromov);
    bool takeUnit();
    bool stockAvailable();

    const StockDocumentKind& kind_;
    std::optional<DetMov> stored_; // the line as it stood when a change began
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
