/*
 * Fills an about box from the installation's settings and opens a web address when its link line
 * is pressed. The layout holds empty named labels; setUp reads the address into LD_LINK and then
 * showSettings puts texts and picture into those labels. The link is a plain label, so the
 * constructor installs the window as its event filter, and eventFilter turns a left press into the
 * call that opens the address.
 */
#include "shell/app/windows/acerca_de.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include "dictionary/engine/host_path.h"
#include "dictionary/globals.h"
#include "dictionary/settings.h"
#include "shell/app/windows/url_handler.h"

namespace vlm {

namespace {

QString settingText(std::string_view name, std::string_view fallback = {})
{
    return QString::fromStdString(setting(name, fallback));
}

} // namespace

ACERCA_DE::ACERCA_DE()
    : Procedure("ACERCA_DE", layout())
{
    setRights("Acerca_de", "Access");
    // Binds the global under the name the layout's entry uses, so the company line can find its
    // value.
    bindings().addLocal("Gd_CFG_Empresa", Gd_CFG_Empresa);
    if (QWidget* company = control(Company)) {
        // Only the family changes; the point size is the one the control already has.
        company->setFont(QFont(QStringLiteral("Tahoma"), company->font().pointSize()));
        // The company is for reading only, so it stays out of the Tab order and takes no focus
        // from a click.
        company->setFocusPolicy(Qt::NoFocus);
    }
    for (int line : { Contact1, Contact2, Contact3, Link })
        if (QWidget* label = control(line))
            label->setFont(QFont(QStringLiteral("Arial"), label->font().pointSize()));
    if (QWidget* link = control(Link)) {
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }
}

WindowLayout ACERCA_DE::layout()
{
    return { .kind = WindowKind::Child,
        .title = QString(),
        .fontFamily = QStringLiteral("MS Sans Serif"),
        .controls = {
            staticText(QString()).named(Heading),
            group(QString(), { entry("Gd_CFG_Empresa", "@s60").named(Company).asReadOnly() }),
            staticText(QString()).named(Logo),
            staticText(QString()).named(Contact1),
            staticText(QString()).named(Contact2),
            staticText(QString()).named(Contact3),
            staticText(QString()).named(Link),
        } };
}

void ACERCA_DE::setUp()
{
    // Must come before showSettings, which falls back on LD_LINK as the link's text.
    LD_LINK = setting("about_url");
    showSettings();
}

// The texts are read each time the box opens, so a changed setting shows at the next opening.
void ACERCA_DE::showSettings()
{
    if (auto* heading = control<QLabel>(Heading))
        heading->setText(settingText("about_heading", "Control de Almacén"));
    if (auto* logo = control<QLabel>(Logo)) {
        const std::string file = setting("about_logo");
        // With no file named, or one Qt can't load, the pixmap is null and the label is hidden
        // instead of leaving a gap.
        const QPixmap picture = file.empty() ? QPixmap() : QPixmap(QString::fromStdString(hostPath(file).string()));
        logo->setPixmap(picture);
        logo->setVisible(!picture.isNull());
    }
    const char* contacts[] = { "about_contact_1", "about_contact_2", "about_contact_3" };
    // Contact1 + i relies on the three contact names standing side by side in the Control enum.
    for (int i = 0; i < 3; ++i)
        if (auto* line = control<QLabel>(Contact1 + i)) {
            line->setText(settingText(contacts[i]));
            line->setVisible(!line->text().isEmpty());
        }
    if (auto* link = control<QLabel>(Link))
        link->setText(settingText("about_link_text", LD_LINK));
}

// A press anywhere on the link line opens the address at once; the press is the click.
bool ACERCA_DE::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == control(Link) && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        URLHANDLER(LD_LINK);
        // True ends the event here, so the label never sees the press.
        return true;
    }
    return Procedure::eventFilter(watched, event);
}

} // namespace vlm
