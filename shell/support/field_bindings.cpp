/*
 * Carries values between a window's controls and the record fields or locals that their `use`
 * names. Records have to be added before attach, which resolves each use into a getter and a
 * setter and connects the controls. A user's edit reaches accept, which either stores the value,
 * shows it again and emits accepted, or puts the stored value back, returns the focus and emits
 * rejected. In the other direction, display and setValue write to the controls through show, and
 * the showing_ flag keeps the signals this raises from being taken for edits.
 */
#include "shell/support/field_bindings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>

#include "dictionary/fixed_string.h"
#include "shell/support/field_text.h"

#include <cmath>
#include <limits>

namespace vlm {

namespace {

// Comparing as QString folds the case of letters beyond ASCII too, so "Ñ" matches "ñ".
bool sameLabel(std::string_view a, std::string_view b)
{
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive)
        == 0;
}

std::string withoutTrailingBlanks(std::string_view text)
{
    return std::string(clip(text));
}

QString shownText(FieldType type, const FieldValue& value, const std::optional<Picture>& picture)
{
    if (holdsText(type)) {
        const std::string text = detail::asText(value);
        return fromStd(withoutTrailingBlanks(picture ? picture->format(std::string_view(text)) : text));
    }
    const double number = detail::asReal(value);
    if (picture)
        return fromStd(picture->formatOnScreen(number)).trimmed();
    if (type == FieldType::Date)
        return fromStd(plainDate().format(number)).trimmed();
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 shows as 0.3.
    if (type == FieldType::Real)
        return QString::number(number, 'g', 15);
    return QString::number(static_cast<qlonglong>(detail::asInt(value)));
}

using Typed = ParseResult<FieldValue>;

// Whole-number fields take only what they can hold; anything else is refused rather than cut.
Typed wholeNumber(FieldType type, double number)
{
    // Rounding comes before the range check: a Byte field takes 255.4 as 255, while 255.5 becomes
    // 256 and is refused.
    const double rounded = std::round(number);
    const double low = type == FieldType::Byte ? 0.0 : std::numeric_limits<std::int32_t>::min();
    const double high = type == FieldType::Byte ? 255.0 : std::numeric_limits<std::int32_t>::max();
    if (rounded < low || rounded > high)
        return Typed::failure("Fuera de rango: de " + std::to_string(static_cast<long long>(low)) + " a "
            + std::to_string(static_cast<long long>(high)));
    return Typed::success(FieldValue { static_cast<std::int64_t>(rounded) });
}

// A text kept in a pattern of digits (a tax number) takes only what the pattern reads, written as the
// pattern writes it; a blank entry stays blank.
Typed patternText(const Picture& picture, const std::string& text)
{
    if (clip(text).empty())
        return Typed::success(FieldValue { std::string() });
    const auto read = picture.readValue(text);
    if (!read)
        return Typed::failure(read.error());
    return Typed::success(FieldValue { withoutTrailingBlanks(picture.format(*read)) });
}

Typed typedValue(FieldType type, const QString& typed, const std::optional<Picture>& picture)
{
    const std::string text = typed.toStdString();
    if (holdsText(type)) {
        if (picture && picture->kind() == Picture::Kind::Pattern)
            return patternText(*picture, text);
        // Without a picture, or with one of another kind, the text is stored as typed, trailing
        // blanks included.
        return Typed::success(FieldValue { picture && picture->kind() == Picture::Kind::Text
                ? withoutTrailingBlanks(picture->format(std::string_view(text)))
                : text });
    }

    double number = 0;
    // A Text picture cannot read a number, so a numeric field that has one is read by the plain
    // rules below. There a blank entry of a type other than Date leaves the number at 0.
    if (picture && picture->kind() != Picture::Kind::Text) {
        const auto read = picture->readValue(text);
        if (!read)
            return Typed::failure(read.error());
        number = *read;
    } else if (type == FieldType::Date) {
        const auto read = plainDate().readValue(text);
        if (!read)
            return Typed::failure(read.error());
        number = *read;
    } else if (!typed.trimmed().isEmpty()) {
        bool ok = false;
        number = typed.trimmed().toDouble(&ok);
        if (!ok)
            return Typed::failure("Solo números: «" + text + "»");
    }
    if (!std::isfinite(number))
        return Typed::failure("Número no válido: «" + text + "»");
    if (type == FieldType::Real)
        return Typed::success(FieldValue { number });
    return wholeNumber(type, number);
}

bool holdsValue(FieldType type, const FieldValue& value, std::string_view wanted)
{
    if (holdsText(type))
        return detail::asText(value) == clip(wanted);
    // The wanted value is declared as text, so it is turned into a number first and both sides are
    // compared as numbers, not by their spelling.
    return detail::asReal(value) == detail::asReal(FieldValue { std::string(wanted) });
}

QList<QRadioButton*> radiosOf(QWidget* option)
{
    return option->findChildren<QRadioButton*>();
}

} // namespace

