#include "shell/pictures.h"

#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

namespace vitaplena {
namespace {

constexpr int kStripPictures = 7;

QPixmap render(const QString& resource, QSize size, QRectF source = {}) {
    QSvgRenderer renderer(resource);
    if (!source.isNull()) renderer.setViewBox(source);
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

QPixmap smallPicture(const QString& name, int width = 16) {
    return render(QStringLiteral(":/pictures/%1.svg").arg(name), QSize(width, 16));
}

}  // namespace

QPixmap splashPicture(qreal scale) {
    return render(QStringLiteral(":/pictures/splash.svg"), QSize(200, 220) * scale);
}

QWidget* makeSplashPicture(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(splashPicture(2.0));
    label->setScaledContents(true);
    return label;
}

QPixmap backgroundPicture() {
    return render(QStringLiteral(":/pictures/background.svg"), QSize(1000, 600));
}

QIcon AA_ICONO() {
    QIcon icon;
    for (int side : {16, 32, 48, 64}) {
        icon.addPixmap(render(QStringLiteral(":/pictures/icon.svg"), QSize(side, side)));
    }
    return icon;
}

QIcon toolbarPicture(int n) {
    QIcon icon;
    const QRectF source(16.0 * (qBound(1, n, kStripPictures) - 1), 0, 16, 16);
    for (int side : {16, 24, 32}) {
        icon.addPixmap(render(QStringLiteral(":/pictures/toolbar.svg"), QSize(side, side), source));
    }
    return icon;
}

QIcon VISTAPREVIA() {
    return QIcon(render(QStringLiteral(":/pictures/vistaprevia.svg"), QSize(64, 64)));
}

QIcon IMPRIMIR() {
    return QIcon(render(QStringLiteral(":/pictures/imprimir.svg"), QSize(64, 64)));
}

QPixmap ELBLOCK() {
    return smallPicture(QStringLiteral("elblock"));
}

QPixmap ELFOLDER() {
    return smallPicture(QStringLiteral("elfolder"));
}

QPixmap LAIP() {
    return smallPicture(QStringLiteral("laip"));
}

QPixmap LA_PREGUNTA() {
    return smallPicture(QStringLiteral("la_pregunta"));
}

QPixmap LOSLIBROS() {
    return smallPicture(QStringLiteral("loslibros"));
}

QPixmap MIBARRA() {
    return smallPicture(QStringLiteral("mibarra"), 80);
}

QPixmap MILISTON() {
    return smallPicture(QStringLiteral("miliston"), 112);
}

}  // namespace vitaplena
