#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/unidades.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::sales {

// What tells the consultation of boletas from that of facturas apart.
struct ConsultKind {
    const char* procedure;
    const char* title;
    const char* prompt;
    const char* doccod;
    const char* rightName;
    Long (*configuredSerie)();
};

inline constexpr const char* NotFoundTitle = "A V I S O";

// One issued document looked up by its series and number, its header and lines shown read-only. The
// lists read the shared movement files, limited to the document found, so that a consultation never
// empties another window's work files; a number not found clears them and says so.
class ConsultSaleDocument : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { Serie = FirstControlName, Number, Search, Close, Headers, Lines, LinesTotal };

    explicit ConsultSaleDocument(const ConsultKind& kind);
    static WindowLayout layout(const ConsultKind& kind);

    File<Articulo> art;
    File<CabMov> cab;
    File<Contacto> con;
    File<DetMov> det;
    File<Moneda> mon;
    File<TipoVtas> tvt;
    File<Unidades> uni;

    Long LD_SERIE = 0;
    Long LD_NUMERO = 0;
    Real LD_TOTAL = 0;

protected:
    void setUp() override;
    void refreshWindow() override;

private:
    void search();

    const ConsultKind& kind_;
    Long venta_ = 0; // the sales transaction as it stood when the window opened
    Long found_ = 0; // the movement shown; 0 for none
    File<CabMov> finder_;
    File<DetMov> summed_;
};

class CONSULTAR_BOLETAS final : public ConsultSaleDocument {
    Q_OBJECT
public:
    CONSULTAR_BOLETAS();
};

class CONSULTAR_FACTURAS final : public ConsultSaleDocument {
    Q_OBJECT
public:
    CONSULTAR_FACTURAS();
};

} // namespace vlm::sales
