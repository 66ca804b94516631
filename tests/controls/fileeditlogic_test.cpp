/*
 * Tests, without any widgets, the logic of the file-or-folder and search edits, and the helpers
 * that set up the file and folder dialogs. Events reach the logic through deliver, and a
 * RecordingHost counts the pop-ups opened and records the focus moves. makeEdit hands back either
 * logic behind the shared RightSleLogic pointer, so one table of cases can run both.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <memory>

#include "controls/fileeditlogic.h"
#include "support/editdriver.h"

namespace vitaplena {
namespace {

using testing::deliver;
using testing::RecordingHost;

enum class Kind { FileOrFolder, Search };

// ownerSearches is captured by value into the callback that SearchSleLogic consults; the dialog
// edit does not take it.
std::unique_ptr<RightSleLogic> makeEdit(Kind kind, NumberSettings& settings, RecordingHost& host,
                                        bool ownerSearches) {
    if (kind == Kind::FileOrFolder) return std::make_unique<DialogSleLogic>(settings, host);
    return std::make_unique<SearchSleLogic>(settings, host,
                                            [ownerSearches] { return ownerSearches; });
}

// The file-or-folder edit opens its pop-up on a double click even when read-only, and on releasing
// Ctrl+Enter, but not on a plain character. The search edit opens it only when editable and only
// while its owner searches, and never on Ctrl+Enter.
TEST(DialogAndSearchEdits, ADoubleClickOpensThePopUpAsEachEditAllows) {
    const struct {
        Kind kind;
        bool readOnly;
        bool ownerSearches;
        EditEvent event;
        int popups;
    } cases[] = {
        {Kind::FileOrFolder, false, false, EditEvent::doubleClick(), 1},
        {Kind::FileOrFolder, true, false, EditEvent::doubleClick(), 1},
        {Kind::FileOrFolder, false, false, EditEvent::keyUp(vk::Return, false, true), 1},
        {Kind::FileOrFolder, false, false, EditEvent::character(u'a'), 0},
        {Kind::Search, false, true, EditEvent::doubleClick(), 1},
        {Kind::Search, true, true, EditEvent::doubleClick(), 0},
        {Kind::Search, false, false, EditEvent::doubleClick(), 0},
        {Kind::Search, false, true, EditEvent::keyUp(vk::Return, false, true), 0},
    };
    for (const auto& c : cases) {
        NumberSettings settings;
        RecordingHost host;
        const auto edit = makeEdit(c.kind, settings, host, c.ownerSearches);
        // readOnly is set on the logic directly, before the event arrives.
        edit->readOnly = c.readOnly;
        deliver(*edit, host, c.event);
        EXPECT_EQ(host.customPopups, c.popups)
            << int(c.kind) << " read-only " << c.readOnly << " owner " << c.ownerSearches
            << " event " << int(c.event.kind);
    }
}

TEST(DialogAndSearchEdits, CtrlEnterOnASearchEditMovesTheFocusInstead) {
    NumberSettings settings;
    RecordingHost host;
    SearchSleLogic edit(settings, host, [] { return true; });
    deliver(edit, host, EditEvent::keyUp(vk::Return, false, true));
    // On a search edit, Ctrl+Enter moves the focus forward by one, recorded as 1, instead of
    // opening the pop-up.
    EXPECT_EQ(host.focusMoves, std::vector<int>{1});
}

// With no filters the dialog offers all files; otherwise each pattern is paired with the caption
// at the same place, as "caption (pattern)".
TEST(FileDialog, OffersAllFilesWhenTheEditSetsNoFilter) {
    EXPECT_EQ(fileDialogFilters({}, {}), QStringList{QStringLiteral("All Files (*)")});
    EXPECT_EQ(fileDialogFilters({QStringLiteral("*.dbf"), QStringLiteral("*.txt")},
                                {QStringLiteral("Tablas"), QStringLiteral("Textos")}),
              (QStringList{QStringLiteral("Tablas (*.dbf)"), QStringLiteral("Textos (*.txt)")}));
}

// The edit's text wins whenever it is set. The starting folder is used only when the text is
// empty, and if both are empty the start is empty.
TEST(FileDialog, StartsFromTheTextAndFromTheStartingFolderOnlyWhenTheTextIsEmpty) {
    const struct {
        const char *text, *initDir, *start;
    } cases[] = {
        {"", "/datos", "/datos"},
        {"/tmp/a.dbf", "/datos", "/tmp/a.dbf"},
        {"", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileDialogStart(QString::fromLatin1(c.text), QString::fromLatin1(c.initDir)),
                  QString::fromLatin1(c.start))
            << c.text;
}

// An empty text starts the dialog at the root; trailing blanks are cut from a text before it is
// used.
TEST(FolderDialog, StartsFromTheTextOrTheRootWithoutTrailingBlanks) {
    EXPECT_EQ(folderDialogStart(QString()), QDir::rootPath());
    EXPECT_EQ(folderDialogStart(QStringLiteral("/datos  ")), QStringLiteral("/datos"));
}

}  // namespace
}  // namespace vitaplena
