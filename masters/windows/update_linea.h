#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QString>

#include "dictionary/records/articulo.h"
#include "dictionary/records/linea.h"
#include "shell/support/form/update_form.h"

namespace vlm::masters {

// The form of one product line, with the line's articles on a second tab. The code is typed by the
// user; code and name are each unique.
class UPDATELINEA final : public UpdateForm {
    Q_OBJECT
public:
    enum Control {
        Code = FirstControlName,
        Name,
        Short,
        Margin,
        PriceCode,
        PriceName,
        Articles,
        AddArticle,
        ChangeArticle,
        DeleteArticle
    };

    UPDATELINEA();

    File<Linea> lines;
    File<Articulo> articles;

private:
    static WindowLayout layout();
};

} // namespace vlm::masters
