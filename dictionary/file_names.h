/*
 * Declares the program-wide file names as changeable variables, so one build can work on different
 * data folders. Code that reads a name gets whatever was assigned last, which makes the order of
 * calls matter: names must be set before the files are opened. The firm copy depends on this when
 * it first points the shared files at the folder a stopped copy recorded, empties them, and then
 * loads the giving side's configuration.
 */
#pragma once

#include "dictionary/fixed_string.h"

namespace vlm {

// Names of the data files that are not fixed: the shared files take the configured data folder at
// sign-on; the accounting exports set theirs just before they write.
extern String<100> Gd_File_Red_Almacen;
// An assignment keeps at most 100 characters and drops the rest without an error. A folder of 60
// characters, the full width of Gd_CFG_Ruta, leaves 40 for the separator and file name.
extern String<100> Gd_File_Red_Articulo;
extern String<100> Gd_File_Red_Asistenc;
extern String<100> Gd_File_Red_Banco;
extern String<100> Gd_File_Red_CabMov;
extern String<100> Gd_File_Red_CabPed;
extern String<100> Gd_File_Red_Caja;
extern String<100> Gd_File_Red_Catalogo;
extern String<100> Gd_File_Red_CCtaCte;
extern String<100> Gd_File_Red_Cheque;
extern String<100> Gd_File_Red_ClieBita;
extern String<100> Gd_File_Red_Componen;
extern String<100> Gd_File_Red_Concepto;
extern String<100> Gd_File_Red_Concesio;
extern String<100> Gd_File_Red_Contacto;
extern String<100> Gd_File_Red_Cuentas;
extern String<100> Gd_File_Red_DCtaCte;
extern String<100> Gd_File_Red_DetMov;
extern String<100> Gd_File_Red_DetPed;
extern String<100> Gd_File_Red_Document;
extern String<100> Gd_File_Red_Dolar;
extern String<100> Gd_File_Red_Equivale;
extern String<100> Gd_File_Red_FactGuia;
extern String<100> Gd_File_Red_NroLegal;
extern String<100> Gd_File_Red_GrupClie;
extern String<100> Gd_File_Red_GrupEcon;
extern String<100> Gd_File_Red_Ingredie;
extern String<100> Gd_File_Red_KrdexRes;
extern String<100> Gd_File_Red_Linea;
extern String<100> Gd_File_Red_Menu;
extern String<100> Gd_File_Red_Moneda;
extern String<100> Gd_File_Red_Movimien;
extern String<100> Gd_File_Red_Plato;
extern String<100> Gd_File_Red_Precios;
extern String<100> Gd_File_Red_Preparac;
extern String<100> Gd_File_Red_SaldoCja;
extern String<100> Gd_File_Red_TipoComp;
extern String<100> Gd_File_Red_TipoVtas;
extern String<100> Gd_File_Red_Trabajad;
extern String<100> Gd_File_Red_Transac;
extern String<100> Gd_File_Red_Unidades;
extern String<100> Gd_File_Red_VenClien;
extern String<100> Gd_File_Red_Vendedor;
extern String<100> Gd_File_Red_Zona;

// An assigned name stays until the next assignment replaces it whole.
extern String<100> Gd_File_PC_MSISCONT;
extern String<100> Gd_File_PC_RV435MM;
extern String<100> Gd_CSV;

} // namespace vlm
