#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/almacen.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/document.h"
#include "shell/support/query/query_window.h"

namespace vlm::sales {

// What the sales query windows share: the warehouse, document type and contact entries with their
// names, the movement kind and transaction, and the range of dates, each the window's own and left for
// later windows at each run (D1). Their runs walk the sales of the range under the progress window.
class SalesQueryWindow : public QueryWindow {
    Q_OBJECT
public:
    // The three code entries, in the order of the window's controls.
    struct CodeControls {
        int pick;
        int entry;
        int name;
    };

    File<Almacen> warehouses;
    File<Document> documents;
    File<Contacto> contacts;

    Long warehouse = 0;
    String<10> movementKind; // "INGRESO" or "SALIDA", compared with the headers'
    Long transaction = 0;
    String<2> document;
    String<10> contactKind;
    Long contact = 0;
    Long from = 0;
    Long to = 0;
    String<40> LD_ALMNOM;
    String<40> LD_DOCNOM;
    String<60> LD_CONNOM;

protected:
    SalesQueryWindow(std::string name, WindowLayout layout);

    // Wires the entries to their files and pick lists; the contact list offers the kind of contact the
    // window holds.
    void lookUpWarehouse(CodeControls controls);
    void lookUpDocument(CodeControls controls);
    void lookUpContact(CodeControls controls);
    void lookUpCodes(CodeControls warehouseEntry, CodeControls documentEntry, CodeControls contactEntry);
    // The firm's warehouse, its sales (movement kind and transaction) to clients, every document type
    // and client, over the current month.
    void primeSalesDefaults();

    static std::vector<ControlDecl> warehouseControls(CodeControls controls);
    static std::vector<ControlDecl> documentControls(CodeControls controls);
    static std::vector<ControlDecl> contactControls(const char* prompt, CodeControls controls);
    // Appends `more` to `controls`.
    static void append(std::vector<ControlDecl>& controls, std::vector<ControlDecl> more);
};

} // namespace vlm::sales
