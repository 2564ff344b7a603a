/*
 * Paints the icon separately for each size rather than scaling one picture, with every measure
 * given in sixteenths of the side, so that the proportions are the same at 16 pixels as at 128.
 */
#include "shell/app/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vlm {

namespace {

QPixmap drawnAt(int size)
{
    QPixmap picture(size, size);
    // A new QPixmap has undefined content, so without this fill the corners outside the rounded
    // square could show garbage.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal edge = size / 16.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x6f, 0x4a));
    painter.drawRoundedRect(QRectF(edge / 2, edge / 2, size - edge, size - edge), 3 * edge, 3 * edge);
    QPainterPath v;
    v.moveTo(3 * edge, 3.5 * edge);
    v.lineTo(8 * edge, 13 * edge);
    v.lineTo(13 * edge, 3.5 * edge);
    painter.setPen(QPen(Qt::white, 2.2 * edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(v);
    return picture;
}

} // namespace

QIcon programIcon()
{
    QIcon icon;
    for (const int size : { 16, 24, 32, 48, 64, 128 })
        icon.addPixmap(drawnAt(size));
    return icon;
}

} // namespace vlm
