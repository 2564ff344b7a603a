/*
 * Holds the single definition of each program-wide value, with numbers starting at zero and texts
 * empty until something assigns them.
 */
#include "dictionary/globals.h"

namespace vlm {

String<60> Gd_CFG_Empresa;
String<60> Gd_CFG_Direccion;
String<20> Gd_CFG_Telefono;
String<20> Gd_CFG_Fax;
String<11> Gd_CFG_RUC;
// The firm copy writes this folder into its mark, so the configuration must be loaded before the
// mark is set.
String<60> Gd_CFG_Ruta;
Real Gd_CFG_IGV = 0;
Long Gd_CFG_SerGR = 0;
Long Gd_CFG_SerBV = 0;
Long Gd_CFG_SerFA = 0;
Long Gd_CFG_Almacen = 0;
Long Gd_CFG_Compra = 0;
Long Gd_CFG_Venta = 0;
Long Gd_CFG_Inventario = 0;
String<10> Gd_CFG_Cta_Vtas;
String<10> Gd_CFG_Cta_Cred;
String<10> Gd_CFG_Cta_Sepa;
String<60> Gd_CFG_RazCom;
String<60> Gd_CFG_Correo;
String<60> Gd_CFG_DirPar;
String<60> Gd_CFG_UniTra;

String<20> AppNameDesc;

// A value left here stays until it is assigned again, so a later reader may get an older one.
Long Gd_Fecha_Desde = 0;
Long Gd_Fecha_Hasta = 0;
Long Gd_Contacto = 0;
Long Gd_Almacen = 0;
Long Gd_Transaccion = 0;
Long Gd_Articulo = 0;
Long Gd_Unidad = 0;
String<3> Gd_Linea;
String<2> Gd_Documento;
String<10> Gd_Tipo_Reporte;
String<10> Gd_Tipo_Contacto;
String<10> Gd_Tipo_Transaccion;
String<10> Gd_CtaCte;
String<10> Gd_Moneda;
Real Gd_Tipo_Cambio = 0;
Real Gd_Saldo_Actual = 0;
Real Gd_Total = 0;
Long Gd_Piezas = 0;

} // namespace vlm
