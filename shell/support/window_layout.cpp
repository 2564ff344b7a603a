/*
 * Describes windows as plain data, a tree of ControlDecl values that nothing here draws. Free
 * functions each create a control of one kind, and the ControlDecl methods return changed copies,
 * so a layout is written as one nested expression of chained calls. The form-button functions
 * append the closing buttons to a finished list. Lookups flatten the tree depth first and hand out
 * pointers into the layout itself, so the layout has to stay alive and unchanged while they are in
 * use.
 */
#include "shell/support/window_layout.h"

namespace vlm {

namespace {

// Fields not passed here keep the defaults declared in ControlDecl, so each factory sets only what
// its kind needs beyond text and use.
ControlDecl make(ControlKind kind, QString text = {}, std::string use = {})
{
    ControlDecl c;
    c.kind = kind;
    c.text = std::move(text);
    c.use = std::move(use);
    return c;
}

// Walks in pre-order: a container is listed before its children, and they before its next sibling.
// A sheet holding one tab with two entries gives sheet 1, tab 2, entries 3 and 4.
void collect(const std::vector<ControlDecl>& controls, std::vector<const ControlDecl*>& out)
{
    for (const ControlDecl& c : controls) {
        out.push_back(&c);
        collect(c.children, out);
    }
}

} // namespace

// Changes a copy and leaves the receiver as it was, so a call whose result is dropped has no
// effect; the other modifiers work the same way.
ControlDecl ControlDecl::named(int value) const
{
    ControlDecl c = *this;
    c.name = value;
    return c;
}

ControlDecl ControlDecl::withTip(QString value) const
{
    ControlDecl c = *this;
    c.tip = std::move(value);
    return c;
}

ControlDecl ControlDecl::guardedBy(std::string value) const
{
    ControlDecl c = *this;
    c.right = std::move(value);
    return c;
}

ControlDecl ControlDecl::pressedBy(QKeySequence value) const
{
    ControlDecl c = *this;
    c.key = std::move(value);
    return c;
}

ControlDecl ControlDecl::withIcon(QString value) const
{
    ControlDecl c = *this;
    c.icon = std::move(value);
    return c;
}

ControlDecl ControlDecl::asDefault() const
{
    ControlDecl c = *this;
    c.role = ButtonRole::Default;
    return c;
}

// Shares the role field with asDefault, so when both are chained the last call wins.
ControlDecl ControlDecl::asCancel() const
{
    ControlDecl c = *this;
    c.role = ButtonRole::Cancel;
    return c;
}

ControlDecl ControlDecl::asReadOnly() const
{
    ControlDecl c = *this;
    c.readOnly = true;
    return c;
}

ControlDecl ControlDecl::inNarrowFont() const
{
    ControlDecl c = *this;
    c.narrowFont = true;
    return c;
}

ControlDecl prompt(QString text)
{
    return make(ControlKind::Prompt, std::move(text));
}

ControlDecl staticText(QString text)
{
    return make(ControlKind::StaticText, std::move(text));
}

ControlDecl entry(std::string use, std::string picture)
{
    ControlDecl c = make(ControlKind::Entry, {}, std::move(use));
    c.picture = std::move(picture);
    return c;
}

ControlDecl memo(std::string use)
{
    return make(ControlKind::Memo, {}, std::move(use));
}

ControlDecl check(QString text, std::string use, std::string onValue, std::string offValue)
{
    ControlDecl c = make(ControlKind::Check, std::move(text), std::move(use));
    c.onValue = std::move(onValue);
    c.offValue = std::move(offValue);
    return c;
}

// The field is bound on the option itself; the radios become its children and so take the numbers
// right after it.
ControlDecl option(QString text, std::string use, std::vector<ControlDecl> radios)
{
    ControlDecl c = make(ControlKind::Option, std::move(text), std::move(use));
    c.children = std::move(radios);
    return c;
}

// The value goes into onValue, the member a check uses for its on state; use stays empty because
// the enclosing option holds the field.
ControlDecl radio(QString text, std::string value)
{
    ControlDecl c = make(ControlKind::Radio, std::move(text));
    c.onValue = std::move(value);
    return c;
}

ControlDecl combo(std::string use, std::vector<QString> items)
{
    ControlDecl c = make(ControlKind::Combo, {}, std::move(use));
    c.items = std::move(items);
    return c;
}

ControlDecl spin(std::string use, int low, int high)
{
    ControlDecl c = make(ControlKind::Spin, {}, std::move(use));
    c.low = low;
    c.high = high;
    return c;
}

ControlDecl list(std::string use, std::vector<ListColumn> columns)
{
    ControlDecl c = make(ControlKind::List, {}, std::move(use));
    c.columns = std::move(columns);
    return c;
}

ControlDecl button(QString text)
{
    return make(ControlKind::Button, std::move(text));
}

// Here use repeats the use of the date entry to fill, so two controls of a layout can carry the
// same use.
ControlDecl calendarButton(std::string dateEntryUse)
{
    return make(ControlKind::CalendarButton, QStringLiteral("..."), std::move(dateEntryUse));
}

ControlDecl sheet(std::vector<ControlDecl> tabs)
{
    ControlDecl c = make(ControlKind::Sheet);
    c.children = std::move(tabs);
    return c;
}

ControlDecl tab(QString text, std::vector<ControlDecl> controls)
{
    ControlDecl c = make(ControlKind::Tab, std::move(text));
    c.children = std::move(controls);
    return c;
}

ControlDecl group(QString text, std::vector<ControlDecl> controls)
{
    ControlDecl c = make(ControlKind::Group, std::move(text));
    c.children = std::move(controls);
    return c;
}

// The buttons go last and in this fixed order, which withGuardedFormButtons relies on to find them
// by position.
std::vector<ControlDecl> withFormButtons(std::vector<ControlDecl> controls, QString ok, QString cancel, QString help)
{
    controls.push_back(button(std::move(ok)).asDefault().named(OkButton));
    controls.push_back(button(std::move(cancel)).asCancel().named(CancelButton));
    controls.push_back(button(std::move(help)).named(HelpButton));
    return controls;
}

std::vector<ControlDecl> withGuardedFormButtons(std::vector<ControlDecl> controls, QString ok)
{
    controls = withFormButtons(std::move(controls), std::move(ok));
    const char* const rights[] = { "OK", "Cancelar", "Ayuda" };
    for (std::size_t i = 0; i < 3; ++i) {
        // Counts back from the end, since the caller's controls come first: with 5 of them the
        // size is 8 and the buttons sit at 5, 6 and 7.
        ControlDecl& b = controls[controls.size() - 3 + i];
        b.right = rights[i];
    }
    return controls;
}

// The pointers refer to elements of the layout's own vectors: adding or removing controls, or
// destroying the layout, can leave them dangling.
std::vector<const ControlDecl*> numberedControls(const WindowLayout& layout)
{
    std::vector<const ControlDecl*> out;
    collect(layout.controls, out);
    return out;
}

// Searches nested controls too, in number order, so the first wins if a name is repeated. Since 0
// marks a control without a name, asking for 0 gives the first unnamed one.
const ControlDecl* namedControl(const WindowLayout& layout, int name)
{
    for (const ControlDecl* c : numberedControls(layout))
        if (c->name == name)
            return c;
    return nullptr;
}

} // namespace vlm
