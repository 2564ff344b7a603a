#pragma once

#include <QPushButton>

#include "shell/support/browse/browse_procedure.h"
#include "shell/support/tests/browse_test_files.h"

// Small browse windows of each shape the kind serves, made for the tests only.
namespace vlm::test {

// Items with their family's name, three sort tabs (by name with scroll stops, by code, by name within
// the highlighted item's family), update buttons guarded by their rights, a Select button for pick lists
// and the items marked exempt drawn in red; prices below zero in red, zero in grey, from 100 on in blue.
class ItemBrowse final : public BrowseProcedure {
public:
    enum Control { List = 1, Insert, Change, Delete, Select, Sheet, NameTab, CodeTab, FamilyTab, Close, Locator };
    static constexpr int Rows = 8;

    ItemBrowse()
        : BrowseProcedure("BROWSEITEM", layout())
    {
        setRights("BrowseItem", "Access|Agregar|Cambiar|Eliminar");
        useFile(items);
        useFile(families);
        addList({ .list = List,
            .file = BrowseFile::of(items),
            .lookups = { BrowseLookup::byFields(families, "ByCode", { "FAMILY" }) },
            .sorts = { { .key = "ByName", .locator = LocatorKind::Incremental, .scrollStops = true },
                { .key = "ByCode", .locator = LocatorKind::Incremental },
                { .key = "ByFamilyName", .locator = LocatorKind::Step, .range = rangeOn(families.rec.CODE) } },
            .sheet = Sheet,
            .colours = { { "ITM:NAME", [this] { return items.rec.EXEMPT == "SI"; } },
                { "ITM:PRICE", { [this] { return items.rec.PRICE < 0; }, CellColour::Red } },
                { "ITM:PRICE", { [this] { return items.rec.PRICE <= 0; }, CellColour::Grey } },
                { "ITM:PRICE", { [this] { return items.rec.PRICE >= 100; }, CellColour::Blue } } },
            .insert = Insert,
            .change = Change,
            .remove = Delete,
            .select = Select,
            .form = "UPDATEITEM",
            .rows = Rows,
            .locatorEntry = Locator });
        setCloseButton(Close);
    }

    static WindowLayout layout()
    {
        return { .kind = WindowKind::Child,
            .title = "Artículos",
            .controls = {
                vlm::list("ITM:CODE",
                    { { "Código", "ITM:CODE", "@n6", 6 }, { "Nombre", "ITM:NAME", "@s20", 20 },
                        { "Familia", "FAM:NAME", "@s20", 20 }, { "Precio", "ITM:PRICE", "@n10.2", 10 } }),
                button("&Agregar").guardedBy("Agregar"),
                button("&Cambiar").guardedBy("Cambiar"),
                button("&Eliminar").guardedBy("Eliminar"),
                button("&Seleccionar"),
                sheet({ tab("Nombre", {}), tab("Codigo", {}), tab("Familia", {}) }),
                button("Cerrar").asCancel(),
                entry("", "@s30").asReadOnly(),
            } };
    }

    File<Item> items;
    File<Family> families;
};

// Orders and the lines of the highlighted order; the lines call their own update form.
class OrderBrowse final : public BrowseProcedure {
public:
    enum Control { Orders = 1, Lines, InsertLine, ChangeLine, DeleteLine, Close };

    OrderBrowse()
        : BrowseProcedure("BROWSEORDER", layout())
    {
        useFile(orders);
        useFile(lines);
        useFile(items);
        addList({ .list = Orders,
            .file = BrowseFile::of(orders),
            .sorts = { { .key = "ByNumber", .locator = LocatorKind::Incremental } },
            .rows = 5 });
        addList({ .list = Lines,
            .file = BrowseFile::of(lines),
            .lookups = { BrowseLookup::byFields(items, "ByCode", { "ITEM" }) },
            .sorts = { { .key = "ByOrder", .range = rangeOn(orders.rec.NUMBER) } },
            .insert = InsertLine,
            .change = ChangeLine,
            .remove = DeleteLine,
            .form = "UPDATELINE",
            .menu = { .insert = "&Insert", .change = "&Change", .remove = "&Delete" },
            .rows = 4 });
        setCloseButton(Close);
    }

