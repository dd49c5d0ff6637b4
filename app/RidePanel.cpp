#include "app/MainForm.h"

#include "app/core/ShopAndRideTables.h"

#include <QLineEdit>

// The property panel of shops and static rides (object type 0): the shop
// type and the two items sold; the ride core, menu categories, capacity and
// ratings; and the type's block of the save command.

using objfiles::FieldSet;
using objfiles::FieldValue;
using objfiles::SetFieldBits;
using objfiles::SetFieldValue;
namespace fields = objfiles::fields;

namespace {

int Value(const std::vector<std::uint8_t>& data, const objfiles::TRecordField& field)
{
    return static_cast<int>(FieldValue(data, field));
}

constexpr int NoMenuCategoryEntry = 5; // "None" of the second menu category
constexpr std::uint8_t NoMenuCategory = 255;

struct TRatingControls {
    platform::ScrollBar* Bar;
    QLineEdit* Edit;
};

std::array<TRatingControls, 3> RatingControls(TMainForm& form)
{
    return {{{form.ScrollBarExcitement, form.EditExcitement},
             {form.ScrollBarIntensity, form.EditIntensity},
             {form.ScrollBarNausea, form.EditNausea}}};
}

void Show(std::initializer_list<QWidget*> controls)
{
    for (QWidget* control : controls)
        control->show();
}

void ShowRating(const TRatingControls& rating)
{
    rating.Edit->setText(QString::fromStdString(app::RatingText(rating.Bar->position())));
}

// Selects the item number's entry in its category, or "None".
void SelectItem(TMainForm& form, int item, void (TMainForm::*select)(std::int32_t, std::int32_t))
{
    int category = 0;
    int position = 0;
    app::FindShopItem(item, category, position);
    (form.*select)(category, position);
}

void LoadShop(TMainForm& form)
{
    auto& data = form.DATObject->Data;
    form.ComboBoxShopType->setItemIndex(app::ShopTypeEntry(Value(data, fields::RideType)));
    // As if the user chose the type: a shop of another ride type becomes a
    // food stall.
    form.ComboBoxShopTypeChange(&form);
    SelectItem(form, Value(data, fields::RideShopItem1), &TMainForm::SelectShopItem1);
    SelectItem(form, Value(data, fields::RideShopItem2), &TMainForm::SelectShopItem2);
    Show({form.ComboBoxShopType, form.ComboBoxShopItemCategory1, form.ComboBoxShopItemCategory2,
          form.ComboBoxShopItem1, form.ComboBoxShopItem2, form.LabelShopType, form.LabelShopItemCategory1,
          form.LabelShopItemCategory2, form.LabelShopItem1, form.LabelShopItem2});
    form.SpinEditBuildCost->hide();
    form.LabelBuildCost->hide();
    form.PageControlText->setTabSheetVisible(form.TabSheetObjectCapacity, false);
    // Where the shop type offers "Map 1", the box says what the flag word
    // does (the save sets bit 0x80000 from it), not what the object shown
    // before left in it; elsewhere the shop type has unchecked it.
    if (form.CheckBoxRemap1->isEnabled())
        form.CheckBoxRemap1->setChecked(!FieldSet(data, fields::RideShopNoRemap1));
    form.CheckBoxRemap1->show();
    form.SpeedButtonRemap1Replace->show();
}

void LoadRide(TMainForm& form)
{
    auto& data = form.DATObject->Data;
    // The field still holds what the object before left in it; a new ride
    // would take that many frames.
    const std::int32_t frames = form.DATObject->NumFrames + form.DATObject->NumAnimFrames;
    form.SpinEditNumFrames->setMaxValue(frames);
    form.SpinEditNumFrames->setValue(frames);
    form.SpinEditNumFrames->setEnabled(false);
    Show({form.CheckBoxCovered, form.ComboBoxRideCore, form.LabelRideCore, form.LabelExcitement,
          form.LabelIntensity, form.LabelNausea});
    for (const TRatingControls& rating : RatingControls(form)) {
        rating.Bar->show();
        rating.Edit->show();
    }

    form.ComboBoxRideCore->clear();
    for (std::uint8_t rideType : app::RideCoreTypes)
        form.ComboBoxRideCore->addItem(form.RideTypeNames[rideType]);
    int core = app::RideCoreEntry(Value(data, fields::RideType));
    if (core < 0) {
        core = 1;
        SetFieldValue(data, fields::RideType, app::RideCoreTypes[core]);
    }
    form.ComboBoxRideCore->setItemIndex(core);

    form.CheckBoxCovered->setChecked(FieldSet(data, fields::RideCovered));

    const int category1 = Value(data, fields::RideMenuCategory1);
    form.ComboBoxRideCategory1->setItemIndex(category1 < form.ComboBoxRideCategory1->count() ? category1 : 0);
    const int category2 = Value(data, fields::RideMenuCategory2);
    form.ComboBoxRideCategory2->setItemIndex(category2 < form.ComboBoxRideCategory2->count() ? category2
                                                                                              : NoMenuCategoryEntry);
    Show({form.ComboBoxRideCategory1, form.ComboBoxRideCategory2, form.LabelMenuCategory1,
          form.LabelMenuCategory2});

    form.SpinEditBuildCost->hide();
    form.LabelBuildCost->hide();
    form.SpinEditNumPassengers->show();
    form.LabelNumPassengers->show();
    form.SpinEditNumPassengers->setValue(Value(data, fields::RidePassengers));

    const int rideType = Value(data, fields::RideType);
    const auto ratings = RatingControls(form);
    for (int r = 0; r < 3; ++r) {
        const auto stored = static_cast<std::uint8_t>(Value(data, fields::RideModifiers[r]));
        const app::TRatingBar bar = app::RatingBarFor(app::RideRating(rideType, r), stored);
        ratings[r].Bar->setParams(bar.Min, bar.Max, bar.Position);
        ShowRating(ratings[r]);
    }

    if (rideType == 39 || rideType == 49) {
        form.CheckBoxRemap1->setEnabled(true);
        form.CheckBoxRemap1->show();
        form.SpeedButtonRemap1Replace->show();
        form.CheckBoxRemap1->setChecked(true);
        if (FieldSet(data, fields::RideRemap2)) {
            form.CheckBoxRemap2->setEnabled(true);
            form.CheckBoxRemap2->show();
            form.SpeedButtonRemap2Replace->show();
            form.CheckBoxRemap2->setChecked(true);
        } else {
            form.CheckBoxRemap2->setChecked(false);
        }
    } else {
        form.CheckBoxRemap1->setEnabled(false);
    }
}

} // namespace

