#include "platform/help/help_viewer.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace vitaplena::help {
namespace {

const QString kContents = QStringLiteral("Contenido");

QString resourcePath(const QString& topic) {
    return QStringLiteral(":/help/%1.html").arg(topic);
}

}  // namespace

QUrl topicUrl(const QString& topic) {
    return QUrl(QStringLiteral("qrc") + resourcePath(topic));
}

bool hasTopic(const QString& topic) {
    return QFile::exists(resourcePath(topic));
}

HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
    setWindowTitle(QStringLiteral("Ayuda de Vitaplena XR"));
    auto* back = new QPushButton(QStringLiteral("&Atrás"), this);
    auto* forward = new QPushButton(QStringLiteral("A&delante"), this);
    auto* contents = new QPushButton(kContents, this);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this, [this] { showTopic(kContents); });
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    browser_->setOpenExternalLinks(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    resize(640, 560);
}

void HelpViewer::showTopic(const QString& topic) {
    browser_->setSource(topicUrl(hasTopic(topic) ? topic : kContents));
    show();
    raise();
    activateWindow();
}

}  // namespace vitaplena::help
