// Mouse input goes through the window, as real input does.
#define QTEST_QPA_MOUSE_HANDLING

#include "EditorFixture.h"
#include "WindowSession.h"

#include "objfiles/DatObject.h"
#include "platform/core/Cp1252.h"

#include <QLineEdit>
#include <QTest>
#include <QToolTip>

using objfiles::RecordU16;
using scenario::Session;

// A user types into the text grids and the price field: the grids take only
// what an object file can hold and say why they refuse the rest, and the
// refund is limited by the price the user ends with, not by each digit.
class TypingTest : public QObject {
    Q_OBJECT
private slots:
    void textGridsRefuseWhatTheFileCannotHold_data();
    void textGridsRefuseWhatTheFileCannotHold();
    void refundWaitsForTheTypedPrice_data();
    void refundWaitsForTheTypedPrice();
};

void TypingTest::textGridsRefuseWhatTheFileCannotHold_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("why"); // the hint shown, empty for none
    const QString english = QStringLiteral("Object files hold only Western European letters: this character cannot be saved");
    const QString german = QStringLiteral(
        "Objektdateien enthalten nur westeuropäische Buchstaben: dieses Zeichen kann nicht gespeichert werden");
    QTest::newRow("chinese") << false << QStringLiteral("Zoo 动物园!") << QStringLiteral("Zoo !") << english;
    QTest::newRow("polish, german interface") << true << QStringLiteral("Łódź") << QStringLiteral("ód") << german;
    QTest::newRow("code page letters") << false << QStringLiteral("Café € 5") << QStringLiteral("Café € 5")
                                       << QString();
}

// What the grid shows after the typing is what the saved file holds.
void TypingTest::textGridsRefuseWhatTheFileCannotHold()
{
    QFETCH(bool, german);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, why);
    Session s;
    TMainForm& m = s.m;
    if (german)
        m.MenuItemGerman->trigger();
    QToolTip::hideText();
    s.click(m.SpeedButtonText);
    QVERIFY(m.StringGrid1->isVisible());
    s.type(m.StringGrid1, 0, typed);
    QCOMPARE(m.StringGrid1->cells(1, 0), shown);
    if (why.isEmpty()) {
        QVERIFY(!QToolTip::isVisible());
    } else {
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), why);
    }
    const auto o = s.saveAndReadBack(QStringLiteral("ZOO.DAT"));
    QCOMPARE(s.f.errors, QStringList{});
    QCOMPARE(QString::fromStdString(platform::cp1252ToUtf8(o->StringTables[0].Text)), shown);
}

void TypingTest::refundWaitsForTheTypedPrice_data()
{
    QTest::addColumn<int>("price");
    QTest::addColumn<int>("refund");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("end"); // enter, tab (leaving the field) or save
    QTest::addColumn<int>("endPrice");
    QTest::addColumn<int>("endRefund");
    for (const char* end : {"enter", "tab", "save"}) {
        QTest::addRow("9999 over 45, %s", end) << 45 << 40 << "9999" << end << 500 << 40;
        QTest::addRow("20 over 450, %s", end) << 450 << 400 << "20" << end << 20 << 20;
        QTest::addRow("20 over 450, negative refund, %s", end) << 450 << -400 << "20" << end << 20 << -20;
    }
}

void TypingTest::refundWaitsForTheTypedPrice()
{
    QFETCH(int, price);
    QFETCH(int, refund);
    QFETCH(QString, typed);
    QFETCH(QString, end);
    QFETCH(int, endPrice);
    QFETCH(int, endRefund);
    Session s;
    TMainForm& m = s.m; // a new small scenery object: price and refund stored as typed
    m.SpinEditBuildCost->setValue(price);
    m.SpinEditRefund->setValue(refund);
    QLineEdit* field = m.SpinEditBuildCost->lineEdit();
    s.click(field);
    field->selectAll();
    for (const QChar digit : typed) {
        QTest::keyClick(field, digit.toLatin1());
        QCOMPARE(m.SpinEditRefund->value(), refund);
    }
    QCOMPARE(m.SpinEditBuildCost->text(), typed);

    if (end == QLatin1String("enter")) {
        QTest::keyClick(field, Qt::Key_Return);
    } else if (end == QLatin1String("tab")) {
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY(!field->hasFocus());
    } else {
        const auto o = s.saveAndReadBack(QStringLiteral("PRICE.DAT"));
        QCOMPARE(s.f.errors, QStringList{});
        QCOMPARE(int(static_cast<std::int16_t>(RecordU16(o->Data, 12))), endPrice);
        QCOMPARE(int(static_cast<std::int16_t>(RecordU16(o->Data, 14))), endRefund);
    }
    QCOMPARE(m.SpinEditBuildCost->value(), endPrice);
    QCOMPARE(m.SpinEditRefund->value(), endRefund);
    QCOMPARE(int(static_cast<std::int16_t>(RecordU16(m.DATObject->Data, 14))), endRefund);
}

QTEST_MAIN(TypingTest)
#include "TypingTest.moc"
