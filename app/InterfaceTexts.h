#pragma once

#include <QString>

#include <array>

// The text variables and name tables of the interface language in force.
// UpdateStrings fills them; everything that shows a message or a name reads
// them at the moment it shows it.
struct TInterfaceTexts {
    QString MsgInitError;
    QString MsgImageTooWide;
    QString MsgRideNotSupported;
    QString MsgSceneryGroupNotSupported;
    QString MsgWaterNotSupported;
    QString MsgTypeNotSupported; // %1: the object type, 11-15
    QString MsgCannotBeSaved;    // the save's error follows on the next line
    QString MsgDefaultFile;
    QString MsgFileExists;
    QString MsgFileNameTooLong;
    QString MsgFileExtension;
    QString MsgSequenceDelete;
    QString MsgTextNotInCodePage;
    QString CaptionDescription;
    QString CaptionCapacity;
    QString CaptionTitle;

    // Index: object type 0-10, or 10 + sub type for a ride that is no shop.
    std::array<QString, 15> ObjectTypeNames;
    // Index: shop item number; 53 stands for "none" and any number above 53.
    std::array<QString, 54> ShopItemNames;
    // Index: ride type number.
    std::array<QString, 91> RideTypeNames;
};
