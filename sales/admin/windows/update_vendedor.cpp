/*
 * Builds the form for one salesman record, with a lookup into the zones. The constructor ties the
 * form to the salesmen file and the zone entry to its file and pick list, while layout() declares
 * the controls under the names that the lookup uses. A new record is started by primeFields()
 * through the shared sales admin rules.
 */
#include "sales/admin/windows/update_vendedor.h"

#include "sales/admin/sales_admin_rules.h"

namespace vlm::sales {

UPDATEVENDEDOR::UPDATEVENDEDOR()
    : UpdateForm("UPDATEVENDEDOR", layout(),
        { .insertTitle = "Agregando registro a Vendedores",
            .changeTitle = "Cambiando registro a Vendedores",
            .autoKey = "KeyVenCod",
            .keyLabels = { { "KeyVenNom", "Nombre" }, { "KeyVenDNI", "DNI" }, { "KeyVenCod", "Codigo" } },
            .readKey = "KeyVenCod" })
{
    formOver(salesmen);
    // Both flags are set, so a salesman cannot be kept without a zone that is on file. The
    // read-only ZoneName control shows ZON:ZONNOM, a field of the zones file and not of the
    // salesman, so nothing typed on this form changes it.
    lookup({ .entry = Zone,
               .label = "Distrito",
               .pickList = "BROWSEZONA",
               .mustExist = true,
               .required = true,
               .button = ZoneButton },
        zones, "Zona01");
}

void UPDATEVENDEDOR::primeFields()
{
    // The day is passed in rather than read inside the rule, so the rule itself does not depend on
    // the clock.
    primeNewSalesman(salesmen.rec, today());
}

WindowLayout UPDATEVENDEDOR::layout()
{
    // ZoneButton is declared before the Zone entry, in the same order as the header's enum.
    std::vector<ControlDecl> controls {
        sheet({ tab("General",
            {
                prompt("CODIGO : "),
                entry("VEN:VENCOD", "@p###p").named(Code),
                prompt("NOMBRE : "),
                entry("VEN:VENNOM", "@s60").named(Name).withTip("Apellidos, Nombres"),
                prompt("SEXO : "),
                combo("VEN:VENSEX", { "M", "F" }).named(Sex).withTip("(M)asculino (F)emenino"),
                prompt("DNI : "),
                entry("VEN:VENDNI", "@s8").named(Dni),
                prompt("DIRECCION : "),
                entry("VEN:VENDIR", "@s60"),
                prompt("ZONA : "),
                button("...").named(ZoneButton),
                entry("VEN:ZONCOD", "@p###p").named(Zone).withTip("Distrito"),
                entry("ZON:ZONNOM", "@s40").named(ZoneName).asReadOnly(),
                prompt("TELEFONO : "),
                entry("VEN:VENTEL", "@s13"),
                prompt("CELULAR : "),
                entry("VEN:VENCEL", "@s13"),
                prompt("FECHA INGRESO : "),
                entry("VEN:FCHING", "@d06b"),
                prompt("% COMISION : "),
                entry("VEN:PORCOM", "@n5.2").withTip("Porcentaje de Comision"),
                prompt("EMAIL : "),
                entry("VEN:EMAIL", "@s60").withTip("Correo Electronico"),
            }) }),
    };
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar el archivo Vendedores",
        .controls = withFormButtons(std::move(controls), "OK") };
}

} // namespace vlm::sales