void TMainForm::UpdateType0Interface()
{
    if (DATObject->SubType == 0)
        LoadShop(*this);
    else if (DATObject->SubType == 1)
        LoadRide(*this);
    if (DATObject->TileRows + DATObject->TileCols > 3)
        PanelPreview->show();
}

// --- Shops ---

void TMainForm::ComboBoxShopTypeChange(QObject* sender)
{
    SpinEditNumFrames->setEnabled(false);
    CheckBoxRemap1->setEnabled(false);
    const app::TShopType& shop = app::ShopTypeOf(ComboBoxShopType->itemIndex());
    SetFieldValue(DATObject->Data, fields::RideType, shop.RideType);
    SpinEditClearance->setValue(shop.Clearance);
    ComboBoxShopItemCategory1->setItemIndex(shop.ItemCategory);
    ComboBoxShopItemCategory2->setItemIndex(shop.ItemCategory);
    if (shop.Remap1)
        CheckBoxRemap1->setEnabled(true);
    if (CheckBoxRemap1->checked() && !CheckBoxRemap1->isEnabled())
        CheckBoxRemap1->setChecked(false);
    // The frame lock spreads a frame by the object's frame count, which
    // opening the saved shop would give it.
    DATObject->NumFrames = shop.Frames;
    if (shop.Frames == 2) {
        SpinEditNumFrames->setValue(2);
        SpeedButtonLock->setEnabled(true);
        SpeedButtonLock->setDown(true);
        SpeedButtonLockClick(this);
    } else {
        SpinEditNumFrames->setValue(1);
        SpeedButtonLock->setEnabled(false);
        SpeedButtonLock->setDown(false);
    }
    // Both items go back to the first item of the new category.
    ComboBoxShopItemCategory1Change(this);
    ComboBoxShopItemCategory2Change(this);
}

void TMainForm::ComboBoxShopItemCategoryChange(platform::ComboBox* categoryList)
{
    platform::ComboBox* itemList = categoryList == ComboBoxShopItemCategory1 ? ComboBoxShopItem1 : ComboBoxShopItem2;
    if (categoryList->itemIndex() < 0)
        categoryList->setItemIndex(0);
    itemList->clear();
    for (std::uint8_t item : app::ShopItemsOf(categoryList->itemIndex()))
        AddShopItem(itemList, item);
    itemList->setItemIndex(0);
}

void TMainForm::ComboBoxShopItemCategory1Change(QObject* sender)
{
    ComboBoxShopItemCategoryChange(ComboBoxShopItemCategory1);
}

void TMainForm::ComboBoxShopItemCategory2Change(QObject* sender)
{
    ComboBoxShopItemCategoryChange(ComboBoxShopItemCategory2);
}

// Each entry carries its item number as its code.
void TMainForm::AddShopItem(platform::ComboBox* itemList, std::int32_t itemNumber)
{
    itemList->addItem(ShopItemNames[app::ShopItemNameIndex(itemNumber)], itemNumber);
}

void TMainForm::SelectShopItem1(std::int32_t category, std::int32_t entry)
{
    ComboBoxShopItemCategory1->setItemIndex(category);
    ComboBoxShopItemCategory1Change(this);
    ComboBoxShopItem1->setItemIndex(entry);
}

void TMainForm::SelectShopItem2(std::int32_t category, std::int32_t entry)
{
    ComboBoxShopItemCategory2->setItemIndex(category);
    ComboBoxShopItemCategory2Change(this);
    ComboBoxShopItem2->setItemIndex(entry);
}

