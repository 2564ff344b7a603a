/*
 * Colours the selected tab red by going over every tab of the bar again at each change.
 */
#include "shell/support/selected_tab_mark.h"

#include <QColor>
#include <QTabBar>
#include <QTabWidget>

namespace vlm {

void markSelectedTab(QTabWidget& tabs, bool bold)
{
    if (bold)
        tabs.tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
    const auto mark = [bar = tabs.tabBar()](int selected) {
        for (int tab = 0; tab < bar->count(); ++tab)
            bar->setTabTextColor(tab, tab == selected ? QColor(255, 0, 0) : QColor());
    };
    QObject::connect(&tabs, &QTabWidget::currentChanged, tabs.tabBar(), mark);
    // currentChanged reports only later changes, so the tab already selected is coloured here.
    mark(tabs.currentIndex());
}

} // namespace vlm
