#pragma once

#include "dictionary/records/articulo.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/records/linea.h"

namespace vlm {

// The row a caller chose in the article query: the article, its stock record in the warehouse of that
// row (blank, warehouse 0, when the article has none) and its product line.
struct ArticleChoice {
    Articulo article;
    KrdexRes balance;
    Linea line;
};

} // namespace vlm
