/*
 * Declares a shared indexed file of menu headers that can be read in order of name, week, date,
 * day, code or CCSCOD. The record type comes first because the keys refer to its field ids, and
 * Menu_file then takes both. Plato rows carry a MENCOD as well, which ties dishes to a menu.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Daily menus.
#define VLM_MENU_FIELDS(X)                                                                                             \
    X(MENCOD, Long, "")                                                                                                \
    X(NOMBRE, String<60>, "")                                                                                          \
    X(SEMANA, Long, "")                                                                                                \
    X(FECHA, Long, "")                                                                                                 \
    X(DIA, String<10>, "")                                                                                             \
    X(CCSCOD, Long, "")
VLM_RECORD(Menu, VLM_MENU_FIELDS)
static_assert(recordFieldCount<Menu>() == 6 && recordSize<Menu>() == 86);

// KeyMenCod is the one key without Dup, so only MENCOD identifies a single menu. A search by date,
// name or week may land on the first of several rows, and the reader has to go on while the value
// stays the same.
inline constexpr KeyDef Menu_keys[] = {
    key("KeyNombre", Dup | Opt | NoCase, asc(Menu::F::NOMBRE)),
    key("KeySemana", Dup | NoCase, asc(Menu::F::SEMANA)),
    key("KeyFecha", Dup | NoCase, asc(Menu::F::FECHA)),
    key("KeyDia", Dup | NoCase, asc(Menu::F::DIA)),
    key("KeyMenCod", Primary | Opt | NoCase, asc(Menu::F::MENCOD)),
    key("KeyCCSCod", Dup | Opt | NoCase, asc(Menu::F::CCSCOD)),
};
static_assert(std::size(Menu_keys) == 6);

// The name comes from the variable, so it has to be filled before the file is opened.
inline constexpr FileDecl Menu_file { "Menu", "MEN", FileKind::Indexed, FilePlace::SharedData, Create | Thread | Oem,
    "", &Gd_File_Red_Menu, Menu::fieldDefs, Menu_keys };
VLM_FILE_OF(Menu, Menu_file)
VLM_RECORD_OPS_OF(Menu)

} // namespace vlm
