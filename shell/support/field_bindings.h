#pragma once

#include <QObject>
#include <QPointer>

#include "dictionary/engine/file.h"
#include "dictionary/engine/record_ops.h"
#include "dictionary/picture.h"
#include "shell/support/window_controls.h"

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// Ties the controls of a window to the values they show: record fields, named with their file's prefix
// ("ZON:ZONNOM"), and the window's own local values. A control shows its value through its picture and
// takes back what the user typed through the same picture; a text the picture cannot read is refused
// with a beep and the reason (rejected), the control shows its value again and keeps the focus.
class FieldBindings : public QObject {
    Q_OBJECT
public:
    explicit FieldBindings(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    template <class Record> void addFile(File<Record>& file)
    {
        addRecord(file.decl().prefix, file.decl().fields, recordOps<Record>(), &file.rec);
    }
    // A record held apart from a file (a saved copy, a record handed over by a caller).
    template <class Record> void addRecord(std::string_view prefix, Record& record)
    {
        addRecord(prefix, Record::fieldDefs, recordOps<Record>(), &record);
    }
    // A local value: Byte, Long, Real, Date or String<n>.
    template <class T> void addLocal(std::string name, T& variable)
    {
        locals_.insert_or_assign(std::move(name),
            Value { FieldTraits<T>::type, [&variable] { return detail::toValue(variable); },
                [&variable](const FieldValue& v) { detail::fromValue(variable, v); } });
    }

    // Binds every control whose `use` names a value added above; the others stay the window's own.
    void attach(const WindowControls& controls);
    bool isBound(int number) const { return find(number) != nullptr; }
    // The window is closing: what the user leaves on the way out is no longer taken nor judged.
    void stop() { stopped_ = true; }

    // True while `accepted` tells of an entry the user left going back (Shift+Tab). Going back takes
    // what was typed but judges nothing: a code is looked up, and its pick list opened, only when the
    // user goes on past it or presses OK, so an empty or unknown code never keeps the user from
    // the entries before it.
    bool leavingBack() const { return leavingBack_; }

    // Shows the values in their controls.
    void display();
    void display(int number);
    // Takes a control's text into its value; false when the picture refuses it. Controls are given by
    // number or by name.
    bool accept(int number);

    std::optional<FieldValue> value(std::string_view use) const;
    // Sets a value and shows it in the controls bound to it; false when nothing is bound under `use`.
    bool setValue(std::string_view use, const FieldValue& value);

signals:
    // By control number.
    void accepted(int number);
    // `reason` says why, in the user's words ("Fecha no válida (dd/mm/aaaa): «31/02/2026»").
    void rejected(int number, const QString& reason);

private:
    struct Value {
        FieldType type;
        std::function<FieldValue()> get;
        std::function<void(const FieldValue&)> set;
    };
    struct Source {
        std::string prefix;
        std::span<const FieldDef> fields;
        const RecordOps* ops;
        void* record;
    };
    struct Bound {
        int number;
        int id; // its name in the layout, or its number
        std::string use;
        QPointer<QWidget> widget;
        const ControlDecl* decl;
        Value value;
        std::optional<Picture> picture;
    };

    void addRecord(std::string_view prefix, std::span<const FieldDef> fields, const RecordOps& ops, void* record);
    std::optional<Value> resolve(std::string_view use) const;
    const Bound* find(int number) const;
    void connectControl(const Bound& bound);
    void show(const Bound& bound);
    std::string take(const Bound& bound);
    void refuse(const Bound& bound, const std::string& reason);
    void left(int number, QWidget* widget);
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::vector<Source> records_;
    std::map<std::string, Value, std::less<>> locals_;
    std::vector<Bound> bound_;
    bool showing_ = false;
    bool stopped_ = false;
    bool leavingBack_ = false;
    bool restoring_ = false;
    QPointer<QWidget> backFrom_; // the entry the user is leaving by Shift+Tab
    QPointer<QWidget> backTo_; // and where the focus goes
};

} // namespace vlm
