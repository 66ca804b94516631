#pragma once

#include <QStringList>
#include <functional>

#include "controls/rightslelogic.h"

namespace vitaplena {

// FILESLE and FOLDERSLE without a widget: a double-click (typed, posted by
// the button or by Ctrl+Enter) opens the edit's dialog, even on a read-only
// edit; everything else is RIGHTSLE's.
class DialogSleLogic : public RightSleLogic {
  public:
    using RightSleLogic::RightSleLogic;
    bool DISPATCH(const EditEvent& event) override;
};

// SEARCHSLE without a widget: a double-click on an edit that is not read-only
// hands the text to the owner's search, when the owner has one
// (ownerSearches); otherwise RIGHTSLE takes the double-click.
class SearchSleLogic : public RightSleLogic {
  public:
    SearchSleLogic(NumberSettings& settings, EditHost& host, std::function<bool()> ownerSearches);
    bool DISPATCH(const EditEvent& event) override;

  private:
    std::function<bool()> ownerSearches_;
};

// The filters of the file-open dialog, "description (pattern)" each; "All
// Files" when the edit sets none.
QStringList fileDialogFilters(const QStringList& patterns, const QStringList& descriptions);
// Where the file-open dialog starts: the edit's text, or the starting folder
// while the text is empty.
QString fileDialogStart(const QString& text, const QString& initDir);
// Where the folder dialog starts: the edit's text, or the root folder while
// the text is empty; trailing blanks dropped.
QString folderDialogStart(const QString& text);

}  // namespace vitaplena