// A chosen item reaches the record when the object is saved.
void TMainForm::ComboBoxShopItem1Change(QObject* sender)
{
}

void TMainForm::ComboBoxShopItem2Change(QObject* sender)
{
}

// --- Static rides ---

void TMainForm::ComboBoxRideCoreChange(QObject* sender)
{
    const int entry = ComboBoxRideCore->itemIndex();
    if (DATObject->SubType == 1 && entry >= 0 && entry < static_cast<int>(app::RideCoreTypes.size()))
        SetFieldValue(DATObject->Data, fields::RideType, app::RideCoreTypes[entry]);
    // The ratings and menu categories return to the stored values; the
    // capacity, stored at once, stays.
    UpdateInterface();
}

void TMainForm::SpinEditNumPassengersChange(QObject* sender)
{
    SetFieldValue(DATObject->Data, fields::RideCapacity, static_cast<std::uint8_t>(SpinEditNumPassengers->value()));
}

void TMainForm::ScrollBarExcitementChange(QObject* sender)
{
    ShowRating(RatingControls(*this)[0]);
}

void TMainForm::ScrollBarIntensityChange(QObject* sender)
{
    ShowRating(RatingControls(*this)[1]);
}

void TMainForm::ScrollBarNauseaChange(QObject* sender)
{
    ShowRating(RatingControls(*this)[2]);
}

// --- Saving ---

void TMainForm::SaveType0Properties(platform::MemoryStream& stream)
{
    auto& data = DATObject->Data;
    if (DATObject->SubType == 0) {
        SetFieldValue(data, fields::RideShopItem1, static_cast<std::uint8_t>(ComboBoxShopItem1->selectedCode()));
        SetFieldValue(data, fields::RideShopItem2, static_cast<std::uint8_t>(ComboBoxShopItem2->selectedCode()));
        SetFieldBits(data, fields::RideShopNoRemap1,
                     app::ShopFlag80000(Value(data, fields::RideType), Value(data, fields::RideShopItem1),
                                        Value(data, fields::RideShopItem2), CheckBoxRemap1->checked()));
    } else if (DATObject->SubType == 1) {
        const int capacity = SpinEditNumPassengers->value();
        SetFieldValue(data, fields::RideCapacity, static_cast<std::uint8_t>(capacity == 0 ? 1 : capacity));
        SetFieldValue(data, fields::RideMenuCategory1, static_cast<std::uint8_t>(ComboBoxRideCategory1->itemIndex()));
        const int category2 = ComboBoxRideCategory2->itemIndex();
        SetFieldValue(data, fields::RideMenuCategory2,
                      static_cast<std::uint8_t>(category2 == NoMenuCategoryEntry ? NoMenuCategory : category2));
        // A bar left where opening put it keeps the stored modifier: the
        // way to the bar and back would lose a step on every save.
        const int rideType = Value(data, fields::RideType);
        const auto ratings = RatingControls(*this);
        for (int r = 0; r < 3; ++r) {
            const platform::ScrollBar* bar = ratings[r].Bar;
            const auto stored = static_cast<std::uint8_t>(Value(data, fields::RideModifiers[r]));
            SetFieldValue(data, fields::RideModifiers[r],
                          app::ModifierToStore(app::RideRating(rideType, r), stored, bar->min(), bar->max(),
                                               bar->position()));
        }
        // A ride type without remap colours disables Map 1 and leaves both
        // boxes as the object before had them: its bit stays as stored.
        if (CheckBoxRemap1->isEnabled()) {
            const bool remap2 = CheckBoxRemap1->checked() && CheckBoxRemap2->checked();
            SetFieldBits(data, fields::RideRemap2, remap2);
        }
    }
    DATObject->SaveToStream(stream);
}

void TMainForm::BindRidePanelHandlers()
{
    using platform::bind;
    SpinEditNumPassengers->OnChange = bind(this, &TMainForm::SpinEditNumPassengersChange);
    ComboBoxShopType->OnChange = bind(this, &TMainForm::ComboBoxShopTypeChange);
    ComboBoxShopItemCategory1->OnChange = bind(this, &TMainForm::ComboBoxShopItemCategory1Change);
    ComboBoxShopItemCategory2->OnChange = bind(this, &TMainForm::ComboBoxShopItemCategory2Change);
    ComboBoxShopItem1->OnChange = bind(this, &TMainForm::ComboBoxShopItem1Change);
    ComboBoxShopItem2->OnChange = bind(this, &TMainForm::ComboBoxShopItem2Change);
    ComboBoxRideCore->OnChange = bind(this, &TMainForm::ComboBoxRideCoreChange);
    ScrollBarExcitement->OnChange = bind(this, &TMainForm::ScrollBarExcitementChange);
    ScrollBarIntensity->OnChange = bind(this, &TMainForm::ScrollBarIntensityChange);
    ScrollBarNausea->OnChange = bind(this, &TMainForm::ScrollBarNauseaChange);
}
