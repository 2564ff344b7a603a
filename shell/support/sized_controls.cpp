#include "shell/support/sized_controls.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include "dictionary/picture.h"
#include "dictionary/whole_characters.h"
#include "shell/support/field_text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vlm {

namespace {

// Entries wider than this hold names and texts, and grow with the window; narrower ones hold codes,
// numbers and dates, and keep their width.
constexpr int GrowingFrom = 12;
// However long a text may be, an entry asks for no more than this many characters.
constexpr int WidestAsked = 60;
// How much smaller a list of many columns writes: enough for fifteen columns of dates, codes and figures
// with their headings in a window 1024 wide, and still read without effort.
constexpr double NarrowFontScale = 0.8;

// The widest value a figure's, a date's or a code's picture writes, in pixels of the list's font as it is
// painted: a figure with its separators, point and sign narrower than a digit, a number in its pattern, a
// date in the longest month's name, a code in capitals as wide as Ñ. 0 for a picture of another kind.
int widestPainted(const Picture& picture, int characters, const QFontMetricsF& metrics)
{
    const auto painted = [&metrics](const std::string& shown) {
        return shown.find('#') != std::string::npos
            ? -1.0
            : metrics.horizontalAdvance(QString::fromStdString(shown).trimmed());
    };
    double widest = 0;
    switch (picture.kind()) {
    case Picture::Kind::Number:
    case Picture::Kind::Pattern:
        for (double nines = 9; nines < 1e15; nines = nines * 10 + 9) {
            const double written
                = std::max(painted(picture.formatOnScreen(nines)), painted(picture.formatOnScreen(-nines)));
            if (written < 0)
                break;
            widest = std::max(widest, written);
        }
        break;
    case Picture::Kind::Date:
        for (int month = 1; month <= 12; ++month)
            widest = std::max(widest, painted(picture.format(toStdDate(2000, month, 28))));
        break;
    case Picture::Kind::Text:
        widest = metrics.horizontalAdvance(QString(characters, QChar(0xD1)));
        break;
    default:
        break;
    }
    return static_cast<int>(std::ceil(widest));
}

} // namespace

ListTable::ListTable()
{
    // A row is one line high: a name wrapped onto a second line would lose its end with no sign of it,
    // where on one line it ends in an ellipsis and the cell offers it whole.
    setWordWrap(false);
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

// A list placed in a window of a font of its own paints in that font: its columns are measured in it.
void ListTable::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange && !columns_.empty())
        sizeColumns(columns_);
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
    // Names give up their room first, down to their headings: a figure, a code or a date narrowed loses
    // what it says.
    long total = 0;
    long names = 0;
    long floors = 0;
    for (int c = 0; c < count; ++c) {
        total += declared_[static_cast<std::size_t>(c)];
        if (holdsName(c)) {
            names += declared_[static_cast<std::size_t>(c)];
            floors += floorOf(c);
        }
    }
    const long room = viewport()->width();
    const long namesRoom = room - (total - names);
    const long narrowest = horizontalHeader()->minimumSectionSize();
    const bool namesGive = total > room && names > 0 && namesRoom >= narrowest * namedColumns();
    if (floors > namesRoom)
        floors = 0; // the headings of names too give way before a figure does
    fitting_ = true;
    for (int c = 0; c < count; ++c) {
        const long declared = declared_[static_cast<std::size_t>(c)];
        long width = declared;
        const long floor = floors > 0 ? floorOf(c) : 0;
        if (namesGive && holdsName(c))
            width
                = std::max(narrowest, floor + (declared - floor) * (namesRoom - floors) / std::max(names - floors, 1L));
        else if (!namesGive && total > room && total > 0)
            width = declared * room / total;
        setColumnWidth(c, static_cast<int>(width));
    }
    fitting_ = false;
}

int ListTable::namedColumns() const
{
    return static_cast<int>(std::count(names_.begin(), names_.end(), true));
}

// What a name's column keeps however narrow the list: its heading.
long ListTable::floorOf(int column) const
{
    const auto c = static_cast<std::size_t>(column);
    return std::min<long>(declared_[c], c < headings_.size() ? headings_[c] : 0);
}

bool ListTable::holdsName(int column) const
{
    return column < static_cast<int>(names_.size()) && names_[static_cast<std::size_t>(column)];
}