void FieldBindings::addRecord(
    std::string_view prefix, std::span<const FieldDef> fields, const RecordOps& ops, void* record)
{
    // The fields, the operations and the record are kept by reference, not copied, so all three
    // must outlive these bindings.
    records_.push_back({ std::string(prefix), fields, &ops, record });
}

// A use such as "ABC:Name" is split at its first colon and looked up in the records with that
// prefix, in the order they were added; the first field that matches wins, so a later record with
// the same prefix still supplies names the earlier one lacks. A use that no record answers, with
// or without a colon, is looked up whole among the locals.
std::optional<FieldBindings::Value> FieldBindings::resolve(std::string_view use) const
{
    if (const auto colon = use.find(':'); colon != std::string_view::npos) {
        const std::string_view prefix = use.substr(0, colon);
        const std::string_view field = use.substr(colon + 1);
        for (const Source& source : records_) {
            if (!sameLabel(source.prefix, prefix))
                continue;
            for (std::size_t i = 0; i < source.fields.size(); ++i) {
                if (!sameLabel(source.fields[i].name, field))
                    continue;
                const int index = static_cast<int>(i);
                const RecordOps* ops = source.ops;
                void* record = source.record;
                // The lambdas copy the index and the two pointers rather than refer to `source`,
                // so they stay valid when records_ grows.
                return Value { source.fields[i].type, [=] { return ops->get(record, index); },
                    [=](const FieldValue& v) { ops->set(record, index, v); } };
            }
        }
    }
    if (auto it = locals_.find(use); it != locals_.end())
        return it->second;
    return std::nullopt;
}

void FieldBindings::attach(const WindowControls& controls)
{
    bound_.clear();
    for (int number = 1; number <= controls.count(); ++number) {
        const ControlDecl& decl = controls.decl(number);
        const bool holdsAValue = decl.kind == ControlKind::Entry || decl.kind == ControlKind::Memo
            || decl.kind == ControlKind::Check || decl.kind == ControlKind::Option || decl.kind == ControlKind::Combo
            || decl.kind == ControlKind::Spin;
        if (!holdsAValue || decl.use.empty())
            continue;
        auto value = resolve(decl.use);
        if (!value)
            continue;
        std::optional<Picture> picture;
        if (!decl.picture.empty())
            picture = *Picture::parse(decl.picture);
        bound_.push_back({ number, controls.idOf(number), decl.use, controls.widget(number), &decl, std::move(*value),
            std::move(picture) });
    }
    // The connections are made once bound_ is complete, so an accept set off by a signal can find
    // its control.
    for (const Bound& bound : bound_)
        connectControl(bound);
}

const FieldBindings::Bound* FieldBindings::find(int number) const
{
    for (const Bound& bound : bound_)
        if (bound.number == number || bound.id == number)
            return &bound;
    return nullptr;
}

void FieldBindings::connectControl(const Bound& bound)
{
    // The lambdas keep the number and not the address of the Bound, which is gone once attach
    // fills bound_ again; accept looks the control up anew.
    const int number = bound.number;
    auto acceptThis = [this, number] {
        if (!showing_ && !stopped_)
            accept(number);
    };
    QWidget* widget = bound.widget;
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::editingFinished, this, [this, number, edit] { left(number, edit); });
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        connect(memo, &QPlainTextEdit::textChanged, this, acceptThis);
    else if (auto* box = qobject_cast<QCheckBox*>(widget))
        connect(box, &QCheckBox::toggled, this, acceptThis);
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        connect(combo, &QComboBox::activated, this, acceptThis);
    else if (auto* spin = qobject_cast<QSpinBox*>(widget))
        connect(spin, &QSpinBox::editingFinished, this, acceptThis);
    else if (bound.decl->kind == ControlKind::Option)
        for (QRadioButton* radio : radiosOf(widget))
            connect(radio, &QRadioButton::toggled, this, [acceptThis](bool on) {
                // Switching options toggles two buttons, one off and one on. Reacting to the one
                // turned on accepts the choice once.
                if (on)
                    acceptThis();
            });
}

// The focus leaves an entry before the entry says it was left: which way the user went is noted then.
bool FieldBindings::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // While left moves the focus itself, the focus events it causes must not be noted as the user
    // going back.
    if (restoring_)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() == Qt::BacktabFocusReason) {
        backFrom_ = widget;
        backTo_ = QApplication::focusWidget();
    } else if (event->type() == QEvent::FocusIn && watched == backFrom_) {
        // The entry has the focus again, so an earlier note of leaving it backwards no longer
        // holds.
        backFrom_ = nullptr;
    }
    return QObject::eventFilter(watched, event);
}

