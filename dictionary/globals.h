#pragma once

#include "dictionary/field_types.h"
#include "dictionary/fixed_string.h"

namespace vlm {

// Copies of the configuration record, set only when the configuration is loaded.
extern String<60> Gd_CFG_Empresa;
extern String<60> Gd_CFG_Direccion;
extern String<20> Gd_CFG_Telefono;
extern String<20> Gd_CFG_Fax;
extern String<11> Gd_CFG_RUC;
extern String<60> Gd_CFG_Ruta;
extern Real Gd_CFG_IGV;
extern Long Gd_CFG_SerGR;
extern Long Gd_CFG_SerBV;
extern Long Gd_CFG_SerFA;
extern Long Gd_CFG_Almacen;
extern Long Gd_CFG_Compra;
extern Long Gd_CFG_Venta;
extern Long Gd_CFG_Inventario;
extern String<10> Gd_CFG_Cta_Vtas;
extern String<10> Gd_CFG_Cta_Cred;
extern String<10> Gd_CFG_Cta_Sepa;
extern String<60> Gd_CFG_RazCom;
extern String<60> Gd_CFG_Correo;
extern String<60> Gd_CFG_DirPar;
extern String<60> Gd_CFG_UniTra;

// The application name the sign-on shows.
extern String<20> AppNameDesc;

// Values one window leaves for the windows opened after it (a window copies them as it opens).
extern Long Gd_Fecha_Desde;
extern Long Gd_Fecha_Hasta;
extern Long Gd_Contacto;
extern Long Gd_Almacen;
extern Long Gd_Transaccion;
extern Long Gd_Articulo;
extern Long Gd_Unidad;
extern String<3> Gd_Linea;
extern String<2> Gd_Documento;
extern String<10> Gd_Tipo_Reporte;
extern String<10> Gd_Tipo_Contacto;
extern String<10> Gd_Tipo_Transaccion;
extern String<10> Gd_CtaCte;
extern String<10> Gd_Moneda;
extern Real Gd_Tipo_Cambio;
extern Real Gd_Saldo_Actual;
extern Real Gd_Total;
extern Long Gd_Piezas;

} // namespace vlm
