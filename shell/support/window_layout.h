#pragma once

#include <QKeySequence>
#include <QString>

#include <string>
#include <vector>

namespace vlm {

// How a window stands on the screen: a child window moves inside the frame; a dialog window stands on
// its own.
enum class WindowKind { Child, Dialog };

enum class ControlKind {
    Prompt, // the label of the entry after it
    StaticText, // a text of its own
    Entry, // one line bound to a field through a picture
    Memo, // several lines bound to a text field
    Check, // on or off, stored as its two values
    Option, // a group of radios; the field holds the value of the radio chosen
    Radio,
    Combo, // a drop list of fixed items
    Spin, // a whole number stepped up and down within its range
    List, // a list of records with its columns
    Button,
    CalendarButton, // the "..." beside a date entry: a calendar to pick the date from
    Sheet, // tabs
    Tab,
    Group, // a box around controls
};

// A window's code names the controls it addresses (the buttons it connects, the entries it checks) in
// its layout with `named`, and finds them by that name, never by their place: a control added to a
// layout moves no other. Names are the values of the window's own enum, which starts at
// FirstControlName so that a name is never taken for a control's number.
inline constexpr int FirstControlName = 1 << 16;

// The names of the three buttons an update form ends with (withFormButtons).
enum FormButton { OkButton = 1 << 24, CancelButton, HelpButton };

// The default button is drawn as the window's default; the cancel button is also pressed by Escape.
enum class ButtonRole { Plain, Default, Cancel };

// A column of a list: its heading, the field it shows and the picture it shows it in.
struct ListColumn {
    QString header;
    std::string use;
    std::string picture;
    int width = 0; // characters; 0 leaves it to the list
};

// One control of a window. `use` names what the control shows or fills: a record field with its
// file's prefix ("ZON:ZONNOM") or a local value ("LD_Fecha_Desde"); a calendar button names the date
// entry it fills.
struct ControlDecl {
    ControlKind kind = ControlKind::StaticText;
    QString text;
    std::string use;
    std::string picture;
    QString tip;
    int name = 0; // the name the window's code finds it by; 0 for none
    std::string right; // the name of the right list that guards it; empty when nothing does
    ButtonRole role = ButtonRole::Plain;
    QKeySequence key; // a key that presses the button anywhere in the window
    QString icon; // a resource (":/icons/insert.png"); empty for none
    bool readOnly = false;
    // A list of more columns than a window 1024 wide holds at the window's font: it writes its cells and
    // headings smaller, so that its figures, codes, dates and headings still show whole.
    bool narrowFont = false;
    std::string onValue; // a check's value when on, a radio's value
    std::string offValue; // a check's value when off
    std::vector<ListColumn> columns;
    std::vector<QString> items;
    int low = 0; // a spin's range
    int high = 0;
    std::vector<ControlDecl> children; // the tabs of a sheet, the controls of a tab, group or option

    ControlDecl named(int name) const;
    ControlDecl withTip(QString tip) const;
    ControlDecl guardedBy(std::string right) const;
    ControlDecl pressedBy(QKeySequence key) const;
    ControlDecl withIcon(QString icon) const;
    ControlDecl asDefault() const;
    ControlDecl asCancel() const;
    ControlDecl asReadOnly() const;
    ControlDecl inNarrowFont() const;
};

// A window as data: what it is, its title and its controls in order. The controls are numbered 1, 2, 3
// ... in that order, going into sheets, tabs and groups as they come; the order is the order of the Tab
// key. A window's own code finds its controls by the names the layout gives them.
struct WindowLayout {
    WindowKind kind = WindowKind::Child;
    QString title {};
    QString icon {};
    QString fontFamily {};
    int fontPoints = 0;
    std::vector<ControlDecl> controls {};
};

ControlDecl prompt(QString text);
ControlDecl staticText(QString text);
ControlDecl entry(std::string use, std::string picture);
ControlDecl memo(std::string use);
ControlDecl check(QString text, std::string use, std::string onValue = "1", std::string offValue = "0");
ControlDecl option(QString text, std::string use, std::vector<ControlDecl> radios);
ControlDecl radio(QString text, std::string value);
ControlDecl combo(std::string use, std::vector<QString> items);
ControlDecl spin(std::string use, int low, int high);
ControlDecl list(std::string use, std::vector<ListColumn> columns);
ControlDecl button(QString text);
ControlDecl calendarButton(std::string dateEntryUse);
ControlDecl sheet(std::vector<ControlDecl> tabs);
ControlDecl tab(QString text, std::vector<ControlDecl> controls);
ControlDecl group(QString text, std::vector<ControlDecl> controls);

// `controls` followed by the buttons OK, Cancel and Help that end every update form, named OkButton,
// CancelButton and HelpButton; with `guarded` each is guarded by the right of its own name ("OK",
// "Cancelar", "Ayuda"), for the forms whose right list names their buttons.
std::vector<ControlDecl> withFormButtons(
    std::vector<ControlDecl> controls, QString ok = "&OK", QString cancel = "Cancelar", QString help = "Ayuda");
std::vector<ControlDecl> withGuardedFormButtons(std::vector<ControlDecl> controls, QString ok = "OK");

// The controls in number order: entry n - 1 is control n.
std::vector<const ControlDecl*> numberedControls(const WindowLayout& layout);
// The control the layout names `name`; null when none has it.
const ControlDecl* namedControl(const WindowLayout& layout, int name);

} // namespace vlm
