/*
 * Feeds the collections window: it describes the controls, ties the salesman and kind entries to
 * fields, and answers requests for printed rows or a written table. Both answers start from
 * choice(), which packs the fields as they stand at that moment together with the run's progress.
 */
#include "accounts/windows/wincobranzas.h"

#include "accounts/collection_kinds.h"
#include "dictionary/engine/host_path.h"

namespace vlm::accounts {

// The base is built from variant() before salesmen and the LD_ fields exist, which is why
// variant() is static and touches none of them.
WINCOBRANZAS::WINCOBRANZAS()
    : PaidLinesWindow(variant())
{
    useFile(salesmen);
    bindings().addLocal("LD_VENCOD", LD_VENCOD);
    bindings().addLocal("LD_VENNOM", LD_VENNOM);
    bindings().addLocal("LD_TIPO", LD_TIPO);
    lookUp(PickSalesman,
        CodeEntry<Vendedor, Long> {
            salesmen, "KeyVenCod", &Vendedor::VENCOD, "BROWSEVENDEDOR", SalesmanEntry, SalesmanName },
        LD_VENCOD, LD_VENNOM, [](const Vendedor& found) { return found.VENNOM; });
}

std::filesystem::path WINCOBRANZAS::tablePath()
{
    return hostPath(CollectionTableName);
}

void WINCOBRANZAS::setUp()
{
    PaidLinesWindow::setUp();
    // The first kind is preselected, so collectionKinds() must not be empty: front() needs an
    // element.
    LD_TIPO = collectionKinds().front().name;
}

CollectionChoice WINCOBRANZAS::choice()
{
    return { LD_DESDE, LD_HASTA, LD_TIPO.str(), LD_VENCOD, runProgress() };
}

LineSelection WINCOBRANZAS::selectLines()
{
    return selectCollections(choice(), true);
}

std::string WINCOBRANZAS::writeTable(std::string* note)
{
    return exportCollections(choice(), tablePath(), note);
}

// The salesman's code stands before its "..." button here, and the kind of collection is chosen too.
PaidLinesWindow::Variant WINCOBRANZAS::variant()
{
    std::vector<QString> kinds;
    // The name is passed with its length, so nothing rests on a null at its end.
    for (const CollectionKind& kind : collectionKinds())
        kinds.push_back(QString::fromUtf8(kind.name.data(), static_cast<int>(kind.name.size())));
    // The field names in the entries must match those bound in the constructor.
    return { .procedure = "WINCOBRANZAS",
        .rightName = "WinCobranzas",
        .title = "REPORTE DE COBRANZAS",
        .party = {
            prompt("VENDEDOR :"),
            entry("LD_VENCOD", "@p###p").named(SalesmanEntry),
            button("...").named(PickSalesman),
            entry("LD_VENNOM", "@s60").named(SalesmanName).asReadOnly(),
        },
        .partyOrder = "CLIENTE",
        .choices = { prompt("TIPO :"), combo("LD_TIPO", kinds).named(Kind) },
        .table = ".\\EXCEL\\COBROS.DBF",
        .byDateReport = "REPCOBRANZAS",
        .byPartyReport = "REPCOBRANZAS_CLIENTE" };
}

} // namespace vlm::accounts
