#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/integrity.h"
#include "dictionary/records/ingredie.h"
#include "dictionary/records/plato.h"

namespace vlm::concession {

// "Calcular": every recipe line of the preparations a menu serves takes as its total its quantity for
// one ration times the rations of the dish, unrounded, in one transaction. Each line is read again
// inside it and only its total is written, so a quantity another station changed meanwhile is kept and
// totalled. A preparation served by several menus holds the totals of the menu calculated last. Menu 0
// (no menu highlighted) changes nothing. Both files are open.
IntegrityResult calculateTotals(File<Plato>& dishes, File<Ingredie>& lines, Long menu);

} // namespace vlm::concession
