/*
 * Holds the table of codes that are numbered last plus one, with each code's picture, and answers
 * from it how a code is shown and when its numbering is full. A lookup by file finds the row; its
 * picture, read by Picture, gives the text of a heading and the largest number that still fits. A
 * file without a row is no error: it gets an empty picture, plain digits in a heading and no
 * refusal.
 */
#include "dictionary/numbered_codes.h"

#include "dictionary/picture.h"
#include "dictionary/records/almacen.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/banco.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/cabped.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/componen.h"
#include "dictionary/records/concepto.h"
#include "dictionary/records/concesio.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/grupecon.h"
#include "dictionary/records/menu.h"
#include "dictionary/records/preparac.h"
#include "dictionary/records/tipocomp.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/trabajad.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/unidades.h"
#include "dictionary/records/vendedor.h"
#include "dictionary/records/zona.h"

#include <algorithm>
#include <cmath>

namespace vlm {

namespace {

// The pictures are those of the codes' own forms, lists and reports; a picture widened there (and in
// the files other programs read) is widened here too.
constexpr NumberedCode numbered[] = {
    { &Almacen_file, "ALMCOD", "@p<<##p", "almacenes" },
    { &Articulo_file, "ARTCOD", "@p####p", "artículos" },
    { &Banco_file, "CODBAN", "@p##p", "bancos" },
    { &CabMov_file, "NROMOV", "@p#######p", "movimientos" },
    { &CabPed_file, "PEDIDO", "@p######p", "pedidos" },
    { &CCtaCte_file, "NROMOV", "@p#######p", "movimientos" },
    { &Componen_file, "COMCOD", "@p##p", "componentes" },
    { &Concepto_file, "CODCON", "@p##p", "conceptos" },
    { &Concesio_file, "CCSCOD", "@p###p", "concesionarios" },
    { &Contacto_file, "CONCOD", "@p####p", "clientes y proveedores" },
    { &GrupEcon_file, "GRUCOD", "@p####p", "grupos económicos" },
    { &Menu_file, "MENCOD", "@p####p", "menús" },
    { &Preparac_file, "PRECOD", "@p####p", "preparaciones" },
    { &TipoComp_file, "CODCOM", "@p##p", "condiciones de compra" },
    { &TipoVtas_file, "CODVTA", "@p##p", "condiciones de venta" },
    { &Trabajad_file, "TRACOD", "@p<<<####p", "trabajadores" },
    { &Transac_file, "TRACOD", "@p<<##p", "transacciones" },
    { &Unidades_file, "UNDCOD", "@p###p", "unidades" },
    { &Vendedor_file, "VENCOD", "@p###p", "vendedores" },
    { &Zona_file, "ZONCOD", "@p###p", "zonas" },
};

} // namespace

std::span<const NumberedCode> numberedCodes()
{
    return numbered;
}

Long largestShownBy(std::string_view picture)
{
    const auto parsed = Picture::parse(picture);
    // The width is taken as a count of digits, which holds for the table's patterns because they
    // are made of digit positions alone: four give 10^4 - 1 = 9999. The cap of nine keeps the
    // result within 32 bits, and a picture that cannot be read gives 0.
    return parsed ? static_cast<Long>(std::pow(10, std::min(parsed->width(), 9))) - 1 : 0;
}

namespace {

const NumberedCode* numberingOf(const FileDecl& file)
{
    // Rows are matched by the file's label, not by the address of its declaration.
    const auto* code = std::find_if(std::begin(numbered), std::end(numbered),
        [&](const NumberedCode& row) { return row.file->label == file.label; });
    return code == std::end(numbered) ? nullptr : code;
}

} // namespace

std::string_view numberedPicture(const FileDecl& file)
{
    const NumberedCode* code = numberingOf(file);
    return code ? code->picture : std::string_view();
}

std::string codeInHeading(const FileDecl& file, Long number)
{
    const auto picture = Picture::parse(numberedPicture(file));
    const std::string shown = picture ? picture->format(static_cast<double>(number)) : std::to_string(number);
    // With "@p<<##p" 5 is written as two blanks and "05", and the cut leaves "05". Without a
    // non-blank character the search gives npos, which min turns into the text's length, so substr
    // gives an empty text instead of throwing.
    return shown.substr(std::min(shown.find_first_not_of(' '), shown.size()));
}

std::string numberRefusal(const FileDecl& file, Long number)
{
    const NumberedCode* code = numberingOf(file);
    if (!code)
        return {};
    const Long largest = largestShownBy(code->picture);
    // The largest number itself can still be used: under "@p####p" 9999 passes and 10000 is
    // refused.
    if (number <= largest)
        return {};
    return "Ya no hay números libres para " + std::string(code->holds) + ": el último, " + std::to_string(largest)
        + ", es el mayor que su código muestra entero. No se agregó nada.";
}

} // namespace vlm
