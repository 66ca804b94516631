#pragma once

#include "controls/rightsle.h"

namespace vitaplena {

// An edit for a file name: a double-click (or its button, or Ctrl+Enter)
// opens the file-open dialog, even when the edit is read-only; the name
// chosen becomes the text.
class FILESLE : public RIGHTSLE {
    Q_OBJECT
  public:
    FILESLE(NumberSettings& settings, QWidget* parent = nullptr);
    void SHOWFILEDIALOG();

    QStringList XFILTER;      // patterns, one filter each
    QStringList XFILTERDESC;  // their descriptions
    QString SINITDIR;
    QString STITLE;
};

// An edit for a folder: a double-click (or its button, or Ctrl+Enter) opens
// the folder dialog, even when the edit is read-only.
class FOLDERSLE : public RIGHTSLE {
    Q_OBJECT
  public:
    FOLDERSLE(NumberSettings& settings, QWidget* parent = nullptr);
    void SHOWFOLDERDIALOG();

    QString XSTARTFOLDER;
    QString XTITLE = QStringLiteral("Enter Folder");
};

// An edit with a magnifier button that asks its owner to search for its
// text: searchRequested carries the text. An owner that connects nothing to
// it has no search, and the double-click is the plain edit's.
class SEARCHSLE : public RIGHTSLE {
    Q_OBJECT
  public:
    SEARCHSLE(NumberSettings& settings, QWidget* parent = nullptr);

  signals:
    void searchRequested(const QString& text);

  private:
    bool ownerSearches() const;
};

class PBFILESLE : public FILESLE {
    Q_OBJECT
  public:
    PBFILESLE(NumberSettings& settings, QWidget* parent = nullptr);
};

class PBFOLDERSLE : public FOLDERSLE {
    Q_OBJECT
  public:
    PBFOLDERSLE(NumberSettings& settings, QWidget* parent = nullptr);
};

}  // namespace vitaplena
