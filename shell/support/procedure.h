#pragma once

#include <QPointer>
#include <QWidget>

#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "shell/support/call_protocol.h"
#include "shell/support/field_bindings.h"
#include "shell/support/guarded_controls.h"
#include "shell/support/procedure_rights.h"
#include "shell/support/window_controls.h"
#include "shell/support/window_layout.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QScrollArea;
class QKeySequence;

namespace vlm {

// The common frame of every window of the system. A concrete procedure gives its particulars in its
// constructor (layout, right name and list, files, bound values) and fills in the steps it needs; the
// frame runs the rest the same way for all:
//
//   entry      the request is captured and the answer starts as cancelled; the procedure may refuse
//              the request itself (admitsRequest) before anything else; without the Access right
//              the user is told so and the procedure answers cancelled having opened nothing;
//   files      opened in the order of their labels, created or mended as CHECKOPEN does, and held
//              (their open counters raised) for the whole life of the procedure;
//   window     opened as a child window of the frame (started) or as a dialog that is modal for the
//              application (called); forms that keep their place reopen where they were left;
//   rights     guarded controls are disabled without their right, and the keys and menu items that
//              press them do nothing; the rights are read again each time the window is activated;
//              Ctrl+F8 registers the right list;
//   return     the files are released, the window closed and the answer handed back.
class Procedure : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Started, Called };

    Procedure(std::string name, WindowLayout layout, QWidget* parent = nullptr);
    ~Procedure() override;

    const std::string& procedureName() const { return name_; }

    // Runs the entry up to the open window. False when the procedure ended before opening it (refused,
    // a file it could not open, or a step that ends without a window): its answer is then final.
    // `owner` is the frame for a started procedure and the calling window for a called one.
    bool begin(const CallRequest& request, Mode mode, QWidget* owner);
    // Closes the window and ends the procedure, as the close box does; the procedure's own closing
    // step may keep it open.
    void procedureReturn();
    // Ends the procedure at once as cancelled, without its closing step: for a call that stops waiting.
    void abandon();
    bool hasReturned() const { return returned_; }
    const CallAnswer& answer() const { return answer_; }
    // The window around the procedure: its child window in the frame or its dialog; nullptr until open.
    QWidget* hostWindow() const { return host_; }

    int controlCount() const { return controls_.count(); }
    // A control by its name in the layout (or by its number).
    QWidget* control(int control) const { return controls_.widget(control); }
    template <class W> W* control(int control) const { return controls_.as<W>(control); }
    // Presses a button as its keys and menu items do; nothing happens while it is disabled or its
    // right is missing. True when it was pressed.
    bool press(int number);

    // What the window says about the last entry it refused, as the user reads it; empty while no
    // refusal stands.
    QString refusalShown() const;
    // Tells under entry `number` why what it holds is refused, as a refused typed value is told; the
    // note goes when the entry takes a value or clearRefusal() is called for it.
    void showRefusal(int number, const QString& reason);
    void clearRefusal(int number);
    // What the user reads beside an entry: its prompt, else its tip, else the field's name.
    QString entryLabel(int number) const;
    // What the layout declares a control to be.
    ControlKind controlKind(int number) const { return controls_.decl(number).kind; }
    const ControlDecl& controlDecl(int number) const { return controls_.decl(number); }
    // The entries that take a code of another file, looked up when left (by number).
    const std::vector<int>& codeEntries() const { return codeEntries_; }

    const ProcedureRights& rights() const { return rights_; }
    const CallRequest& request() const { return request_; }
    Request originalRequest() const { return originalRequest_; }
    Request localRequest() const { return localRequest_; }

signals:
    // The procedure has ended; answer() is final.
    void returned();

