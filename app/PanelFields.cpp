#include "app/PanelFields.h"

#include "app/GridWindow.h"
#include "app/MainForm.h"

namespace panels {

std::vector<std::uint8_t>& Record(TMainForm& form)
{
    return form.DATObject->Data;
}

std::uint32_t Field(const TMainForm& form, const objfiles::TRecordField& field)
{
    return objfiles::FieldValue(form.DATObject->Data, field);
}

bool FieldOn(const TMainForm& form, const objfiles::TRecordField& field)
{
    return objfiles::FieldSet(form.DATObject->Data, field);
}

void SetField(TMainForm& form, const objfiles::TRecordField& field, std::uint32_t value)
{
    objfiles::SetFieldValue(form.DATObject->Data, field, value);
}

void SetFieldOn(TMainForm& form, const objfiles::TRecordField& field, bool on)
{
    objfiles::SetFieldBits(form.DATObject->Data, field, on);
}

TCommonFields CommonFields(std::int32_t objectType)
{
    namespace fields = objfiles::fields;
    switch (objectType) {
    case objfiles::SmallScenery:
        return {&fields::SmallSceneryPrice, 1, &fields::SmallSceneryRefund, &fields::SmallSceneryCursor};
    case objfiles::LargeScenery:
        return {&fields::LargeSceneryPrice, 1, &fields::LargeSceneryRefund, &fields::LargeSceneryCursor};
    case objfiles::Wall:
        return {&fields::WallPrice, TenfoldPrice, nullptr, &fields::WallCursor};
    case objfiles::Banner:
        return {&fields::BannerPrice, TenfoldPrice, nullptr, nullptr, &fields::BannerScrollStyle};
    case objfiles::PathAddition:
        return {&fields::PathAdditionPrice, TenfoldPrice, nullptr, &fields::PathAdditionCursor};
    case objfiles::ParkEntrance:
        return {nullptr, 1, nullptr, nullptr, &fields::ParkEntranceScrollStyle};
    default:
        return {};
    }
}

int ShownPrice(const TMainForm& form)
{
    const TCommonFields common = CommonFields(form.DATObject->ObjectType);
    return common.Price ? static_cast<int>(Field(form, *common.Price)) / common.PriceScale : 0;
}

void ShowStoredFrames(TMainForm& form)
{
    const std::int32_t frames = form.DATObject->NumFrames + form.DATObject->NumAnimFrames;
    form.SpinEditNumFrames->setMaxValue(frames);
    form.SpinEditNumFrames->setValue(frames);
}

void SetVisible(std::initializer_list<QWidget*> controls, bool visible)
{
    for (QWidget* control : controls)
        control->setVisible(visible);
}

platform::ScrollBar* FrameScrollBar(TMainForm& form, int view)
{
    platform::ScrollBar* const bars[] = {form.ScrollBar0, form.ScrollBar1, form.ScrollBar2, form.ScrollBar3};
    return bars[view];
}

void ResetFrames(TMainForm& form, std::int32_t lastFrame, bool enabled)
{
    for (int view = 0; view < 4; ++view) {
        platform::ScrollBar* bar = FrameScrollBar(form, view);
        bar->setParams(0, lastFrame, 0);
        bar->setEnabled(enabled);
    }
    for (int view = 0; view < 4; ++view) {
        form.Views[view].ImageIndex = view;
        form.Views[view].Frame = 0;
    }
}

void ApplySubTypeFrames(TMainForm& form, std::int32_t frames)
{
    form.SpinEditNumFrames->setMaxValue(frames);
    if (form.SpinEditNumFrames->value() != frames)
        form.SpinEditNumFrames->setValue(frames);
    objfiles::TDATObject& object = *form.DATObject;
    const std::int32_t images = frames * 4;
    if (object.NumImages > images) {
        object.NumImages = images;
    } else if (object.NumImages < images) {
        for (std::int32_t i = object.NumImages; i < images; ++i)
            form.AddDummyImage(i);
        object.NumImages = images;
    }
}

void FinishSubType(TMainForm& form, std::int32_t subType)
{
    form.DATObject->SubType = subType;
    form.SpinEditNumFrames->setEnabled(false);
    form.SpeedButtonAnimSequence->setDown(false);
    form.SpeedButtonAnimSequence->setEnabled(false);
}

void LoadLayoutGrid(TMainForm& form)
{
    if (form.Forms.FormGrid)
        form.Forms.FormGrid->SetGrid(form.DATObject->TileGrid, form.DATObject->TileRows, form.DATObject->TileCols);
}

} // namespace panels
