#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace vitaplena::help {

// The page of a help topic among the pages shipped with the program
// ("Contenido" is qrc:/help/Contenido.html).
QUrl topicUrl(const QString& topic);

// True when the program ships a page for the topic.
bool hasTopic(const QString& topic);

// The help window: our HTML help pages in a browser with back and forward.
class HelpViewer : public QWidget {
    Q_OBJECT
  public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Shows the page of the topic and brings the window to the front; a topic
    // without a page shows "Contenido".
    void showTopic(const QString& topic);

    QTextBrowser* browser() const { return browser_; }

  private:
    QTextBrowser* browser_;
};

}  // namespace vitaplena::help
