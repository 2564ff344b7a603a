/*
 * Fills a boleta header in two steps: primeNewBoleta sets the fixed and configured values, and
 * applyClientDefaults adds what follows from the client once CONCOD is known.
 */
#include "sales/documents/boleta_header.h"

#include "dictionary/globals.h"
#include "masters/salesman_links.h"

#include <cmath>

namespace vlm::sales {

BoletaSettings BoletaSettings::configured()
{
    return { Gd_CFG_Venta, Gd_CFG_SerBV, Gd_CFG_Almacen, Gd_CFG_IGV };
}

// Fields not set here keep what the caller left in them.
void primeNewBoleta(CabMov& header, const BoletaSettings& settings, StdDate day, Long legalNumber)
{
    header.FECHA = day;
    header.TRACOD = settings.venta;
    header.DOCCOD = "BV";
    header.SERIE = settings.serie;
    header.NUMERO = legalNumber;
    header.MONCOD = "MN";
    header.ALMCOD = settings.almacen;
    header.INCLUYE = "SI";
    header.PIGV = settings.igv;
    header.TIPMOV = "SALIDA";
    header.FLGANU = "NO";
    header.IMPRESO = "NO";
}

// Truncation goes toward zero: 1234.5 names contact 1234.
Long contactOf(const CabMov& header)
{
    return static_cast<Long>(std::trunc(header.CONCOD));
}

void applyClientDefaults(File<Contacto>& con, File<VenClien>& links, CabMov& header)
{
    const Long client = contactOf(header);
    // The client is read only when the condition is still 0, but the buffer of con is cleared in
    // either case. A client or salesman not found leaves the 0 standing.
    con.clear();
    con.rec.CONCOD = client;
    if (header.CODVTA == 0 && con.get("Contac01"))
        header.CODVTA = con.rec.CODVTA;
    if (header.VENCOD == 0)
        if (auto salesman = masters::salesmanOfClient(links, client))
            header.VENCOD = *salesman;
}

} // namespace vlm::sales
