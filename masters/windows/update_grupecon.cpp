#include "masters/windows/update_grupecon.h"

#include "masters/economic_groups.h"

#include <QAbstractItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

namespace vlm::masters {

UPDATEGRUPECON::UPDATEGRUPECON()
    : UpdateForm("UPDATEGRUPECON", layout(),
        { .insertTitle = "Agregando un Grupo Economico",
            .changeTitle = "Cambiando un Grupo Economico",
            .autoKey = "KeyGruCod",
            .keyLabels = { { "KeyGruNom", "Nombre" }, { "KeyGruCod", "Codigo" } },
            // A group's name may be blank, and a blank name is not in the name key.
            .readKey = "KeyGruCod" })
{
    formOver(groups);
    useFile(contacts);
    childList({ .list = Members,
                  .parentUse = "GRU:GRUCOD",
                  .childForm = "UPDATEGRUPCLIE",
                  .insertButton = AddMember,
                  .changeButton = ChangeMember,
                  .deleteButton = DeleteMember },
        members, "KeyGruCod");
    keepHistoryOn({ Name });
}

void UPDATEGRUPECON::windowOpened()
{
    auto* sheet = control<QTabWidget>(Sheet);
    if (!sheet)
        return;
    connect(sheet, &QTabWidget::currentChanged, this, [this](int index) { markSelectedTab(index); });
    markSelectedTab(sheet->currentIndex());
}

// The caption of the selected tab is drawn in red; the others keep the default colour.
void UPDATEGRUPECON::markSelectedTab(int index)
{
    QTabBar* bar = control<QTabWidget>(Sheet)->tabBar();
    for (int tab = 0; tab < bar->count(); ++tab)
        bar->setTabTextColor(tab, tab == index ? QColor(255, 0, 0) : QColor());
}

void UPDATEGRUPECON::refreshWindow()
{
    UpdateForm::refreshWindow();
    showMemberNames();
}

// The member list holds the membership rows; each row's company name comes from its contact.
void UPDATEGRUPECON::showMemberNames()
{
    auto* view = control<QTableView>(Members);
    if (!view || hasReturned())
        return;
    QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const Long client = model->index(row, ClientColumn).data().toString().trimmed().toInt();
        model->setData(model->index(row, NameColumn), QString::fromStdString(contactName(client)).trimmed());
    }
}

WindowLayout UPDATEGRUPECON::layout()
{
    std::vector<ControlDecl> controls {
        sheet({
                  tab("General",
                      {
                          prompt("&Codigo :"),
                          entry("GRU:GRUCOD", "@p####p").named(Code).asReadOnly(),
                          prompt("&Nombre :"),
                          entry("GRU:GRUNOM", "@s40").named(Name).withTip("Nombre del Grupo Economico"),
                      }),
                  tab("Clientes",
                      {
                          list("GVC:CONCOD",
                              { { "Grupo", "GVC:GRUCOD", "@p####p", 6 }, { "Cliente", "GVC:CONCOD", "@p####p", 6 },
                                  { "Razon Social", "CON:CONRAZ", "@s80", 50 } })
                              .named(Members),
                          button("&Agregar").named(AddMember),
                          button("&Cambiar").named(ChangeMember),
                          button("&Eliminar").named(DeleteMember),
                      }),
              })
            .named(Sheet),
    };
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar un Grupo Economico",
        .controls = withFormButtons(std::move(controls), "OK") };
}

} // namespace vlm::masters