void ListTable::sizeColumns(const std::vector<ListColumn>& columns)
{
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // What a cell keeps beside its text: the margin the style paints on either side and the grid line;
    // never less than a digit.
    const int cellMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int beside = std::max(digit, 2 * cellMargin + (showGrid() ? 1 : 0));
    const QHeaderView* header = horizontalHeader();
    const int headerMargins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // The header draws the headings of the highlighted row's columns in bold: every heading, as a row
    // is always highlighted. A heading is measured as it is drawn then.
    QFont headingFont = header->font();
    headingFont.setBold(headingFont.bold() || header->highlightSections());
    const QFontMetrics headingMetrics(headingFont);
    columns_ = columns;
    names_.assign(columns.size(), false);
    headings_.assign(columns.size(), 0);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ListColumn& column = columns[i];
        int characters = column.width;
        const auto picture = column.picture.empty() ? std::nullopt : std::optional(Picture::parse(column.picture));
        const bool text = picture && *picture && (*picture)->kind() == Picture::Kind::Text;
        names_[i] = text && std::max(characters, (*picture)->width()) > GrowingFrom;
        if (picture && *picture && !names_[i])
            characters = std::max(characters, (*picture)->screenWidth());
        if (characters == 0)
            continue; // left to the list
        int width = digit * (characters + 1);
        // A figure's or a date's column holds its widest value as painted, not a digit's width for each of
        // its separators: three amounts and a quantity still leave a list's names their room. A code's or
        // a name's holds its characters in capitals, as the firm writes them, wider than digits (a row of
        // Ñ, wider than most of their letters: a digit beside it is room enough); a name gives way first
        // where the window is narrower.
        if (picture && *picture && (text || characters == (*picture)->screenWidth()))
            if (const int widest = widestPainted(**picture, characters, QFontMetricsF(font())); widest > 0)
                width = text ? std::max(width, widest + digit) : widest + beside;
        for (const QString& line : column.header.split(QLatin1Char('\n')))
            headings_[i] = std::max(headings_[i], headingMetrics.horizontalAdvance(line) + headerMargins);
        setColumnWidth(static_cast<int>(i), std::max(width, headings_[i]));
    }
}

void ListTable::useNarrowFont()
{
    const auto narrowed = [](QFont font) {
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * NarrowFontScale);
        else
            font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * NarrowFontScale)));
        return font;
    };
    // The headings keep a font of their own, which the list's does not reach.
    horizontalHeader()->setFont(narrowed(horizontalHeader()->font()));
    setFont(narrowed(font()));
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

PictureEdit::PictureEdit(int characters, bool holdsText)
    : characters_(std::clamp(characters, 0, WidestAsked))
{
    // A figure keeps its width however wide its picture: only a name or a text has more to show.
    const bool grows = characters == 0 || (holdsText && characters > GrowingFrom);
    setSizePolicy(grows ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PictureEdit::holdCharacters(int width)
{
    // Qt's own limit counts UTF-16 units, of which an emoji takes two: it only stops what no field holds.
    // It leaves the character after the last one the field holds, by which a cut is judged whole.
    setMaxLength(2 * (width + 1));
    connect(this, &QLineEdit::textChanged, this, [this, width](const QString& text) { keepOneLineOf(text, width); });
}

namespace {

// Characters, not UTF-16 units: a character beyond the basic plane takes two units.
int characterCount(const QString& text)
{
    return static_cast<int>(text.toUcs4().size());
}

// The first whole characters of `text` that are no more than `count` (see wholeCharactersLength).
QString firstCharacters(const QString& text, int count)
{
    const std::string bytes = text.toStdString();
    return fromStd(std::string_view(bytes).substr(0, wholeCharactersLength(bytes, static_cast<std::size_t>(count))));
}

} // namespace

// A name keeps no tab or line break, however pasted: the rule every name passes (oneLine). As Qt's own
// limit does, what is typed or pasted beyond the field's characters is refused: the insertion is cut
// at a whole character, and nothing already there is lost.
void PictureEdit::keepOneLineOf(const QString& typed, int width)
{
    QString text = fromStd(oneLine(typed.toStdString()));
    int cursor = cursorPosition();
    if (characterCount(text) > width) {
        const QString& before = accepted_;
        qsizetype head = 0;
        while (head < before.size() && head < text.size() && before[head] == text[head])
            ++head;
        if (head > 0 && text[head - 1].isHighSurrogate())
            --head;
        qsizetype tail = 0;
        while (tail < before.size() - head && tail < text.size() - head
            && before[before.size() - 1 - tail] == text[text.size() - 1 - tail])
            ++tail;
        if (tail > 0 && text[text.size() - tail].isLowSurrogate())
            --tail;
        const QString kept = text.left(head) + text.right(tail);
        const QString inserted = text.mid(head, text.size() - head - tail);
        const QString fitting = firstCharacters(inserted, std::max(0, width - characterCount(kept)));
        text = characterCount(kept) > width ? firstCharacters(text, width)
                                            : text.left(head) + fitting + text.right(tail);
        cursor = static_cast<int>(head + fitting.size());
    }
    accepted_ = text;
    if (text == typed)
        return;
    setText(text);
    setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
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
