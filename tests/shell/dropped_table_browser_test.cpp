/*
 * Tests what the shell does with files dropped on it. A file that is not a DBF, or a damaged
 * table, gets its own "File Open Error" box, while a folder is skipped without a message. Each
 * readable table opens in its own STDDATAWINDOW frame. The browser tests then cover the Spanish
 * captions, the form and table views, moving between records, edits written through DbfTableModel
 * to the file, and errors reported in Spanish. BoxCatcher keeps the boxes from blocking a test,
 * and writeFoods builds the three‑row table most tests drop.
 */
#include "shell/dropped_table_browser.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <filesystem>

#include "shell/dbf_table_model.h"
#include "shell/standardshellwindow.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using xbase::testing::TempDir;

// Answers every modal box that comes up while it lives, keeping title and text.
class BoxCatcher {
  public:
    // The zero‑interval timer fires on every pass of the event loop, including the loop a modal
    // box runs, so each box is answered as soon as it is active.
    BoxCatcher() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Only message boxes are recorded and accepted; any other modal widget is left alone.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            titles.append(box->windowTitle());
            texts.append(box->text());
            box->accept();
        });
        timer_.start(0);
    }
    QStringList titles;
    QStringList texts;

  private:
    // Boxes are caught only while the catcher lives, because the timer stops when it is destroyed.
    QTimer timer_;
};

// Writes the bytes as they are, so the file has whatever name and content a test wants, such as
// text under a .dbf name.
QString writeFile(const TempDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = QString::fromStdString(dir.file(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QString writeFoods(const TempDir& dir, const char* name) {
    const std::string path = dir.file(name);
    // There are four fields of four kinds: character, number with one decimal, date and logical.
    // The rows fill only NOMBRE and KCAL, so FECHA and AGUA are left unset.
    xbase::Table::create(
        path,
        {{"NOMBRE", 'C', 20, 0}, {"KCAL", 'N', 6, 1}, {"FECHA", 'D', 8, 0}, {"AGUA", 'L', 1, 0}});
    // The table is opened for exclusive use to append the rows, and closed before any test drops
    // it.
    auto table = xbase::Table::open(path, xbase::OpenOptions::exclusiveUse());
    const struct {
        const char* name;
        double kcal;
    } rows[] = {{"Manzana", 52}, {"Plátano", 89.5}, {"Leche", 61}};
    for (const auto& row : rows) {
        table->append();
        table->putString("NOMBRE", row.name);
        table->putNumber("KCAL", row.kcal);
    }
    table->close();
    return QString::fromStdString(path);
}

struct DroppedTableBrowser : ::testing::Test {
    TempDir dir;
    STANDARDSHELLWINDOW shell;

    void SetUp() override { shell.show(); }
    // Builds one drag with every path as a file URL, so all the files arrive in a single drop, in
    // the list's order.
    void drop(const QStringList& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls.append(QUrl::fromLocalFile(path));
        data.setUrls(urls);
        // A drop goes to the widget that accepted the drag's entry.
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        // The same drag data serves both the entry event and the drop.
        QApplication::sendEvent(&shell, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&shell, &event);
    }
    QList<QMdiSubWindow*> frames() const { return shell.mdiArea()->subWindowList(); }
    // Returns the browser only when exactly one frame is open and its widget is a STDDATAWINDOW;
    // in every other case it returns null, which the tests assert against.
    STDDATAWINDOW* onlyBrowser() const {
        const QList<QMdiSubWindow*> all = frames();
        return all.size() == 1 ? qobject_cast<STDDATAWINDOW*>(all.first()->widget()) : nullptr;
    }
};

TEST_F(DroppedTableBrowser, ShellAcceptsDrops) {
    EXPECT_TRUE(shell.acceptDrops());
}

// A .txt file, a .doc file and a name with no extension are each refused with a box of their own,
// in drop order, and none opens a frame.
TEST_F(DroppedTableBrowser, DroppedTextFilesAreEachRefusedWithABox) {
    const QString notes = writeFile(dir, "notas.txt", "hola");
    const QString other = writeFile(dir, "dieta.doc", "x");
    const QString shortName = writeFile(dir, "db", "x");
    BoxCatcher boxes;
    drop({notes, other, shortName});
    EXPECT_EQ(boxes.titles, QStringList(3, QStringLiteral("File Open Error")));
    EXPECT_EQ(boxes.texts, QStringList({"Cannot open " + notes + " - Not a DBF file",
                                        "Cannot open " + other + " - Not a DBF file",
                                        "Cannot open " + shortName + " - Not a DBF file"}));
    EXPECT_TRUE(frames().isEmpty());
}

TEST_F(DroppedTableBrowser, DroppedFolderIsSkippedWithoutAMessage) {
    BoxCatcher boxes;
    // The temporary folder itself is dropped, and no box may come up for it.
    drop({QString::fromStdString(dir.path())});
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_TRUE(frames().isEmpty());
}

TEST_F(DroppedTableBrowser, DroppedTableOpensInFormViewOnItsFirstRecord) {
    const QString path = writeFoods(dir, "alimentos.dbf");
    drop({path});
    STDDATAWINDOW* browser = onlyBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("Browse Database: ") + path);
    // The browser opens in form view on row 0.
    EXPECT_TRUE(browser->formViewShown());
    EXPECT_EQ(browser->currentRow(), 0);
    EXPECT_EQ(browser->findChild<QLineEdit*>(QStringLiteral("NOMBRE"))->text(),
              QStringLiteral("Manzana"));
    // KCAL is shown with its field's one decimal, so 52 reads "52.0".
    EXPECT_EQ(browser->findChild<QLineEdit*>(QStringLiteral("KCAL"))->text(),
              QStringLiteral("52.0"));
    // Opening a browser leaves the shell's standard menu in place.
    EXPECT_EQ(shell.currentMenu().name, QStringLiteral("StandardShellMenu"));
}

TEST_F(DroppedTableBrowser, ItsOwnButtonsAndPositionSpeakSpanish) {
    drop({writeFoods(dir, "alimentos.dbf")});
    STDDATAWINDOW* browser = onlyBrowser();
    ASSERT_NE(browser, nullptr);
    QStringList captions;
    for (const char* name :
         {"ViewForm", "ViewTable", "GoTop", "SkipPrevious", "SkipNext", "GoBottom"})
        captions.append(browser->findChild<QPushButton*>(QString::fromLatin1(name))->text());
    EXPECT_EQ(captions, QStringList({"Formulario", "Tabla", "Primero", "Anterior", "Siguiente",
                                     QStringLiteral("Último")}));
    QStringList labels;
    for (const QLabel* label : browser->findChildren<QLabel*>())
        labels.append(label->text());
    // The position label counts records from 1 over the table's 3 records.
    EXPECT_TRUE(labels.contains(QStringLiteral("Registro 1 de 3")))
        << labels.join(u'|').toStdString();
}

TEST_F(DroppedTableBrowser, TableViewShowsEveryRow) {
    // An upper‑case .DBF name is accepted just like a lower‑case one.
    drop({writeFoods(dir, "ALIMENTOS.DBF")});
    STDDATAWINDOW* browser = onlyBrowser();
    ASSERT_NE(browser, nullptr);
    browser->VIEWTABLE();
    EXPECT_FALSE(browser->formViewShown());
    const QAbstractItemModel* model = browser->tableView()->model();
    ASSERT_EQ(model->rowCount(), 3);
    ASSERT_EQ(model->columnCount(), 4);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("NOMBRE"));
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("Plátano"));
    EXPECT_EQ(model->index(1, 1).data().toString(), QStringLiteral("89.5"));
    // The grid has one column per field. The AGUA field, which writeFoods never set, shows "F" in
    // row 2.
    EXPECT_EQ(model->index(2, 3).data().toString(), QStringLiteral("F"));
}