protected:
    // Particulars.
    void setRights(std::string rightName, std::string_view rightList);
    template <class Record> void useFile(File<Record>& file)
    {
        files_.push_back(&file);
        bindings_.addFile(file);
    }
    FieldBindings& bindings() { return bindings_; }
    const WindowControls& controls() const { return controls_; }
    void guard(int number, std::string right);
    void markCodeEntry(int number) { codeEntries_.push_back(number); }
    // A key that presses a button while the focus is in `alertedOn` (0: anywhere in the window).
    void routeKey(int number, const QKeySequence& key, int alertedOn = 0);
    // A menu item that presses a button, enabled and guarded with it.
    QAction* menuRoute(const QString& text, int number);
    // The procedure's own reason to enable a control; a guarded control also needs its right. Guarded
    // controls are enabled only through here, never with QWidget::setEnabled.
    void setControlEnabled(int number, bool enabled);

    // Steps.
    // Own set-up before the rights are asked: defaults, values copied from process-wide settings.
    virtual void setUp() { }
    // What the request is asked before the rights: a document that may no longer change refuses every
    // request here. False ends the procedure cancelled, nothing opened (the step tells the user why).
    virtual bool admitsRequest() { return true; }
    // After the files are open and before the window opens; false leaves without opening it.
    virtual bool prepareRecords() { return true; }
    // The first display.
    virtual void initializeWindow() { refreshWindow(); }
    // Brings the window up to date and shows every bound value.
    virtual void refreshWindow() { bindings_.display(); }
    // Re-reads the records of the lists' highlighted rows before a button acts on them.
    virtual void syncWindow() { }
    // Asked before the window closes; false keeps it open.
    virtual bool closingWindow() { return true; }
    // Whether Enter in an entry presses the window's default button now.
    virtual bool enterCompletes() const { return true; }
    // Browses and select lists cannot be made smaller than they open (which is never larger than the
    // workspace).
    virtual bool keepsOpeningSizeAsMinimum() const { return false; }
    // The control that has the focus when the window opens; 0 for the first entry (firstEntry).
    virtual int firstFocus() const { return 0; }
    // The first enabled entry, box or group that is not read-only on the page shown; without one, the
    // first control the Tab key reaches. 0 when there is none.
    int firstEntry() const;
    void focusControl(int number);

    // The answer under way: completed, with the record chosen or written.
    void complete(std::any record = {});
    void setLocalResponse(Response response) { localResponse_ = response; }
    Response localResponse() const { return localResponse_; }
    void setLocalRequest(Request request) { localRequest_ = request; }
    bool forceRefresh() const { return forceRefresh_; }
    void setForceRefresh(bool force) { forceRefresh_ = force; }
    // Runs refreshWindow and clears the forced refresh.
    void refresh();

    // Calls another procedure by name: re-reads the highlighted rows, calls, and brings the window up
    // to date with the answer.
    CallAnswer call(std::string_view procedure, CallRequest request = {});

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addRefusalNote();
    void placeRefusalNote();
    // A list acts for its window: its buttons re-read the window's lists, and its update form answers
    // into the window's request and response.
    friend class BrowseList;

    bool openFiles();
    void releaseFiles();
    void openWindow(Mode mode, QWidget* owner);
    QWidget* makeHost(Mode mode, QWidget* owner);
    QSize roomFor(QWidget* owner) const;
    bool placeWindow(QWidget* owner);
    void applyRights();
    void windowActivated();
    void initializeOnce();
    void focusFirstControl();
    void openCalendar(int number);
    bool mayClose();
    void escapePressed();
    void finish();

    std::string name_;
    WindowLayout layout_;
    WindowControls controls_;
    FieldBindings bindings_;
    ProcedureRights rights_;
    GuardedControls guarded_;
    std::map<int, std::vector<QPointer<QAction>>> menuRoutes_;
    std::vector<FileHandle*> files_;
    std::vector<std::unique_ptr<FileUse>> uses_;

    CallRequest request_;
    Request originalRequest_ = Request::None;
    Request localRequest_ = Request::None;
    Response localResponse_ = Response::Cancelled;
    std::any chosen_;
    CallAnswer answer_;
    bool forceRefresh_ = false;

    std::vector<int> codeEntries_;
    int cancelButton_ = 0;
    int defaultButton_ = 0;
    QLabel* refusalNote_ = nullptr; // owned by the window
    QScrollArea* scroll_ = nullptr; // the window's scrolling pane; owned by the window
    int refusedControl_ = 0;
    QPointer<QWidget> host_;
    bool windowOpened_ = false;
    bool windowInitialized_ = false;
    bool returned_ = false;
};

} // namespace vlm
