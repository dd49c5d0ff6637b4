/*
 * Checks how the selected index of a radio group follows changes to its items, its texts and the
 * index itself, and when OnClick runs. Each test fills a new group, changes it from code or with
 * the mouse, and compares itemIndex() with the checked state of the buttons. An index of -1 means
 * that nothing is selected.
 */
#include "platform/widgets/RadioGroup.h"

#include <QRadioButton>
#include <QTest>

using platform::RadioGroup;

class RadioGroupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void retextingKeepsTheSelection();
    void itemIndexIsBounded_data();
    void itemIndexIsBounded();
    void onClick();
    void newItemsKeepTheSelectionWithinReach();
    void indexSetBeforeItemsApplies();
    void columnsFillFromTheTop();

private:
    QStringList errors_;
};

namespace {

const QStringList kLanguages{"British", "American", "French", "German"};

} // namespace

void RadioGroupTest::initTestCase()
{
    // Qt Test calls this once before the test functions. The sink keeps a pointer to the test
    // object, where the messages collect.
    platform::setErrorSink([this](const QString& message) { errors_.append(message); });
}

void RadioGroupTest::retextingKeepsTheSelection()
{
    // The language switch re-texts every row of the source-language group.
    RadioGroup group;
    group.setItems(kLanguages);
    group.setItemIndex(3);
    const QStringList german{"Britisch", "Amerikanisch", "Französisch", "Deutsch"};
    // Texts are replaced one row at a time, and the selection must hold throughout; row 3 stays
    // checked under its new text.
    for (int i = 0; i < german.size(); ++i)
        group.setItemText(i, german.at(i));
    QCOMPARE(group.itemIndex(), 3);
    QCOMPARE(group.items(), german);
    QVERIFY(group.button(3)->isChecked());
    QCOMPARE(group.button(3)->text(), QString("Deutsch"));
}

void RadioGroupTest::itemIndexIsBounded_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("read");
    QTest::newRow("inside") << 2 << 2;
    QTest::newRow("none") << -1 << -1;
    // Anything below -1 reads back as -1, and 9 with four items becomes 3, the last index.
    QTest::newRow("below") << -4 << -1;
    QTest::newRow("above") << 9 << 3;
}

void RadioGroupTest::itemIndexIsBounded()
{
    QFETCH(int, set);
    QFETCH(int, read);
    RadioGroup group;
    group.setItems(kLanguages);
    // Starts from a real selection, so the rows that expect -1 prove that the old button gets
    // unchecked.
    group.setItemIndex(1);
    group.setItemIndex(set);
    QCOMPARE(group.itemIndex(), read);
    // With -1 expected, no button may be checked.
    for (int i = 0; i < group.count(); ++i)
        QCOMPARE(group.button(i)->isChecked(), i == read);
}

void RadioGroupTest::onClick()
{
    QWidget window;
    auto* group = new RadioGroup(&window);
    group->setItems(kLanguages);
    group->resize(200, 200);
    window.show();
    QList<int> seen;
    // Reads the index inside the handler, so the new value must be in place before OnClick runs.
    group->OnClick = [&](QObject* sender) {
        QCOMPARE(sender, group);
        seen.append(group->itemIndex());
    };
    group->setItemIndex(1);
    group->setItemIndex(1);
    group->setItemIndex(-1);
    QRadioButton* french = group->button(2);
    // Aims near the left edge, at the indicator, since the clickable part of a radio button can be
    // narrower than the widget.
    QTest::mouseClick(french, Qt::LeftButton, {}, QPoint(8, french->height() / 2));
    QTest::mouseClick(french, Qt::LeftButton, {}, QPoint(8, french->height() / 2));
    // Setting 1 runs the handler once, repeating it does nothing, and clearing to -1 is silent.
    // The first click adds 2; the second finds the button already checked.
    QCOMPARE(seen, (QList<int>{1, 2}));
    QCOMPARE(group->itemIndex(), 2);
}

void RadioGroupTest::newItemsKeepTheSelectionWithinReach()
{
    RadioGroup group;
    group.setItems(kLanguages);
    group.setItemIndex(3);
    int calls = 0;
    // Set after the first selection, so it counts just the calls that replacing the items would
    // cause.
    group.OnClick = [&](QObject*) { ++calls; };
    group.setItems({"a", "b", "c", "d", "e"});
    QCOMPARE(group.itemIndex(), 3);
    // Index 3 does not exist among two items, so the selection drops to the last one, 1, without
    // running OnClick.
    group.setItems({"a", "b"});
    QCOMPARE(group.itemIndex(), 1);
    QVERIFY(group.button(1)->isChecked());
    QCOMPARE(calls, 0);
}

void RadioGroupTest::indexSetBeforeItemsApplies()
{
    // A .ui may list itemIndex before items.
    RadioGroup group;
    // With no items yet, 1 is out of range but must be remembered and not reduced to -1, so that
    // setItems() can apply it.
    group.setItemIndex(1);
    group.setItems(kLanguages);
    QCOMPARE(group.itemIndex(), 1);
    QVERIFY(group.button(1)->isChecked());
}

void RadioGroupTest::columnsFillFromTheTop()
{
    // Five items in two columns: three in the first, two in the second.
    RadioGroup group;
    group.setItems({"British", "American", "French", "German", "Spanish"});
    group.setColumns(2);
    group.resize(300, 200);
    group.show();
    // Button positions are compared below, so the layout has to be settled first.
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    const int left = group.button(0)->x();
    for (int i : {1, 2})
        QCOMPARE(group.button(i)->x(), left);
    // Item 3 heads the second column beside item 0, and item 4 sits beside item 1; filling by rows
    // would put item 1 there instead.
    QCOMPARE(group.button(3)->y(), group.button(0)->y());
    QCOMPARE(group.button(4)->y(), group.button(1)->y());
    QVERIFY(group.button(3)->x() > left);
    QVERIFY(group.button(1)->y() > group.button(0)->y());
}

QTEST_MAIN(RadioGroupTest)
#include "RadioGroupTest.moc"
