#include "shell/support/toolbar_faces.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

#include <functional>
#include <map>

namespace vlm {

namespace {

// A face is drawn on a square of 24 units at each size a toolbar asks for; the disabled look is
// Qt's own greying of it.
QIcon drawnFace(const std::function<void(QPainter&)>& draw)
{
    QIcon face;
    for (const int side : { 16, 22, 24, 32, 48 }) {
        QPixmap picture(side, side);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(side / 24.0, side / 24.0);
        draw(painter);
        painter.end();
        face.addPixmap(picture);
    }
    return face;
}

// A blank record card: the record the button acts on.
void drawCard(QPainter& painter)
{
    painter.setPen(QPen(QColor(0x55, 0x5a, 0x64), 1.2));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(3.5, 2.5, 13, 17), 1.5, 1.5);
    painter.setPen(QPen(QColor(0x9a, 0xa3, 0xb0), 1.2));
    for (const double y : { 7.0, 10.5, 14.0 })
        painter.drawLine(QPointF(6.5, y), QPointF(13.5, y));
}
QIcon insertFace()
{
    return drawnFace([](QPainter& painter) {
        drawCard(painter);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x2e, 0x8b, 0x3a));
        painter.drawEllipse(QPointF(17, 17), 6, 6);
        painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(17, 13.8), QPointF(17, 20.2));
        painter.drawLine(QPointF(13.8, 17), QPointF(20.2, 17));
    });
}

QIcon changeFace()
{
    return drawnFace([](QPainter& painter) {
        drawCard(painter);
        // A pencil across the card's corner, its point on the lines.
        painter.translate(15, 15);
        painter.rotate(45);
        painter.setPen(QPen(QColor(0x6b, 0x4a, 0x12), 1));
        painter.setBrush(QColor(0xf2, 0xb6, 0x30));
        painter.drawRect(QRectF(-2.4, -9, 4.8, 11));
        painter.setBrush(QColor(0xe8, 0x8f, 0x8f));
        painter.drawRect(QRectF(-2.4, -11.5, 4.8, 2.5));
        QPainterPath point;
        point.moveTo(-2.4, 2);
        point.lineTo(2.4, 2);
        point.lineTo(0, 6.5);
        point.closeSubpath();
        painter.setBrush(QColor(0xf5, 0xde, 0xb3));
        painter.drawPath(point);
    });
}

} // namespace

QIcon toolbarFace(FrameToolbar::Button button, const QStyle& look)
{
    // Qt's own pictures where one says what the button does; the record faces are drawn above.
    static const std::map<FrameToolbar::Button, QStyle::StandardPixmap> pictures = {
        { FrameToolbar::Delete, QStyle::SP_TrashIcon }, { FrameToolbar::FirstPage, QStyle::SP_MediaSkipBackward },
        { FrameToolbar::PriorPage, QStyle::SP_MediaSeekBackward }, { FrameToolbar::PriorRecord, QStyle::SP_ArrowUp },
        { FrameToolbar::NextRecord, QStyle::SP_ArrowDown }, { FrameToolbar::NextPage, QStyle::SP_MediaSeekForward },
        { FrameToolbar::LastPage, QStyle::SP_MediaSkipForward },
        { FrameToolbar::Locate, QStyle::SP_FileDialogContentsView },
        { FrameToolbar::History, QStyle::SP_BrowserReload }, { FrameToolbar::Help, QStyle::SP_DialogHelpButton }
    };
    if (button == FrameToolbar::Insert)
        return insertFace();
    if (button == FrameToolbar::Change)
        return changeFace();
    const auto picture = pictures.find(button);
    return picture == pictures.end() ? QIcon() : look.standardIcon(picture->second);
}

} // namespace vlm
