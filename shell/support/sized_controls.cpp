#include "shell/support/sized_controls.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace vlm {

namespace {

// Entries wider than this hold names and texts, and grow with the window; narrower ones hold codes,
// numbers and dates, and keep their width.
constexpr int GrowingFrom = 12;
// However long a text may be, an entry asks for no more than this many characters.
constexpr int WidestAsked = 60;

} // namespace

ListTable::ListTable()
{
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!fitting_)
            declared_.clear(); // the list was given new widths: they are the declared ones now
        updateGeometry();
    });
}

void ListTable::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}

void ListTable::fitColumns()
{
    const int count = horizontalHeader()->count();
    if (count == 0)
        return;
    if (static_cast<int>(declared_.size()) != count) {
        declared_.clear();
        for (int c = 0; c < count; ++c)
            declared_.push_back(columnWidth(c));
    }
    long total = 0;
    for (const int width : declared_)
        total += width;
    const int room = viewport()->width();
    fitting_ = true;
    for (int c = 0; c < count; ++c) {
        const int declared = declared_[static_cast<std::size_t>(c)];
        setColumnWidth(c, total > room && total > 0 ? static_cast<int>(declared * static_cast<long>(room) / total) : declared);
    }
    fitting_ = false;
}

QSize ListTable::sizeHint() const
{
    QSize hint = QTableView::sizeHint();
    const int columns = horizontalHeader()->length();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int side = verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
    hint.setWidth(std::max(hint.width(), columns + side + scrollBar + 2 * frameWidth()));
    if (openingHeight_ > 0)
        hint.setHeight(openingHeight_);
    return hint;
}

void ListTable::setHeights(int opening, int least)
{
    openingHeight_ = opening;
    setMinimumHeight(least);
    updateGeometry();
}

PictureEdit::PictureEdit(int characters)
    : characters_(std::clamp(characters, 0, WidestAsked))
{
    const bool grows = characters == 0 || characters > GrowingFrom;
    setSizePolicy(grows ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PictureEdit::sizeHint() const
{
    QSize hint = QLineEdit::sizeHint();
    if (characters_ == 0)
        return hint;
    // The line's own hint is seventeen 'x' wide; what is beyond them is its frame and margins.
    const int frame = hint.width() - fontMetrics().horizontalAdvance(QLatin1Char('x')) * 17;
    hint.setWidth(frame + fontMetrics().horizontalAdvance(QLatin1Char('0')) * (std::max(characters_, 2) + 1));
    return hint;
}

// An entry the focus comes to by the keyboard, or that its window opens on or sends the user back to,
// shows its value selected, so that what is typed replaces it: a code shown as 0000 would otherwise
// keep its zeros before the digits typed. A click puts the cursor where it fell, and an entry coming
// back from a menu or popup the user opened over it keeps what it had.
void PictureEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return;
    default:
        selectAll();
    }
}

WindowScroll::WindowScroll(QWidget* content)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(content);
}

// Unlike a plain scroll area, which asks for no more than a few dozen lines, the window asks for all
// its controls need; the frame or the screen bounds it.
QSize WindowScroll::sizeHint() const
{
    const QSize content = widget() ? widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) : QSize();
    return content + QSize(2 * frameWidth(), 2 * frameWidth());
}

} // namespace vlm
