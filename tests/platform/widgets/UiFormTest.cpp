/*
 * Loads the generated form into a plain widget, shows it, and checks that values set in the form
 * file, such as item lists, selections, sizes and captions, can be read back from the live
 * widgets.
 */
#include "ui_ControlsForm.h"

#include <QTest>

class UiFormTest : public QObject {
    Q_OBJECT

private slots:
    void settingsSurviveTheFormFile();
};

void UiFormTest::settingsSurviveTheFormFile()
{
    QWidget form;
    Ui::ControlsForm ui;
    ui.setupUi(&form);
    // Qt activates layouts and delivers held-back resize events on show, so the geometry checks
    // below have to come after it.
    form.show();

    // The value came before the range: shown as set, as the framework does.
    QCOMPARE(ui.SpinEditClearance->text(), QString("40"));
    QVERIFY(!ui.SpinEditClearance->editorEnabled());

    QCOMPARE(ui.ComboBoxCursor->count(), 2);
    QCOMPARE(ui.ComboBoxCursor->itemIndex(), -1);
    QCOMPARE(ui.ComboBoxCursor->itemText(1), QString("None"));

    QVERIFY(ui.SpeedButtonPencil->down());
    QCOMPARE(platform::tagOf(ui.SpeedButtonPencil), 7);

    QCOMPARE(ui.RadioGroupLanguages->count(), 3);
    QCOMPARE(ui.RadioGroupLanguages->itemIndex(), 1);

    QCOMPARE(ui.ScrollBoxView->widget(), ui.scrollAreaWidgetContents);
    QCOMPARE(ui.scrollAreaWidgetContents->size(), QSize(500, 90));
    QCOMPARE(ui.PanelView->contentsRect(), QRect(0, 0, 500, 90));

    QCOMPARE(ui.PageControlText->currentIndex(), 1);
    QCOMPARE(ui.PageControlText->tabSheetCaption(ui.TabSheetObjectName), QString("Name"));
    QCOMPARE(ui.StringGrid1->colCount(), 2);
    QCOMPARE(ui.StringGrid1->rowCount(), 12);
    // Row 11 is the last of the 12, so the height must reach the end of the grid.
    QCOMPARE(ui.StringGrid1->rowHeight(11), 18);
    QVERIFY(ui.StringGrid1->horizontalHeader()->isHidden());
}

QTEST_MAIN(UiFormTest)
#include "UiFormTest.moc"