// An entry left going back keeps its value but ends where the user went, even when what reads the
// value would put the focus back on it.
void FieldBindings::left(int number, QWidget* widget)
{
    if (showing_ || stopped_ || restoring_)
        return;
    const bool back = widget == backFrom_;
    // The note is copied and cleared before accept runs, since slots called from there can move
    // the focus and change it. The QPointer turns null if one of them deletes the target.
    const QPointer<QWidget> target = back ? backTo_ : nullptr;
    backFrom_ = nullptr;
    bool taken = false;
    {
        const QScopedValueRollback going(leavingBack_, back);
        taken = accept(number);
    }
    // After a refusal the focus stays on the entry, where refuse has put it. The target is checked
    // only now because accepting the value may have disabled or hidden it.
    if (taken && target && target->isEnabled() && target->isVisible() && QApplication::focusWidget() != target) {
        // The entry loses the focus again on the way: that is not the user leaving it once more.
        const QScopedValueRollback restoring(restoring_, true);
        target->setFocus(Qt::BacktabFocusReason);
    }
}

void FieldBindings::display()
{
    for (const Bound& bound : bound_)
        show(bound);
}

void FieldBindings::display(int number)
{
    if (const Bound* bound = find(number))
        show(*bound);
}

void FieldBindings::show(const Bound& bound)
{
    QWidget* widget = bound.widget;
    if (!widget)
        return;
    // The former value is put back at the end instead of false, so that a show called from within
    // another one does not end the outer one's protection early. Without the flag, setText's
    // neighbours such as setChecked would raise toggled and store the value again.
    const bool wasShowing = showing_;
    showing_ = true;
    const FieldValue value = bound.value.get();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(shownText(bound.value.type, value, bound.picture));
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        memo->setPlainText(fromStd(detail::asText(value)));
    else if (auto* box = qobject_cast<QCheckBox*>(widget))
        box->setChecked(holdsValue(bound.value.type, value, bound.decl->onValue));
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setCurrentIndex(combo->findText(shownText(bound.value.type, value, bound.picture)));
    else if (auto* spin = qobject_cast<QSpinBox*>(widget))
        spin->setValue(static_cast<int>(detail::asReal(value)));
    else if (bound.decl->kind == ControlKind::Option)
        for (QRadioButton* radio : radiosOf(widget))
            radio->setChecked(holdsValue(bound.value.type, value, radio->property("onValue").toString().toStdString()));
    showing_ = wasShowing;
}

bool FieldBindings::accept(int number)
{
    const Bound* bound = find(number);
    if (!bound || !bound->widget)
        return false;
    if (const std::string refusal = take(*bound); !refusal.empty()) {
        refuse(*bound, refusal);
        return false;
    }
    // The stored value is shown before the signal, so slots already see the control as its picture
    // writes it: a whole-number field typed as "007" with no picture reads "7".
    show(*bound);
    emit accepted(number);
    return true;
}

// Why the control's text was refused; empty when its value was taken.
std::string FieldBindings::take(const Bound& bound)
{
    QWidget* widget = bound.widget;
    // Starting from a failure without a reason means that a control none of the branches below
    // handles is refused, not stored.
    Typed value = Typed::failure({});
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        value = typedValue(bound.value.type, edit->text(), bound.picture);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        value = Typed::success(FieldValue { memo->toPlainText().toStdString() });
    else if (auto* box = qobject_cast<QCheckBox*>(widget))
        value = Typed::success(FieldValue { box->isChecked() ? bound.decl->onValue : bound.decl->offValue });
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        value = typedValue(bound.value.type, combo->currentText(), bound.picture);
    else if (auto* spin = qobject_cast<QSpinBox*>(widget)) // its range keeps what it holds in bounds
        value = Typed::success(FieldValue { std::int64_t { spin->value() } });
    else if (bound.decl->kind == ControlKind::Option) {
        // With no button on (a blank stored value, or one the group does not offer) the value stays as
        // stored: there is nothing the user typed to refuse.
        FieldValue chosen = bound.value.get();
        for (QRadioButton* radio : radiosOf(widget))
            if (radio->isChecked())
                chosen = FieldValue { radio->property("onValue").toString().toStdString() };
        value = Typed::success(std::move(chosen));
    }
    // An empty answer means the value was taken, so a failure that gives no reason must be given a
    // text here; otherwise accept would treat it as success.
    if (!value)
        return value.error().empty() ? std::string("Valor no válido") : value.error();
    bound.value.set(*value);
    return {};
}

void FieldBindings::refuse(const Bound& bound, const std::string& reason)
{
    QApplication::beep();
    // Showing the stored value again discards what the user typed, so the reason in the signal is
    // what remains to explain the refusal.
    show(bound);
    bound.widget->setFocus();
    emit rejected(bound.number, QString::fromStdString(reason));
}

std::optional<FieldValue> FieldBindings::value(std::string_view use) const
{
    if (const auto value = resolve(use))
        return value->get();
    return std::nullopt;
}

bool FieldBindings::setValue(std::string_view use, const FieldValue& value)
{
    const auto target = resolve(use);
    if (!target)
        return false;
    target->set(value);
    // Several controls may share a use, so all that match are refreshed. A use with no control is
    // still written, and accepted is not emitted, since this change does not come from the user.
    for (const Bound& bound : bound_)
        if (sameLabel(bound.use, use))
            show(bound);
    return true;
}

} // namespace vlm
