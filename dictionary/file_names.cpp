/*
 * Defines the global name variables through which file declarations find their files at run time.
 * A FileDecl holds a pointer to one in `nameVariable`, and its name() reads the text through that
 * pointer at each call.
 */
#include "dictionary/file_names.h"

#include "dictionary/records/krdexmes.h"

namespace vlm {

// The length is part of the type: `nameVariable` is a String<100>*, so a variable of another
// length could not be pointed at.
String<100> Gd_File_Red_Almacen;
String<100> Gd_File_Red_Articulo;
String<100> Gd_File_Red_Asistenc;
String<100> Gd_File_Red_Banco;
// Assigning a new name changes what the next name() returns; a string returned earlier is a copy
// and keeps the old one.
String<100> Gd_File_Red_CabMov;
String<100> Gd_File_Red_CabPed;
String<100> Gd_File_Red_Caja;
String<100> Gd_File_Red_Catalogo;
String<100> Gd_File_Red_CCtaCte;
String<100> Gd_File_Red_Cheque;
String<100> Gd_File_Red_ClieBita;
String<100> Gd_File_Red_Componen;
String<100> Gd_File_Red_Concepto;
String<100> Gd_File_Red_Concesio;
String<100> Gd_File_Red_Contacto;
String<100> Gd_File_Red_Cuentas;
String<100> Gd_File_Red_DCtaCte;
String<100> Gd_File_Red_DetMov;
String<100> Gd_File_Red_DetPed;
String<100> Gd_File_Red_Document;
String<100> Gd_File_Red_Dolar;
String<100> Gd_File_Red_Equivale;
String<100> Gd_File_Red_FactGuia;
String<100> Gd_File_Red_NroLegal;
String<100> Gd_File_Red_GrupClie;
String<100> Gd_File_Red_GrupEcon;
String<100> Gd_File_Red_Ingredie;
String<100> Gd_File_Red_Estado;
String<100> Gd_File_Red_KrdexMes;
String<100> Gd_File_Red_KrdexRes;
String<100> Gd_File_Red_Linea;
String<100> Gd_File_Red_Menu;
String<100> Gd_File_Red_Moneda;
String<100> Gd_File_Red_Movimien;
String<100> Gd_File_Red_Plato;
String<100> Gd_File_Red_Precios;
String<100> Gd_File_Red_ProfitPendiente;
String<100> Gd_File_Red_Preparac;
String<100> Gd_File_Red_SaldoCja;
String<100> Gd_File_Red_TipoComp;
String<100> Gd_File_Red_TipoVtas;
String<100> Gd_File_Red_Trabajad;
String<100> Gd_File_Red_Transac;
String<100> Gd_File_Red_Unidades;
String<100> Gd_File_Red_VenClien;
String<100> Gd_File_Red_Vendedor;
String<100> Gd_File_Red_Zona;

// Where a declaration points at a variable, name() uses it even before it is assigned and does not
// turn to `literalName`.
String<100> Gd_File_PC_MSISCONT;
String<100> Gd_File_PC_RV435MM;
String<100> Gd_CSV;

} // namespace vlm