TEST_F(DroppedTableBrowser, FormViewMovesThroughTheRecords) {
    drop({writeFoods(dir, "alimentos.dbf")});
    STDDATAWINDOW* browser = onlyBrowser();
    ASSERT_NE(browser, nullptr);
    auto* name = browser->findChild<QLineEdit*>(QStringLiteral("NOMBRE"));
    browser->GOBOTTOM();
    EXPECT_EQ(name->text(), QStringLiteral("Leche"));
    browser->SKIPNEXT();
    // SKIPNEXT on the last record stays on it instead of moving past the end.
    EXPECT_EQ(name->text(), QStringLiteral("Leche"));
    browser->SKIPPREVIOUS();
    EXPECT_EQ(name->text(), QStringLiteral("Plátano"));
    browser->GOTOP();
    EXPECT_EQ(name->text(), QStringLiteral("Manzana"));
}

TEST_F(DroppedTableBrowser, FormViewShowsTheRecordChosenInTheTableView) {
    drop({writeFoods(dir, "alimentos.dbf")});
    STDDATAWINDOW* browser = onlyBrowser();
    ASSERT_NE(browser, nullptr);
    browser->VIEWTABLE();
    // The record chosen in the grid, row 2, is the one the form view shows once it comes back.
    browser->tableView()->setCurrentIndex(browser->model()->index(2, 1));
    browser->VIEWFORM();
    EXPECT_EQ(browser->currentRow(), 2);
    EXPECT_EQ(browser->findChild<QLineEdit*>(QStringLiteral("NOMBRE"))->text(),
              QStringLiteral("Leche"));
}

