#include "platform/widgets/ComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QStyleFactory>
#include <QTest>

using platform::ComboBox;

class ComboBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void codeChangesRunNothing();
    void indexOutsideListLeavesNoSelection_data();
    void indexOutsideListLeavesNoSelection();
    void addingKeepsNoSelection();
    void codes_data();
    void codes();
    void replacingAnEntryDropsTheSelection();
    void userChoiceRunsOnChange();
    void listOpensWideEnoughForItsEntries_data();
    void listOpensWideEnoughForItsEntries();

private:
    QStringList errors_;
};

namespace {

// Entries with codes, as a shop item list has them.
void fill(ComboBox& box)
{
    box.addItem("Balloon", 0);
    box.addItem("Souvenir", 1);
    box.addItem("Map", 2);
}

} // namespace

void ComboBoxTest::initTestCase()
{
    platform::setErrorSink([this](const QString& message) { errors_.append(message); });
}

void ComboBoxTest::codeChangesRunNothing()
{
    ComboBox box;
    int calls = 0;
    box.OnChange = [&](QObject*) { ++calls; };
    fill(box);
    box.setItemIndex(1);
    box.setItemIndex(2);
    // This replaces the selected entry, which also drops the selection, and even that is silent.
    box.setItemText(2, "Wegweiser");
    box.setItemIndex(7);
    box.clear();
    box.addItem("None", 255);
    QCOMPARE(calls, 0);
    QCOMPARE(box.itemIndex(), -1);
}

void ComboBoxTest::indexOutsideListLeavesNoSelection_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("read");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("last") << 2 << 2;
    QTest::newRow("one past the end") << 3 << -1;
    QTest::newRow("far past the end") << 26 << -1;
    QTest::newRow("minus one") << -1 << -1;
    QTest::newRow("negative") << -5 << -1;
}

void ComboBoxTest::indexOutsideListLeavesNoSelection()
{
    QFETCH(int, set);
    QFETCH(int, read);
    ComboBox box;
    fill(box);
    // Something is selected first. An index outside the list must clear that selection, not just
    // be ignored.
    box.setItemIndex(1);
    box.setItemIndex(set);
    QCOMPARE(box.itemIndex(), read);
    QCOMPARE(box.currentText(), read < 0 ? QString() : box.itemText(read));
}

void ComboBoxTest::addingKeepsNoSelection()
{
    ComboBox box;
    QCOMPARE(box.itemIndex(), -1);
    // A plain QComboBox selects the first entry added to an empty list; here the list stays
    // without a selection.
    fill(box);
    box.addItems({"a", "b"});
    QCOMPARE(box.itemIndex(), -1);
    box.setItemIndex(1);
    // An existing selection survives adding entries as well.
    box.addItem("Hat", 18);
    QCOMPARE(box.itemIndex(), 1);
    box.clear();
    QCOMPARE(box.itemIndex(), -1);
}

void ComboBoxTest::codes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("code");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("last") << 2 << 2;
    // Index 3 is the entry "plain", which the test adds after the three with codes. It reads as
    // 255, just like no selection, so the code alone cannot tell the two apart.
    QTest::newRow("entry without code") << 3 << 255;
    QTest::newRow("no selection") << -1 << 255;
}

void ComboBoxTest::codes()
{
    QFETCH(int, index);
    QFETCH(int, code);
    ComboBox box;
    fill(box);
    box.addItem("plain");
    box.setItemIndex(index);
    QCOMPARE(box.selectedCode(), code);
}

void ComboBoxTest::replacingAnEntryDropsTheSelection()
{
    ComboBox box;
    fill(box);
    box.setItemIndex(1);
    // Entry 0 is replaced while entry 1 is selected, and the selection is lost all the same. Code
    // that changes a text has to set the index again afterwards.
    box.setItemText(0, "Ballons");
    QCOMPARE(box.itemIndex(), -1);
    QCOMPARE(box.selectedCode(), 255);
    QCOMPARE(box.itemText(0), QString("Ballons"));
    // Only the text is new; the entry keeps its code and its place.
    QCOMPARE(box.itemCode(0), 0);
    QCOMPARE(box.count(), 3);
}

void ComboBoxTest::userChoiceRunsOnChange()
{
    ComboBox box;
    box.resize(120, 24);
    fill(box);
    box.setItemIndex(0);
    QList<int> seen;
    box.OnChange = [&](QObject* sender) {
        QCOMPARE(sender, &box);
        seen.append(box.itemIndex());
    };
    // Each key press moves the selection one entry down, from 0 to 1 and then to 2. The handler
    // already sees the new index.
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(seen, (QList<int>{1, 2}));
}

void ComboBoxTest::listOpensWideEnoughForItsEntries_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("replaced"); // the long entry comes by replacing a short one
    for (const char* style : {"Fusion", "Windows"}) {
        QTest::addRow("%s", style) << style << false;
        QTest::addRow("%s, replaced", style) << style << true;
    }
}

// A box narrower than its longest entry opens a list that shows it whole,
// in a style that widens its pop-ups and in one that does not.
void ComboBoxTest::listOpensWideEnoughForItsEntries()
{
    QFETCH(QString, style);
    QFETCH(bool, replaced);
    QWidget window;
    window.setStyle(QStyleFactory::create(style));
    auto* box = new ComboBox(&window);
    box->setStyle(window.style());
    box->view()->setStyle(window.style());
    box->setGeometry(10, 10, 60, 22);
    const QString longest = QStringLiteral("Diagonal Down Right and further");
    box->addItems({"One", replaced ? "Two" : longest, "Three"});
    if (replaced)
        box->setItemText(1, longest);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->showPopup();
    QAbstractItemView* list = box->view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    const int needed = list->fontMetrics().horizontalAdvance(longest);
    QVERIFY2(list->viewport()->width() >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(list->viewport()->width()).arg(needed)));
    QCOMPARE(list->viewport()->width() >= list->sizeHintForColumn(0), true);
    box->hidePopup();
}

QTEST_MAIN(ComboBoxTest)
#include "ComboBoxTest.moc"