    static WindowLayout layout()
    {
        return { .kind = WindowKind::Child,
            .title = "Pedidos",
            .controls = {
                vlm::list(
                    "ORD:NUMBER", { { "Número", "ORD:NUMBER", "@n6", 6 }, { "Cliente", "ORD:CLIENT", "@s20", 20 } }),
                vlm::list("LIN:LINE",
                    { { "Línea", "LIN:LINE", "@n3", 3 }, { "Artículo", "ITM:NAME", "@s20", 20 },
                        { "Cantidad", "LIN:QTY", "@n8.2", 8 } }),
                button("&Insert"),
                button("&Change"),
                button("&Delete"),
                button("Cerrar").asCancel(),
            } };
    }

    File<Order> orders;
    File<OrderLine> lines;
    File<Item> items;
};

// Every order line with its item and the item's family: the family found by a code the window computes
// from the item, the lines without a quantity left out, negative quantities and exempt items in red and
// each line's amount worked out by the window. Those rules look at fields no column shows; the list
// reads only what it shows and what they look at when it names them, and whole records when not.
class LineBrowse final : public BrowseProcedure {
public:
    enum Control { List = 1, Close };

    LineBrowse(int rows, bool namesRulesRead)
        : BrowseProcedure("BROWSELINES", layout())
    {
        useFile(lines);
        useFile(items);
        useFile(families);
        BrowseListDecl decl { .list = List,
            .file = BrowseFile::of(lines),
            .lookups = { BrowseLookup::byFields(items, "ByCode", { "ITEM" }),
                BrowseLookup::of(families, "ByCode", [this] { families.rec.CODE = items.rec.FAMILY; }) },
            .sorts = { { .key = "ByOrder", .filter = [this] { return lines.rec.QTY != 0; } } },
            .colours = { { "LIN:LINE", [this] { return lines.rec.QTY < 0; } },
                { "ITM:NAME", [this] { return items.rec.EXEMPT == "SI"; } } },
            .locals = { { "Importe", [this] { return FieldValue { lines.rec.QTY * items.rec.PRICE }; } } },
            .rows = rows };
        if (namesRulesRead)
            decl.rulesRead = FieldNames { "LIN:QTY", "ITM:EXEMPT", "ITM:FAMILY", "ITM:PRICE" };
        addList(std::move(decl));
        setCloseButton(Close);
    }

    static WindowLayout layout()
    {
        return { .kind = WindowKind::Child,
            .title = "Líneas",
            .controls = {
                vlm::list("LIN:NUMBER",
                    { { "Pedido", "LIN:NUMBER", "@n6", 6 }, { "Línea", "LIN:LINE", "@n3", 3 },
                        { "Artículo", "ITM:NAME", "@s20", 20 }, { "Familia", "FAM:NAME", "@s20", 20 },
                        { "Importe", "Importe", "@n10.2", 10 } }),
                button("Cerrar").asCancel(),
            } };
    }

    File<OrderLine> lines;
    File<Item> items;
    File<Family> families;
};

// An item's update form as the browse calls it: the record comes with the request; OK writes it and
// answers with it; a delete asks nothing and deletes at once.
class ItemForm final : public Procedure {
public:
    enum Control { CodePrompt = 1, Code, NamePrompt, Name, Ok, Cancel };

    ItemForm()
        : Procedure("UPDATEITEM", layout())
    {
        useFile(items);
        connect(control<QPushButton>(Ok), &QPushButton::clicked, this, [this] {
            const Item typed = items.rec;
            if (request().request == Request::Change) {
                items.rec.CODE = original_.CODE;
                items.get("ByCode");
                items.rec = typed;
            }
            const Status written = request().request == Request::Change ? items.put() : items.add();
            if (written) {
                complete(items.rec);
                procedureReturn();
            }
        });
        connect(control<QPushButton>(Cancel), &QPushButton::clicked, this, [this] { procedureReturn(); });
    }

    static WindowLayout layout()
    {
        return { .kind = WindowKind::Dialog,
            .title = "Artículo",
            .controls = { prompt("&Código:"), entry("ITM:CODE", "@n6"), prompt("&Nombre:"), entry("ITM:NAME", "@s20"),
                button("&Aceptar").asDefault(), button("Cancelar").asCancel() } };
    }

    File<Item> items;

protected:
    bool prepareRecords() override
    {
        if (const Item* handed = request().recordAs<Item>())
            items.rec = original_ = *handed;
        if (request().request != Request::Delete)
            return true;
        if (items.get("ByCode") && items.remove())
            complete();
        return false;
    }

private:
    Item original_;
};

} // namespace vlm::test