TEST_F(DroppedTableBrowser, SameTableDroppedTwiceOpensTwoBrowsers) {
    const QString path = writeFoods(dir, "alimentos.dbf");
    // Dropping the same path twice is not merged into one browser: each copy opens its own frame.
    drop({path, path});
    EXPECT_EQ(frames().size(), 2);
}

TEST_F(DroppedTableBrowser, EditsGoToTheTable) {
    const QString path = writeFoods(dir, "alimentos.dbf");
    drop({path});
    STDDATAWINDOW* browser = onlyBrowser();
    ASSERT_NE(browser, nullptr);
    DbfTableModel* model = browser->model();
    EXPECT_TRUE(model->setData(model->index(1, 1), QStringLiteral("90.25")));
    // The date text is read with the day first.
    EXPECT_TRUE(model->setData(model->index(1, 2), QStringLiteral("05/06/2024")));
    auto table = xbase::Table::open(path.toStdString());
    // Table records are counted from 1, so record 2 is model row 1.
    table->goTo(2);
    // 90.25 written to the one‑decimal KCAL field reads back as 90.3.
    EXPECT_EQ(table->getNumber("KCAL"), 90.3);
    EXPECT_EQ(table->getDate("FECHA"), *xbase::Date::fromYmd(2024, 6, 5));
}

TEST_F(DroppedTableBrowser, EditThatIsNoValueOfTheFieldIsRefusedWithAMessage) {
    const QString path = writeFoods(dir, "alimentos.dbf");
    drop({path});
    STDDATAWINDOW* browser = onlyBrowser();
    ASSERT_NE(browser, nullptr);
    DbfTableModel* model = browser->model();
    BoxCatcher boxes;
    // Text that is not a number is refused for a numeric field: setData returns false, exactly one
    // box explains why, and the cell keeps 52.0.
    EXPECT_FALSE(model->setData(model->index(0, 1), QStringLiteral("mucho")));
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts.first(),
              QStringLiteral("No se pudo guardar el cambio: el campo KCAL admite solo un número"));
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("52.0"));
}

// The engine's own English words never reach the grid or its box.
TEST_F(DroppedTableBrowser, AnUnreadableCellAndAWriteTheEngineRefusesAreToldInSpanish) {
    const std::string path = dir.file("notas.dbf");
    xbase::Table::create(path, {{"NOMBRE", 'C', 20, 0}, {"NOTA", 'M', 10, 0}});
    {
        auto writer = xbase::Table::open(path, xbase::OpenOptions::exclusiveUse());
        writer->append();
        writer->putString("NOMBRE", "Arroz");
        // A 300‑character memo is stored in the table's .fpt file.
        writer->putString("NOTA", std::string(300, 'x'));
        writer->close();
    }
    // Cutting the .fpt file down to 512 bytes leaves the memo unreadable, so the cell shows a
    // Spanish note in its place.
    std::filesystem::resize_file(dir.file("notas.fpt"), 512);
    auto table = xbase::Table::open(path);
    // The model is built straight on the table with no browser, so a failed write is seen through
    // its writeFailed signal.
    DbfTableModel model(*table);
    EXPECT_EQ(model.index(0, 1).data().toString(),
              QStringLiteral("<ilegible: El archivo notas.fpt está dañado.>"));

    auto other = xbase::Table::open(path);
    // A second handle locks record 1, so the model's write to row 0 cannot take the lock.
    ASSERT_TRUE(other->lockRecord(1));
    QStringList refused;
    QObject::connect(&model, &DbfTableModel::writeFailed,
                     [&refused](const QString& message) { refused.append(message); });
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("Frijol")));
    EXPECT_EQ(refused, QStringList{QStringLiteral(
                           "Otra estación está usando el archivo notas.dbf y no se pudo "
                           "bloquear.")});
}

TEST_F(DroppedTableBrowser, DamagedTablesGiveAMessageAndNoBrowser) {
    // The first file is text under a .dbf name; the second is a real table cut short by 30 bytes.
    const QString garbage = writeFile(dir, "roto.dbf", "esto no es una tabla");
    QFile whole(writeFoods(dir, "corta.dbf"));
    ASSERT_TRUE(whole.open(QIODevice::ReadWrite));
    ASSERT_TRUE(whole.resize(whole.size() - 30));
    whole.close();
    BoxCatcher boxes;
    drop({garbage, whole.fileName()});
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(boxes.titles, QStringList(2, QStringLiteral("File Open Error")));
    // Each box text starts with "No se puede abrir" and the path. Only the start of the message is
    // checked, and the message for the cut table is checked only as far as "el archivo".
    EXPECT_TRUE(
        boxes.texts[0].startsWith("No se puede abrir " + garbage + ": el archivo está dañado"))
        << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[1].startsWith("No se puede abrir " + whole.fileName() + ": el archivo"))
        << boxes.texts[1].toStdString();
    EXPECT_TRUE(frames().isEmpty());
}

}  // namespace
}  // namespace vitaplena
